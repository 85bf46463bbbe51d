// The receivable title list and editor headless: the list's first search and its company
// box, a title created through the editor, the locks of each mode and origin, the fine and
// interest the collection species gives, the account of a typed number, the state boxes,
// the selection column, and one title shown read-only by key. Screens land in
// $TORKA_SCREENSHOTS when that is set.
#include "ReceberFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTest>

namespace torka::receivables::testing {
namespace {

void Foto(QWidget& tela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    tela.resize(tela.size());
    const QImage imagem = tela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    if (!pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

class TelasReceber : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        Titulo(1, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_BANCO, ID_ESPECIE_COBRANCA",
               "1, 1, 'NF-100', 1, 100, 300, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 20, 1000, 'F', 0, NULL, 341, 1");
        Titulo(2, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO",
               "1, 1, 'MAN-1', 2, 100, 300, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) - 2, 250, 'D', 1, 'A'");
        Titulo(3, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, DATA_VENCIMENTO, VALOR, "
                  "ORIGEM, SEQUENCIAL_ROMANEIO",
               "2, 2, 'ROM-7', 100, 300, TRUNC(SYSDATE) + 3, 75.5, 'T', 88");
    }
    TF_Titulo_Receber_Novo* Lista() {
        auto* lista = new TF_Titulo_Receber_Novo();
        lista->setAttribute(Qt::WA_DeleteOnClose, false);
        return lista;
    }
    static bool SoLeitura(QWidget* w) {
        auto* e = qobject_cast<QLineEdit*>(w);
        return e && e->isReadOnly();
    }
};

TEST_F(TelasReceber, TheListOpensOnTheOpenTitlesOfTheAllowedCompanies)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->resize(1200, 600);
    lista->Show();
    ui::Application::Instance().ProcessMessages();
    // "Abertos" only: open titles not yet due, both companies ("<Todas>").
    EXPECT_EQ(lista->Q_Titulo_Receber.RecordCount(), 2);
    EXPECT_EQ(lista->ComboBox1->count(), 22);
    EXPECT_EQ(lista->ComboBox1->currentText(), QStringLiteral("Numero Titulo"));
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Contendo"));
    EXPECT_EQ(lista->DBLookupComboBox1->itemText(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(lista->DBLookupComboBox1->count(), 3);
    EXPECT_EQ(lista->view_TituloReceber->BandCount(), 4);
    Foto(*lista, QStringLiteral("TF_Titulo_Receber_Novo"));

    // "Vencidos" too: every open title.
    lista->CheckBox3->setChecked(true);
    lista->B_Pesquisa->Click();
    EXPECT_EQ(lista->Q_Titulo_Receber.RecordCount(), 3);
    // The period criterion filters without a text.
    lista->ComboBox1->setCurrentIndex(21);
    EXPECT_FALSE(lista->pnlPeriodo->isHidden());
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Entre"));
    lista->edtDataInicial->SetDate(DateTime::today() - 3);
    lista->edtDataFinal->SetDate(DateTime::today() + 5);
    lista->B_Pesquisa->Click();
    EXPECT_EQ(lista->Q_Titulo_Receber.RecordCount(), 2);
    // The state boxes keep one checked.
    lista->CheckBox1->setChecked(false);
    lista->CheckBox3->setChecked(false);
    lista->CheckBoxClick(lista->CheckBox1);
    EXPECT_TRUE(lista->CheckBox2->isChecked());
    lista->Close();
}

// A click on the "Gerado" cell of a title without boleto and with problems shows those
// problems, oldest first, under "Inconsistência"; on a title whose boleto was generated it
// shows nothing. F9 runs the search again.
TEST_F(TelasReceber, TheGeradoCellShowsTheTitlesProblemsAndF9SearchesAgain)
{
    for (const char* linha : {
             "INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO) VALUES (1, 1, 'b1.pdf')",
             "INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (5, 2, 'Sacado sem CEP')",
             "INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (4, 2, 'Conta sem convênio')",
             "INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (6, 3, 'Outro título')",
         })
        Executa(QString::fromUtf8(linha));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->resize(1600, 600);
    lista->Show();
    lista->CheckBox3->setChecked(true);
    lista->B_Pesquisa->Click();
    ui::CxGridDBBandedTableView* grade = lista->view_TituloReceber;
    db::Query& q = lista->Q_Titulo_Receber;
    const int coluna = grade->ColumnByFieldName(QStringLiteral("GERADO"))->Index();
    const auto clicaGerado = [&](int chave) {
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            if (grade->model()->index(linha, grade->ColumnByFieldName(QStringLiteral("CHAVE"))->Index()).data().toInt() == chave) {
                grade->scrollTo(grade->model()->index(linha, coluna));
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, coluna)).center());
                return;
            }
        ADD_FAILURE() << "no row of title " << chave;
    };
    QStringList mensagens, colunas;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Inconsistencias"), [&](ui::Form& form) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Detalhes Inconsistência"));
        auto& tela = static_cast<TF_Titulo_Receber_Inconsistencias&>(form);
        EXPECT_FALSE(tela.B_Novo->isVisibleTo(&tela));
        EXPECT_FALSE(tela.B_Grava->isVisibleTo(&tela));
        auto* grid = tela.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        for (int c = 0; c < grid->ColumnCount(); ++c)
            colunas << grid->model()->headerData(c, Qt::Horizontal).toString();
        for (tela.Q_Inconsistencias.First(); !tela.Q_Inconsistencias.Eof(); tela.Q_Inconsistencias.Next())
            mensagens << tela.Q_Inconsistencias.FieldValues(QStringLiteral("MENSAGEM")).AsString();
        form.Close();
    });
    clicaGerado(2);
    EXPECT_EQ(q.FieldValues(QStringLiteral("CHAVE")).AsInteger(), 2);
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Conta sem convênio"), QStringLiteral("Sacado sem CEP")}));
    EXPECT_EQ(colunas, QStringList{QStringLiteral("Inconsistência")});
    // A generated boleto: no viewer (an unexpected one would fail the test).
    clicaGerado(1);
    EXPECT_EQ(q.FieldValues(QStringLiteral("CHAVE")).AsInteger(), 1);

    Titulo(4, "CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR", "1, 'NOVO-4', 100, TRUNC(SYSDATE) + 9, 10");
    const int antes = q.RecordCount();
    lista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    lista->Word_Search->setFocus();
    QTest::keyClick(lista->Word_Search, Qt::Key_F9);
    EXPECT_EQ(q.RecordCount(), antes + 1);
    lista->Close();
}

