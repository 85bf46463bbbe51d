// The receipt screens headless: the bank receipt dialog's proposals from the write-off
// type and the company, its refusal of a missing field with the dialog left open, its
// removal of a title, its confirmation, and a picture of it.
#include "RecebimentoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QDir>
#include <QProcess>
#include <QTest>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

class TelaRecebimentoBanco : public RecebimentoTest {
public:
    TF_Recebimento_Titulo_Banco* Abre(std::vector<double> titulos)
    {
        PreparaLiquidacao(tipo(2), titulos, 1, base());
        auto* f = new TF_Recebimento_Titulo_Banco(2, 1, base());
        f->show();
        return f;
    }
};

TEST_F(TelaRecebimentoBanco, TheDialogProposesTheTypesAccountAndHistory)
{
    Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 99 WHERE CODIGO_EMPRESA = 1"));
    auto* f = Abre({500, 501, 502});
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("12345"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("ITAU COBRANCA"));
    EXPECT_EQ(f->Edit5->text(), QStringLiteral("10"));  // the type's history over the company's
    EXPECT_EQ(f->Label13->text(), QStringLiteral("RECEBIMENTO DE TITULOS"));
    EXPECT_EQ(f->Edit6->text(), QStringLiteral("DEP"));
    EXPECT_TRUE(f->Edit6->isReadOnly());
    EXPECT_EQ(f->Edit7->text(), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(f->Label9->text(), QStringLiteral("150,75"));
    EXPECT_EQ(f->DBGrid1->ColumnCount(), 6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QImage shot = f->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath("recebimento-titulo-banco.png"));
    }
}

// A type without a history leaves the history to be typed, whatever the company proposes;
// the total is shown in the company's currency.
TEST_F(TelaRecebimentoBanco, ATypeWithoutHistoryClearsTheCompanysAndTheCurrencyIsTheCompanys)
{
    Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 10 WHERE CODIGO_EMPRESA = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TIPO_BAIXA SET CODIGO_HISTORICO_BANCARIO = NULL, PERMITE_ALTERAR_HISTORICO = 1 "
                           "WHERE CODIGO_TIPO_BAIXA = 2"));
    auto* f = Abre({500});
    EXPECT_TRUE(f->Edit5->text().isEmpty());
    EXPECT_NE(f->Label13->text(), QStringLiteral("RECEBIMENTO DE TITULOS"));
    EXPECT_FALSE(f->Edit5->isReadOnly());
    EXPECT_EQ(f->Label14->text(), QStringLiteral("REAL"));
}

TEST_F(TelaRecebimentoBanco, TheAccountSearchListsTheAccountsTheTypePermits)
{
    auto* f = Abre({500});
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& form) {
        auto& busca = dynamic_cast<forms::TF_PesquisaGlobal&>(form);
        QStringList contas;
        for (busca.Query.First(); !busca.Query.Eof(); busca.Query.Next())
            contas << busca.Query.Fields(0).AsString();
        contas.sort();
        EXPECT_EQ(contas, (QStringList{QStringLiteral("12345"), QStringLiteral("55555")}));
        busca.Query.Locate(QStringLiteral("Conta"), Variant(QStringLiteral("55555")));
        busca.B_OK->Click();
    });
    f->findChild<ui::SpeedButton*>(QStringLiteral("b_conta"))->Click();
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("55555"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("ITAU OUTRA EMPRESA"));
}

TEST_F(TelaRecebimentoBanco, OneTitleProposesItsNumberAndARemovedTitleLeavesTheTotal)
{
    auto* um = Abre({500});
    EXPECT_EQ(um->Edit7->text(), QStringLiteral("NF-500"));
    um->close();
    auto* f = Abre({500, 501});
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    f->b_excluiClick();
    EXPECT_EQ(f->Label9->text(), QStringLiteral("50,50"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 1);
}

TEST_F(TelaRecebimentoBanco, AMissingFieldIsRefusedAndTheConfirmationWrites)
{
    auto* f = Abre({500, 501, 502});
    f->Edit6->setText(QString());
    dialogs.ExpectMessage(QStringLiteral("Falta Dados !"));
    f->B_OKClick();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 0);
    f->Edit6->setText(QStringLiteral("DEP"));
    f->B_OKClick();
    EXPECT_EQ(f->Movimentos.size(), 2u);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO")), 3);
}

} // namespace
} // namespace torka::receivables::testing

