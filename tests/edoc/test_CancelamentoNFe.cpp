// The NF-e cancellation over the e-document server: the selection check, the claim, the
// database's registration and the cancel post in one transaction committed only on the
// server's own consultation, against the stand-in of the server
// (data/manager/regras_cancelamento*.json); two runs at once and a run killed before its
// post, in processes of this program.
#include "EdocFixture.h"
#include "EnvioNFeTeste.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace torka::edoc::teste_cancelamento {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;
using testing::AbreSelecao;

QString ChaveCancelada(int n)
{
    return QStringLiteral("3526101234567800019555001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

const QString kRegrasCancelamento = QStringLiteral("regras_cancelamento.json");

// The form fields of each cancel post, in their order, decoded.
QList<QStringList> PostsCancelamento(const test::ServidorHttpTeste& servidor, const char* tipo = "nfe")
{
    QList<QStringList> posts;
    for (const auto& r : servidor.requests()) {
        if (r.method != "POST" || !r.path.endsWith(QStringLiteral("/%1/cancela").arg(QLatin1String(tipo))))
            continue;
        QStringList campos;
        for (QByteArray par : r.body.split('&')) {
            par.replace('+', ' ');
            campos << QUrl::fromPercentEncoding(par);
        }
        posts << campos;
    }
    return posts;
}

// The run as the screen wires it: the dialog stand-in confirms with the justification given.
struct Execucao {
    ClienteManager cliente;
    EnvioNFe consulta;
    CancelamentoNFe cancelamento;
    QStringList log, avisos;
    explicit Execucao(const QString& justificativa = QStringLiteral("Cliente desistiu da compra"), bool confirma = true,
                      net::Transport transporte = {})
        : cliente(std::move(transporte)), consulta(cliente, [](const QString&, const QColor&) {}, [](const QString&) {}),
          cancelamento(cliente, consulta,
                       [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
                       [this](const QString& t) { avisos << t; })
    {
        EXPECT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
        cancelamento.mostrarDialogo = [this, justificativa, confirma] {
            cancelamento.dadosCancelamento(justificativa, QStringLiteral("D"), 0, 0, 0, confirma);
        };
    }
    void cancela(const QString& ids)
    {
        db::Query q;
        AbreSelecao(q, ids);
        cancelamento.gerenciaCancelamento(q);
    }
};

class CancelamentoNFeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (int n : {8, 9, 10, 11}) {
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1' "
                                           "WHERE ID_NOTA_FISCAL = %2")
                                .arg(ChaveCancelada(n))
                                .arg(7000 + n));
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (%1, 'F')").arg(n));
        }
    }
    QString Linha(int nota)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT SITUACAO || '|' || NVL(JUSTIFICATIVA_CANCELAMENTO, '-') || '|' || "
                           "NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') || '|' || "
                           "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = NUMERO_DOCUMENTO) || '|' || "
                           "CASE WHEN XML_CANCELAMENTO IS NULL THEN 'sem xml' ELSE 'xml' END "
                           "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                .arg(nota));
    }
    std::unique_ptr<QProcess> Filho(const QString& ids, const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_CANCELA_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_CANCELA_CHAVES"), dir.filePath(QStringLiteral("chaves/segredos.chave")));
        env.insert(QStringLiteral("TORKA_TESTE_CANCELA_NOTAS"), ids);
        env.insert(QStringLiteral("TORKA_TESTE_CANCELA_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=CancelamentoNFeFilho.CancelaAsNotasDoAmbiente")});
        return p;
    }
};

