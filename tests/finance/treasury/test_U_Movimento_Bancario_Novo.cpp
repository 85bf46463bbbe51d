// The bank movements list offscreen on the treasury's fixture: choosing the
// account by number, the day's movements with and without the demonstrative
// ones, the balance panel, the button rule by origin and transfer, the deletion
// with its links and its refusal, and a screenshot of the list with its panel.
#include "finance/treasury/U_Movimento_Bancario_Novo.h"
#include "finance/treasury/MovimentoBancario.h"

#include "TreasuryFixture.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ScreenTest.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace torka::treasury::testing {
namespace {

class MovimentosDaConta : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db = std::make_unique<test::TestDatabase>();
        SemeiaTesouraria(*db);
        const char* const linhas[] = {
            "(1, 100, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 10, 'DEP', 'NF 6021', 'Recebimento Atacadão do Centro', 1000, 'B', 'L', NULL, 0, NULL)",
            "(2, 100, TO_DATE('15/12/2026 09:10', 'DD/MM/YYYY HH24:MI'), 10, 'DEP', 'NF 6030', 'Recebimento Rede Boi Gordo', 2500.5, 'B', 'L', NULL, 0, NULL)",
            "(3, 100, TO_DATE('15/12/2026 10:00', 'DD/MM/YYYY HH24:MI'), 10, 'CHE', 'CH 850015', 'Pagamento Fazenda Santa Helena', 800, 'B', 'L', NULL, 0, NULL)",
            "(4, 100, TO_DATE('15/12/2026 11:00', 'DD/MM/YYYY HH24:MI'), 50, 'TRC', 'TR-1', 'Transferência da filial', 300, 'B', 'L', NULL, 1, 99)",
            "(5, 100, TO_DATE('15/12/2026 12:00', 'DD/MM/YYYY HH24:MI'), 10, 'DEB', NULL, 'Tarifa do pagamento eletrônico', 45.9, 'P', 'L', NULL, 0, NULL)",
            "(6, 100, TO_DATE('15/12/2026 13:00', 'DD/MM/YYYY HH24:MI'), 10, 'DEV', NULL, 'Provisão de 13º salário', 700, 'B', 'L', NULL, 0, NULL)",
        };
        for (const char* l : linhas)
            db->exec(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                                    "DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, ORIGEM, SITUACAO, "
                                    "DATA_CONCILIACAO, TRANSFERENCIA, ID_MOVIMENTO_CONTRAPARTIDA) VALUES ") + QString::fromUtf8(l));
        db->exec(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DATA_CRIACAO = DATA;"
                                "INSERT INTO TORKA_FIN.RELACIONA_MOVTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, TABELA, CHAVE) VALUES (2, 'TITULO_RECEBER', 1001)"));
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        db.reset();
    }

    TF_Movimento_Bancario_Novo* Abre()
    {
        auto* f = ui::NewForm<TF_Movimento_Bancario_Novo>();
        f->resize(1000, 520);
        f->Show();
        f->AdrockDateTimeEdit1->SetDate(DateTime::fromDate(2026, 12, 15));
        f->Edit2->setFocus();
        QTest::keyClicks(f->Edit2, QStringLiteral("1001"));
        f->Edit2Exit();
        return f;
    }
    QStringList Documentos(TF_Movimento_Bancario_Novo* f)
    {
        QStringList docs;
        auto& q = f->Q_Movimento_Bancario;
        for (q.First(); !q.Eof(); q.Next())
            docs << q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().left(12);
        q.First();
        return docs;
    }
    void Vai(TF_Movimento_Bancario_Novo* f, int chave)
    {
        auto& q = f->Q_Movimento_Bancario;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsInteger() == chave)
                return;
        FAIL() << "movimento " << chave << " não listado";
    }

    std::unique_ptr<test::TestDatabase> db;
};

TEST_F(MovimentosDaConta, TheTypedAccountListsTheDaysMovementsWithTheBalances)
{
    auto* f = Abre();
    EXPECT_DOUBLE_EQ(f->Conta(), 100);
    EXPECT_EQ(f->L_NomeConta->text(), QStringLiteral("BB Movimento"));
    EXPECT_EQ(f->L_Banco->text(), QStringLiteral("1 - Banco do Brasil"));
    EXPECT_TRUE(f->B_Novo->isEnabled());
    EXPECT_TRUE(f->b_transferencia->isEnabled());
    // Without "Lançamentos Demonstrativos" the DEV movement is not listed ...
    EXPECT_EQ(Documentos(f), QStringList({"Recebimento ", "Pagamento Fa", "Transferênci", "Tarifa do pa"}));
    // ... but counts in the balances: 1000 before; debits 800 + 45.90 + 700, credits 2500.50 + 300.
    const SaldosConta s = f->Saldos();
    EXPECT_DOUBLE_EQ(s.SaldoAnterior, 1000);
    EXPECT_DOUBLE_EQ(s.ValorDebito, 1545.9);
    EXPECT_DOUBLE_EQ(s.ValorCredito, 2800.5);
    EXPECT_DOUBLE_EQ(s.SaldoAtual, 2254.6);
    // The uncleared cheque is on the book but not yet on the statement.
    EXPECT_DOUBLE_EQ(s.SaldoBanco, 3054.6);
    EXPECT_EQ(f->findChild<ui::DBText*>(QStringLiteral("DBText_SaldoAtual"))->text(), QStringLiteral("2.254,60"));
    f->ckbxDemonstrativos->click();
    EXPECT_EQ(Documentos(f).size(), 5);
}

