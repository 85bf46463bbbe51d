// The nosso-número range check on the account register.
#include "PlugBoletoFixture.h"

#include "finance/boletos/generation/U_FaixaNossoNumero.h"
#include "finance/boletos/generation/U_MensagemNossoNumero.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::plugboleto;
using namespace torka::boletos::geracao;
using namespace torka::plugboleto::testing;

namespace {

QString Mensagem(const QString& situacao, const QString& atual, const QString& limite)
{
    return QStringLiteral("A faixa de nosso-número ") + situacao + QStringLiteral("\rNosso-Número: \r Atual  -> ") +
           atual + QStringLiteral("\r Limite -> ") + limite +
           QStringLiteral("\r\rEntre em contato com o Banco Itaú Unibanco, para obter uma nova faixa.");
}

} // namespace

class FaixaNossoNumeroTest : public PlugBoletoDatabase {
protected:
    void SetUp() override
    {
        PlugBoletoDatabase::SetUp();
        anterior = ExibicaoFaixa();
        ExibicaoFaixa().mensagem = [this](const QString& m, double conta) {
            mostradas.append(m);
            contas.append(conta);
        };
        ExibicaoFaixa().erro = [this](const QString& e) { erros.append(e); };
    }
    void TearDown() override
    {
        ExibicaoFaixa() = anterior;
        PlugBoletoDatabase::TearDown();
    }
    void Conta(const char* tipo, int numeroBanco, int numeroConta, std::optional<int> fim, int resta, int flag)
    {
        session->execute(QStringLiteral("UPDATE TORKA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = %1, NUMERO_BOLETO = %2")
                             .arg(tipo ? QStringLiteral("'%1'").arg(QLatin1String(tipo)) : QStringLiteral("NULL"))
                             .arg(numeroBanco));
        session->execute(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = %1, NOSSO_NUMERO_INI = 1, "
                                        "NOSSO_NUMERO_FIM = %2, QUANTIDADE_RESTA_MSG = %3, FLAG_MENSAGEM = %4")
                             .arg(numeroConta)
                             .arg(fim ? QString::number(*fim) : QStringLiteral("NULL"))
                             .arg(resta)
                             .arg(flag));
    }
    ExibicaoFaixaNossoNumero anterior;
    QStringList mostradas, erros;
    QList<double> contas;
};

TEST_F(FaixaNossoNumeroTest, UsedUpNearlyUsedUpAndOpen)
{
    const QString acabou = QStringLiteral("acabou!");
    const QString acabando = QStringLiteral("atual está acabando!!");
    struct Case {
        const char* nome;
        const char* tipo;
        int numeroBanco, numeroConta;
        std::optional<int> fim;
        int resta, flag;
        bool esgotada;
        QString mensagem;
    };
    const Case cases[] = {
        {"last number still free", "B", 99, 0, 100, 0, 0, false, Mensagem(acabou, "100", "100")},
        {"used up", "B", 100, 0, 100, 0, 0, true, Mensagem(acabou, "101", "100")},
        {"used up, bank numbering by default", nullptr, 100, 0, 100, 0, 0, true, Mensagem(acabou, "101", "100")},
        {"running out, warned", "B", 90, 0, 100, 10, 1, false, Mensagem(acabando, "91", "100")},
        {"running out, not warned", "B", 90, 0, 100, 10, 0, false, QString()},
        {"open", "B", 89, 0, 100, 10, 1, false, QString()},
        {"account numbering, used up", "C", 0, 100, 100, 0, 0, true,
         Mensagem(QStringLiteral("da conta corrente 12345-6(Cobrança PlugBoleto) acabou!"), "101", "100")},
        {"account numbering, running out", "C", 5000, 95, 100, 10, 1, false,
         QStringLiteral("A faixa de nosso-número atual da conta corrente 12345-6(Cobrança PlugBoleto) está acabando!!"
                        "\rNosso-Número: \r Atual  -> 96\r Limite -> 100\r\rEntre em contato com o Banco Itaú "
                        "Unibanco, para obter uma nova faixa.")},
        {"no end of range", "B", 100000, 0, std::nullopt, 10, 1, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        mostradas.clear();
        contas.clear();
        Conta(c.tipo, c.numeroBanco, c.numeroConta, c.fim, c.resta, c.flag);
        EXPECT_EQ(VerificaFaixaNossoNumero(341, 10), c.esgotada);
        EXPECT_EQ(mostradas, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(contas, QList<double>{10});
    }
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FaixaNossoNumeroTest, AnotherBanksAccountSaysNothing)
{
    Conta("B", 100, 0, 100, 0, 0);
    EXPECT_FALSE(VerificaFaixaNossoNumero(1, 10));
    EXPECT_FALSE(VerificaFaixaNossoNumero(341, 99));
    EXPECT_TRUE(mostradas.isEmpty());
}

TEST_F(FaixaNossoNumeroTest, AFailingCheckIsReportedNotSwallowed)
{
    session->execute(QStringLiteral("DROP TABLE TORKA_FIN.AGENCIA"));
    EXPECT_FALSE(VerificaFaixaNossoNumero(341, 10));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("A faixa de nosso-número da conta não pôde ser verificada: ")))
        << qPrintable(erros[0]);
}


