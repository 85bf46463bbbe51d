// The complementary and substitute boleto on the demo database: the number parts, the
// bounded proposal, the checks, the generation with its value basis, and the undo refused
// once the new title has a stored boleto.
#include "finance/boletos/complementary/BoletoComplementar.h"
#include "../generation/GeracaoFixture.h"
#include "platform/values/Format.h"

namespace torka::boletos::complementar {
namespace {

using geracao::teste::GeracaoFixture;

TEST(NumeroComplementar, PartsOfATitleNumber)
{
    const struct {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int parcela;
        const char* sufixo;
    } casos[] = {
        {"46001/1", "", "46001", 1, ""},
        {"46001-2/A", "/", "46001", 2, "A"},
        {"46001", "", "46001", 1, ""},
        {"46001.3", ".", "46001", 3, ""},
        {"46001/x", "/", "46001", 1, ""},
    };
    for (const auto& c : casos) {
        const PartesNumero p = SeparaNumeroTitulo(QString::fromLatin1(c.numero), QString::fromLatin1(c.separador));
        EXPECT_EQ(p.Prefixo, QString::fromLatin1(c.prefixo)) << c.numero;
        EXPECT_EQ(p.Parcela, c.parcela) << c.numero;
        EXPECT_EQ(p.Sufixo, QString::fromLatin1(c.sufixo)) << c.numero;
    }
}

TEST(NumeroComplementar, ThePastDueTitleProposesToday)
{
    const DateTime hoje = DateTime::fromDate(2027, 3, 1);
    EXPECT_EQ(VencimentoProposto(DateTime::fromDate(2027, 1, 15), hoje), hoje);
    EXPECT_EQ(VencimentoProposto(DateTime::fromDate(2027, 4, 15), hoje), DateTime::fromDate(2027, 4, 15));
}

class Complementar : public GeracaoFixture {
protected:
    // Answers Yes to the confirmation.
    class Sim : public ui::DialogService {
    public:
        ui::DialogAnswer Execute(const ui::DialogCall& call) override
        {
            mensagens << call.text;
            return {ui::mrYes};
        }
        QStringList mensagens;
    };
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        anterior = ui::SetDialogService(&sim);
    }
    void TearDown() override
    {
        ui::SetDialogService(anterior);
        GeracaoFixture::TearDown();
    }
    DadosComplementar dados()
    {
        DadosComplementar d;
        d.Origem = 7101;
        d.NumeroTitulo = QStringLiteral("46001/9");
        d.EspecieCobranca = 2;
        d.Banco = 237;
        d.NumeroConta = QStringLiteral("55443");
        d.ContaCorrente = 3;
        d.Vencimento = DateTime::fromDate(2027, 2, 14);   // 30 days past the origin's due date
        return d;
    }
    // What is still receivable of the origin's debt: the origin's open value and its new titles'.
    QString abertoDaDivida(double origem)
    {
        return valor(QStringLiteral(
                           "SELECT SUM(CASE WHEN DATA_BAIXA IS NULL THEN VALOR - NVL(VALOR_PAGO, 0) ELSE 0 END) "
                           "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1 OR SEQUENCIAL_TITULO_RECEBER IN "
                           "(SELECT D.SEQUENCIAL_TITULO_DESTINO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER O, "
                           "TORKA_FIN.ITEM_CONVERSAO_RECEBER D WHERE D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
                           "AND O.SEQUENCIAL_TITULO_ORIGEM = %1)")
                           .arg(FloatToStr(origem)));
    }
    Sim sim;
    ui::DialogService* anterior = nullptr;
};

TEST_F(Complementar, TheProposalSkipsTakenNumbersAndEnds)
{
    const TituloOrigem origem{7101, 1, 7, 0};
    const QString primeiro = ProporNumeroTitulo(origem);
    EXPECT_FALSE(primeiro.isEmpty());
    // The proposed number taken by a title of the same client: the next one is proposed.
    exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                        "NUMERO_TITULO, VALOR) VALUES (7901, 1, 7, '%1', 1)").arg(primeiro));
    const QString segundo = ProporNumeroTitulo(origem);
    EXPECT_NE(segundo, primeiro);
    // Another client's title of that number does not count.
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_TITULO_RECEBER = 7901"));
    EXPECT_EQ(ProporNumeroTitulo(origem), primeiro);
}