namespace torka::receivables::testing {
namespace {

class TelaRecebimento : public RecebimentoTest {
public:
    TF_Recebimento_Titulo* Abre()
    {
        auto* f = new TF_Recebimento_Titulo();
        f->DataBase->SetDate(Variant(DateTime::fromQDate(base())));
        f->show();
        return f;
    }
    static void Digita(ui::Edit* e, const QString& texto, TF_Recebimento_Titulo* f, void (TF_Recebimento_Titulo::*saida)())
    {
        e->setText(texto);
        (f->*saida)();
    }
    // The settlement row of the value.
    static void vaiPara(TF_Recebimento_Titulo* f, const QString& valor)
    {
        for (f->Q_Baixa.First(); !f->Q_Baixa.Eof(); f->Q_Baixa.Next())
            if (f->Q_Baixa.FieldByName(QStringLiteral("VALOR")).AsString() == valor)
                return;
        ADD_FAILURE() << "no settlement of " << valor.toStdString();
    }
    static QStringList Chaves(db::Query& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
        q.First();
        return out;
    }
};

TEST_F(TelaRecebimento, TheTypeSearchListsThePermittedReceivableTypesOfTheSixKinds)
{
    auto* f = Abre();
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& form) {
        auto& busca = dynamic_cast<forms::TF_PesquisaGlobal&>(form);
        QStringList codigos;
        for (busca.Query.First(); !busca.Query.Eof(); busca.Query.Next())
            codigos << busca.Query.Fields(1).AsString() + QLatin1Char(' ') + busca.Query.Fields(2).AsString();
        // 7 is of another kind, 8 is MARIA's.
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("1 A Vista"), QStringLiteral("2 Banco"),
                                        QStringLiteral("3 Cheque Pré-Datado"), QStringLiteral("4 Conversão"),
                                        QStringLiteral("5 Cancelamento"), QStringLiteral("6 Desconto Folha")}));
        busca.Query.Locate(QStringLiteral("Código"), Variant(2));
        busca.B_OK->Click();
    });
    f->findChild<ui::SpeedButton*>(QStringLiteral("b_tipobaixa"))->Click();
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("2"));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("BANCO ITAU"));
    EXPECT_TRUE(f->b_baixar->isEnabled());
}

// "&Local" and "&Empresa" are look-ups of the companies the user may see, by name; a company
// he may not see is not offered. Choosing the local company narrows "&Empresa" to it, and
// "&Empresa" then limits the titles a key may bring.
TEST_F(TelaRecebimento, LocalAndCompanyAreLookUpsOfThePermittedCompanies)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'OUTRO GRUPO SA', 1)"));
    auto* f = Abre();
    const auto itens = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens(f->DBLookupComboBox1),
              (QStringList{QStringLiteral("(01) FRIGORIFICO DEMO LTDA"), QStringLiteral("(02) FRIGORIFICO FILIAL SUL")}));
    EXPECT_EQ(itens(f->DBLookupComboBox3), (QStringList{QStringLiteral("(0) <Todas> "), QStringLiteral("(01) FRIGORIFICO DEMO LTDA"),
                                                        QStringLiteral("(02) FRIGORIFICO FILIAL SUL")}));
    EXPECT_EQ(f->EmpresaLocal(), 1);
    EXPECT_EQ(f->EmpresaFiltro(), 0);
    // Title 502 is company 2's, received at local company 1.
    Digita(f->Edit1, QStringLiteral("502"), f, &TF_Recebimento_Titulo::Edit1Exit);
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), (QStringList{QStringLiteral("502")}));
    f->ComboBox1->setCurrentIndex(3);
    f->ComboBox1->setCurrentIndex(0);
    f->DBLookupComboBox1->setCurrentIndex(0);
    emit f->DBLookupComboBox1->activated(0);
    EXPECT_EQ(f->EmpresaFiltro(), 1);
    dialogs.ExpectMessage(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    Digita(f->Edit1, QStringLiteral("502"), f, &TF_Recebimento_Titulo::Edit1Exit);
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty())
        f->grab().toImage().save(QDir(folder).filePath("recebimento-titulo-empresas.png"));
}

TEST_F(TelaRecebimento, KeysTypedOneByOneListTheirTitlesUntilTheCriterionChanges)
{
    auto* f = Abre();
    Digita(f->Edit1, QStringLiteral("500"), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit1, QStringLiteral("503"), f, &TF_Recebimento_Titulo::Edit1Exit);
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), (QStringList{QStringLiteral("500"), QStringLiteral("503")}));
    // The updated value at the base date: 1000 + 2% fine + 3 days of 1.00.
    f->Q_Titulo_Aberto.Last();
    EXPECT_EQ(f->Q_Titulo_Aberto.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsString(), QStringLiteral("1023"));
    dialogs.ExpectMessage(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    Digita(f->Edit1, QStringLiteral("999"), f, &TF_Recebimento_Titulo::Edit1Exit);
    f->ComboBox1->setCurrentIndex(3);
    f->ComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(f->Q_Titulo_Aberto.Active());
}