// Clicking column heads in grid mode orders the list in the database (whitelisted columns
// only); with the filter switch on every row is loaded and the grid sorts them itself.
TEST_F(TelasReceber, ColumnClicksOrderTheListInTheDatabaseUntilTheSwitchLoadsAll)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->resize(1200, 600);
    lista->Show();
    lista->CheckBox3->setChecked(true);
    lista->B_Pesquisa->Click();
    ui::CxGridDBBandedTableView* grade = lista->view_TituloReceber;
    EXPECT_TRUE(grade->GridMode());
    db::Query& q = lista->Q_Titulo_Receber;
    const auto chaves = [&] {
        std::vector<int> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldValues(QStringLiteral("CHAVE")).AsInteger());
        return r;
    };
    const auto clica = [&](const char* campo, Qt::KeyboardModifiers teclas = {}) {
        const int coluna = grade->ColumnByFieldName(QString::fromUtf8(campo))->Index();
        QHeaderView* cabecalho = grade->horizontalHeader();
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, teclas,
                          QPoint(cabecalho->sectionViewportPosition(coluna) + 5, 5));
        ui::Application::Instance().ProcessMessages();
    };
    clica("VALOR");
    EXPECT_TRUE(q.SQL().Text().contains(QStringLiteral(" ORDER BY VALOR ASC  ")));
    EXPECT_EQ(chaves(), (std::vector<int>{3, 2, 1}));
    clica("VALOR");
    EXPECT_TRUE(q.SQL().Text().contains(QStringLiteral(" ORDER BY VALOR DESC   ")));
    EXPECT_EQ(chaves(), (std::vector<int>{1, 2, 3}));
    clica("NUMERO_TITULO", Qt::ShiftModifier);
    EXPECT_EQ(lista->Dados.OrdenacaoCxGrid, QStringLiteral("VALOR DESC ,NUMERO_TITULO ASC"));
    // The selection column is not a database ordering.
    clica("CHECK");
    EXPECT_FALSE(q.SQL().Text().contains(QStringLiteral("ORDER BY")));
    clica("DATA_VENCIMENTO");
    EXPECT_EQ(chaves(), (std::vector<int>{2, 3, 1}));
    Foto(*lista, QStringLiteral("TF_Titulo_Receber_Novo_ordenada"));

    // All rows: a click sorts the grid, the statement stays as it was.
    lista->ToggleSwitchFiltros->setChecked(true);
    EXPECT_FALSE(grade->GridMode());
    const QString texto = q.SQL().Text();
    clica("VALOR");
    EXPECT_EQ(q.SQL().Text(), texto);
    const int valor = grade->ColumnByFieldName(QStringLiteral("VALOR"))->Index();
    EXPECT_EQ(grade->Model()->Value(0, valor).AsFloat(), 75.5);
    EXPECT_EQ(grade->Model()->Value(2, valor).AsFloat(), 1000);
    // Back on demand, the database orders as the heads show.
    lista->ToggleSwitchFiltros->setChecked(false);
    EXPECT_TRUE(q.SQL().Text().contains(QStringLiteral(" ORDER BY VALOR ASC  ")));
    EXPECT_EQ(chaves(), (std::vector<int>{3, 2, 1}));
    lista->Close();
}

