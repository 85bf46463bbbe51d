// The distribution's dataset over the payables list's title: a new line proposes what is left,
// its checks refuse with their messages and store nothing, the totals, the warning after a
// deletion, the complete-distribution rule holding the title, the rate table, and the
// regeneration from the purchase invoice written with the title's save or not at all.
#include "FilhosFixture.h"

#include "finance/payables/children/DistribuicaoCusto.h"
#include "platform/values/Exceptions.h"

namespace torka::payables::testing {
namespace {

class DistribuicaoCustoTest : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        titulos = std::make_unique<TituloPagarDataset>();
        custos = std::make_unique<DistribuicaoCusto>(*titulos);
    }
    void TearDown() override
    {
        custos.reset();
        titulos.reset();
        FilhosTest::TearDown();
    }
    void Abre(double chave)
    {
        titulos->AbreTitulo(chave);
        custos->Reabre();
    }
    db::Query& L() { return custos->Q_Custo_Titulo_Pagar; }
    db::Query& T() { return titulos->Q_TituloPagar; }
    void Grava()
    {
        L().Post();
        L().ApplyUpdates();
        L().CommitUpdates();
    }
    double Distribuido(double chave)
    {
        return Numero(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                          .arg(chave, 0, 'f', 0));
    }
    std::unique_ptr<TituloPagarDataset> titulos;
    std::unique_ptr<DistribuicaoCusto> custos;
};

TEST_F(DistribuicaoCustoTest, ANewLineProposesWhatIsLeftAndIsStoredWhenItPasses)
{
    Abre(20011);  // 1000.00 with a line of 600.00
    EXPECT_EQ(custos->Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat(), 400);
    L().Insert();
    EXPECT_EQ(L().FieldByName(QStringLiteral("VALOR")).AsFloat(), 400);
    EXPECT_GE(L().FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).AsFloat(), 100000);
    L().FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
    L().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(520);
    L().FieldByName(QStringLiteral("CODIGO_HISTORICO")).SetAsInteger(101);
    Grava();
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20011 ORDER BY VALOR")),
              QStringLiteral("4101\t520\t400\t1\n4102\t510\t600"));
    custos->Reabre();
    EXPECT_TRUE(custos->Q_Total_Custo.IsEmpty() || custos->Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat() == 0);
    L().Locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), Variant(520));
    EXPECT_EQ(L().FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).AsString(), QStringLiteral("(4101) Energia elétrica"));
    EXPECT_EQ(L().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).AsString(), QStringLiteral("(520) Desossa"));
    EXPECT_EQ(L().FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString(), QStringLiteral("Pagamento a fornecedor"));
}

TEST_F(DistribuicaoCustoTest, ARefusedLineIsNotStored)
{
    Abre(20011);
    L().Insert();
    L().FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4102);
    L().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(520);
    dialogs.ExpectMessage(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"));
    EXPECT_THROW(L().Post(), EAbort);
    EXPECT_EQ(L().State(), db::DataSetState::Insert);  // the user's values stay in the editor
    L().Cancel();
    EXPECT_EQ(Distribuido(20011), 600);
}

TEST_F(DistribuicaoCustoTest, DeletingWarnsOfWhatIsLeftAndTheInvoiceRuleRefuses)
{
    Abre(20011);
    L().Delete();
    L().ApplyUpdates();
    L().CommitUpdates();
    dialogs.ExpectMessage(QStringLiteral("Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!"));
    custos->AvisaFaltaDistribuir();
    EXPECT_EQ(Distribuido(20011), 0);

    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL) "
                           "VALUES (7001, 1, 'M', TRUNC(SYSDATE) - 30, 48760)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET DATA_SISTEMA_CUSTO_NE = DATE '2020-01-01'"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7001 WHERE SEQUENCIAL_TITULO_PAGAR = 20004"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR) VALUES (90001, 20004, 4101, 510, 48760)"));
    Abre(20004);
    dialogs.ExpectMessage(RecusaNotaEntrada().mensagem);
    EXPECT_THROW(L().Delete(), EAbort);
    EXPECT_EQ(L().RecordCount(), 1);
}

TEST_F(DistribuicaoCustoTest, AnIncompleteDistributionKeepsTheTitleInEdit)
{
    Abre(20011);
    ASSERT_EQ(T().State(), db::DataSetState::Browse);
    dialogs.ExpectMessage(QStringLiteral("O total do rateio custo ( 600,00 ) não confere com o \r\nvalor do título ( 1.000,00 ) !"));
    EXPECT_THROW(custos->Verifica_Rateio(), EAbort);
    EXPECT_EQ(T().State(), db::DataSetState::Edit);
    T().Cancel();
    // In an approval view without the right to change the distribution the rule does not hold.
    custos->aprovacao = true;
    custos->Verifica_Rateio();
    custos->altera_distribuicao = true;
    dialogs.ExpectMessage(std::nullopt);
    EXPECT_THROW(custos->Verifica_Rateio(), EAbort);
}