TEST_F(CancelamentoNFeTest, SelectionCheckRefusesWithTheirMessages)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV) VALUES (1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                                   "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 1, 11)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3, TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 7010"));
    const QString incidente = QStringLiteral("Nota fiscal [00000011] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
    const QString vazia = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    struct Caso {
        const char* ids;
        int modo;
        bool abate, guia;
        QStringList avisos;
        bool passa;
    } casos[] = {
        {"7011", 1, false, false, {incidente, vazia}, false},
        {"7003,7008,7004", 1, false, false,
         {QStringLiteral("Não é permitido o cancelamento da(s) nota(s) 3,4 pois somente é permitido o cancelamento de notas "
                         "fiscais Autorizadas! ")},
         false},
        {"7008,7010", 1, false, false,
         {QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida "
                         "em Contigência SCAN ")},
         false},
        {"7008,7010,7011", 3, false, false, {incidente}, true},
        {"7008", 1, true, false,
         {QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                         "Caso seja necessário reabra a apuração.!")},
         false},
        {"7008", 1, false, true,
         {QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) "
                         "de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
                         "prosseguir com o cancelamento.")},
         false},
    };
    for (const Caso& c : casos) {
        Execucao e;
        e.cancelamento.formaEmissao = c.modo;
        e.cancelamento.abateApurado = c.abate;
        e.cancelamento.guiaRecolhimento = c.guia;
        db::Query q;
        AbreSelecao(q, QString::fromLatin1(c.ids));
        EXPECT_EQ(e.cancelamento.verificaSelecaoCancelamento(q), c.passa) << c.ids;
        EXPECT_EQ(e.avisos, c.avisos) << c.ids;
        if (c.passa)
            EXPECT_EQ(e.cancelamento.estado.tipoReimpressao, QStringLiteral("1"));
    }
}

TEST_F(CancelamentoNFeTest, ConfirmedServerCancellationIsRegisteredOnceWithTheServersProtocolAndXml)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    Execucao e;
    e.cancela(QStringLiteral("7008"));
    EXPECT_TRUE(e.avisos.isEmpty()) << e.avisos.join(u'\n').toStdString();
    ASSERT_EQ(PostsCancelamento(servidor).size(), 1);
    EXPECT_EQ(PostsCancelamento(servidor)[0],
              (QStringList{QStringLiteral("ChaveNota=") + ChaveCancelada(8), QStringLiteral("Justificativa=Cliente desistiu da compra"),
                           QStringLiteral("CNPJ=12345678000195"), QStringLiteral("Grupo=grupo1")}));
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|135260000009876|A|xml"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7008")),
              QStringLiteral("C"));
    EXPECT_TRUE(e.log.contains(QStringLiteral("Cancelamento de NF-e homologado"))) << e.log.join(u'\n').toStdString();
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT XML_CANCELAMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7008"))
                    .endsWith(QLatin1String("</procCancNFe>")));

    // The order invoiced again meanwhile: a second run neither posts nor undoes the sale again.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8"));
    Execucao segunda;
    segunda.cancela(QStringLiteral("7008"));
    EXPECT_EQ(PostsCancelamento(servidor).size(), 1);
    EXPECT_EQ(segunda.avisos,
              QStringList{QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!")});
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|135260000009876|F|xml"));
    // The registering package leaves a note already registered alone.
    segunda.cancelamento.estado.justificativa = QStringLiteral("Outra justificativa qualquer");
    segunda.cancelamento.registrarCancelamentoNFe(7008, Variant());
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|135260000009876|F|xml"));
}

// The post, the consultation and the XML fetch reach the server with no transaction open on
// this connection, under a claim another workstation already reads, while that workstation
// writes; the claim is gone afterwards. A note another workstation holds is left alone.
TEST_F(CancelamentoNFeTest, TheServerIsAskedOutsideAnyTransactionUnderTheNotesClaim)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    ReservaDeOutraEstacao("NFE", 7008);
    {
        Execucao e;
        e.cancela(QStringLiteral("7008"));
        EXPECT_EQ(e.avisos, QStringList{QStringLiteral("A NF-e 8 já está sendo processada por outra estação (estação caixa-02, "
                                                       "processo 4321, usuário BETO, desde 19/12/2026 10:00:00). Aguarde o "
                                                       "fim dessa operação e selecione a nota de novo.")});
        EXPECT_TRUE(PostsCancelamento(servidor).isEmpty());
        EXPECT_EQ(Linha(7008), QStringLiteral("A|-|-|F|sem xml"));
    }
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.RESERVA_DOCUMENTO"));
    QStringList durante;
    Execucao e(QStringLiteral("Cliente desistiu da compra"), true, [&](const net::HttpRequest& r) {
        durante << QUrl(r.url).path().section(QLatin1Char('/'), -1) + QLatin1Char(' ') + DuranteAChamada("NFE", 7008);
        return net::Send(r);
    });
    e.cancela(QStringLiteral("7008"));
    EXPECT_TRUE(e.avisos.isEmpty()) << e.avisos.join(u'\n').toStdString();
    ASSERT_FALSE(durante.isEmpty());
    for (const QString& d : durante)
        EXPECT_TRUE(d.endsWith(QLatin1String(" transacao=0 escrita=ok reservas=1"))) << d.toStdString();
    EXPECT_TRUE(durante.first().startsWith(QLatin1String("cancela "))) << durante.first().toStdString();
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|135260000009876|A|xml"));
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
}