TEST_F(TelaRecebimento, AClientsTitlesByDueMonthAndAPeriod)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('05/04/2026', 'DD/MM/YYYY') "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = 501"));
    auto* f = Abre();
    f->ComboBox1->setCurrentIndex(2);
    f->b_executaClick();
    EXPECT_FALSE(f->Q_Titulo_Aberto.Active());  // no client: the list stays closed
    f->Edit2->setText(QStringLiteral("100"));
    f->b_executaClick();
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), (QStringList{QStringLiteral("500"), QStringLiteral("501"), QStringLiteral("502"),
                                                       QStringLiteral("503"), QStringLiteral("504")}));
    f->Edit_Mes->setText(QStringLiteral("4"));
    f->b_executaClick();
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), QStringList{QStringLiteral("501")});
    f->ComboBox1->setCurrentIndex(3);
    f->DateEdit1->SetDate(Variant(DateTime::fromDate(2026, 3, 20)));
    f->DateEdit2->SetDate(Variant(DateTime::fromDate(2026, 3, 1)));
    dialogs.ExpectMessage(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
    f->b_executaClick();
    f->DateEdit1->SetDate(Variant(DateTime::fromDate(2026, 3, 1)));
    f->DateEdit2->SetDate(Variant(DateTime::fromDate(2026, 3, 10)));
    f->b_executaClick();
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), (QStringList{QStringLiteral("500"), QStringLiteral("503")}));
}

// Leaving "&Local" puts "&Empresa" on the same company, unless the focus goes to a date.
TEST_F(TelaRecebimento, LeavingTheLocalCompanyNarrowsTheCompanyExceptTowardsADate)
{
    auto* f = Abre();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->DBLookupComboBox1->setFocus();
    f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findData(2));
    f->DataBase->setFocus();
    EXPECT_EQ(f->EmpresaFiltro(), 0);
    f->DBLookupComboBox1->setFocus();
    f->ComboBox1->setCurrentIndex(3);
    f->DateEdit2->setFocus();
    EXPECT_EQ(f->EmpresaFiltro(), 0);
    f->ComboBox1->setCurrentIndex(0);
    f->DBLookupComboBox1->setFocus();
    f->Edit1->setFocus();
    ASSERT_TRUE(f->Edit1->hasFocus());
    EXPECT_EQ(f->EmpresaFiltro(), 2);
    f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findData(1));
    f->DBLookupComboBox1->setFocus();
    f->DBLookupComboBox3->setFocus();
    EXPECT_EQ(f->EmpresaFiltro(), 1);
}

// A click on a column title of the open titles orders them by that column, the search's
// criterion and parameters kept.
TEST_F(TelaRecebimento, AColumnTitleOrdersTheOpenTitles)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('02/01/2026', 'DD/MM/YYYY') "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = 504"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('03/01/2026', 'DD/MM/YYYY') "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = 502"));
    auto* f = Abre();
    f->ComboBox1->setCurrentIndex(2);
    f->Edit2->setText(QStringLiteral("100"));
    f->b_executaClick();
    ASSERT_EQ(Chaves(f->Q_Titulo_Aberto).size(), 5);
    const QHeaderView* header = f->DBGrid3->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(5) + 5, 5));
    const QStringList chaves = Chaves(f->Q_Titulo_Aberto);
    ASSERT_EQ(chaves.size(), 5);
    EXPECT_EQ(chaves.mid(0, 2), (QStringList{QStringLiteral("504"), QStringLiteral("502")}));
    QStringList datas;
    for (f->Q_Titulo_Aberto.First(); !f->Q_Titulo_Aberto.Eof(); f->Q_Titulo_Aberto.Next())
        datas << f->Q_Titulo_Aberto.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate().toString(Qt::ISODate);
    QStringList ordenadas = datas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(datas, ordenadas);
}

// The keys of page 1: Insert in the key field adds the title typed, F9 runs the search; the
// base date read again only when it changed.
TEST_F(TelaRecebimento, InsertAddsATitleF9SearchesAndOnlyANewDateReadsAgain)
{
    auto* f = Abre();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->Edit1->setFocus();
    f->Edit1->setText(QStringLiteral("500"));
    QTest::keyClick(f->Edit1, Qt::Key_Insert);
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), QStringList{QStringLiteral("500")});
    EXPECT_TRUE(f->Edit1->hasFocus());
    f->ComboBox1->setCurrentIndex(2);
    f->Edit2->setText(QStringLiteral("100"));
    f->Edit2->setFocus();
    QTest::keyClick(f->Edit2, Qt::Key_F9);
    ASSERT_EQ(Chaves(f->Q_Titulo_Aberto).size(), 5);
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 504"));
    f->DataBase->OnExit(f->DataBase);  // the same date: the list stays as read
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto).size(), 5);
    f->DataBase->SetDate(Variant(DateTime::fromQDate(base().addDays(1))));
    f->DataBase->OnExit(f->DataBase);
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto).size(), 4);
}