TEST_F(DistribuicaoCustoTest, ARateTableAddsItsLinesAfterAsking)
{
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
    Abre(20011);
    dialogs.ExpectMessage(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Energia?"), ui::mrNo);
    custos->IncluiTabelaRateio(1, QStringLiteral("Energia"));
    EXPECT_EQ(L().RecordCount(), 0);
    dialogs.ExpectMessage(std::nullopt, ui::mrYes);
    custos->IncluiTabelaRateio(1, QStringLiteral("Energia"));
    EXPECT_EQ(L().RecordCount(), 2);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, VALOR FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20011 ORDER BY 1")),
              QStringLiteral("510\t600\n520\t400"));
}

class RegeneracaoNotaTest : public DistribuicaoCustoTest {
public:
    void SetUp() override
    {
        DistribuicaoCustoTest::SetUp();
        // NF 55120/2 (48760.00) is the title of invoice 7001 of 97520.00: 60 % energy on Abate,
        // 40 % maintenance on Abate.
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, DATA_ENTRADA, "
                               "VALOR_TOTAL) VALUES (7001, 1, 'M', TRUNC(SYSDATE) - 3, 97520)"));
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                               "VALOR) VALUES (7001, 4101, 510, 58512)"));
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                               "VALOR) VALUES (7001, 4102, 510, 39008)"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET DATA_SISTEMA_CUSTO_NE = DATE '2020-01-01'"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7001 WHERE SEQUENCIAL_TITULO_PAGAR = 20004"));
        Abre(20004);
    }
};

TEST_F(RegeneracaoNotaTest, ANewValueIsSavedWithTheInvoicesDistribution)
{
    T().Edit();
    T().FieldByName(QStringLiteral("VALOR")).SetAsFloat(10000.01);
    custos->GeraCustoTituloPagar();
    EXPECT_EQ(T().State(), db::DataSetState::Edit);
    EXPECT_FALSE(T().UpdatesPending());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT T.VALOR, C.CODIGO_EMPENHO, C.VALOR, C.ORIGEM FROM TORKA_FIN.TITULO_PAGAR T, "
                                           "TORKA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
                                           "AND T.SEQUENCIAL_TITULO_PAGAR = 20004 ORDER BY C.CODIGO_EMPENHO")),
              QStringLiteral("10000.01\t4101\t6000.01\tA\n10000.01\t4102\t4000\tA"));
    EXPECT_EQ(L().RecordCount(), 2);
    // An unchanged value with lines: nothing to do.
    Executa(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_ENTRADA_CUSTO"));
    custos->GeraCustoTituloPagar();
}

TEST_F(RegeneracaoNotaTest, AFailedRegenerationIsShownAndTheValueIsSavedWithTheLinesAsStored)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO) VALUES (20901, 20004, 4101, 510, 48760, 1)"));
    Executa(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_ENTRADA_CUSTO"));
    custos->Reabre();
    T().Edit();
    T().FieldByName(QStringLiteral("VALOR")).SetAsFloat(10000);
    dialogs.ExpectMessage(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (ORA-20001: A Nota de Entrada não possui "
                                         "Distribuição Financeira.)"));
    EXPECT_NO_THROW(custos->GeraCustoTituloPagar());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT T.VALOR, C.CODIGO_EMPENHO, C.VALOR FROM TORKA_FIN.TITULO_PAGAR T, "
                                           "TORKA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
                                           "AND T.SEQUENCIAL_TITULO_PAGAR = 20004")),
              QStringLiteral("10000\t4101\t48760"));
    EXPECT_EQ(T().State(), db::DataSetState::Edit);
    EXPECT_FALSE(T().UpdatesPending());
    EXPECT_EQ(L().RecordCount(), 1);
}

TEST_F(RegeneracaoNotaTest, ARegenerationThatFailsHalfWayLeavesTheStoredLinesWhole)
{
    // The routine removes the title's line and writes the invoice's first line; the second
    // takes a key another title's line already holds, and fails.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO) VALUES (20901, 20004, 4101, 510, 48760, 1)"));
    const long long proximo = OutroProcesso(QStringLiteral("SELECT TORKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL FROM DUAL")).toLongLong();
    ASSERT_GT(proximo, 0);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO) VALUES (%1, 20011, 4101, 510, 1, 1)")
                .arg(proximo + 2));
    custos->Reabre();
    T().Edit();
    T().FieldByName(QStringLiteral("VALOR")).SetAsFloat(10000);
    dialogs.ExpectMessage(std::nullopt);  // "Erro ao atualizar a Distribuição Financeira. (...)"
    EXPECT_NO_THROW(custos->GeraCustoTituloPagar());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT T.VALOR, C.ID_CUSTO_TITULO_PAGAR, C.VALOR FROM TORKA_FIN.TITULO_PAGAR T, "
                                           "TORKA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
                                           "AND T.SEQUENCIAL_TITULO_PAGAR = 20004")),
              QStringLiteral("10000\t20901\t48760"));
    EXPECT_EQ(L().RecordCount(), 1);
}

} // namespace
} // namespace torka::payables::testing