TEST_F(CancelamentoNFeTest, ServerRefusalsRollTheRegistrationBackAndLeaveTheNoteForResolve)
{
    {
        // The consultation still shows the note authorised: no error, the reply's text logged.
        ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
        DefinePorta(servidor.port());
        Execucao e;
        e.cancela(QStringLiteral("7009"));
        EXPECT_EQ(PostsCancelamento(servidor).size(), 1);
        EXPECT_EQ(Linha(7009), QStringLiteral("P|-|-|F|sem xml"));
        EXPECT_TRUE(e.log.contains(QStringLiteral("Cancelamento de NF-e homologado")));
    }
    {
        ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cancelamento_excecao.json"));
        DefinePorta(servidor.port());
        Execucao e;
        try {
            e.cancela(QStringLiteral("7008"));
            ADD_FAILURE() << "an EXCEPTION reply is an error";
        } catch (const Exception& erro) {
            EXPECT_TRUE(erro.Message().contains(QStringLiteral("Nota não encontrada"))) << erro.Message().toStdString();
        }
        EXPECT_EQ(e.avisos, QStringList{QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                                       "destacada em vermelho no campo \"Progresso\" !")});
        EXPECT_EQ(Linha(7008), QStringLiteral("P|-|-|F|sem xml"));
    }
}

TEST_F(CancelamentoNFeTest, FailedXmlFetchStillStoresTheCancellationWithoutXml)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = 'Pedido em duplicidade' "
                                   "WHERE ID_NOTA_FISCAL = 7010"));
    Execucao e(QStringLiteral("   "));
    e.cancela(QStringLiteral("7010"));
    EXPECT_EQ(PostsCancelamento(servidor).value(0).value(1), QStringLiteral("Justificativa=Pedido em duplicidade"));
    EXPECT_EQ(Linha(7010), QStringLiteral("C|Pedido em duplicidade|135260000009877|A|sem xml"));
    EXPECT_TRUE(std::any_of(e.log.begin(), e.log.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("[v] Não foi possível obter o XML de cancelamento"));
    })) << e.log.join(u'\n').toStdString();

    // Without a stored justification the default text is registered.
    Execucao f(QString(), true);
    f.cancelamento.estado.justificativa.clear();
    f.cancela(QStringLiteral("7009"));
    EXPECT_EQ(PostsCancelamento(servidor).value(1).value(1), QStringLiteral("Justificativa=Erro na Digitação da Nota Fiscal"));
}

TEST_F(CancelamentoNFeTest, NothingIsClaimedOrSentWithoutConfirmation)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    Execucao e(QStringLiteral("Cliente desistiu da compra"), false);
    e.cancela(QStringLiteral("7008"));
    EXPECT_TRUE(PostsCancelamento(servidor).isEmpty());
    EXPECT_EQ(Linha(7008), QStringLiteral("A|-|-|F|sem xml"));
}