TEST_F(TelaRecebimento, ACashTypeSettlesTheCurrentTitleAndItLeavesTheList)
{
    auto* f = Abre();
    Digita(f->Edit1, QStringLiteral("500"), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit1, QStringLiteral("501"), f, &TF_Recebimento_Titulo::Edit1Exit);
    dialogs.ExpectMessage(std::nullopt);  // the invalid-kind message
    Digita(f->Edit3, QStringLiteral("7"), f, &TF_Recebimento_Titulo::Edit3Exit);
    EXPECT_FALSE(f->b_baixar->isEnabled());
    Digita(f->Edit3, QStringLiteral("1"), f, &TF_Recebimento_Titulo::Edit3Exit);
    EXPECT_TRUE(f->b_baixar->isEnabled());
    EXPECT_FALSE(f->DBGrid3->MultiSelect());
    // Leaving the title's editor writes nothing; saving it writes the receipt.
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        auto& editor = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
        editor.B_Cancela->Click();
    });
    f->b_baixarClick();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 0);
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        auto& editor = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
        EXPECT_TRUE(editor.AdrockDBDateTimeEdit1->isEnabled());
        // The title's due date, value and open value.
        const auto texto = [&](const char* nome) {
            const QLabel* l = editor.findChild<QLabel*>(QLatin1String(nome));
            return l ? l->text() : QStringLiteral("<sem %1>").arg(QLatin1String(nome));
        };
        EXPECT_EQ(texto("DBText3"), QStringLiteral("10/03/2026"));
        EXPECT_EQ(texto("DBText4"), QStringLiteral("100,00"));
        EXPECT_EQ(texto("DBText5"), QStringLiteral("100,00"));
        EXPECT_TRUE(editor.B_GravaClick());
    });
    f->b_baixarClick();
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), QStringList{QStringLiteral("501")});
    EXPECT_EQ(aberto(500), QStringLiteral("0"));
}

// A title of 900,00 with a 30,00 rebate received in cash in two parts through the screen:
// the first part, 300,00 typed as the net, takes the rebate; the second part's editor
// proposes what is left (570,00, no rebate again) and settles the title at 870,00.
TEST_F(TelaRecebimento, ARebateIsGrantedOnceOverTwoCashParts)
{
    Titulo(700, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
                "VALOR, ABATIMENTO, SEQUENCIAL_ESPECIE_TITULO",
           "1, 1, 100, 'NF-700', TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('30/03/2026', 'DD/MM/YYYY'), 900, 30, 1");
    auto* f = Abre();
    Digita(f->Edit1, QStringLiteral("700"), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit3, QStringLiteral("1"), f, &TF_Recebimento_Titulo::Edit3Exit);
    const auto valor = [](const ui::NumberEdit* e) { return Currency::fromDouble(e->Value().AsFloat()).roundTo(2); };
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        auto& editor = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
        EXPECT_EQ(valor(editor.DBEdit6), Currency::fromInt(870));
        editor.Radio_Liquido->setChecked(true);
        editor.DBEdit6->SetValue(Variant(300.0));
        editor.Atualiza_Valor();
        EXPECT_EQ(valor(editor.DBEdit1), Currency::fromInt(330));
        EXPECT_EQ(valor(editor.Valores[3]), Currency::fromInt(30));
        EXPECT_TRUE(editor.B_GravaClick());
    });
    f->b_baixarClick();
    EXPECT_EQ(Chaves(f->Q_Titulo_Aberto), QStringList{QStringLiteral("700")});
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        auto& editor = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
        EXPECT_EQ(valor(editor.DBEdit1), Currency::fromInt(570));
        EXPECT_EQ(valor(editor.Valores[3]), Currency());
        EXPECT_EQ(valor(editor.DBEdit6), Currency::fromInt(570));
        EXPECT_TRUE(editor.B_GravaClick());
    });
    f->b_baixarClick();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), SUM(VALOR_LIQUIDO), SUM(DESCONTO2) FROM TORKA_FIN.RECEBIMENTO_FATURA "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = 700")),
              QStringList{QStringLiteral("2|870|30")});
    EXPECT_EQ(aberto(700), QStringLiteral("0"));
    EXPECT_TRUE(Chaves(f->Q_Titulo_Aberto).isEmpty());
}

