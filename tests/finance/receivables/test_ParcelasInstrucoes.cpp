// The installment generator (value split to the cent, numbering, due dates, no settlement
// or boleto copied, one transaction, the selection key cleared), the collection
// instruction rules of the title editor (rights, kinds, delete order, locks, buttons) and
// the approval request of a manual title.
#include "ReceberFixture.h"

#include "finance/receivables/AprovacaoTituloReceber.h"
#include "finance/receivables/GeradorParcelasReceber.h"
#include "finance/receivables/InstrucoesTituloReceber.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Field.h"

namespace torka::receivables::testing {
namespace {

TEST(DivideValor, TheLastShareTakesTheCentsThatDoNotDivide)
{
    struct Caso {
        std::int64_t total;
        int n;
        std::vector<std::int64_t> partes;
    };
    const Caso casos[] = {
        {100000, 3, {33333, 33333, 33334}},
        {100000, 1, {100000}},
        {5, 3, {1, 1, 3}},
        {1000, 4, {250, 250, 250, 250}},
        {100001, 2, {50000, 50001}},
        {-1000, 3, {-333, -333, -334}},
    };
    for (const Caso& c : casos) {
        const std::vector<Currency> partes = DivideValor(Currency::fromCents(c.total), c.n);
        ASSERT_EQ(partes.size(), c.partes.size()) << c.total;
        std::int64_t soma = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes[i].cents(), c.partes[i]) << c.total << " / " << c.n << " #" << i;
            soma += partes[i].cents();
        }
        EXPECT_EQ(soma, c.total);
    }
    EXPECT_TRUE(DivideValor(Currency::fromInt(10), 0).empty());
    // A daily interest of four places: cents, the last share keeping the fraction.
    const std::vector<Currency> mora = DivideValor(Currency::fromRaw(33334), 3);
    ASSERT_EQ(mora.size(), 3u);
    EXPECT_EQ(mora[0], Currency::fromCents(111));
    EXPECT_EQ(mora[2], Currency::fromRaw(11134));
}

TEST(PartesDoNumero, PrefixAndInstallmentBySeparator)
{
    struct Caso {
        const char *numero, *separador, *prefixo, *parcela;
    };
    const Caso casos[] = {
        {"1234-1", "-", "1234", "1"},   {"1234-2-A", "-", "1234", "2"}, {"1234/3", "-", "1234", "3"},
        {"777", "-", "", "777"},        {"1234-", "-", "1234", "1"},    {"55", "", "", "55"},
    };
    for (const Caso& c : casos) {
        const PartesNumeroTitulo p = PartesDoNumero(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador));
        EXPECT_EQ(p.prefixo, QString::fromUtf8(c.prefixo)) << c.numero;
        EXPECT_EQ(p.parcela, QString::fromUtf8(c.parcela)) << c.numero;
    }
}

class ParcelasInstrucoes : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1"));
        // An open title with its write-off type: that does not go to the installments.
        Titulo(1, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_TIPO_BAIXA, ORIGEM, MANUAL, "
                  "SITUACAO_APROVACAO, ID_ESPECIE_COBRANCA, CODIGO_BANCO",
               "1, 1, '1234-1', 1, 100, TO_DATE('05/01/2027', 'DD/MM/YYYY'), TO_DATE('10/01/2027', 'DD/MM/YYYY'), "
               "TO_DATE('10/01/2027', 'DD/MM/YYYY'), 1000, 3, 'D', 1, 'P', 1, 341");
    }
    PedidoParcelas Pedido(int n) {
        PedidoParcelas p;
        p.titulo = 1;
        p.quantidade = n;
        p.intervalo = IntervaloParcelas::ProjecaoDias;
        p.dias = 30;
        p.vencimentoBase = DateTime::fromDate(2027, 1, 10);
        return p;
    }
};