// A note an MDF-e still carries (closed here) is refused with the manifest's state, before any
// claim or post; a cancelled manifest frees it.
TEST_F(CancelamentoNFeTest, NoteCarriedByAnOpenManifestIsNotCancelled)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (301, 1, 'E')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
                                   "ID_NOTA_FISCAL) VALUES (31, 301, 3, 7008)"));
    Execucao e;
    e.cancela(QStringLiteral("7008"));
    EXPECT_EQ(e.avisos, QStringList{QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe "
                                                   "que está com a situação \"Encerrado\"!")});
    EXPECT_TRUE(PostsCancelamento(servidor).isEmpty());
    EXPECT_EQ(Linha(7008), QStringLiteral("A|-|-|F|sem xml"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 301"));
    e.avisos.clear();
    e.cancela(QStringLiteral("7008"));
    EXPECT_EQ(PostsCancelamento(servidor).size(), 1) << e.avisos.join('\n').toStdString();
}

TEST_F(CancelamentoNFeTest, NfseCancellationPostsTheRpsAndForcesCancelled)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    Execucao e;
    e.cancelamento.paginaNFSe = true;
    e.cancelamento.cidade = QStringLiteral("Presidente Prudente");
    e.cancelamento.dataServidor = [] { return QStringLiteral("07/10/2026"); };
    bool supplier = false;
    e.cancelamento.cancelarFaturamentoSupplier = [&supplier](double) { supplier = true; };
    e.cancela(QStringLiteral("7008"));
    ASSERT_EQ(PostsCancelamento(servidor, "nfse").size(), 1);
    EXPECT_EQ(PostsCancelamento(servidor, "nfse")[0],
              (QStringList{QStringLiteral("NomeCidade=Presidente Prudente"), QStringLiteral("SerieRPS=1"),
                           QStringLiteral("NumRPS=8"), QStringLiteral("IDIntegracao=7008"),
                           QStringLiteral("CNPJ=12345678000195"), QStringLiteral("Grupo=grupo1")}));
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|-|A|sem xml"));
    EXPECT_FALSE(supplier);
    EXPECT_TRUE(e.log.contains(QStringLiteral("100|OK|RPS 8 cancelado na prefeitura")));
    EXPECT_TRUE(e.log.contains(QStringLiteral("Cancelamento de NFSe feito com sucesso!")));
}

TEST_F(CancelamentoNFeTest, TwoRunsAtOnceCancelTheNoteOnce)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    auto a = Filho(QStringLiteral("7008")), b = Filho(QStringLiteral("7008"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(PostsCancelamento(servidor).size(), 1);
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Cliente desistiu da compra|135260000009876|A|xml"));
}

TEST_F(CancelamentoNFeTest, RunKilledBeforeItsPostLeavesTheNoteProcessingAndNothingRegistered)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasCancelamento);
    DefinePorta(servidor.port());
    auto p = Filho(QStringLiteral("7008"), QStringLiteral("nfe-cancelamento-post"));
    QByteArray saida;
    while (!saida.contains("PAUSA nfe-cancelamento-post")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    p->kill();
    p->waitForFinished();
    EXPECT_TRUE(PostsCancelamento(servidor).isEmpty());
    EXPECT_EQ(Linha(7008), QStringLiteral("P|-|-|F|sem xml"));
    Execucao e;
    e.cancela(QStringLiteral("7008"));
    EXPECT_TRUE(PostsCancelamento(servidor).isEmpty()) << "a claimed note is not cancelled again";

    // Resolve finds it cancelled on the server: registered as a cancellation run does, the
    // sale undone once; a second resolve leaves the order invoiced again meanwhile alone.
    e.consulta.resolverNFe(7008, ChaveCancelada(8));
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Erro na Digitação da Nota Fiscal|-|A|sem xml"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7008")),
              QStringLiteral("C"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8"));
    e.consulta.resolverNFe(7008, ChaveCancelada(8));
    EXPECT_EQ(Linha(7008), QStringLiteral("C|Erro na Digitação da Nota Fiscal|-|F|sem xml"));
}

TEST(CancelamentoNFeFilho, CancelaAsNotasDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_CANCELA_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the cancellation tests";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_CANCELA_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    Execucao e;
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_CANCELA_PAUSA");
    e.cancelamento.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    e.cancela(qEnvironmentVariable("TORKA_TESTE_CANCELA_NOTAS"));
}

} // namespace
} // namespace torka::edoc::teste_cancelamento