// A type that settles one title at a time switches the grid to single selection: titles
// marked under a bank type before it are not settled with the current one.
TEST_F(TelaRecebimento, AOneTitleTypeSettlesOnlyTheCurrentOfTheMarkedTitles)
{
    auto* f = Abre();
    for (const char* chave : {"500", "501", "502"})
        Digita(f->Edit1, QString::fromLatin1(chave), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit3, QStringLiteral("2"), f, &TF_Recebimento_Titulo::Edit3Exit);
    f->DBGrid3->selectAll();
    ASSERT_EQ(f->DBGrid3->SelectedRows().size(), 3);
    Digita(f->Edit3, QStringLiteral("1"), f, &TF_Recebimento_Titulo::Edit3Exit);
    EXPECT_FALSE(f->DBGrid3->MultiSelect());
    ASSERT_TRUE(f->Q_Titulo_Aberto.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Variant(501)));
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        EXPECT_TRUE(dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form).B_GravaClick());
    });
    f->b_baixarClick();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    QStringList abertos = Chaves(f->Q_Titulo_Aberto);
    abertos.sort();
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("500"), QStringLiteral("502")}));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 501")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 1);
}

TEST_F(TelaRecebimento, AnImpossibleBaseDateSettlesNothing)
{
    auto* f = Abre();
    Digita(f->Edit1, QStringLiteral("500"), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit3, QStringLiteral("1"), f, &TF_Recebimento_Titulo::Edit3Exit);
    ASSERT_TRUE(f->b_baixar->isEnabled());
    const QString antes = aberto(500);
    f->DataBase->setText(QStringLiteral("31/02/2027"));
    dialogs.ExpectMessage(QStringLiteral("'31/02/2027' não é uma data válida"));
    f->b_baixarClick();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 0);
    EXPECT_EQ(aberto(500), antes);
}

TEST_F(TelaRecebimento, ABankTypeOpensTheBankReceiptAndThePageOfSettlementsCancelsIt)
{
    auto* f = Abre();
    for (const char* chave : {"500", "501", "502"})
        Digita(f->Edit1, QString::fromLatin1(chave), f, &TF_Recebimento_Titulo::Edit1Exit);
    Digita(f->Edit3, QStringLiteral("2"), f, &TF_Recebimento_Titulo::Edit3Exit);
    EXPECT_TRUE(f->DBGrid3->MultiSelect());
    f->DBGrid3->selectAll();
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](ui::Form& form) {
        auto& banco = dynamic_cast<TF_Recebimento_Titulo_Banco&>(form);
        EXPECT_EQ(banco.Label9->text(), QStringLiteral("150,75"));
        banco.B_OKClick();
    });
    f->b_baixarClick();
    EXPECT_TRUE(f->Q_Titulo_Aberto.IsEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 2);

    f->PageControl1->setCurrentIndex(1);
    f->AdrockDateTimeEdit1->SetDate(Variant(DateTime::fromDate(2026, 3, 1)));
    f->AdrockDateTimeEdit2->SetDate(Variant(DateTime::fromDate(2026, 3, 31)));
    f->SpeedButton1Click();
    EXPECT_EQ(f->LabelQuantidade->text(), QStringLiteral("2"));
    EXPECT_EQ(f->LabelValorTotal->text(), QStringLiteral("150,75"));
    EXPECT_TRUE(f->b_cancelar->isEnabled());
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    vaiPara(f, QStringLiteral("150,5"));
    EXPECT_EQ(f->Q_Titulos_Baixa.RecordCount(), 2);  // company 1's movement: 500 and 501
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty())
        f->grab().toImage().save(QDir(folder).filePath("recebimento-titulo-liquidados.png"));
    // The accounts of 500's receipt: a slot without amount takes no account.
    f->Q_Titulos_Baixa.First();
    EXPECT_TRUE(f->b_modifica->isEnabled());
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& form) {
        auto& editor = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
        EXPECT_FALSE(editor.DBEdit1->isEnabled());
        EXPECT_FALSE(editor.Valores[0]->isEnabled());
        editor.Contas[0]->setText(QStringLiteral("410"));
        EXPECT_TRUE(editor.B_GravaClick());
    });
    f->b_modificaClick();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO WHERE CONTA_ACRESCIMO1 IS NOT NULL")), 0);
    // Take 501 out of the movement, then cancel what is left.
    f->Q_Titulos_Baixa.Last();
    dialogs.ExpectMessage(QStringLiteral("Deseja retirar o título do movimento bancário ?"), ui::mrYes);
    f->SpeedButton2Click();
    EXPECT_EQ(aberto(501), QStringLiteral("50,5"));
    vaiPara(f, QStringLiteral("100"));
    dialogs.ExpectMessage(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mrYes);
    f->b_cancelarClick();
    EXPECT_EQ(f->LabelQuantidade->text(), QStringLiteral("1"));
    EXPECT_EQ(aberto(500), QStringLiteral("100"));
}

} // namespace
} // namespace torka::receivables::testing