// A title put on a correspondent bank's account is saved on the correspondent account and
// the editor then shows the bank and account the user chose in Panel8.
TEST_F(TelasReceber, TheEditorShowsTheCorrespondentAfterTheMove)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTA_CORRENTE_TITULO_RECEBER = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 237"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
                           "NUMERO_CONTA, NOME_CONTA, ATIVA, SEQ_CONTA_CORRESPONDENTE) "
                           "VALUES (11, 1, 237, '40400', 'BRADESCO VIA ITAU', 'S', 5)"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), Variant(1)));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        db::Dataset& t = lista->Q_Titulo_Receber;
        EXPECT_TRUE(e.Panel8->isHidden());
        t.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(237);
        t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(QStringLiteral("40400"));
        t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(11);
        e.B_Grava->Click();
        EXPECT_FALSE(e.Panel8->isHidden());
        EXPECT_EQ(e.findChild<QWidget*>(QStringLiteral("DBText30"))->property("text").toString(), QStringLiteral("BRADESCO"));
        Foto(e, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_correspondente"));
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_BANCO || '/' || SEQUENCIAL_CONTA_CORRENTE || '/' || SEQ_CONTA_CORRESPONDENTE "
                                   "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
                  .AsString(),
              QStringLiteral("341/5/11"));
}

// "Lucros e Perdas" (shown under the setting): choosing the index gives the stored title's
// open value at that index's quotation of its due date, which is saved with the title.
TEST_F(TelasReceber, ChoosingTheProfitAndLossIndexComputesItsValue)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTROLA_LUCRO_PERDA = 1"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), Variant(1)));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        db::Dataset& t = lista->Q_Titulo_Receber;
        EXPECT_TRUE(e.TabSheet7->TabVisible());
        t.FieldByName(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA")).SetValue(2);
        e.DBLookupComboBox3Exit(e.DBLookupComboBox3);
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("VALOR_LUCRO_PERDA")).AsFloat(), 1000 * 5.25);
        e.B_Grava->Click();
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_INDICE_LUCRO_PERDA || '/' || VALOR_LUCRO_PERDA FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
                  .AsString(),
              QStringLiteral("2/5250"));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelasReceber, SelectionButtonsTickEveryRowWithoutChecks)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    lista->MarcaTodos(1);
    db::Query& q = lista->Q_Titulo_Receber;
    for (q.First(); !q.Eof(); q.Next())
        EXPECT_EQ(q.FieldValues(QStringLiteral("CHECK")).AsInteger(), 1);
    lista->MarcaTodos(-1);
    for (q.First(); !q.Eof(); q.Next())
        EXPECT_EQ(q.FieldValues(QStringLiteral("CHECK")).AsInteger(), 0);
    q.CancelUpdates();
    lista->Close();
}