// The road a boleto screen takes: the warning in its own modal form.
class FaixaNaTela : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        session = ModeloPlugBoleto().openInMemory();
        session->execute(QStringLiteral("UPDATE TORKA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'B', NUMERO_BOLETO = 100"));
        session->execute(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 100"));
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
    }
    void TearDown() override
    {
        database->SetHandle(nullptr);
        ScreenTest::TearDown();
    }
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
};

TEST_F(FaixaNaTela, TheWarningIsShownInItsFormAndClosedByOk)
{
    QString mostrada;
    Variant conta;
    dialogs.ExpectModal(QStringLiteral("F_MensagemNossoNumero"), [&](ui::Form& form) {
        auto& aviso = dynamic_cast<TF_MensagemNossoNumero&>(form);
        mostrada = aviso.lblMensagem->text();
        conta = aviso.SeqNumeroConta;
        aviso.B_Sair->Click();
    });
    EXPECT_TRUE(VerificaFaixaNossoNumero(341, 10));
    EXPECT_EQ(mostrada, Mensagem(QStringLiteral("acabou!"), QStringLiteral("101"), QStringLiteral("100")));
    EXPECT_EQ(conta.AsFloat(), 10.0);
}

TEST_F(FaixaNaTela, TheWarningForm)
{
    TF_MensagemNossoNumero form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(form.lblMensagem->size(), QSize(455, 123));
    EXPECT_TRUE(form.lblMensagem->wordWrap());
    EXPECT_TRUE(form.lblMensagem->font().bold());
    EXPECT_FALSE(form.Label1->text().isEmpty());
}

// The demo database's service account, on disk as the host opens it.
TEST(FaixaNoDemo, TheDemoAccountWarnsThatItsRangeIsEnding)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("torka.db"));
    {
        auto criacao = db::createDatabase(arquivo, torka::test::sourcePath(QStringLiteral("db/schema")));
        db::runSeedScripts(*criacao, torka::test::sourcePath(QStringLiteral("db/demo")));
    }
    auto session = db::EngineSession::open(arquivo);
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    const FaixaNossoNumero faixa = AvaliaFaixaNossoNumero(341, 40);
    database.SetHandle(nullptr);
    EXPECT_FALSE(faixa.esgotada);
    EXPECT_EQ(faixa.mensagem.value_or(QString()),
              QStringLiteral("A faixa de nosso-número atual da conta corrente 33333-3(Itaú Cobrança PlugBoleto) está "
                             "acabando!!\rNosso-Número: \r Atual  -> 49996\r Limite -> 50000\r\rEntre em contato com o "
                             "Banco Itaú, para obter uma nova faixa."));
}