namespace torka::receivables::testing {
namespace {

class EditorRecebimento : public RecebimentoTest {
public:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_VALOR = 1, "
                               "REC_ACRESCIMO1_PERMITE_CONTA = 1, REC_DESCONTO2_PERMITE_VALOR = 1, "
                               "REC_DESCONTO2_PERMITE_CONTA = 1 WHERE CODIGO_EMPRESA = 1"));
    }
};

TEST_F(EditorRecebimento, TheValueRuleAndTheAccountsOfTheSlots)
{
    PreparaLiquidacao(tipo(2), {500}, 1, base());
    TF_Recebimento_Titulo_Banco_Detalhe editor(500, 1, false);
    editor.show();
    EXPECT_FALSE(editor.AdrockDBDateTimeEdit1->isEnabled());
    EXPECT_TRUE(editor.Valores[0]->isEnabled());
    EXPECT_FALSE(editor.Valores[1]->isEnabled());  // not allowed by the parameters
    // A slot without amount keeps no account, as the work rows store it.
    EXPECT_EQ(editor.Contas[0]->text(), QString());
    editor.Valores[0]->SetValue(Variant(2.0));
    editor.Contas[0]->setText(QStringLiteral("410"));
    editor.Valores[3]->SetValue(Variant(0.5));
    editor.Atualiza_Valor();
    EXPECT_EQ(editor.NomesConta[0]->text(), QStringLiteral("JUROS RECEBIDOS"));
    EXPECT_EQ(editor.DBEdit6->Value().AsFloat(), 101.5);
    // Net typed: the gross follows.
    editor.Radio_Liquido->setChecked(true);
    EXPECT_FALSE(editor.DBEdit1->isEnabled());
    editor.DBEdit6->SetValue(Variant(90.0));
    editor.Atualiza_Valor();
    EXPECT_EQ(editor.DBEdit1->Value().AsFloat(), 88.5);
    dialogs.ExpectMessage(QStringLiteral("Falta Conta Desconto 2 !"));
    EXPECT_FALSE(editor.B_GravaClick());
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR_LIQUIDO FROM WORK_RECEBIMENTO")).AsString(), QStringLiteral("100"));
    editor.Contas[3]->setText(QStringLiteral("520"));
    EXPECT_TRUE(editor.B_GravaClick());
    EXPECT_EQ(editor.Tag, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, DESCONTO2, "
                                    "CONTA_DESCONTO2 FROM WORK_RECEBIMENTO")),
              QStringList{QStringLiteral("88,5|90|2|4100|0,5|5200")});
}

} // namespace
} // namespace torka::receivables::testing

namespace torka::receivables::testing {
namespace {

class TelaRecebimentoCheque : public RecebimentoTest {};

TEST_F(TelaRecebimentoCheque, ACheckReadAsCmc7FillsTheChequeAndTheTotalsBindTheConfirmation)
{
    PreparaLiquidacao(tipo(3), {505}, 1, base());
    auto* f = new TF_Recebimento_Titulo_Cheque(3, 1, base());
    f->show();
    EXPECT_EQ(f->DBText1->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("ITAU COBRANCA"));
    // The first cheque: its CMC-7 line typed, a spoiled one refused first.
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
        EXPECT_EQ(d.DBEdit9->Value().AsFloat(), 300.0);
        dialogs.ExpectMessage(QStringLiteral("Erro na leitura do cheque! Dígito verificador do CMC-7 inválido."));
        EXPECT_FALSE(d.AplicaCmc7(QStringLiteral("<34101571<0180001235>700001234566:")));
        EXPECT_TRUE(d.AplicaCmc7(QStringLiteral("<34101571<0180001235>600001234566:")));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("341"));
        EXPECT_EQ(d.DBText1->text(), QStringLiteral("ITAU UNIBANCO"));
        EXPECT_EQ(d.DBEdit7->text(), QStringLiteral("0157"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("000123"));
        EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("123456"));
        d.DBDateEdit1->SetDate(Variant(DateTime::today() + 30));
        d.DBEdit9->SetValue(Variant(299.99));
        d.B_OK->Click();
    });
    f->SpeedButton1Click();
    EXPECT_EQ(f->Q_Cheque_Pre.RecordCount(), 1);
    EXPECT_EQ(f->lbTotalCheque->text(), QStringLiteral("299,99"));
    dialogs.ExpectMessage(MensagemTotaisCheque());
    f->B_OKClick();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CHEQUE_PRE")), 0);
    // Corrected, the settlement is written.
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
        d.DBEdit9->SetValue(Variant(300.0));
        d.B_OK->Click();
    });
    f->SpeedButton2Click();
    f->B_OKClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, CODIGO_BARRA "
                                    "FROM TORKA_FIN.CHEQUE_PRE")),
              QStringList{QStringLiteral("341|0157|123456|000123|300|341015710180001235600001234566")});
    EXPECT_EQ(aberto(505), QStringLiteral("0"));
}

} // namespace
} // namespace torka::receivables::testing