TEST_F(Complementar, ABankOrAccountThatDoesNotMatchIsRefused)
{
    DadosComplementar d = dados();
    d.Banco = 999;
    EXPECT_THROW(GeraTituloComplementar(d), EAbort);
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Banco inválido! Verifique!")));
    d = dados();
    d.NumeroConta = QStringLiteral("98765");   // an account of another bank
    EXPECT_THROW(GeraTituloComplementar(d), EAbort);
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!")));
    EXPECT_EQ(TituloGerado(7101), 0);
}

TEST_F(Complementar, GeneratesWithItsValueBasisAndUndoes)
{
    DadosComplementar d = dados();
    d.ValorAtualizado = false;
    const double aberto = GeraTituloComplementar(d);
    ASSERT_GT(aberto, 0);
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + FloatToStr(aberto)));
    const QString t = FloatToStr(aberto);
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_TITULO || ':' || VALOR || ':' || CODIGO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(t)),
              u"46001/9:600:237");
    ASSERT_TRUE(DesfazTituloComplementar(7101));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(t)), u"0");

    // "Atualizado": the fine and the days of interest to the new due date are added.
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET MULTA = 2, MORA_DIARIA = 0.5 WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
    const double atualizado = GeraTituloComplementar(dados());
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(FloatToStr(atualizado))),
              u"627");   // 600 + 2% + 30 x 0,50

    // Once its boleto is stored the generation cannot be undone.
    exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                        "SEQUENCIAL_TITULO_RECEBER) VALUES (7999, %1)").arg(FloatToStr(atualizado)));
    EXPECT_FALSE(DesfazTituloComplementar(7101));
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Operação não permitida o boleto já foi impresso!")));
    EXPECT_EQ(TituloGerado(7101), atualizado);
}

TEST_F(Complementar, TheOriginIsSettledByTheSubstituteAndOpenedAgainByTheUndo)
{
    DadosComplementar d = dados();
    d.ValorAtualizado = false;
    const double novo = GeraTituloComplementar(d);
    ASSERT_GT(novo, 0);
    // One debt of 600,00: the new title holds it, the origin is settled by the conversion.
    EXPECT_EQ(abertoDaDivida(7101), u"600");
    EXPECT_FALSE(valor(QStringLiteral("SELECT DATA_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7101")).isEmpty());
    // A second substitute of the same origin finds nothing open.
    d.NumeroTitulo = QStringLiteral("46001/10");
    EXPECT_ANY_THROW(GeraTituloComplementar(d));
    EXPECT_EQ(TituloGerado(7101), novo);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '46001/10'")), u"0");

    ASSERT_TRUE(DesfazTituloComplementar(7101));
    EXPECT_EQ(abertoDaDivida(7101), u"600");
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(TO_CHAR(DATA_BAIXA), '-') || ':' || NVL(VALOR_PAGO, 0) FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 7101")),
              u"-:0");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7101")), u"0");
}

// The receipts' conversion and every other writer draw these keys from the sequences: the
// rows of a complementary boleto take theirs there too.
TEST_F(Complementar, ItsKeysAreDrawnFromTheSequencesOtherWritersUse)
{
    ASSERT_GT(GeraTituloComplementar(dados()), 0);
    EXPECT_NO_THROW(exec(QStringLiteral("INSERT INTO TORKA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                                        "VALUES (TORKA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL, SYSDATE, 7)")));
    EXPECT_NO_THROW(exec(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                                        "SEQUENCIAL_TITULO_ORIGEM) VALUES (TORKA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, 1, 7102)")));
    EXPECT_NO_THROW(exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                                        "NUMERO_TITULO, VALOR) VALUES (TORKA_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 7, 'X1', 1)")));
    EXPECT_NO_THROW(exec(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                                        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES "
                                        "(TORKA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 7102, 103, 1, 1, SYSDATE)")));
}

// The package itself keeps a title whose boleto is stored, whoever asks it to undo.
TEST_F(Complementar, ThePackageKeepsAGeneratedTitleWhoseBoletoIsStored)
{
    const double novo = GeraTituloComplementar(dados());
    ASSERT_GT(novo, 0);
    exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
                        "VALUES (7999, %1)").arg(FloatToStr(novo)));
    EXPECT_ANY_THROW(exec(QStringLiteral("BEGIN TORKA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(7101); END;")));
    EXPECT_EQ(TituloGerado(7101), novo);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO B WHERE NOT EXISTS (SELECT 1 FROM "
                                   "TORKA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER)")),
              u"0");
}

} // namespace
} // namespace torka::boletos::complementar
