// The installment run: the numbering and due-date tables, then runs on the demo database on
// disk, read back by a second process: values, the purchase invoice's remainder, the cost copy
// that adds up to each installment, the boleto data left behind, and refusals that leave no
// installment behind.
#include "FilhosFixture.h"

#include "finance/payables/children/GeradorParcelas.h"
#include "platform/values/Exceptions.h"

namespace torka::payables::testing {
namespace {

TEST(NumerosDasParcelas, FollowTheTitlesOwnNumber)
{
    struct Caso {
        const char* numero;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"12-1/3", {"12-2/3", "12-3/3"}},
        {"NF-7", {"NF-8", "NF-9"}},
        {"100-1", {"100-2", "100-3", "100-4"}},
        // A number without a separator is all installment part, the prefix empty.
        {"77", {"-78", "-79"}},
        {"DUP 7002/1", {"DUP 7002-2", "DUP 7002-3"}},
        // A part that is not a whole number starts the count at 1.
        {"NF-A", {"NF-1", "NF-2"}},
        {"NF-/9", {"NF-2/9", "NF-3/9"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumerosDasParcelas(QString::fromUtf8(c.numero), static_cast<int>(c.esperado.size())), c.esperado) << c.numero;
}

TEST(VencimentoDaParcela, ThreeWaysOfSpacing)
{
    struct Caso {
        PrazoParcelas prazo;
        QDate inicio;
        int dias, diaFixo;
        std::vector<QDate> esperado;
    };
    const Caso casos[] = {
        {PrazoParcelas::ProjecaoDias, QDate(2026, 1, 10), 30, 0, {QDate(2026, 2, 9), QDate(2026, 3, 11), QDate(2026, 4, 10)}},
        {PrazoParcelas::DataFixa, QDate(2026, 1, 10), 30, 0, {QDate(2026, 1, 10), QDate(2026, 1, 10)}},
        // The 31st of January: the last day of February, the 31st of March, the 30th of April.
        {PrazoParcelas::DiaFixo, QDate(2026, 1, 31), 0, 31, {QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30)}},
        {PrazoParcelas::DiaFixo, QDate(2028, 1, 31), 0, 31, {QDate(2028, 2, 29)}},
        // The day the field shows, not the start's.
        {PrazoParcelas::DiaFixo, QDate(2026, 1, 31), 0, 10, {QDate(2026, 2, 10), QDate(2026, 3, 10)}},
        {PrazoParcelas::DiaFixo, QDate(2026, 1, 15), 0, 0, {QDate(2026, 2, 15)}},
    };
    for (const Caso& c : casos)
        for (size_t i = 0; i < c.esperado.size(); ++i)
            EXPECT_EQ(VencimentoDaParcela(c.prazo, c.inicio, static_cast<int>(i) + 1, c.dias, c.diaFixo), c.esperado[i])
                << static_cast<int>(c.prazo) << " " << i;
}

class GeradorParcelasTest : public FilhosTest {
public:
    // A title of company 1, supplier 503, species TIT, with the given cost lines.
    void Modelo(double chave, const QString& numero, double valor, std::initializer_list<double> custos, const char* extra = "")
    {
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                               "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, DATA_EMISSAO, "
                               "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, MULTA, NOSSO_NUMERO, "
                               "DIGITO_CODIGO_BARRA, CAMPO_LIVRE, CARTEIRA, FATOR_VENCIMENTO, MODALIDADE_PAGAMENTO) "
                               "VALUES (%1, 1, 1, 20002, '%2', 503, 'D', DATE '2026-01-05', DATE '2026-01-10', "
                               "DATE '2026-01-10', %3, 1, 12.5, '00012345', '7', '1234567890123456789012345', '109', '9876', '31')")
                    .arg(chave, 0, 'f', 0)
                    .arg(numero)
                    .arg(valor, 0, 'f', 2));
        if (*extra)
            Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                        .arg(QString::fromUtf8(extra))
                        .arg(chave, 0, 'f', 0));
        int linha = 0;
        for (double custo : custos)
            Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                   "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO, ORIGEM) VALUES (%1, %2, 4101, %3, %4, 1, 'A')")
                        .arg(chave * 10 + ++linha, 0, 'f', 0)
                        .arg(chave, 0, 'f', 0)
                        .arg(linha == 1 ? 510 : 520)
                        .arg(custo, 0, 'f', 2));
    }
    PedidoParcelas Pedido(double chave, int n)
    {
        PedidoParcelas p;
        p.titulo = chave;
        p.quantidade = n;
        p.prazo = PrazoParcelas::ProjecaoDias;
        p.inicio = QDate(2026, 1, 10);
        p.dias = 30;
        return p;
    }
    int Parcelas(const QString& prefixo)
    {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '%1-%' "
                                    "AND SEQUENCIAL_TITULO_PAGAR >= 100000").arg(prefixo));
    }
};

