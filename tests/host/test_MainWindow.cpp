// The host's main window on the demo database and the loaded libtorka.so, as a
// clerk uses it: a menu entry for every export the library has, each opening
// its screen, none for the exports not built; and the screens it opens at
// work (the return screen on a bank's sample return file, the working slip,
// the collection remittance).
#include "MainWindowFixture.h"

#include "host/MainWindow.h"
#include "host/ReturnListModel.h"
#include "host/U_Arquivo_Cobranca.h"
#include "host/U_Boleto_Pdf.h"
#include "host/U_Enviar_Pagamento_Banco.h"
#include "host/U_Processar_Retorno.h"
#include "platform/db/Query.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/DataControls.h"
#include "platform/values/DateTime.h"
#include <QRegularExpression>
#include "platform/db/MemoryDataset.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/values/Exceptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

using namespace torka;
using namespace torka::host;

namespace {

using torka::host::testing::MainWindowTest;

TEST_F(MainWindowTest, ShowsAnEntryForEveryExportTheLibraryHasAndNoneForTheOthers)
{
    const QStringList entries = window->EntryPaths();
    for (const char* expected : {"Pagamento Eletrônico/Banco do Brasil...", "Pagamento Eletrônico/Itaú...",
                                 "Pagamento Eletrônico/Bradesco CNAB 240...", "Retorno Bancário/Itaú...",
                                 "Retorno Bancário/CNAB 240...", "Boletos/Boleto em PDF...",
                                 "Boletos/Gerar boletos dos títulos...",
                                 "Cobrança/Remessa de cobrança...", "Cobrança/Retorno de cobrança...",
                                 "Telas/Aprovação Financeiro...", "Telas/Títulos a Pagar...",
                                   "Telas/Títulos a Receber...", "Telas/Movimento de Contas...",
                                   "Telas/Cadastro de Bancos...", "Telas/Entidades...", "Telas/Notas de Entrada...",
                                   "Telas/Liquidação de Títulos...",
                                   "Telas/Instruções de Cobrança...", "Telas/Impressão dos Cheques...",
                                   "Boletos/Boletos Banco do Brasil...", "Boletos/Boletos Lerimbo...",
                                   "Duplicatas/Duplicatas Grandvelle...", "Duplicatas/Duplicatas Ostrevina...",
                                   "Vendas/Devolução de Mercadoria...", "Vendas/Monitoramento de Viagem...", "Sessão/Sair"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(expected))) << expected;
    // The exports this build has not: no entry, no empty menu.
    for (const QString& entry : entries) {
        EXPECT_FALSE(entry.startsWith(QStringLiteral("Telas/")) && entry != QStringLiteral("Telas/Aprovação Financeiro...") &&
                     entry != QStringLiteral("Telas/Títulos a Pagar...") && entry != QStringLiteral("Telas/Títulos a Receber...") &&
                     entry != QStringLiteral("Telas/Movimento de Contas...") &&
                     entry != QStringLiteral("Telas/Cadastro de Bancos...") &&
                     entry != QStringLiteral("Telas/Entidades...") &&
                     entry != QStringLiteral("Telas/Notas de Entrada...") &&
                     entry != QStringLiteral("Telas/Liquidação de Títulos...") &&
                     entry != QStringLiteral("Telas/Instruções de Cobrança...") &&
                     entry != QStringLiteral("Telas/Impressão dos Cheques..."))
            << entry.toStdString();
    }
    EXPECT_EQ(entries.filter(QStringLiteral("Pagamento Eletrônico/")).size(), 12);
    EXPECT_EQ(entries.filter(QStringLiteral("Retorno Bancário/")).size(), 10);
    for (QAction* menu : window->menuBar()->actions())
        EXPECT_FALSE(menu->menu()->actions().isEmpty()) << menu->text().toStdString();

    // The status line: the database, the user and the company.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("L_BancoDados"))->text(), QStringLiteral("Banco de dados: ") + path);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("L_Usuario"))->text(), QStringLiteral("Usuário: TORKA   Empresa: 1"));
    // As large as its screens need, never larger than the screen.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(window->width(), std::min(std::max(1100, available.width() * 2 / 3), available.width()));
    EXPECT_EQ(window->height(), std::min(std::max(700, available.height() * 2 / 3), available.height()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    Screenshot(*window, QStringLiteral("janela-principal"));
}

TEST_F(MainWindowTest, APaymentEntryOpensTheSendingScreenOfItsBank)
{
    dialogs.ExpectModal(QStringLiteral("F_Enviar_Pagamento_Banco"), [](ui::Form& form) {
        auto& screen = static_cast<TF_Enviar_Pagamento_Banco&>(form);
        EXPECT_EQ(screen.ExportName, QStringLiteral("ex_gera_pagamento_eletronico_itau"));
        ASSERT_EQ(screen.DS_Pagamento->rowCount(), 1);
        EXPECT_EQ(screen.DS_Pagamento->index(0, 0).data().toString(), QStringLiteral("5"));
        QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
    });
    Trigger(QStringLiteral("Pagamento Eletrônico/Itaú..."));
    // The log tells the entry and its outcome.
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>(QStringLiteral("M_Log"))->toPlainText().contains(QStringLiteral("Itaú: concluído")))
        << window->findChild<QPlainTextEdit*>(QStringLiteral("M_Log"))->toPlainText().toStdString();
}

TEST_F(MainWindowTest, TheReturnScreenReadsABanksReturnFileWithTheOccurrenceTexts)
{
    dialogs.ExpectModal(QStringLiteral("F_Processar_Retorno"), [](ui::Form& form) {
        auto& screen = static_cast<TF_Processar_Retorno&>(form);
        EXPECT_EQ(screen.edtBanco->currentData().toString(), QStringLiteral("brasil"));
        EXPECT_FALSE(screen.b_processa->isEnabled());
        screen.Edit2->setText(Golden("tests/finance/return_files/golden/brasil_001.ret"));
        QTest::mouseClick(screen.b_executar, Qt::LeftButton);
        // Items 501 and 502 of the demo's batches are in the sample.
        ASSERT_EQ(screen.DS_Retorno->rowCount(), 2);
        EXPECT_EQ(screen.Label8->text(), QStringLiteral("Confirmação de Pagamentos"));
        EXPECT_TRUE(screen.ProcessaLiberado);
        EXPECT_TRUE(screen.b_processa->isEnabled());
        ASSERT_EQ(screen.grdOcorrencias->rowCount(), 1);
        EXPECT_EQ(screen.grdOcorrencias->item(0, 0)->text(), QStringLiteral("00"));
        EXPECT_EQ(screen.grdOcorrencias->item(0, 1)->text(), QStringLiteral("Crédito ou Débito Efetivado"));
        // Titles a clerk reads, each column as wide as its title.
        QHeaderView* header = screen.grdRetorno->horizontalHeader();
        for (int column = 0; column < screen.DS_Retorno->columnCount(); ++column) {
            const QString title = screen.DS_Retorno->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_NE(title, screen.Q_Retorno->Fields(column).FieldName().toUpper()) << title.toStdString();
            EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        }
        form.resize(1400, 640);
        Screenshot(form, QStringLiteral("retorno-banco-do-brasil"));
        QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
    });
    Trigger(QStringLiteral("Retorno Bancário/Banco do Brasil..."));
}

TEST_F(MainWindowTest, TheWorkingSlipIsWrittenFromTheScreen)
{
    const QString json = dir.filePath(QStringLiteral("titulo.json"));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({
        "Cedente.ContaBancaria.Banco.Codigo": "341", "Cedente.ContaBancaria.CodigoAgencia": "6077",
        "Cedente.ContaBancaria.NumeroConta": "21985", "Carteira": "109", "NossoNumero": "00003601",
        "ValorDocumento": "87,00", "DataVencimento": "05/03/2018", "NumeroDocumento": "4512",
        "Cedente.Nome": "Frigorífico Boa Carne", "Sacado.Nome": "Açougue São João",
        "Sacado.TipoInscricao": "tiPessoaJuridica", "Sacado.NumeroCPFCGC": "11222333000181"})");
    f.close();
    const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
    dialogs.ExpectModal(QStringLiteral("F_Boleto_Pdf"), [&](ui::Form& form) {
        auto& screen = static_cast<TF_Boleto_Pdf&>(form);
        screen.edtTitulo->setText(json);
        screen.edtPdf->setText(pdf);
        // This title has no beneficiary code: the slip is written, the message says what it lacks.
        dialogs.ExpectMessage(QStringLiteral("Boleto gravado em %1.\nO título não tem o código do beneficiário "
                                             "(Cedente.CodigoCedente): a caixa \"Agência/Código Beneficiário\" sai sem ele.")
                                  .arg(pdf));
        QTest::mouseClick(screen.b_gerar, Qt::LeftButton);
        // The Itaú example of carteira 109, as the bank publishes its digitable line.
        EXPECT_EQ(screen.lblLinhaDigitavel->text(), QStringLiteral("34191.09008 00360.186076 72198.520008 1 74540000008700"));
        // A second time the PDF exists: refused, the file kept.
        const QByteArray written = Contents(pdf);
        QTest::mouseClick(screen.b_gerar, Qt::LeftButton);
        EXPECT_EQ(TakeHandlerErrors(), QStringList{QStringLiteral("O arquivo %1 já existe: informe outro nome para o boleto.").arg(pdf)});
        EXPECT_EQ(Contents(pdf), written);
        QTest::keyClick(screen.edtTitulo, Qt::Key_Escape);
    });
    Trigger(QStringLiteral("Boletos/Boleto em PDF..."));
    EXPECT_TRUE(Contents(pdf).startsWith("%PDF"));
}

TEST_F(MainWindowTest, ThePayablesEntryOpensTheListOfTheDemoTitlesAndItsEditor)
{
    // The approval records the list reads, where this build has no approval schema of its own.
    try {
        Execute(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO WHERE 1 = 0"));
    } catch (const torka::Exception&) {
        Execute(QStringLiteral("CREATE TABLE TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO NUMBER, "
                               "SEQUENCIAL_TITULO_PAGAR NUMBER, TIPO VARCHAR2(1), USUARIO VARCHAR2(30), DATA DATE)"));
    }
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar"), [this](ui::Form& lista) {
        auto* grade = lista.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        EXPECT_GE(grade->model()->rowCount(), 10);
        Screenshot(lista, QStringLiteral("titulos-pagar"));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [this](ui::Form& editor) {
            Screenshot(editor, QStringLiteral("titulo-pagar-detalhe"));
            dialogs.ExpectMessage(std::nullopt, ui::mrNo);  // a new title left unsaved
            editor.Close();
        });
        QTest::mouseClick(lista.findChild<QToolButton*>(QStringLiteral("B_Novo")), Qt::LeftButton);
        lista.Close();
    });
    // The demo user in the demo's company, as torka-demo grants it.
    db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    Trigger(QStringLiteral("Telas/Títulos a Pagar..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(MainWindowTest, TheReceivablesEntryOpensTheListOfTheDemoTitles)
{
    bool mostrou = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo"), [&](ui::Form& lista) {
        mostrou = true;
        EXPECT_EQ(lista.Caption(), QStringLiteral("Títulos a Receber"));
        Screenshot(lista, QStringLiteral("titulos-receber"));
        lista.Close();
    });
    db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    Trigger(QStringLiteral("Telas/Títulos a Receber..."));
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(MainWindowTest, TheBankMovementsEntryListsTheDemoAccountsDay)
{
    db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Novo"), [](ui::Form& lista) {
        auto* numero = lista.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        auto* dia = lista.findChild<QLineEdit*>(QStringLiteral("AdrockDateTimeEdit1"));
        ASSERT_NE(numero, nullptr);
        ASSERT_NE(dia, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        dia->setFocus();
        dia->selectAll();
        QTest::keyClicks(dia, QStringLiteral("01122026"));
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("40001"));
        QTest::keyClick(numero, Qt::Key_Tab);
        auto* grade = lista.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(lista.findChild<QLabel*>(QStringLiteral("L_NomeConta"))->text(), QStringLiteral("BB Tesouraria (R$)"));
        EXPECT_GE(grade->model()->rowCount(), 2);
        lista.Close();
    });
    Trigger(QStringLiteral("Telas/Movimento de Contas..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

// The bank registry, the manual receipt and the collection instructions each open from the
// Telas menu over the demo database.
TEST_F(MainWindowTest, TheBankRegistryAndTheReceiptEntriesOpenTheirScreens)
{
    db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    const struct {
        const char* entrada;
        const char* tela;
    } casos[] = {
        {"Telas/Cadastro de Bancos...", "F_Banco"},
        {"Telas/Entidades...", "F_Entidade2"},
        {"Telas/Notas de Entrada...", "F_NotasEntrada"},
        {"Telas/Liquidação de Títulos...", "F_Recebimento_Titulo"},
        {"Telas/Instruções de Cobrança...", "F_Instrucao_Titulo"},
        {"Vendas/Devolução de Mercadoria...", "F_DevolucaoMercadoria"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        bool mostrou = false;
        dialogs.ExpectModal(QString::fromUtf8(c.tela), [&](ui::Form& tela) {
            mostrou = true;
            tela.Close();
        });
        Trigger(QString::fromUtf8(c.entrada));
        EXPECT_TRUE(mostrou);
    }
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

// The purchase invoices open from the Telas menu; an invoice with its NF-e opens the company's
// e-document manager through the list's "e&Doc", as the host ERP reaches it.
TEST_F(MainWindowTest, ThePurchaseInvoiceListOpensTheEdocManagerOfAnInvoicesNFe)
{
    {
        auto dono = db::EngineSession::open(path);
        db::oracle::grantCompany(*dono, QStringLiteral("TORKA"), 1);
        // The installation's e-document server password, sealed as the installer seals it.
        dono->execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_SENHA = '%1' WHERE CODIGO_EMPRESA = 1")
                          .arg(system::SelaSegredo(QStringLiteral("demo-s3nha"), QStringLiteral("EDOC_SENHA"))));
    }
    bool gerenciador = false;
    dialogs.ExpectModal(QStringLiteral("F_NotasEntrada"), [&](ui::Form& lista) {
        // The demo's invoices are of 2026 (the list starts on today's).
        auto* inicio = lista.findChild<ui::DateEdit*>(QStringLiteral("dtInicial"));
        auto* fim = lista.findChild<ui::DateEdit*>(QStringLiteral("dtFinal"));
        ASSERT_TRUE(inicio && fim);
        inicio->SetDate(Variant(DateTime::fromQDate(QDate(2026, 1, 1))));
        fim->SetDate(Variant(DateTime::fromQDate(QDate(2026, 12, 31))));
        auto* executa = lista.findChild<QAbstractButton*>(QStringLiteral("b_executa"));
        ASSERT_NE(executa, nullptr);
        executa->click();
        auto* grade = lista.findChild<QTableView*>(QStringLiteral("gridNotas"));
        ASSERT_NE(grade, nullptr);
        // The packaging purchase 73003 (number 55401), whose NF-e the demo holds.
        int linha = -1;
        for (int i = 0; i < grade->model()->rowCount() && linha < 0; ++i)
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (grade->model()->index(i, c).data().toString().trimmed() == QLatin1String("55401"))
                    linha = i;
        if (linha < 0) {
            ADD_FAILURE() << "55401 not listed among " << grade->model()->rowCount() << " rows";
            lista.Close();
            return;
        }
        grade->setCurrentIndex(grade->model()->index(linha, 1));
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& edoc) {
            gerenciador = true;
            edoc.Close();
        });
        auto* edoc = lista.findChild<QAbstractButton*>(QStringLiteral("B_eDoc"));
        ASSERT_NE(edoc, nullptr);
        edoc->click();
        lista.Close();
    });
    Trigger(QStringLiteral("Telas/Notas de Entrada..."));
    EXPECT_TRUE(gerenciador);
    TakeHandlerErrors();
}

// The trip monitoring of a load: its number asked for, then its screen over the session's
// company; a number that is not one is told and opens nothing.
TEST_F(MainWindowTest, TheTripMonitoringEntryOpensTheScreenOfTheLoadAskedFor)
{
    db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    dialogs.ExpectInput(QStringLiteral("Romaneio:"), QStringLiteral("abc"));
    dialogs.ExpectMessage(QStringLiteral("Romaneio inválido: abc"));
    Trigger(QStringLiteral("Vendas/Monitoramento de Viagem..."));
    bool mostrou = false;
    dialogs.ExpectInput(QStringLiteral("Romaneio:"), QStringLiteral("77"));
    dialogs.ExpectModal(QStringLiteral("F_IntegracaoMonitoramentoViagens"), [&](ui::Form& tela) {
        mostrou = true;
        // The demo company monitors no trips: the design caption, the three shown buttons.
        EXPECT_EQ(tela.Caption(), QStringLiteral("Integração Monioramento de Viagem"));
        for (const char* botao : {"btn_Envia", "btnCorrige", "btnCancela"}) {
            auto* b = tela.findChild<QWidget*>(QString::fromLatin1(botao));
            ASSERT_NE(b, nullptr) << botao;
            EXPECT_TRUE(b->isVisible()) << botao;
        }
        Screenshot(tela, QStringLiteral("monitoramento-viagem"));
        tela.Close();
    });
    Trigger(QStringLiteral("Vendas/Monitoramento de Viagem..."));
    EXPECT_TRUE(mostrou);
    dialogs.ExpectInput(QStringLiteral("Romaneio:"), std::nullopt);
    Trigger(QStringLiteral("Vendas/Monitoramento de Viagem..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(MainWindowTest, TheBoletoRunOfTitlesWritesTheMergedPdf)
{
    const QString folder = dir.filePath(QStringLiteral("boletos"));
    // The titles are picked by their numbers from the search, not by their keys.
    QStringList listados;
    dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), Escolhe(QStringLiteral("4500"), {"45003", "45005"}, &listados))
        .ExpectFolder(folder)
        .ExpectMessage(std::nullopt);
    Trigger(QStringLiteral("Boletos/Gerar boletos dos títulos..."));
    EXPECT_TRUE(listados.contains(QStringLiteral("45003")) && !listados.contains(QStringLiteral("45013")))
        << listados.join(u' ').toStdString();  // a settled title is not offered
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("Boletos_*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(Contents(QDir(folder).filePath(pdfs[0])).startsWith("%PDF"));
    const QString resumo = dialogs.Calls().back().text;
    // Each title told by its number, its nosso número and digitable line named.
    for (const char* numero : {"45003", "45005"})
        EXPECT_TRUE(resumo.contains(QRegularExpression(QStringLiteral("(^|\n)Título %1: nosso número \\d+, linha digitável [\\d .]+(\n|$)")
                                                           .arg(QLatin1String(numero)))))
            << resumo.toStdString();
    EXPECT_FALSE(resumo.contains(QRegularExpression(QStringLiteral("(^|\n)100[35];")))) << resumo.toStdString();
}

// A pre-printed boleto menu asks for the invoices, then shows the print set-up dialog:
// cancelled, nothing is sent and no title is numbered or marked; printing to a file writes
// the pages there and marks the titles.
TEST_F(MainWindowTest, APrePrintedMenuSetsUpThePrinterBeforeAnythingIsMarked)
{
    auto situacao = [] {
        db::Query q(QStringLiteral("Host_Base"));
        q.SQL().SetText(QStringLiteral("SELECT NVL(SITUACAO, '-') || ':' || NVL(NUMERO_TITULO_BANCO, '-') FROM TORKA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
        q.Open();
        return q.Fields(0).AsString();
    };
    const QString antes = situacao();
    ASSERT_EQ(antes, u"-:-");
    dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), Escolhe(QStringLiteral("46001"), {"46001"})).ExpectPrint(false);
    Trigger(QStringLiteral("Boletos/Boletos Banco do Brasil..."));
    EXPECT_EQ(situacao(), antes);

    const QString arquivo = dir.filePath(QStringLiteral("bb.txt"));
    dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), Escolhe(QStringLiteral("46001"), {"46001"})).ExpectPrintToFile(arquivo);
    Trigger(QStringLiteral("Boletos/Boletos Banco do Brasil..."));
    EXPECT_TRUE(situacao().startsWith(u"I:")) << situacao().toStdString();
    const QList<QByteArray> paginas = Contents(arquivo).split('\f');
    ASSERT_EQ(paginas.size(), 2);   // the two installments of invoice 46001
    EXPECT_EQ(paginas[0].split('\n').value(5).mid(72, 8), "  600,00");
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(MainWindowTest, TheCollectionRemittanceIsWrittenFromTheScreen)
{
    const QString folder = dir.filePath(QStringLiteral("remessas"));
    QDir().mkpath(folder);
    dialogs.ExpectModal(QStringLiteral("F_Arquivo_Cobranca"), [&](ui::Form& form) {
        auto& screen = static_cast<TF_Arquivo_Cobranca&>(form);
        screen.edtBanco->setCurrentIndex(screen.edtBanco->findData(QStringLiteral("341")));
        EXPECT_FALSE(screen.edtLeiaute->isEnabled());  // Itaú's file is CNAB 400 only
        screen.edtTitulos->setText(Golden("tests/finance/collection_files/golden/titulos_341.json"));
        screen.edtPasta->setText(folder);
        screen.edtNumero->setValue(7);
        screen.edtData->setDate(QDate(2024, 3, 5));
        QTest::mouseClick(screen.b_executar, Qt::LeftButton);
        EXPECT_TRUE(screen.M_Saida->toPlainText().contains(QStringLiteral("Arquivo remessa: ") +
                                                           QDir(folder).filePath(QStringLiteral("COB341_20240305_000007.REM"))))
            << screen.M_Saida->toPlainText().toStdString();
        // The same number again would replace the file: the library refuses it.
        QTest::mouseClick(screen.b_executar, Qt::LeftButton);
        const QStringList errors = TakeHandlerErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("já existe"))) << errors[0].toStdString();
        QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
    });
    Trigger(QStringLiteral("Cobrança/Remessa de cobrança..."));
    EXPECT_EQ(Contents(QDir(folder).filePath(QStringLiteral("COB341_20240305_000007.REM"))),
              Contents(Golden("tests/finance/collection_files/golden/itau_341.rem")));
}

} // namespace