namespace torka::receivables::testing {
namespace {

class TelaConversao : public RecebimentoTest {};

TEST_F(TelaConversao, NewTitlesStartWithWhatIsUncoveredAndTheConversionIsWrittenOnOk)
{
    PreparaLiquidacao(tipo(4), {500, 501}, 1, base());
    auto* f = new TF_Recebimento_Titulo_Conversao();
    f->show();
    EXPECT_EQ(f->lbCliente->text(), QStringLiteral("100 - ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(f->DBText1->text(), QStringLiteral("150,50"));
    // A new title has its key (and, as its number, the key) while it is typed.
    QString primeiraChave;
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
        EXPECT_EQ(d.DBEdit4->Value().AsFloat(), 150.5);
        EXPECT_EQ(d.DBEdit12->text(), QStringLiteral("NPR"));
        primeiraChave = d.findChild<ui::Label*>(QStringLiteral("DBText1"))->text();
        EXPECT_GE(primeiraChave.toDouble(), 100000) << primeiraChave.toStdString();
        EXPECT_EQ(d.DBEdit1->text(), primeiraChave);
        d.DBEdit4->SetValue(Variant(100.0));
        d.AdrockDBDateTimeEdit2->SetDate(Variant(DateTime::fromDate(2026, 4, 10)));
        d.B_OK->Click();
    });
    f->b_adicionaClick();
    EXPECT_EQ(f->lbTotalTitulo->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->Q_Titulo_Destino.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString(), primeiraChave);
    dialogs.ExpectMessage(MensagemTotaisConversao());
    f->B_OKClick();
    EXPECT_TRUE(f->isVisible());
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
        EXPECT_EQ(d.DBEdit4->Value().AsFloat(), 50.5);
        d.AdrockDBDateTimeEdit2->SetDate(Variant(DateTime::fromDate(2026, 5, 10)));
        d.B_OK->Click();
    });
    f->b_adicionaClick();
    f->B_OKClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_GT(f->ChaveConversao, 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER")), 4);
    EXPECT_EQ(aberto(500), QStringLiteral("0"));
    // The title is stored under the key it was shown with, and numbered by it.
    ASSERT_EQ(f->Conversao().NovasChaves().size(), 2u);
    EXPECT_EQ(QString::number(f->Conversao().NovasChaves().front(), 'f', 0), primeiraChave);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_TITULO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(primeiraChave))
                  .AsString(),
              primeiraChave);
}

