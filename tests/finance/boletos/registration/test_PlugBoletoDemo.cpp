// The demo database's service account registered on disk, read back by another
// process (the database's own command-line client).
#include "SourceDir.h"
#include "platform/net/ServidorHttpTeste.h"

#include "finance/boletos/registration/U_PlugBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::plugboleto;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

// Runs the external client on the database file and returns its tab-separated output. A failed
// start, a run over 120 seconds or a non-zero exit code gives "falhou: " plus stderr instead, so
// the caller's text comparison fails with the client's error in view.
QString Sql(const QString& arquivo, const QString& consulta)
{
    QProcess p;
    p.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), arquivo, consulta});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Collects warnings and errors in one list, so a single emptiness check covers both.
class AvisosMudos : public AvisosPlugBoleto {
public:
    void Aviso(const QString& t) override { avisos.append(t); }
    void Erro(const QString& t) override { avisos.append(t); }
    void ProcessaEventos() override {}
    QStringList avisos;
};

} // namespace

TEST(PlugBoletoNoDemo, TheDemoTitlesAreRegisteredAndAnotherProcessReadsTheirIdsAndHistory)
{
    // The directory is deleted with this object, so every read of the database has to happen
    // before the test returns.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("torka.db"));
    {
        // The creating handle stays in its own block, so it is out of scope before the session
        // below opens the same file.
        auto criacao = db::createDatabase(arquivo, torka::test::sourcePath(QStringLiteral("db/schema")));
        db::runSeedScripts(*criacao, torka::test::sourcePath(QStringLiteral("db/demo")));
    }
    // Builds one scripted reply with a single success and an empty failure list. Each raw literal
    // ends at its first )" so the quote just before that belongs to the JSON: "Demo9001" lands as
    // "idintegracao":"Demo9001".
    auto incluido = [](const char* id, const char* documento) {
        QJsonObject r = Resposta("POST", "/api/v1/boletos/lote", 200,
                                 QByteArray(R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":")") + id +
                                     R"(","situacao":"SALVO","TituloNumeroDocumento":")" + documento + R"("}],"_falha":[]}})");
        r.insert("times", 1);
        return r;
    };
    ServidorHttpTeste server({incluido("Demo9001", "NF1001-1"), incluido("Demo9002", "NF1001-2")});
    ConfiguracaoPlugBoleto cfg;
    // All four hosts point at the local server, so the choice of production or test, main or
    // billing, cannot send a request elsewhere.
    cfg.hostPrincipalProducao = cfg.hostPrincipalTeste = cfg.hostFaturamentoProducao = cfg.hostFaturamentoTeste =
        server.base();
    cfg.cnpjSoftwareHouse = QStringLiteral("11222333000181");
    cfg.tokenSoftwareHouse = QStringLiteral("0123456789abcdef0123456789abcdef");
    cfg.cnpjCedentePadrao = QStringLiteral("99888777000166");
    {
        // This block ends before the client process runs, so the later checks read what reached
        // the file, not what this session holds.
        auto session = db::EngineSession::open(arquivo);
        db::Database database(QStringLiteral("Data_Base"));
        database.SetHandle(session);
        db::Query titulos;
        // The aliases supply the column names handed to the registration call. Ordering by the
        // title's key puts 9001 before 9002, matching the order of the scripted replies.
        titulos.SQL().SetText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.ID_INTEGRACAO_PLUGBOLETO, T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, "
            "T.VALOR, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.SEQ_CONTA_CORRENTE_DEFAULT, "
            "CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO_CONTA DIGITO_CONTA_CORRENTE_DEFAULT, CC.CODIGO_BANCO, "
            "CC.CNPJ, T.DATA_BAIXA CERTIFICADO_BOLETO_VENCIMENTO, 0 CERTIFICADO_BOLETO_DIAS_AVISO "
            "FROM TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.CONTA_CORRENTE CC "
            "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRENTE_DEFAULT ORDER BY 1"));
        titulos.Open();
        AvisosMudos avisos;
        TPlugBoleto(&avisos, cfg).IncluiBoletoPlugBoleto(titulos, nullptr, nullptr);
        EXPECT_TRUE(avisos.avisos.isEmpty()) << qPrintable(avisos.avisos.join('\n'));
        // The query is closed before its database loses the session handle.
        titulos.Close();
        database.SetHandle(nullptr);
    }
    EXPECT_EQ(Sql(arquivo, QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA "
                                          "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (9001, 9002) ORDER BY 1")),
              QStringLiteral("SEQUENCIAL_TITULO_RECEBER\tID_INTEGRACAO_PLUGBOLETO\tTIPO_REMESSA\n"
                             "9001\tDemo9001\tPB\n9002\tDemo9002\tPB\n"));
    // With no WHERE clause, an extra history row would also fail this comparison.
    EXPECT_EQ(Sql(arquivo, QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, RESULTADO, USUARIO FROM "
                                          "TORKA_FIN.HISTORICO_PLUGBOLETO ORDER BY ID_HISTORICO_PLUGBOLETO")),
              QStringLiteral("SEQUENCIAL_TITULO_RECEBER\tRESULTADO\tUSUARIO\n9001\tSucesso\tTORKA\n9002\tSucesso\tTORKA\n"));
    const auto recebidos = server.requests();
    // A fatal assertion, because the lines below index the first request.
    ASSERT_EQ(recebidos.size(), 2);
    // The configured default is 99888777000166, so sending that one would fail here.
    EXPECT_EQ(recebidos[0].header("cnpj-cedente"), "11222333000181");
    // A body that is not a JSON array yields an empty one; at(0) is then undefined and the
    // comparisons fail without crashing.
    const QJsonArray corpo = QJsonDocument::fromJson(recebidos[0].body).array();
    // Amounts travel as text with a dot for thousands and a comma for decimals, and dates as
    // day/month/year.
    EXPECT_EQ(corpo.at(0).toObject().value("TituloValor").toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(corpo.at(0).toObject().value("TituloDataVencimento").toString(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(corpo.at(0).toObject().value("CedenteContaNumero").toString(), QStringLiteral("33333"));
}
