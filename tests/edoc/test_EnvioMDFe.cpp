// The MDF-e send, consult, resolve, discard and state writing against the stand-in of the
// e-document server (data/manager/regras_mdfe.json); the batch run twice at once and killed
// after its claim in processes of this program.
#include "MDFeTeste.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/mdfe/EnvioMDFe.h"
#include "edoc/server/mdfe/OperacoesMDFe.h"
#include "ui_U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace torka::edoc {
namespace {

using testing::kChave101;
using testing::kChave102;
using testing::MDFeTest;
using testing::ServidorManagerTeste;

const QString kRegrasMDFe = QStringLiteral("regras_mdfe.json");

// The TX2 lines of each batch POST.
QList<QStringList> Lotes(const test::ServidorHttpTeste& servidor)
{
    QList<QStringList> lotes;
    for (const auto& r : servidor.requests()) {
        if (r.method != "POST" || !r.path.endsWith(QLatin1String("/mdfe/envia")))
            continue;
        QByteArray corpo = r.body;
        corpo.replace('+', ' ');
        lotes << testing::LinhasTX2(QUrl::fromPercentEncoding(corpo.mid(corpo.indexOf('=') + 1)));
    }
    return lotes;
}

int Pedidos(const test::ServidorHttpTeste& servidor, const char* fimDoCaminho)
{
    int n = 0;
    for (const auto& r : servidor.requests())
        n += r.path.endsWith(QLatin1String(fimDoCaminho)) ? 1 : 0;
    return n;
}

class EnvioMDFeTest : public MDFeTest {
protected:
    void SetUp() override
    {
        MDFeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        // Manifests 103 to 107 waiting in processing, each with the key its reply names.
        const char* const chaves[] = {"35261212345678000195580010000001031000001030", "35261212345678000195580010000001041000001046",
                                      "35261212345678000195580010000001051000001051", "35261212345678000195580010000001061000001067",
                                      "35261212345678000195580010000001071000001072"};
        for (int i = 0; i < 5; ++i)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, "
                                           "CHAVE_ACESSO, SITUACAO_MDFE, FORMA_EMISSAO, ARQUIVO_MDFE) VALUES (%1, 1, %1, '1', "
                                           "'%2', 'P', 1, '<antigo/>')")
                                .arg(103 + i)
                                .arg(QString::fromLatin1(chaves[i])));
    }
    std::unique_ptr<EnvioMDFe> Envio(ClienteManager& cliente)
    {
        auto e = std::make_unique<EnvioMDFe>(
            cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        e->contexto = Contexto();
        return e;
    }
    void Seleciona(db::Query& q, std::initializer_list<int> ids)
    {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, Variant(double(id)));
        abrirSelecaoMDFe(q);
        // Read to its end, so that its cursor holds no lock on the file another connection writes.
        q.Last();
        q.First();
    }
    QString Coluna(int id, const char* coluna)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT %1 FROM TORKA_FIS.MDFE WHERE ID_MDFE = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
    QStringList LogsRetorno()
    {
        QStringList v;
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM TORKA.LOG_TORKA WHERE FORM = 'F_eDoc' AND ACTION = 'insert' "
                                       "ORDER BY ROWID"));
        for (q.Open(); !q.Eof(); q.Next())
            v << q.Fields(0).AsString();
        return v;
    }
    std::unique_ptr<QProcess> Filho(const QString& ids, const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_MDFE_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_MDFE_CHAVES"), dir.filePath(QStringLiteral("chaves/segredos.chave")));
        env.insert(QStringLiteral("TORKA_TESTE_MDFE_IDS"), ids);
        env.insert(QStringLiteral("TORKA_TESTE_MDFE_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=EnvioMDFeFilho.EnviaOsManifestosDoAmbiente")});
        return p;
    }

    QStringList log, avisos;
};