TEST_F(GeradorParcelasTest, ThreeInstallmentsThirtyDaysApartReadByAnotherProcess)
{
    Modelo(90100, QStringLiteral("100-1"), 500, {480});
    const auto geradas = GeraParcelas(Pedido(90100, 3));
    ASSERT_EQ(geradas.size(), 3u);
    const QString lidas = OutroProcesso(QStringLiteral(
        "SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY'), VALOR, "
        "ORIGEM, MULTA, CODIGO_FORNECEDOR, USUARIO_CRIACAO, NVL(NOSSO_NUMERO, '-') || NVL(DIGITO_CODIGO_BARRA, '-') || "
        "NVL(CAMPO_LIVRE, '-') || NVL(CARTEIRA, '-') || NVL(FATOR_VENCIMENTO, '-'), MODALIDADE_PAGAMENTO "
        "FROM TORKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '100-%' AND SEQUENCIAL_TITULO_PAGAR <> 90100 ORDER BY NUMERO_TITULO"));
    EXPECT_EQ(lidas, QStringLiteral("100-2\t09/02/2026\t09/02/2026\t500\tD\t12.5\t503\tJOAO\t-----\t31\n"
                                    "100-3\t11/03/2026\t11/03/2026\t500\tD\t12.5\t503\tJOAO\t-----\t31\n"
                                    "100-4\t10/04/2026\t10/04/2026\t500\tD\t12.5\t503\tJOAO\t-----\t31"));
    // The template's distribution of 480 is copied with its last line 20 higher, so each
    // installment's lines add up to its 500; accounts, objects, origin and history are kept.
    for (const ParcelaGerada& p : geradas) {
        EXPECT_EQ(Numero(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                             .arg(p.chave, 0, 'f', 0)),
                  500);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1 "
                                       "AND CODIGO_EMPENHO = 4101 AND CODIGO_OBJETO_CUSTO = 510 AND ORIGEM = 'A' AND ID_HISTORICO = 1")
                            .arg(p.chave, 0, 'f', 0)),
                  1);
    }
}