// On a new title the first due date becomes the due date and locks it; on a stored one it
// does not. Typing a discount opens its date. The editor's Novo starts a fresh title: no
// client tax number, installments allowed, no fine or interest, the company open.
TEST_F(TelasReceber, TheFirstDueDateDiscountAndNovoOfTheEditor)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    db::Dataset& t = lista->Q_Titulo_Receber;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).SetValue(DateTime::fromDate(2030, 5, 6));
        e.AdrockDBDateTimeEdit2->OnExit(e.AdrockDBDateTimeEdit2);
        EXPECT_EQ(t.FieldValues(QStringLiteral("DATA_VENCIMENTO")).AsDateTime(), DateTime::fromDate(2030, 5, 6));
        EXPECT_FALSE(e.AdrockDBDateTimeEdit3->isEnabled());
        EXPECT_TRUE(e.DBDateEdit4->isReadOnly());
        e.DBEdit7->OnEnter(e.DBEdit7);
        EXPECT_FALSE(e.DBDateEdit4->isReadOnly());
        e.mora = 3;
        e.Label32->setText(QStringLiteral("11.111.111/0001-11"));
        e.b_parcela->setEnabled(false);
        e.DBEdit30->setEnabled(false);
        t.Cancel();
        e.B_Novo->Click();
        EXPECT_EQ(t.State(), db::DataSetState::Insert);
        EXPECT_TRUE(e.Label32->text().isEmpty());
        EXPECT_TRUE(e.b_parcela->isEnabled());
        EXPECT_EQ(e.mora, 0);
        EXPECT_TRUE(e.DBEdit30->isEnabled());
        EXPECT_TRUE(e.b_empresa->isEnabled());
        t.Cancel();
        e.Close();
    });
    lista->B_Novo->Click();
    ASSERT_TRUE(t.Locate(QStringLiteral("CHAVE"), 1));
    const DateTime vencimento = t.FieldValues(QStringLiteral("DATA_VENCIMENTO")).AsDateTime();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).SetValue(DateTime::fromDate(2030, 5, 6));
        e.AdrockDBDateTimeEdit2->OnExit(e.AdrockDBDateTimeEdit2);
        EXPECT_EQ(t.FieldValues(QStringLiteral("DATA_VENCIMENTO")).AsDateTime(), vencimento);
        t.Cancel();
        e.Close();
    });
    lista->B_Altera->Click();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    lista->Close();
}

// The editor's searches keep to what the configuration asks: the agents of the title's
// client, the last-level accounts of a unified chart, the cost objects of the account's
// ledger account; without the switches they list everything.
TEST_F(TelasReceber, TheEditorsSearchesFollowTheConfiguration)
{
    // The configuration is the administrator's to change, on the screen's own connection.
    TornaAdministrador();
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (100, 7)"));
    // An agent without an entity is not offered.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (9, 'AGENTE SEM ENTIDADE')"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    db::Dataset& t = lista->Q_Titulo_Receber;
    struct Caso {
        const char* configuracao;
        QStringList agentes, contas, objetos;
    };
    const Caso casos[] = {
        {"UPDATE TORKA.CONFIG_TORKA SET FILTRA_AGENTE_TITULO_RECEBER = 0, PLANO_CONTAS_UNIFICADO = 0",
         {"7", "8"}, {"300", "302", "303"}, {"50", "51"}},
        {"UPDATE TORKA.CONFIG_TORKA SET FILTRA_AGENTE_TITULO_RECEBER = 1, PLANO_CONTAS_UNIFICADO = 1",
         {"7"}, {"300", "302"}, {"50"}},
    };
    for (const Caso& c : casos) {
        Executa(QString::fromUtf8(c.configuracao));
        QStringList agentes, contas, objetos;
        const auto lista_ = [this](QStringList& vistos) {
            dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&vistos](ui::Form& form) {
                auto& busca = dynamic_cast<forms::TF_PesquisaGlobal&>(form);
                for (busca.Query.First(); !busca.Query.Eof(); busca.Query.Next())
                    vistos << busca.Query.Fields(1).AsString();
                busca.B_Cancela->Click();
            });
        };
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
            t.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(100);
            t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(1);
            t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(302);
            lista_(agentes);
            e.b_representante->Click();
            lista_(contas);
            e.b_empenho->Click();
            lista_(objetos);
            e.b_objeto_custo->setEnabled(true);
            e.b_objeto_custo->Click();
            t.Cancel();
            e.Close();
        });
        lista->B_Novo->Click();
        EXPECT_EQ(agentes, c.agentes) << c.configuracao;
        EXPECT_EQ(contas, c.contas) << c.configuracao;
        EXPECT_EQ(objetos, c.objetos) << c.configuracao;
    }
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    lista->Close();
}