TEST_F(ParcelasInstrucoes, InstallmentsSplitTheValueAndCopyNeitherSettlementNorBoleto)
{
    Executa(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (33, 999)"));  // a run before
    const std::vector<ParcelaGerada> geradas = GeraParcelas(Pedido(3));
    ASSERT_EQ(geradas.size(), 2u);
    EXPECT_EQ(geradas[0].numero, QStringLiteral("1234-2"));
    EXPECT_EQ(geradas[1].numero, QStringLiteral("1234-3"));
    EXPECT_EQ(geradas[0].vencimento, DateTime::fromDate(2027, 2, 9));
    EXPECT_EQ(geradas[1].vencimento, DateTime::fromDate(2027, 3, 11));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).AsFloat(), 333.33);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.TITULO_RECEBER")).AsFloat(), 1000.0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1234-3'")).AsFloat(), 333.34);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER <> 1 AND "
                                   "(DATA_BAIXA IS NOT NULL OR VALOR_RECEBIDO IS NOT NULL OR VALOR_PAGO IS NOT NULL OR USUARIO_BAIXA IS NOT NULL "
                                   "OR CODIGO_TIPO_BAIXA IS NOT NULL OR NUMERO_TITULO_BANCO IS NOT NULL OR LINHA_DIGITAVEL_BOLETO IS NOT NULL)")),
              0);
    // The copy keeps the rest of the title.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1234-2' AND CODIGO_CLIENTE = 100 "
                                   "AND ID_ESPECIE_COBRANCA = 1 AND CODIGO_BANCO = 341 AND DATA_VENCIMENTO_ORIGINAL = TO_DATE('09/02/2027', 'DD/MM/YYYY')")),
              1);
    // Only this run's keys are listed.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 33")), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 33 AND NUMERO = 999")), 0);

    // "Fixo": every installment on the base date; a count of 1 makes nothing.
    PedidoParcelas fixo = Pedido(2);
    fixo.intervalo = IntervaloParcelas::Fixo;
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '88-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    const std::vector<ParcelaGerada> fixas = GeraParcelas(fixo);
    ASSERT_EQ(fixas.size(), 1u);
    EXPECT_EQ(fixas[0].vencimento, DateTime::fromDate(2027, 1, 10));
    EXPECT_TRUE(GeraParcelas(Pedido(1)).empty());
}

// The amounts that grow with the value are shared out like it: three installments of a title
// charge, late, the interest and fine one title would, and grant its rebate once, under every
// method. The daily interest is an amount under every method (the species' amount a day under
// METODO_C), so it is divided; the fine stored as a percentage stays the percentage.
TEST_F(ParcelasInstrucoes, InstallmentsShareTheInterestRebateAndExpensesOfTheTitle)
{
    struct Caso {
        const char* calculoMulta;
        const char* calculoMora;
        double multa;
        double multas[3];  // the fine of the title and of its two new installments
        double mora;
        double moras[3];   // their daily interest
    };
    const Caso casos[] = {
        {"METODO_A", "METODO_A", 2, {2, 2, 2}, 4.5, {1.5, 1.5, 1.5}},          // fine a percentage: copied
        {"METODO_C", "METODO_A", 18.01, {6, 6, 6.01}, 4.5, {1.5, 1.5, 1.5}},  // fine an amount: divided
        {"METODO_A", "METODO_C", 2, {2, 2, 2}, 4.5, {1.5, 1.5, 1.5}},          // 4,50 a day, not 13,50
        {"METODO_C", "METODO_C", 18.01, {6, 6, 6.01}, 4.51, {1.5, 1.5, 1.51}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.calculoMulta) + " / " + c.calculoMora);
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER <> 1"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_MULTA = '%1', CALCULO_MORA = '%2'")
                    .arg(QLatin1String(c.calculoMulta), QLatin1String(c.calculoMora)));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1234-1', VALOR = 900, MORA_DIARIA = %2, "
                               "ABATIMENTO = 30, DESPESAS = 10, MULTA = %1, CODIGO_INDICE_LUCRO_PERDA = 2, "
                               "VALOR_LUCRO_PERDA = 200.02 WHERE SEQUENCIAL_TITULO_RECEBER = 1")
                    .arg(c.multa)
                    .arg(c.mora));
        // What the title alone charges ten days late: 900 + 2% + 10 x 4,50.
        const double sozinho = Valor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1, "
                                                    "TO_DATE('20/01/2027', 'DD/MM/YYYY')) FROM DUAL")).AsFloat();
        ASSERT_EQ(GeraParcelas(Pedido(3)).size(), 2u);

        const QString linhas = QStringLiteral("FROM TORKA_FIN.TITULO_RECEBER ORDER BY NUMERO_TITULO");
        const auto daParcela = [&](const char* coluna, int i) {
            return Valor(QStringLiteral("SELECT %1 FROM (SELECT %1, ROWNUM R FROM (SELECT %1 %2)) WHERE R = %3")
                             .arg(QLatin1String(coluna), linhas)
                             .arg(i + 1))
                .AsFloat();
        };
        EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(ABATIMENTO) FROM TORKA_FIN.TITULO_RECEBER")).AsFloat(), 30.0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(DESPESAS) FROM TORKA_FIN.TITULO_RECEBER")).AsFloat(), 10.0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT ROUND(MAX(DESPESAS) - MIN(DESPESAS), 2) FROM TORKA_FIN.TITULO_RECEBER")).AsFloat(), 0.01);
        // The profit-and-loss value (the open value in its index) is the installments' shares.
        const double lucroPerda[3] = {66.67, 66.67, 66.68};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(daParcela("MULTA", i), c.multas[i]) << "installment " << i + 1;
            EXPECT_DOUBLE_EQ(daParcela("MORA_DIARIA", i), c.moras[i]) << "installment " << i + 1;
            EXPECT_DOUBLE_EQ(daParcela("VALOR_LUCRO_PERDA", i), lucroPerda[i]) << "installment " << i + 1;
        }
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT ROUND(SUM(MORA_DIARIA), 2) FROM TORKA_FIN.TITULO_RECEBER")).AsFloat(), c.mora);
        // Each installment ten days past its own due date: together what the title alone
        // would have charged (900 + 18 or 18,01 of fine + 10 days of interest).
        EXPECT_NEAR(sozinho, 900 + (c.multa == 2 ? 18 : c.multa) + 10 * c.mora, 0.001);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_RECEBER, "
                                                  "DATA_VENCIMENTO + 10)) FROM TORKA_FIN.TITULO_RECEBER"))
                                 .AsFloat(),
                             sozinho);
    }
}