TEST_F(GeradorParcelasTest, TheLastInstallmentOfAnInvoiceTakesWhatIsLeft)
{
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, VALOR_TOTAL) "
                           "VALUES (7001, 1, 'M', 1700)"));
    Modelo(90200, QStringLiteral("NF-7"), 500, {300, 200}, "SEQUENCIAL_NOTA_ENTRADA = 7001, ORIGEM = 'M'");
    auto geradas = GeraParcelas(Pedido(90200, 2));
    ASSERT_EQ(geradas.size(), 2u);
    EXPECT_EQ(geradas[0].numero, QStringLiteral("NF-8"));
    EXPECT_EQ(geradas[0].valor, 500);
    EXPECT_EQ(geradas[1].numero, QStringLiteral("NF-9"));
    EXPECT_EQ(geradas[1].valor, 700);  // 1700 - 500 - 500
    EXPECT_EQ(Numero(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 7001")), 1700);
    // The lines of the last one: 300 and 200 + 200.
    EXPECT_EQ(Numero(QStringLiteral("SELECT MAX(VALOR) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(geradas[1].chave, 0, 'f', 0)),
              400);

    // Nothing left: the installment keeps the title's value.
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 100000"));
    Executa(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 500"));
    geradas = GeraParcelas(Pedido(90200, 1));
    ASSERT_EQ(geradas.size(), 1u);
    EXPECT_EQ(geradas[0].valor, 500);
}

TEST_F(GeradorParcelasTest, ForecastsTakeTheDialogsPlaceAndIssueDate)
{
    Modelo(90300, QStringLiteral("12-1/3"), 250, {});
    PedidoParcelas p = Pedido(90300, 2);
    p.previsao = true;
    p.prazo = PrazoParcelas::DiaFixo;
    p.inicio = QDate(2026, 1, 31);
    p.diaFixo = 31;
    // An empty collection place stops before any title is created.
    dialogs.ExpectMessage(QStringLiteral("É necessário informar a Empresa Local!  "));
    EXPECT_THROW(GeraParcelas(p), EAbort);
    p.empresaLocal = 2;
    dialogs.ExpectMessage(QStringLiteral("É necessário informar data de Emissão!  "));
    EXPECT_THROW(GeraParcelas(p), EAbort);
    EXPECT_EQ(Parcelas(QStringLiteral("12")), 0);
    p.emissao = QDate(2026, 1, 20);
    GeraParcelas(p);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT NUMERO_TITULO, ORIGEM, CODIGO_EMPRESA_LOCAL, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), "
                                           "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM TORKA_FIN.TITULO_PAGAR "
                                           "WHERE NUMERO_TITULO LIKE '12-%/3' ORDER BY 1")),
              QStringLiteral("12-1/3\tD\t1\t05/01/2026\t10/01/2026\n"
                             "12-2/3\tP\t2\t20/01/2026\t28/02/2026\n"
                             "12-3/3\tP\t2\t20/01/2026\t31/03/2026"));
}

TEST_F(GeradorParcelasTest, ADuplicateNumberHalfWayLeavesNoInstallment)
{
    Modelo(90400, QStringLiteral("77"), 100, {100});
    // -79, the second installment, exists already for the same company, species and supplier.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, "
                           "NUMERO_TITULO, CODIGO_FORNECEDOR, VALOR) VALUES (90401, 1, 20002, '-79', 503, 1)"));
    dialogs.ExpectMessage(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                         "espécie e empresa!"));
    EXPECT_THROW(GeraParcelas(Pedido(90400, 3)), EAbort);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 100000")),
              QStringLiteral("0"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 100000")), 0);
    // Another supplier's -79 is no obstacle.
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 501 WHERE SEQUENCIAL_TITULO_PAGAR = 90401"));
    EXPECT_EQ(GeraParcelas(Pedido(90400, 3)).size(), 3u);
}

TEST_F(GeradorParcelasTest, ALastCostLineThatWouldGoNegativeRefusesTheRun)
{
    // Lines of 500 and 100 on an installment of 300: the last line would be -200.
    Modelo(90500, QStringLiteral("NF-1"), 300, {500, 100});
    dialogs.ExpectMessage(QStringLiteral("Operação não permitida! A Distribuição Financeira do título ( 600,00 ) excede o valor da "
                                         "parcela ( 300,00 ) em mais do que a sua última linha. Ajuste a Distribuição Financeira "
                                         "antes de gerar as parcelas."));
    EXPECT_THROW(GeraParcelas(Pedido(90500, 2)), EAbort);
    EXPECT_EQ(Parcelas(QStringLiteral("NF")), 0);
    // Lines of 250 and 100 on 300: the last becomes 50.
    Executa(QStringLiteral("UPDATE TORKA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 250 WHERE ID_CUSTO_TITULO_PAGAR = 905001"));
    const auto geradas = GeraParcelas(Pedido(90500, 1));
    EXPECT_EQ(Numero(QStringLiteral("SELECT MIN(VALOR) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(geradas.at(0).chave, 0, 'f', 0)),
              50);
}

TEST_F(GeradorParcelasTest, TheDistributionRuleRunsBeforeEachInstallment)
{
    Modelo(90600, QStringLiteral("NF-1"), 300, {300});
    int chamadas = 0;
    PedidoParcelas p = Pedido(90600, 3);
    p.verificaRateio = [&] {
        if (++chamadas == 2)
            throw Exception(QStringLiteral("O total do rateio custo ( 0,00 ) não confere"));
    };
    EXPECT_THROW(GeraParcelas(p), Exception);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(Parcelas(QStringLiteral("NF")), 0);
}

} // namespace
} // namespace torka::payables::testing
