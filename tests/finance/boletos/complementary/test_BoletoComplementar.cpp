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

} // namespace
} // namespace torka::boletos::complementar