// A title the customer was already billed for or paid keeps its value: dividing it would
// leave a boleto or a receipt for more than its first share.
TEST_F(ParcelasInstrucoes, ABilledOrReceivedTitleIsNotDivided)
{
    const char* const cobrancas[] = {
        "UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('06/01/2027', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        "UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        "UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        "UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '000123' WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        "UPDATE TORKA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = '34191.09008' WHERE SEQUENCIAL_TITULO_RECEBER = 1",
        "INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, VALOR_BOLETO) "
        "VALUES (71, 1, 1000)",
    };
    const char* const desfaz =
        "UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = NULL, VALOR_PAGO = NULL, "
        "NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1";
    for (const char* cobranca : cobrancas) {
        SCOPED_TRACE(cobranca);
        Executa(QString::fromUtf8(cobranca));
        try {
            GeraParcelas(Pedido(3));
            ADD_FAILURE() << "the title was divided";
        } catch (const ETituloRecusado& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Operação não permitida! O título já tem boleto ou recebimento e o seu valor "
                                                  "não pode ser dividido em parcelas."));
            EXPECT_EQ(e.Tipo, ui::MsgDlgType::Warning);
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).AsFloat(), 1000.0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 1);
        Executa(QString::fromUtf8(desfaz));
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
    }
}

TEST_F(ParcelasInstrucoes, ADuplicateNumberStoresNothingOfTheRun)
{
    Titulo(2, "CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, VALOR",
           "1, '1234-3', 1, 100, TO_DATE('05/01/2027', 'DD/MM/YYYY'), 50");
    try {
        GeraParcelas(Pedido(4));
        FAIL() << "the duplicate was accepted";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                              "data emissão, espécie e empresa!"));
        EXPECT_EQ(e.Tipo, ui::MsgDlgType::Warning);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).AsFloat(), 1000.0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 33")), 0);
}

TEST_F(ParcelasInstrucoes, InstallmentsAreSeenByASecondConnection)
{
    GeraParcelas(Pedido(2));
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1234-2' AND VALOR = 500")), 1);
}