TEST_F(EnvioMDFeTest, LoteDeDoisManifestosEnviadoLidoEGravado)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    Seleciona(q, {101, 102});

    // Manifest 101 carries romaneio 500, whose notes are still in processing.
    envio->enviarMDFe(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 101\rPossui nota(s) "
                                                 "em que a situação não está Autorizada, Cancelada ou Contingência.")});
    EXPECT_EQ(Pedidos(servidor, "/mdfe/envia"), 0);

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051"));
    avisos.clear();
    envio->enviarMDFe(q);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    const auto lotes = Lotes(servidor);
    ASSERT_EQ(lotes.size(), 1);
    const QStringList& lote = lotes.first();
    EXPECT_EQ(lote.count(QStringLiteral("Formato=tx2")), 1);
    EXPECT_EQ(lote.first(), QStringLiteral("Formato=tx2"));
    const QStringList idLote = lote.filter(QRegularExpression(QStringLiteral("^idLote=")));
    ASSERT_EQ(idLote.size(), 2);
    EXPECT_EQ(idLote.at(0), idLote.at(1));
    EXPECT_EQ(lote.filter(QRegularExpression(QStringLiteral("^ID_3="))),
              QStringList({QStringLiteral("ID_3=MDFe") + kChave101, QStringLiteral("ID_3=MDFe") + kChave102}));

    // 101 authorised with its protocol, date and XML; 102 rejected in the send's consult stays
    // in processing for the resolve (the "999" line's key is its first field).
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || NUMERO_PROTOCOLO || FORMA_EMISSAO || USUARIO_TRANSMISSAO"),
              QStringLiteral("A9582600000010111ANA"));
    EXPECT_EQ(Coluna(101, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("10/12/2026 08:35:00"));
    EXPECT_EQ(Coluna(101, "ARQUIVO_MDFE"), QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe/></mdfeProc>"));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("P"));
    EXPECT_TRUE(log.contains(QStringLiteral("MDFe: 101 : Resultado:   Autorizado o uso do MDF-e")));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] MDFe: 102 : Resultado:   Rejeição: CNPJ do emitente inválido")));
    EXPECT_EQ(Pedidos(servidor, "/mdfe/consulta"), 2 + 2);  // the two keys and each one's XML
    const QStringList rows = LogsRetorno();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).startsWith(QStringLiteral("Retorno MDFE - 102 - LOTE=55|"))) << rows.at(0).toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("Consulta MDFE - 102 - 958260000001011|")));
    EXPECT_TRUE(rows.at(2).contains(QStringLiteral("REJEITADA")));

    // Sent again, neither manifest is in typing: the check stops it.
    avisos.clear();
    envio->enviarMDFe(q);
    EXPECT_EQ(Lotes(servidor).size(), 1);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!")));
}

TEST_F(EnvioMDFeTest, ContingenciaGravaModoDataEMotivo)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
    db::Query q;
    Seleciona(q, {102});
    envio->modo = formaEmissaoMDFe(1, QStringLiteral("  "));
    envio->enviarMDFe(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ")});
    EXPECT_EQ(Pedidos(servidor, "/mdfe/envia"), 0);

    envio->modo = formaEmissaoMDFe(1, QStringLiteral("Falha na internet"));
    envio->enviarMDFe(q);
    EXPECT_EQ(Coluna(102, "FORMA_EMISSAO || CONTINGENCIA_JUSTIFICATIVA"), QStringLiteral("2Falha na internet"));
    EXPECT_FALSE(Coluna(102, "CONTINGENCIA_DATA").isEmpty());
    // Resolve works in Normal mode only and asks the server nothing otherwise.
    const int antes = static_cast<int>(servidor.requests().size());
    avisos.clear();
    envio->resolverMDFe(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")});
    EXPECT_EQ(static_cast<int>(servidor.requests().size()), antes);
    // Back in Normal, the mode and its date and reason are cleared at the next send.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 102"));
    envio->modo = formaEmissaoMDFe(0, QString());
    envio->enviarMDFe(q);
    EXPECT_EQ(Coluna(102, "FORMA_EMISSAO || NVL(CONTINGENCIA_JUSTIFICATIVA, '-') || NVL(TO_CHAR(CONTINGENCIA_DATA), '-')"),
              QStringLiteral("1--"));
}

TEST_F(EnvioMDFeTest, ResolveEscreveARespostaDoServidor)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    Seleciona(q, {103, 104, 105, 106, 107});
    envio->resolverMDFe(q);
    // 103 authorised; its XML fetch answered an error, so the stored XML stays.
    EXPECT_EQ(Coluna(103, "SITUACAO_MDFE || NUMERO_PROTOCOLO"), QStringLiteral("A958260000001031"));
    EXPECT_EQ(Coluna(103, "ARQUIVO_MDFE"), QStringLiteral("<antigo/>"));
    EXPECT_TRUE(log.filter(QStringLiteral("[v]  Falha ao obter o XML do MDFe!")).size() == 1) << log.join('\n').toStdString();
    // 104 closed: the closing columns only.
    EXPECT_EQ(Coluna(104, "SITUACAO_MDFE || NUMERO_PROTOCOLO_ENCERRAMENTO || USUARIO_ENCERRAMENTO || NVL(NUMERO_PROTOCOLO, '-')"),
              QStringLiteral("E958260000009999ANA-"));
    EXPECT_EQ(Coluna(104, "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("11/12/2026 18:00:00"));
    // 105 unknown to the server: resolved there, the server has no such manifest: typing, no discard.
    EXPECT_EQ(Coluna(105, "SITUACAO_MDFE || FORMA_EMISSAO"), QStringLiteral("D1"));
    // 106 rejected: typing again with mode 1 and discarded, without a resolve on the server.
    EXPECT_EQ(Coluna(106, "SITUACAO_MDFE || FORMA_EMISSAO"), QStringLiteral("D1"));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] MDFe: 106 : Resultado:   MDFe Resolvido, faça as correções e transmita novamente")));
    // 107 cancelled, with the event's XML from its 10th character through its closing tag.
    EXPECT_EQ(Coluna(107, "SITUACAO_MDFE || USUARIO_CANCELAMENTO || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"),
              QStringLiteral("CANA12/12/2026 10:00:00"));
    EXPECT_EQ(Coluna(107, "XML_CANCELAMENTO"), QStringLiteral("<procCancMDFe versao=\"3.00\"><eventoMDFe/></procCancMDFe>"));
    EXPECT_EQ(Pedidos(servidor, "/mdfe/resolve"), 1);
    EXPECT_EQ(Pedidos(servidor, "/mdfe/descarta"), 1);
    EXPECT_TRUE(LogsRetorno().filter(QStringLiteral("Resolve MDFE - 105 - EXCEPTION|EspdManMDFeHandleNotFoundException")).size() == 1);
}

TEST_F(EnvioMDFeTest, ResolveSemRespostaDeixaOManifestoEmProcessamento)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ClienteManager cliente([](const net::HttpRequest& r) {
        if (r.url.endsWith(QLatin1String("/mdfe/resolve")))
            throw net::HttpError(net::HttpError::Kind::Timeout, QStringLiteral("tempo esgotado"));
        return net::Send(r);
    });
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    Seleciona(q, {105});
    envio->resolverMDFe(q);
    EXPECT_EQ(Coluna(105, "SITUACAO_MDFE"), QStringLiteral("P"));
    EXPECT_EQ(Pedidos(servidor, "/mdfe/descarta"), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] tempo esgotado")));
}

