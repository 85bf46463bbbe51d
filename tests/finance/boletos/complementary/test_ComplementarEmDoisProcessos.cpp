// The complementary boleto on an on-disk copy of the demo database shared by two processes:
// one workstation generates the new title, another prints its boleto, and the first one's
// undo then keeps it; what stays receivable is one debt of the origin's open amount, and no
// stored boleto names a title that is gone.
#include "finance/boletos/complementary/BoletoComplementar.h"
#include "../generation/GeracaoFixture.h"
#include "ProcessFiles.h"
#include "platform/values/Format.h"

#include <QProcess>

#include <cstdio>

namespace torka::boletos::complementar {
namespace {

using geracao::teste::GeracaoFixture;

const char* const kArquivo = "TORKA_TESTE_COMPLEMENTAR_BANCO";

class Responde : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        mensagens << call.text;
        return {ui::mrYes};
    }
    QStringList mensagens;
};

// The demo database in a file of the test's own, the library's connection on it.
class NoArquivo : public GeracaoFixture {
protected:
    void abre(const QString& nome)
    {
        arquivo = nome;
        sessaoArquivo = db::EngineSession::open(arquivo);
        database->SetHandle(sessaoArquivo);
        anterior = ui::SetDialogService(&responde);
    }
    void TearDown() override
    {
        ui::SetDialogService(anterior);
        GeracaoFixture::TearDown();
    }
    QString arquivo;
    std::shared_ptr<db::EngineSession> sessaoArquivo;
    Responde responde;
    ui::DialogService* anterior = nullptr;
};

// The second workstation: the boleto of the title generated from 7101 printed by the run.
class ComplementarOutraEstacao : public NoArquivo {};

TEST_F(ComplementarOutraEstacao, ImprimeOBoletoGerado)
{
    if (qEnvironmentVariableIsEmpty(kArquivo))
        GTEST_SKIP() << "runs only as the child of the two-workstation test";
    abre(qEnvironmentVariable(kArquivo));
    const double gerado = TituloGerado(7101);
    ASSERT_GT(gerado, 0);
    auto f = form();
    EXPECT_TRUE(gerar(*f, {gerado}));
    std::fprintf(stderr, "BOLETO IMPRESSO\n");
    std::fflush(stderr);
}

class ComplementarEmDoisProcessos : public NoArquivo {
protected:
    void SetUp() override
    {
        NoArquivo::SetUp();
        const QString nome = pasta.filePath(QStringLiteral("torka.db"));
        test::demoSeedModel().copyTo(nome);
        abre(nome);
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
        d.Vencimento = DateTime::fromDate(2027, 2, 14);
        d.ValorAtualizado = false;
        d.ValorMostrado = ValorDoNovoTitulo(7101, d.Vencimento, false);
        return d;
    }
    QString abertoDaDivida()
    {
        return valor(QStringLiteral(
            "SELECT SUM(CASE WHEN DATA_BAIXA IS NULL THEN VALOR - NVL(VALOR_PAGO, 0) ELSE 0 END) || ':' || "
            "SUM(CASE WHEN DATA_BAIXA IS NULL THEN 1 ELSE 0 END) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7101 "
            "OR SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_DESTINO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER)"));
    }
    QString boletosSemTitulo()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO B WHERE NOT EXISTS (SELECT 1 FROM "
                                    "TORKA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER)"));
    }
    QTemporaryDir pasta;
};

TEST_F(ComplementarEmDoisProcessos, GeneratedPrintedElsewhereAndUndoneLeavesOneDebt)
{
    ASSERT_EQ(abertoDaDivida(), u"600:1");
    // Generated and undone once, before any boleto: the origin is open again.
    ASSERT_GT(GeraTituloComplementar(dados()), 0);
    EXPECT_EQ(abertoDaDivida(), u"600:1");
    ASSERT_TRUE(DesfazTituloComplementar(7101));
    EXPECT_EQ(abertoDaDivida(), u"600:1");

    const double gerado = GeraTituloComplementar(dados());
    ASSERT_GT(gerado, 0);
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("ComplementarOutraEstacao.*"), {{QString::fromLatin1(kArquivo), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "BOLETO IMPRESSO", saida)) << saida.toStdString();
    ASSERT_TRUE(filho.waitForFinished(120000));
    ASSERT_EQ(filho.exitCode(), 0) << (saida + filho.readAllStandardError()).toStdString();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(FloatToStr(gerado))),
              u"1");

    // This workstation's undo now keeps the printed title, and no second substitute is made.
    EXPECT_FALSE(DesfazTituloComplementar(7101));
    EXPECT_TRUE(responde.mensagens.contains(QStringLiteral("Operação não permitida o boleto já foi impresso!")));
    DadosComplementar outro = dados();
    outro.NumeroTitulo = QStringLiteral("46001/10");
    outro.ValorMostrado.reset();
    EXPECT_ANY_THROW(GeraTituloComplementar(outro));
    EXPECT_EQ(TituloGerado(7101), gerado);
    EXPECT_EQ(abertoDaDivida(), u"600:1");
    EXPECT_EQ(boletosSemTitulo(), u"0");
}

} // namespace
} // namespace torka::boletos::complementar