// A title whose invoice came back shows the incoming invoice of the return when the editor
// is activated; any other title hides the panel.
TEST_F(TelasReceber, TheEditorShowsTheReturnInvoiceOfTheTitle)
{
    for (const char* linha : {
             "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE) VALUES (60, 1, 9001, '1')",
             "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 60)",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE) VALUES (81, 1, 7001, 'NFE', '2')",
             "INSERT INTO TORKA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (90, 60)",
             "INSERT INTO TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (90, 81)",
         })
        Executa(QString::fromUtf8(linha));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->CheckBox3->setChecked(true);
    lista->Show();
    lista->B_Pesquisa->Click();
    for (const auto& [chave, mostra] : {std::pair{1, true}, std::pair{2, false}}) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), chave));
        bool visivel = !mostra;
        QString nota;
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
            e.OnActivate(&e);
            visivel = e.pnNotaEntrada->isVisibleTo(&e);
            nota = e.findChild<ui::DBText*>(QStringLiteral("DBTextNotaEntrada"))->text();
            e.MainTable->Cancel();
            e.Close();
        });
        lista->B_Altera->Click();
        EXPECT_EQ(visivel, mostra) << chave;
        if (mostra)
            EXPECT_EQ(nota, QStringLiteral("7001"));
    }
    lista->Close();
}

TEST_F(TelasReceber, ANewTitleIsEnteredAndSavedThroughTheEditor)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTA_CORRENTE_TITULO_RECEBER = 1, CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        db::Dataset& t = lista->Q_Titulo_Receber;
        // Inserting: only "Diversos" and "Previsões" may be chosen; the fields are open.
        EXPECT_TRUE(e.AdrockDBRadioGroup1->ItemEnabled(0));
        EXPECT_TRUE(e.AdrockDBRadioGroup1->ItemEnabled(1));
        EXPECT_FALSE(e.AdrockDBRadioGroup1->ItemEnabled(2));
        EXPECT_FALSE(SoLeitura(e.DBEdit1));
        EXPECT_EQ(e.Label4->text(), QStringLiteral("Empenho"));
        t.FieldByName(QStringLiteral("NUMERO_TITULO")).SetValue(QStringLiteral("NOVO-1"));
        t.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(100);
        e.DBEdit2Exit(e.DBEdit2);
        EXPECT_EQ(t.FieldValues(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        EXPECT_EQ(t.FieldValues(QStringLiteral("CODIGO_CEDENTE")).AsInteger(), 100);  // the assignor follows the client
        t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(300);
        e.DBEdit3Exit(e.DBEdit3);
        EXPECT_EQ(t.FieldValues(QStringLiteral("DESCRICAO_EMPENHO")).AsString(), QStringLiteral("VENDA DE SUBPRODUTOS"));
        // The species collected by the bank brings its bank, the bank its default account.
        t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(1);
        e.DBEdit8Exit(e.DBEdit8);
        EXPECT_EQ(t.FieldValues(QStringLiteral("CODIGO_BANCO")).AsInteger(), 341);
        EXPECT_FALSE(e.DBEdit27->isEnabled());
        EXPECT_EQ(t.FieldValues(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 5);
        t.FieldByName(QStringLiteral("VALOR")).SetValue(1000);
        e.DBEdit4Exit(e.DBEdit4);
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("MORA_DIARIA")).AsFloat(), 0.5);
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("MULTA")).AsFloat(), 20);
        EXPECT_FALSE(e.DBEdit6->isEnabled());
        // Back to a species of another kind: the bank opens and the values are the user's.
        t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(2);
        e.DBEdit8Exit(e.DBEdit8);
        EXPECT_TRUE(e.DBEdit27->isEnabled());
        EXPECT_EQ(e.mora, 0);
        t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(1);
        e.DBEdit8Exit(e.DBEdit8);
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(DateTime::fromDate(2030, 3, 4));
        Foto(e, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"));
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT MULTA FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NOVO-1'")).AsFloat(), 20);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT MORA_DIARIA FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NOVO-1'")).AsFloat(), 0.5);
    // The species' account was cleared and the bank did not change when it came back, so
    // the bank's default account was not put back.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NOVO-1'")).isNull());
    lista->Close();
}