// The company list offers only the companies the user may work in, by code and name.
TEST_F(MovimentosDaConta, TheCompanyListHoldsThePermittedCompanies)
{
    auto* f = Abre();
    QStringList empresas;
    for (f->Q_Empresa.First(); !f->Q_Empresa.Eof(); f->Q_Empresa.Next())
        empresas << f->Q_Empresa.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString();
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("(02) Frigorífico Filial"), QStringLiteral("(01) Frigorífico Matriz")}));
}

TEST_F(MovimentosDaConta, ButtonsFollowOriginTransferAndCounterpart)
{
    auto* f = Abre();
    struct Case { int chave; bool altera, exclui; };
    const Case cases[] = {
        {2, true, true},    // typed here
        {4, false, false},  // a transfer: no right to change it, never deleted
        {5, true, false},   // written by the payables: opened, not deleted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chave);
        Vai(f, c.chave);
        EXPECT_EQ(f->B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(f->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->Enabled(), c.exclui);
    }
    EXPECT_TRUE(RegraBotoes(true, QStringLiteral("B"), true, true, true).Altera);
    EXPECT_FALSE(RegraBotoes(true, QStringLiteral("B"), false, true, true).Exclui);
    EXPECT_FALSE(RegraBotoes(false, QStringLiteral("B"), false, false, true).Altera);
}

TEST_F(MovimentosDaConta, DeletingTakesTheLinksAndRefreshesTheBalances)
{
    auto* f = Abre();
    Vai(f, 2);
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
    f->B_Exclui->Click();
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2")).AsInteger(), 1);
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    f->B_Exclui->Click();
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2")).AsInteger(), 0);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RELACIONA_MOVTO_BANCARIO")).AsInteger(), 0);
    EXPECT_DOUBLE_EQ(f->Saldos().ValorCredito, 300);
    // A counterpart movement is refused even when asked to delete it directly.
    Vai(f, 4);
    try {
        ExcluiMovimento(f->Q_Movimento_Bancario);
        ADD_FAILURE() << "contrapartida excluída";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Movimentos de contra-partida não podem ser excluídos!"));
    }
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 4")).AsInteger(), 1);
}

TEST_F(MovimentosDaConta, UnknownNumberOrDayAreRefusedWithTheirMessages)
{
    auto* f = ui::NewForm<TF_Movimento_Bancario_Novo>();
    f->Show();
    // 4004 exists only in company 3.
    QTest::keyClicks(f->Edit2, QStringLiteral("4004"));
    dialogs.ExpectMessage(QStringLiteral("Conta não encontrada! Por favor, verifique!"));
    f->Edit2Exit();
    EXPECT_DOUBLE_EQ(f->Conta(), 0);
    EXPECT_FALSE(f->B_Novo->isEnabled());
    f->AdrockDateTimeEdit1->SetDate(Variant());
    dialogs.ExpectMessage(QStringLiteral("Data inválida !"));
    f->b_executaClick();
}

TEST_F(MovimentosDaConta, ANumberInTwoAgenciesOpensTheSearchRestrictedToIt)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
                            "NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (600, 1, 237, '2372', '1001', 'Bradesco Folha', 'S', 1)"));
    auto* f = ui::NewForm<TF_Movimento_Bancario_Novo>();
    f->Show();
    f->AdrockDateTimeEdit1->SetDate(DateTime::fromDate(2026, 12, 15));
    QStringList listadas;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            listadas << pesquisa.Query.FieldByName(QStringLiteral("Nome")).AsString();
        pesquisa.Query.First();
        while (pesquisa.Query.FieldByName(QStringLiteral("ID")).AsInteger() != 600)
            pesquisa.Query.Next();
        pesquisa.B_OK->Click();
    });
    QTest::keyClicks(f->Edit2, QStringLiteral("1001"));
    f->Edit2Exit();
    listadas.sort();
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("BB Movimento"), QStringLiteral("Bradesco Folha")}));
    EXPECT_DOUBLE_EQ(f->Conta(), 600);
    EXPECT_EQ(f->L_NomeConta->text(), QStringLiteral("Bradesco Folha"));
    EXPECT_TRUE(f->B_Novo->isEnabled());
    // A cancelled search leaves no account.
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [](ui::Form& form) {
        static_cast<forms::PesquisaGlobalBase&>(form).B_Cancela->Click();
    });
    f->b_Conta->Click();
    EXPECT_DOUBLE_EQ(f->Conta(), 0);
    EXPECT_TRUE(f->Edit2->text().isEmpty());
    EXPECT_EQ(f->L_NomeConta->text(), QStringLiteral("-"));
    EXPECT_FALSE(f->B_Novo->isEnabled());
}

TEST_F(MovimentosDaConta, ScreenshotOfTheListWithItsBalancePanel)
{
    auto* f = Abre();
    f->ckbxDemonstrativos->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QImage shot = f->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath("movimento-de-contas.png"));
    }
}

} // namespace
} // namespace torka::treasury::testing