// What a second process reads from the on-disk database.
QString outroProcesso(const QString& arquivo, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// The user fills every field of the new title in its editor; after "&OK" another process
// finds the title as typed, the conversion with one item per title, and each origin
// title settled by exactly one receipt.
TEST_F(TelaConversao, TheEditorsFieldsReachTheNewTitleAndTheConversionIsOneUnit)
{
    PreparaLiquidacao(tipo(4), {500, 501}, 1, base());
    auto* f = new TF_Recebimento_Titulo_Conversao();
    f->show();
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
        // The defaults and their descriptions.
        EXPECT_EQ(d.DBEdit11->text(), QStringLiteral("1"));
        EXPECT_EQ(d.DBEdit30->text(), QStringLiteral("1"));
        EXPECT_EQ(d.findChild<ui::Label*>(QStringLiteral("Label30"))->text(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        EXPECT_FALSE(d.findChild<ui::Label*>(QStringLiteral("DBText23"))->text().isEmpty());
        EXPECT_EQ(d.findChild<ui::Label*>(QStringLiteral("Label42"))->text(),
                  d.findChild<ui::Label*>(QStringLiteral("DBText23"))->text());
        EXPECT_EQ(d.findChild<ui::Label*>(QStringLiteral("Label4"))->text(), QStringLiteral("Empenho"));
        EXPECT_TRUE(d.findChild<ui::Edit*>(QStringLiteral("DBEdit2"))->isReadOnly());
        EXPECT_EQ(d.DBEdit10->text(), QStringLiteral("."));
        EXPECT_EQ(d.AdrockDBDateTimeEdit1->Date().AsDateTime().toQDate(), base());
        EXPECT_FALSE(d.DBDateEdit4->isEnabled());
        d.DBEdit1->setText(QStringLiteral("NP-77"));
        // Leaving the original due date: the due date follows it and is closed.
        d.AdrockDBDateTimeEdit2->SetDate(Variant(DateTime::fromDate(2026, 4, 15)));
        d.AdrockDBDateTimeEdit2Exit();
        EXPECT_EQ(d.AdrockDBDateTimeEdit3->Date().AsDateTime().toQDate(), QDate(2026, 4, 15));
        EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
        d.DBEdit5->SetValue(Variant(2.0));
        d.DBEdit6->SetValue(Variant(0.0525));
        d.DBEdit7->SetValue(Variant(3.0));
        d.DBEdit7Enter();
        EXPECT_TRUE(d.DBDateEdit4->isEnabled());
        d.DBDateEdit4->SetDate(Variant(DateTime::fromDate(2026, 4, 5)));
        d.DBDateEdit4Enter();  // a discount is typed: the date stays
        EXPECT_TRUE(d.DBDateEdit4->isEnabled());
        d.DBEdit10->setText(QStringLiteral("000123"));
        d.DBEdit9->SetValue(Variant(1.5));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            d.grab().toImage().save(QDir(folder).filePath("recebimento-titulo-conversao-detalhe.png"));
        }
        d.B_OK->Click();
    });
    f->b_adicionaClick();
    EXPECT_EQ(f->lbTotalTitulo->text(), QStringLiteral("150,50"));
    // Changing the title again: the due date is no longer tied to the original one.
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("NP-77"));
        EXPECT_EQ(d.AdrockDBDateTimeEdit3->Date().AsDateTime().toQDate(), QDate(2026, 4, 15));
        d.AdrockDBDateTimeEdit3->SetDate(Variant(DateTime::fromDate(2026, 4, 20)));
        d.AdrockDBDateTimeEdit2Exit();
        EXPECT_EQ(d.AdrockDBDateTimeEdit3->Date().AsDateTime().toQDate(), QDate(2026, 4, 20));
        d.B_OK->Click();
    });
    f->b_modificaClick();
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty())
        f->grab().toImage().save(QDir(folder).filePath("recebimento-titulo-conversao.png"));
    f->B_OKClick();
    ASSERT_FALSE(f->isVisible());
    ASSERT_EQ(f->Conversao().NovasChaves().size(), 1u);
    const QString chave = QString::number(f->Conversao().NovasChaves().front(), 'f', 0);
    EXPECT_EQ(outroProcesso(arquivo,
                            QStringLiteral("SELECT NUMERO_TITULO || '|' || CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_LOCAL || '|' || "
                                           "CODIGO_CLIENTE || '|' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '|' || "
                                           "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') || '|' || "
                                           "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '|' || VALOR * 100 || '|' || MULTA * 100 || '|' || "
                                           "MORA_DIARIA * 10000 || '|' || DESCONTO || '|' || TO_CHAR(DATA_DESCONTO, 'DD/MM/YYYY') || '|' || "
                                           "NUMERO_TITULO_BANCO || '|' || DESPESAS * 100 || '|' || ORIGEM || '|' || CODIGO_INDICE "
                                           "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                .arg(chave)),
              QStringLiteral("NP-77|1|1|100|10/03/2026|15/04/2026|20/04/2026|15050|200|525|3|05/04/2026|000123|150|D|1"));
    // One conversion, two origin items and one destination item; each origin title settled
    // by one receipt of the conversion, nothing doubled.
    EXPECT_EQ(outroProcesso(arquivo,
                            QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_FIN.CONVERSAO_TITULO_RECEBER) || '|' || "
                                           "(SELECT COUNT(SEQUENCIAL_TITULO_ORIGEM) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER) || '|' || "
                                           "(SELECT COUNT(SEQUENCIAL_TITULO_DESTINO) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER) || '|' || "
                                           "(SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_CONVERSAO IS NOT NULL) || '|' || "
                                           "(SELECT SUM(VALOR_BRUTO) * 100 FROM TORKA_FIN.RECEBIMENTO_FATURA) || '|' || "
                                           "(SELECT COUNT(DATA_BAIXA) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (500, 501)) "
                                           "FROM DUAL")),
              QStringLiteral("1|2|1|2|15050|2"));
}

TEST_F(TelaConversao, CancellingTheScreenLeavesNothing)
{
    const QStringList antes = retrato();
    PreparaLiquidacao(tipo(4), {500}, 1, base());
    auto* f = new TF_Recebimento_Titulo_Conversao();
    f->show();
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"),
                        [&](ui::Form& form) { dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form).B_OK->Click(); });
    f->b_adicionaClick();
    f->B_Cancela->Click();
    EXPECT_EQ(retrato(), antes);
}

} // namespace
} // namespace torka::receivables::testing