// A new title's value takes the exchange value and the quotation of its issue date, and a
// title in another currency shows the quotation and foreign columns of its totals.
TEST_F(TelasReceber, ANewTitleInDollarsTakesTheQuotationOfItsIssueDate)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        db::Dataset& t = lista->Q_Titulo_Receber;
        t.FieldByName(QStringLiteral("CODIGO_INDICE")).SetValue(2);
        t.FieldByName(QStringLiteral("DATA_EMISSAO")).SetValue(DateTime::fromDate(2030, 1, 2));
        t.FieldByName(QStringLiteral("VALOR")).SetValue(100);
        e.DBEdit4Exit(e.DBEdit4);
        // Issued in 2030: 12.345,678 a dollar, where today's is 5,25.
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("VALOR_CAMBIO")).AsFloat(), 12345.678);
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("COTACAO_HOJE")).AsFloat(), 12345.678);
        EXPECT_DOUBLE_EQ(t.FieldValues(QStringLiteral("VALOR_CONVERTIDO")).AsFloat(), 525);
        EXPECT_FALSE(e.pCotacao->isHidden());
        EXPECT_FALSE(e.pMoedaEstrangeira->isHidden());
        EXPECT_EQ(e.lbMoedaEstrangeira->text(), QStringLiteral("Moeda Estrangeira (US$) "));
        // Back to reais: the national column alone.
        t.FieldByName(QStringLiteral("CODIGO_INDICE")).SetValue(1);
        e.DBEdit4Exit(e.DBEdit4);
        EXPECT_TRUE(e.pCotacao->isHidden());
        EXPECT_EQ(e.pMoedaNacional->width(), 608);
        t.Cancel();
        e.Close();
    });
    lista->B_Novo->Click();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    lista->Close();
}

TEST_F(TelasReceber, LocksFollowTheModeAndTheOrigin)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->CheckBox3->setChecked(true);
    lista->Show();
    // Two sundry titles, the second refunding a supplier advance.
    for (int chave : {4, 5})
        Titulo(chave, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, "
                      "CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, MANUAL",
               QStringLiteral("1, 1, 'DIV-%1', 1, 100, 300, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 9, 40, 'D', 0").arg(chave));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (5, 5)"));
    lista->CheckBox3->setChecked(true);
    lista->B_Pesquisa->Click();
    struct Caso {
        int chave;
        std::function<void(TF_Titulo_Receber_Novo_Detalhe&)> confere;
    };
    const Caso casos[] = {
        {1, [](TF_Titulo_Receber_Novo_Detalhe& e) {  // invoicing: main fields locked, bank open
             EXPECT_TRUE(SoLeitura(e.DBEdit1));
             EXPECT_TRUE(SoLeitura(e.DBEdit2));
             EXPECT_TRUE(SoLeitura(e.DBEdit4));
             EXPECT_TRUE(SoLeitura(e.AdrockDBDateTimeEdit3));
             EXPECT_FALSE(e.DBEdit13->isEnabled());
             EXPECT_FALSE(e.b_cliente->isEnabled());
             EXPECT_FALSE(SoLeitura(e.DBEdit27));
             for (int i = 0; i < e.AdrockDBRadioGroup1->Items().size(); ++i)
                 EXPECT_FALSE(e.AdrockDBRadioGroup1->ItemEnabled(i));
         }},
        {2, [](TF_Titulo_Receber_Novo_Detalhe& e) {  // approved manual title: locked; the account stays locked, approval required
             EXPECT_TRUE(SoLeitura(e.DBEdit1));
             EXPECT_TRUE(SoLeitura(e.DBEdit2));
             EXPECT_TRUE(SoLeitura(e.DBEdit4));
             EXPECT_TRUE(SoLeitura(e.DBEdit3));
             EXPECT_FALSE(e.b_empenho->isEnabled());
         }},
        {3, [](TF_Titulo_Receber_Novo_Detalhe& e) {  // from a load manifest
             EXPECT_FALSE(e.AdrockDBRadioGroup1->isEnabled());
             EXPECT_FALSE(e.DBEdit2->isEnabled());
             EXPECT_FALSE(e.DBEdit30->isEnabled());
             EXPECT_FALSE(e.DBEdit11->isEnabled());
         }},
        {4, [](TF_Titulo_Receber_Novo_Detalhe& e) {  // a sundry title: the client may change
             EXPECT_FALSE(SoLeitura(e.DBEdit2));
             EXPECT_TRUE(e.b_cliente->isEnabled());
         }},
        {5, [](TF_Titulo_Receber_Novo_Detalhe& e) {  // a supplier advance's refund keeps its client
             EXPECT_TRUE(SoLeitura(e.DBEdit2));
             EXPECT_FALSE(e.b_cliente->isEnabled());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), c.chave));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
            c.confere(e);
            e.B_Sair->Click();
        });
        lista->B_Altera->Click();
        lista->Q_Titulo_Receber.CancelUpdates();
    }
    lista->Close();
}