TEST_F(EnvioMDFeTest, DoisEnviosAoMesmoTempoEnviamCadaManifestoUmaVez)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
    auto a = Filho(QStringLiteral("101,102")), b = Filho(QStringLiteral("101,102"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QByteArray saida = p->readAll();
        EXPECT_TRUE(p->exitCode() == 0 || saida.contains("sq_mdfe_numero_lote")) << saida.toStdString();
    }
    QStringList chaves;
    for (const QStringList& lote : Lotes(servidor))
        chaves += lote.filter(QRegularExpression(QStringLiteral("^ID_3=")));
    chaves.sort();
    EXPECT_EQ(chaves, QStringList({QStringLiteral("ID_3=MDFe") + kChave101, QStringLiteral("ID_3=MDFe") + kChave102}));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
}

TEST_F(EnvioMDFeTest, EnvioMortoDepoisDaReservaDeixaOsManifestosParaOResolve)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
    auto p = Filho(QStringLiteral("101,102"), QStringLiteral("mdfe-reservada"));
    QByteArray saida;
    while (!saida.contains("PAUSA mdfe-reservada")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    p->kill();
    p->waitForFinished();
    EXPECT_EQ(Pedidos(servidor, "/mdfe/envia"), 0);
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || USUARIO_TRANSMISSAO"), QStringLiteral("PANA"));
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    Seleciona(q, {101, 102});
    envio->enviarMDFe(q);
    EXPECT_EQ(Pedidos(servidor, "/mdfe/envia"), 0) << "claimed manifests are not sent again";
    // A manifest another batch took after the list was read stays out of this one.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 102"));
    Seleciona(q, {102});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 102"));
    envio->transmitirLoteMDFe(q);
    EXPECT_EQ(Pedidos(servidor, "/mdfe/envia"), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] MDFe 102 não está mais em digitação e fica fora do lote.")));
}

TEST_F(EnvioMDFeTest, BotaoEnviaDaPaginaMDFeEnviaOsManifestosMarcados)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasMDFe);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
    LimpaClausulaIn(16);
    InsereClausulaIn(16, Variant(101.0));
    TF_eDoc t;
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(t.tela->comboModo->itemText(1), QStringLiteral("Contingência"));
        // The service status, with its button as the status timer leaves it.
        t.tela->btnAtualizaStatus->setEnabled(true);
        atualizarStatusMDFe(t);
        EXPECT_EQ(t.tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Serviço em Operação"));
        EXPECT_EQ(t.tela->comboModo->currentIndex(), 0);
        EXPECT_FALSE(t.tela->btnAtualizaStatus->isEnabled());
        t.btnEnviaClick();
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QLatin1String("MDFe: 101 : Resultado:   Autorizado o uso do MDF-e")))
            << t.tela->RichProgresso->toPlainText().toStdString();
        form.Close();
    });
    t.gerenciarMDFe();
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
    EXPECT_EQ(Lotes(servidor).size(), 1);
}

// The child of the two tests above: a send of the manifests of TORKA_TESTE_MDFE_IDS on the
// file of TORKA_TESTE_MDFE_BASE, stopping at TORKA_TESTE_MDFE_PAUSA; nothing without them.
TEST(EnvioMDFeFilho, EnviaOsManifestosDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_MDFE_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the send tests";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_MDFE_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    EnvioMDFe envio(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_MDFE_PAUSA");
    envio.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    LimpaClausulaIn(1);
    for (const QString& id : qEnvironmentVariable("TORKA_TESTE_MDFE_IDS").split(QLatin1Char(',')))
        InsereClausulaIn(1, Variant(id.toDouble()));
    db::Query q;
    abrirSelecaoMDFe(q);
    envio.transmitirLoteMDFe(q);
}

} // namespace
} // namespace torka::edoc