class Instrucoes : public ParcelasInstrucoes {
public:
    void SetUp() override {
        ParcelasInstrucoes::SetUp();
        Executa(QStringLiteral(
            "INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, "
            "ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER, COMPLEMENTO, NECESSITA_APROVACAO) VALUES (10, 'ALTERA EMPRESA LOCAL', 'L', 'C', 1, 1, 1, 1)"));
        Executa(QStringLiteral(
            "INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, "
            "ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) VALUES (11, 'CONCEDE DESCONTO', 'T', 'V', 1, 1, 0)"));
        Executa(QStringLiteral(
            "INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER) "
            "VALUES (12, 'ALTERA ESPECIE', 'I', 1)"));
        Executa(QStringLiteral(
            "INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER) "
            "VALUES (13, 'SO DA MARIA', 'P', 1)"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA_USUARIO (ID_INSTRUCAO_COBRANCA, USERNAME) VALUES (13, 'MARIA')"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'JOAO'"));
        dados.Abre(1);
    }
    // Enters a line through the cached-update query and saves it.
    void Adiciona(int codigo, const QString& complemento = QStringLiteral("X"), bool exigido = false) {
        dados.Q_Instrucao.Insert();
        dados.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(codigo);
        dados.Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(complemento);
        dados.ConfereAntesDeGravar(exigido);
        dados.Grava();
    }
    QString RecusaAoGravar(int codigo, const QString& complemento, bool exigido) {
        dados.Q_Instrucao.Insert();
        dados.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(codigo == 0 ? Variant() : Variant(codigo));
        dados.Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(complemento);
        QString mensagem;
        try {
            dados.ConfereAntesDeGravar(exigido);
        } catch (const ETituloRecusado& e) {
            mensagem = e.Message();
        }
        dados.Q_Instrucao.Cancel();
        return mensagem;
    }
    QString RecusaAoExcluir() {
        try {
            dados.Exclui();
        } catch (const ETituloRecusado& e) {
            return e.Message();
        }
        return QString();
    }
    bool Posiciona(int codigo) {
        for (dados.Q_Instrucao.First(); !dados.Q_Instrucao.Eof(); dados.Q_Instrucao.Next())
            if (dados.Q_Instrucao.FieldValues(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).AsInteger() == codigo)
                return true;
        return false;
    }
    InstrucoesTituloReceber dados;
};

TEST_F(Instrucoes, TheSaveChecksInTheirOrder)
{
    EXPECT_EQ(RecusaAoGravar(0, QString(), false), QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."));
    EXPECT_EQ(RecusaAoGravar(13, QStringLiteral("X"), false),
              QStringLiteral("Operação não permitida! Usuário: \"JOAO\", não tem permissão na instrução de cobrança: \"SO DA MARIA\".  Por favor, verifique"));
    EXPECT_TRUE(RecusaAoGravar(12, QStringLiteral("X"), false).startsWith(QStringLiteral("ATENÇÃO: Instrução que altera a espécie")));
    EXPECT_TRUE(RecusaAoGravar(12, QStringLiteral("X"), false).endsWith(QStringLiteral("-> \"Cadastro de Instruções\"")));
    EXPECT_EQ(RecusaAoGravar(10, QString(), true), QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."));
    EXPECT_TRUE(InstrucoesTituloReceber::TemComplemento(10));
    EXPECT_FALSE(InstrucoesTituloReceber::TemComplemento(11));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 0);

    Adiciona(10, QStringLiteral("EMPRESA 2"), true);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 1 AND "
                                   "ID_INSTRUCAO_COBRANCA = 10 AND COMPLEMENTO = 'EMPRESA 2' AND USUARIO_CRIACAO = 'JOAO' "
                                   "AND DATA_CRIACAO IS NOT NULL AND SEQUENCIAL_INSTRUCAO_RECEBER IS NOT NULL")),
              1);
}