TEST_F(TelasReceber, ATypedNumberSharedByTwoAccountsAsksAndCancelClears)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTA_CORRENTE_TITULO_RECEBER = 1"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    lista->Show();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        db::Dataset& t = lista->Q_Titulo_Receber;
        t.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(341);
        t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(QStringLiteral("12345"));
        e.PesquisarConta = true;
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_EQ(t.FieldValues(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 5);  // not Bradesco's 7
        t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(QStringLiteral("00000"));
        e.PesquisarConta = true;
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_TRUE(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).IsNull());
        t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(QStringLiteral("77777"));
        e.PesquisarConta = true;
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_TRUE(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).IsNull());
        EXPECT_TRUE(t.FieldByName(QStringLiteral("NUMERO_CONTA")).IsNull());
        t.Cancel();
        e.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"));
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& form) { form.Close(); });
    lista->B_Novo->Click();
    lista->Close();
}

TEST_F(TelasReceber, OtherScreensShowOneTitleReadOnlyByKey)
{
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("ROM-7"));
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_FALSE(e.b_parcela->isVisible());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        e.B_Sair->Click();
    });
    EXPECT_TRUE(MostraTituloSomenteLeitura(nullptr, 3));
    EXPECT_FALSE(MostraTituloSomenteLeitura(nullptr, 999));
}

TEST_F(TelasReceber, TheManualTitleReportIsStoredOncePerTitle)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(Lista());
    const QByteArray primeiro = lista->GeraRelatorio(1, DateTime::today(), 2);
    ASSERT_TRUE(primeiro.startsWith("%PDF"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 2")), 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NOME_RELATORIO FROM TORKA_FIN.TITULO_RECEBER_ANEXO")).AsString().startsWith(QStringLiteral("TR2_")));
    // Stored again: the same row holds the new report (its printing time may differ from the
    // first one's, and so its compressed length).
    const QByteArray segundo = lista->GeraRelatorio(1, DateTime::today(), 2);
    EXPECT_TRUE(segundo.startsWith("%PDF"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_ANEXO")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT LENGTH(RELATORIO_APROVACAO) FROM TORKA_FIN.TITULO_RECEBER_ANEXO")).AsInteger(), segundo.size());
    // No title: nothing stored; on screen a message.
    EXPECT_TRUE(lista->GeraRelatorio(1, DateTime::today(), 999).isEmpty());
    dialogs.ExpectMessage(QStringLiteral("Não Existe dados para ser impresso."));
    EXPECT_TRUE(lista->GeraRelatorio(0, DateTime::today(), 999).isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_ANEXO")), 1);
}

TEST_F(TelasReceber, InconsistenciesAreRecordedInTheCallersTransaction)
{
    database->StartTransaction();
    TF_Titulo_Receber_Novo::InsereInconsistencia(QStringLiteral("Conta sem convênio"), 1);
    database->Rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA")), 0);
    TF_Titulo_Receber_Novo::InsereInconsistencia(QStringLiteral("Conta sem convênio"), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MENSAGEM FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA")).AsString(),
              QStringLiteral("Conta sem convênio"));
}

} // namespace
} // namespace torka::receivables::testing
