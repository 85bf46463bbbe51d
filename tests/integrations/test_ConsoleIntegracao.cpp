// The console's shared rules: situations per status for each writer, operation codes,
// what a log row may hold (cut at a character, credentials blanked) and the token's
// validity window.
#include "integrations/console/ConsoleIntegracao.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace torka::integrations {
namespace {

TEST(ConsoleIntegracao, SituationOfACallFollowsItsStatusAndItsWriter)
{
    struct Caso {
        int status;
        EscritorLog escritor;
        const char* situacao;
        const char* resumo;
        int resolve;
    };
    const auto M = EscritorLog::MonitoramentoViagens, C = EscritorLog::ModulosConsole;
    const Caso casos[] = {
        {200, M, "Integração Concluida", "Integração OK", 0},
        {299, C, "Integração Concluida", "Integração OK", 0},
        {199, M, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {300, M, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, C, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, M, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {499, C, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, M, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, C, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, M, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {0, M, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {999, M, "Integração Pendente (Falha)", "", 1},
        {999, C, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {10061, C, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
        {10061, M, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    for (const Caso& c : casos) {
        const SituacaoChamada s = SituacaoDoStatus(c.status, c.escritor);
        EXPECT_EQ(s.situacao, QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(s.ultimaMensagem, QString::fromUtf8(c.resumo)) << c.status;
        EXPECT_EQ(s.resolve, c.resolve) << c.status;
    }
}

TEST(ConsoleIntegracao, OperationCodesGiveTheMethodAndTheIdentifierWord)
{
    EXPECT_STREQ(OperacaoDaLetra(QStringLiteral("Inclui")).metodo, "POST");
    EXPECT_STREQ(OperacaoDaLetra(QStringLiteral("u")).metodo, "PUT");
    EXPECT_STREQ(OperacaoDaLetra(QStringLiteral("G")).metodo, "GET");
    EXPECT_STREQ(OperacaoDaLetra(QStringLiteral("D")).metodo, "DELETE");
    EXPECT_STREQ(OperacaoDaLetra(QStringLiteral("X")).metodo, "PATCH");
    EXPECT_STREQ(OperacaoDaLetra(QString()).metodo, "PATCH");
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Atualização Token"), 0), QStringLiteral("Atualização Token INCLUSÃO"));
    EXPECT_EQ(IdentificadorLog(QString(), 2), QStringLiteral("CONSULTA"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Rótulo"), 3), QStringLiteral("Rótulo EXCLUSÃO"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Rótulo"), 4), QStringLiteral("Rótulo PATCH"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Rótulo"), 5), QStringLiteral("Rótulo"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Rótulo"), -1), QStringLiteral("Rótulo"));
}

TEST(ConsoleIntegracao, ATextIsCutAtACharacterBoundary)
{
    EXPECT_EQ(CortaTexto(QString(3000, u'a')).size(), 2000);
    EXPECT_EQ(CortaTexto(QStringLiteral("abc")), QStringLiteral("abc"));
    // A character outside the basic plane straddling the limit is left out whole.
    const QString texto = QString(1999, u'x') + QString::fromUtf8("😀") + QStringLiteral("fim");
    const QString cortado = CortaTexto(texto);
    EXPECT_EQ(cortado, QString(1999, u'x'));
    EXPECT_TRUE(QString::fromUtf8(cortado.toUtf8()) == cortado);
    EXPECT_EQ(CortaTexto(QString(1998, u'x') + QString::fromUtf8("😀")).size(), 2000);
}

TEST(ConsoleIntegracao, ATextLongerThanItsColumnIsCutWithAMarkWithinTheWidth)
{
    const QString marca = QLatin1String(kMarcaCorte);
    const QString emoji = QString::fromUtf8("😀");
    struct Caso {
        QString texto;
        qsizetype largura;
        QString esperado;
    } casos[] = {
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QString(4000, u'm'), 4000, QString(4000, u'm')},
        {QString(4001, u'm'), 4000, QString(4000 - marca.size(), u'm') + marca},
        // Characters count, not halves of a pair: 100 emoji fit 100 characters.
        {QString(emoji).repeated(100), 100, QString(emoji).repeated(100)},
        // A cut never splits a pair.
        {QString(100 - marca.size() - 1, u'x') + emoji + QString(30, u'f'), 100,
         QString(100 - marca.size() - 1, u'x') + marca},
        // A column too narrow for the mark takes the beginning alone.
        {QString(20, u'k'), 5, QStringLiteral("kkkkk")},
    };
    for (const Caso& c : casos) {
        const QString cortado = CabeNaColuna(c.texto, c.largura);
        EXPECT_EQ(cortado, c.esperado) << c.texto.size() << " in " << c.largura;
        EXPECT_LE(cortado.toUcs4().size(), c.largura);
    }
}

TEST(ConsoleIntegracao, CredentialsAreBlankedInEveryLoggedText)
{
    struct Caso {
        QString entrada;
        QStringList segredos;
        QString saida;
    };
    const Caso casos[] = {
        {R"({"operationCode":"OP77","userCode":"frigo","uuid":"Senha-1"})", {}, R"({"operationCode":"OP77","userCode":"frigo","uuid":""})"},
        {R"({"token" : "abc.def", "ok":true})", {}, R"({"token" : "", "ok":true})"},
        {R"({"data":{"Access_Token":"x1","expires":3600,"refresh_token":{"v":1}}})", {}, R"({"data":{"Access_Token":"","expires":3600,"refresh_token":""}})"},
        {R"([{"password":12345},{"senha":null}])", {}, R"([{"password":""},{"senha":""}])"},
        // A value that merely reads "token" is not a member's name.
        {R"({"tipo":"token","n":1})", {}, R"({"tipo":"token","n":1})"},
        // Echoes of a secret anywhere, JSON or not; short secrets are left alone.
        {R"({"erro":"senha Senha-PF-9931 recusada"})", {QStringLiteral("Senha-PF-9931"), QStringLiteral("12")}, R"({"erro":"senha  recusada"})"},
        {QStringLiteral("Unauthorized: tk-live-77aa expired"), {QStringLiteral("tk-live-77aa")}, QStringLiteral("Unauthorized:  expired")},
        // Text that only looks like JSON loses its credential members too.
        {QStringLiteral("{ not json \"uuid\": \"x\""), {}, QStringLiteral("{ not json \"uuid\": \"\"")},
        {QStringLiteral("{\"uuid\": \"sem fim"), {}, QStringLiteral("{\"uuid\": \"sem fim")},
        {QString(), {QStringLiteral("segredo")}, QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SemCredenciais(c.entrada, c.segredos), c.saida) << c.entrada.toStdString();
}

TEST(ConsoleIntegracao, TheTripMonitoringTokenIsValidForTwoHoursAfterThePointer)
{
    const QDateTime base(QDate(2026, 12, 18), QTime(23, 15, 40));
    const QString ponteiro = TextoPonteiro(DateTime::fromQDateTime(base));
    EXPECT_EQ(ponteiro, QStringLiteral("18/12/2026 23:15:40"));
    const auto validade = ValidadeTokenMonitoramento(ponteiro);
    ASSERT_TRUE(validade.has_value());
    EXPECT_EQ(validade->toQDateTime(), QDateTime(QDate(2026, 12, 19), QTime(1, 15, 40)));
    EXPECT_FALSE(ValidadeTokenMonitoramento(QString()).has_value());
    EXPECT_FALSE(ValidadeTokenMonitoramento(QStringLiteral("2026-12-18 10:00")).has_value());
    EXPECT_EQ(LePonteiro(QStringLiteral(" 01/02/2027 03:04:05 "))->toQDateTime(), QDateTime(QDate(2027, 2, 1), QTime(3, 4, 5)));
}

TEST(ConsoleIntegracao, AnAddressAndItsPathAreJoinedByExactlyOneSlash)
{
    struct Caso {
        const char *base, *caminho, *endereco;
    };
    const Caso casos[] = {
        {"https://h", "v2/token", "https://h/v2/token"},
        {"https://h/", "v2/token", "https://h/v2/token"},
        {"https://h", "/v2/token", "https://h/v2/token"},
        {"https://h/", "/v2/token", "https://h/v2/token"},
        {"https://h//", "//Reclassificacao", "https://h/Reclassificacao"},
        {"https://h/api", "veiculo/", "https://h/api/veiculo/"},
        {"https://h/api", "", "https://h/api"},
        {"https://h/rotas", "?pDataInicial=", "https://h/rotas?pDataInicial="},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(JuntaEndereco(QString::fromUtf8(c.base), QString::fromUtf8(c.caminho)), QString::fromUtf8(c.endereco))
            << c.base << " + " << c.caminho;
}

TEST(ConsoleIntegracao, CredentialsGoOnlyOverHttpsOrTheLoopback)
{
    for (const char* aceito : {"https://api.exemplo.com.br/v1", "HTTPS://h:8443/x", "http://127.0.0.1:8080/x",
                               "http://127.10.0.3/x", "http://[::1]:9/x", "http://localhost:9/x"})
        EXPECT_NO_THROW(VerificaCredenciaisHttps(QString::fromUtf8(aceito), QStringLiteral("Teste"))) << aceito;
    for (const char* recusado : {"http://api.exemplo.com.br/v1", "http://user:pw@10.0.0.5/x", "http://127.0.0.1.exemplo.com/x",
                                 "http://128.0.0.1/x", "ftp://h/x", "api.exemplo.com.br", ""}) {
        try {
            VerificaCredenciaisHttps(QString::fromUtf8(recusado), QStringLiteral("Teste"));
            ADD_FAILURE() << "accepted " << recusado;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Teste"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("https://"))) << e.Message().toStdString();
            // The refusal never repeats a password written into the address.
            EXPECT_FALSE(e.Message().contains(QStringLiteral("pw"))) << e.Message().toStdString();
        }
    }
}

} // namespace
} // namespace torka::integrations