TEST_F(Instrucoes, LocksFollowTheInstructionsAndDeletesGoNewestFirst)
{
    EXPECT_FALSE(PossuiInstrucaoCampo(1, QStringLiteral("l")));
    Adiciona(10);
    Executa(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET DATA_CRIACAO = DATA_CRIACAO - 1"));  // the older one
    Adiciona(11);
    EXPECT_TRUE(PossuiInstrucaoCampo(1, QStringLiteral("l")));
    EXPECT_TRUE(PossuiInstrucaoCampo(1, QStringLiteral("T")));
    dados.Abre(1);

    ASSERT_TRUE(Posiciona(10));
    EXPECT_TRUE(RecusaAoExcluir().startsWith(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas")));
    ASSERT_TRUE(Posiciona(11));
    EXPECT_EQ(RecusaAoExcluir(), QString());
    EXPECT_FALSE(PossuiInstrucaoCampo(1, QStringLiteral("T")));
    ASSERT_TRUE(Posiciona(10));
    EXPECT_EQ(RecusaAoExcluir(), QString());
    EXPECT_FALSE(PossuiInstrucaoCampo(1, QStringLiteral("L")));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 0);
}

TEST_F(Instrucoes, DeletingNeedsTheRightAndThePermissionAndRefusesFinancialReturns)
{
    TornaAdministrador();
    Adiciona(11);
    dados.Abre(1);
    Executa(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = 'JOAO'"));
    EXPECT_EQ(RecusaAoExcluir(), QStringLiteral("Usuário não possui permissão para excluir a Instrução !"));
    Executa(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'JOAO'"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA_USUARIO (ID_INSTRUCAO_COBRANCA, USERNAME) VALUES (11, 'MARIA')"));
    EXPECT_EQ(RecusaAoExcluir(), QStringLiteral("Operação não permitida! Usuário: \"JOAO\", não tem permissão na instrução de cobrança.  Por favor, verifique!"));
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE ID_INSTRUCAO_COBRANCA = 11"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET ID_BOLETIM_OCORRENCIA_DEV = 5"));
    dados.Abre(1);
    EXPECT_TRUE(RecusaAoExcluir().startsWith(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira")));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 1);
}

TEST_F(Instrucoes, TheButtonsOfARow)
{
    EXPECT_FALSE(dados.Botoes(false).exclui);
    EXPECT_FALSE(dados.Botoes(false).modifica);
    Adiciona(10);
    dados.Abre(1);
    EXPECT_TRUE(dados.Botoes(false).exclui);
    EXPECT_FALSE(dados.Botoes(true).exclui);  // consultation
    EXPECT_TRUE(dados.Botoes(false).modifica);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET APROVACAO_PAGAMENTO = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SITUACAO_APROVACAO = 'A', SEQUENCIAL_REMESSA = 7"));
    dados.Abre(1);
    EXPECT_FALSE(dados.Botoes(false).exclui);  // sent to the bank
    EXPECT_FALSE(dados.Botoes(false).modifica);  // approved and needing approval
}

TEST_F(Instrucoes, ARowShowsTheRemittanceThatCarriedItAndTheReturnThatAnsweredIt)
{
    Adiciona(10);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (7, 315, DATE '2026-03-02')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (9, DATE '2026-03-04')"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 7, SEQUENCIAL_RETORNO = 9"));
    dados.Abre(1);
    const auto texto = [&](const char* c) { return dados.Q_Instrucao.FieldValues(QString::fromLatin1(c)); };
    EXPECT_EQ(texto("NUMERO_REMESSA").AsInteger(), 315);
    EXPECT_EQ(texto("DATA_REMESSA").AsDateTime().toQDate(), QDate(2026, 3, 2));
    EXPECT_EQ(texto("SEQUENCIAL_RETORNO").AsInteger(), 9);
    EXPECT_EQ(texto("DATA_RETORNO").AsDateTime().toQDate(), QDate(2026, 3, 4));
    EXPECT_FALSE(dados.Botoes(false).exclui);

    // A remittance whose row is gone still keeps its instruction from being deleted.
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.REMESSA"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_RETORNO = NULL"));
    dados.Abre(1);
    EXPECT_TRUE(texto("NUMERO_REMESSA").isNull());
    EXPECT_FALSE(dados.Botoes(false).exclui);
}

TEST_F(ParcelasInstrucoes, ApprovalGoesPToNToPAndTakingItBackNeedsTheApprover)
{
    struct Caso {
        const char* situacao;
        bool baixado;
        AcaoAprovacao acao;
        bool aprovador;
        const char* inicioRecusa;  // empty: allowed
    };
    const Caso casos[] = {
        {"P", false, AcaoAprovacao::Enviar, false, ""},
        {"P", true, AcaoAprovacao::Enviar, false, "Operação não permitida! O Título já foi baixado."},
        {"N", false, AcaoAprovacao::Retornar, true, "Existem Solicitações Pendentes"},
        {"R", false, AcaoAprovacao::Retornar, false, ""},
        {"A", false, AcaoAprovacao::Retornar, false, "Operação não permitida! Somente um aprovador"},
        {"A", false, AcaoAprovacao::Retornar, true, ""},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET APROVA_TITULO_RECEBER = %1 WHERE USERNAME = 'JOAO'").arg(c.aprovador ? 1 : 0));
        QString recusa;
        try {
            ConfereMudancaAprovacao(QString::fromUtf8(c.situacao), c.baixado, c.acao);
        } catch (const ETituloRecusado& e) {
            recusa = e.Message();
        }
        if (*c.inicioRecusa == 0)
            EXPECT_EQ(recusa, QString()) << c.situacao;
        else
            EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.inicioRecusa))) << c.situacao << " " << recusa.toStdString();
    }
    EXPECT_EQ(LegendaAprovacao(QStringLiteral("P")), QStringLiteral("Enviar Aprovação"));
    EXPECT_EQ(LegendaAprovacao(QStringLiteral("A")), QStringLiteral("Retornar Edição"));
    EXPECT_EQ(AcaoDaLegenda(LegendaAprovacao(QStringLiteral("P"))), AcaoAprovacao::Enviar);
    EXPECT_EQ(AcaoDaLegenda(LegendaAprovacao(QStringLiteral("R"))), AcaoAprovacao::Retornar);
    EXPECT_EQ(PerguntaAprovacao(QStringLiteral("A"), AcaoAprovacao::Retornar),
              QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"));
    EXPECT_EQ(PerguntaAprovacao(QStringLiteral("P"), AcaoAprovacao::Enviar), QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"));

    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, USUARIO_APROVACAO = 'ANA', DATA_APROVACAO = SYSDATE"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'"));
    EXPECT_EQ(MudaSituacaoAprovacao(1, AcaoAprovacao::Enviar, QStringLiteral("P")), QStringLiteral("N"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO_APROVACAO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).AsString(),
              QStringLiteral("N"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE USUARIO_APROVACAO IS NULL AND DATA_APROVACAO IS NULL")), 1);
    // The send attached the title's report, a PDF.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT RELATORIO_APROVACAO FROM TORKA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
                    .AsString().startsWith(QStringLiteral("%PDF")));
    EXPECT_EQ(MudaSituacaoAprovacao(1, AcaoAprovacao::Retornar, QStringLiteral("N")), QStringLiteral("P"));
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO_APROVACAO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).AsString(),
              QStringLiteral("P"));
}

// A screen opened before another user's change writes nothing: the approval another user
// just gave is not taken back without its question and right, nor a settled title reopened.
TEST_F(ParcelasInstrucoes, AStaleScreenDoesNotOverwriteTheApprovalSituation)
{
    struct Caso {
        const char* agora;  // the stored situation
        bool baixado;
        const char* vista;  // what the screen showed
        AcaoAprovacao acao;
    };
    const Caso casos[] = {
        {"A", false, "R", AcaoAprovacao::Retornar},  // approved meanwhile
        {"N", false, "P", AcaoAprovacao::Enviar},    // sent meanwhile
        {"P", true, "P", AcaoAprovacao::Enviar},     // settled meanwhile
        {"N", false, "", AcaoAprovacao::Enviar},     // an empty situation is "P"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agora);
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = '%1', USUARIO_APROVACAO = 'ANA', "
                               "DATA_BAIXA = %2")
                    .arg(QLatin1String(c.agora), c.baixado ? QStringLiteral("SYSDATE") : QStringLiteral("NULL")));
        try {
            MudaSituacaoAprovacao(1, c.acao, QString::fromUtf8(c.vista));
            ADD_FAILURE() << "the stale change was written";
        } catch (const ETituloRecusado& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("foi alterada por outro usuário"))) << e.Message().toStdString();
        }
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SITUACAO_APROVACAO = '%1' "
                                       "AND USUARIO_APROVACAO = 'ANA'")
                            .arg(QLatin1String(c.agora))),
                  1);
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_ANEXO")), 0);
}

} // namespace
} // namespace torka::receivables::testing
