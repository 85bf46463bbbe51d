// The point-of-sale coupons: the set-up and the coupon log, the reading of the server's
// replies, the send with its one claim, the states it writes, resend, resolve and discard.
#include "CupomFixture.h"

#include "ProcessFiles.h"
#include "platform/values/Exceptions.h"

#include <QThread>
#include <QUrlQuery>

#include <cstdio>

namespace torka::edoc::testing {
namespace {

using T = TTipoEnvio;

// Adds to the coupon fixture the two things the send tests share: scripted server answers for a
// whole send, and a look at what was posted.
class CuponsNFCeTest : public CupomTest {
protected:
    // The server's answers to a send of coupon 100 that ends in the consult line given.
    void RespondeEnvio(const QByteArray& consulta, const QByteArray& envio = "1|Lote recebido com sucesso")
    {
        // A send asks for the server's mode, posts the coupon and then consults it, so it needs
        // these three answers. NumeroAutomatico=0 lets it go on; a server that numbers by itself
        // is refused.
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"),
                         "NumeroAutomatico=0\r\nModo=1");
        manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/envia"), QString(), envio);
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(), consulta);
    }
    // The TX2 the last send posted ("arquivo" of the form).
    QString ArquivoEnviado() const
    {
        for (const net::HttpRequest& r : manager.Recebidas())
            if (r.url.endsWith(QLatin1String("/nfce/envia"))) {
                const QString corpo = QString::fromUtf8(r.body);
                // The field name goes with the first '='. Plus signs become spaces before the
                // percent decoding, so an encoded plus survives: "a%3Db+c%2Bd" gives "a=b c+d".
                return QUrlQuery(corpo.mid(corpo.indexOf(QLatin1Char('=')) + 1).replace(QLatin1Char('+'), QLatin1Char(' ')))
                    .toString(QUrl::FullyDecoded);
            }
        // With no send recorded the result is empty, so a check that some text is absent would
        // pass by itself; pair it with a count of the posts.
        return QString();
    }
};

TEST_F(CuponsNFCeTest, SetUpReadsThePointOfSaleAndRefusesWithoutARow)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"),
                     "NumeroAutomatico=0");
    CuponsNFCe& c = Cupons(TOrigemEnvio_Log::oePDV, 0);
    EXPECT_EQ(c.parametros().sequencialPdv, 1);  // 0: the company's first point of sale
    EXPECT_EQ(c.cliente().ServerURL(), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(c.parametros().formaImpressao, QStringLiteral("E"));
    EXPECT_EQ(c.parametros().tipoEmissaoContingencia, 9);
    EXPECT_EQ(c.parametros().contingenciaMotivo, QStringLiteral("Contingência OFFLINE configurada automaticamente pelo sistema"));
    // The first request to go out, made with the settings just read; it shows the manager's cookie
    // is among the headers.
    c.ConsultaFormaEmissaoNFCE();
    ASSERT_EQ(manager.Recebidas().size(), 1);
    EXPECT_TRUE(manager.Recebidas().first().rawHeaderLines.contains(("Cookie: " + kCookieManager).toUtf8()));

    // Company 2 has no point-of-sale row: the previous server is forgotten.
    EXPECT_THROW(c.setarParametrosEDocNFCe(2, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV), Exception);
    // A failed set-up leaves the client unconfigured, so the next call throws before sending and
    // the request count stays at 1. Keeping the old server would send company 2's coupons to
    // company 1's manager.
    EXPECT_FALSE(c.cliente().configurado());
    EXPECT_THROW(c.ConsultaFormaEmissaoNFCE(), Exception);
    EXPECT_EQ(manager.Recebidas().size(), 1);

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET EDOC_GRUPO = NULL"));
    try {
        c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
        // FAIL records the failure and returns instead of throwing, so the catch below cannot
        // mistake a missing exception for the expected one.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Grupo não configurado!"));
    }
}

TEST_F(CuponsNFCeTest, TheCouponConnectionIsASecondConnectionToTheMainDatabase)
{
    // An empty name asks for a connection separate from Data_Base; the child process test further
    // down passes Data_Base to share the main one.
    DefineConexaoCupom(QString());
    const QString alias = ConexaoCupom();
    EXPECT_NE(alias.compare(QStringLiteral("Data_Base"), Qt::CaseInsensitive), 0);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET NUMERO_CUPOM = 321"));
    // The number written through the owner's connection is read back through the coupon's, which
    // shows that the two aliases reach the same database.
    EXPECT_EQ(ValorCupom(QStringLiteral("SELECT NUMERO_CUPOM FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 100"), {}).AsInteger(), 321);
    db::Database::ByName(alias).Close();
}

TEST_F(CuponsNFCeTest, LogStoresThePaneByOrigin)
{
    CuponsNFCe& pdv = Cupons(TOrigemEnvio_Log::oePDV);
    // The pane is stored before the new line joins it: this call stores a pane without "primeira",
    // and the next stores "primeira" but not "segunda".
    pdv.RegistrarLogNFCe(QStringLiteral("primeira"), fita, 100);
    pdv.RegistrarLogNFCe(QStringLiteral("segunda"), fita, 100);
    // The stored pane holds the lines before the current one.
    EXPECT_TRUE(CampoCupom("LOG_OPERACAO_VENDA").contains(QStringLiteral("primeira")));
    EXPECT_FALSE(CampoCupom("LOG_OPERACAO_VENDA").contains(QStringLiteral("segunda")));
    // Without a pane the text itself goes to the other column, LOG_OPERACAO_ENVIO.
    pdv.RegistrarLogNFCe(QStringLiteral("sem fita"), nullptr, 100);
    EXPECT_EQ(CampoCupom("LOG_OPERACAO_ENVIO"), QStringLiteral("sem fita"));
    // Coupon 0 means there is no row to write, so coupon 100 keeps its earlier text.
    pdv.RegistrarLogNFCe(QStringLiteral("nada"), nullptr, 0);
    EXPECT_EQ(CampoCupom("LOG_OPERACAO_ENVIO"), QStringLiteral("sem fita"));
    // The calls without a pane left this one alone, so "segunda" is still its last line.
    EXPECT_TRUE(fita->toPlainText().endsWith(QStringLiteral("   segunda")));

    // The manager keeps its lines in the pane and appends them to the stored log on "Gravar".
    QTextEdit outra;
    CuponsNFCe& gerenciador = Cupons(TOrigemEnvio_Log::oeGerenciadoreDOC);
    gerenciador.RegistrarLogNFCe(QStringLiteral("do gerenciador"), &outra, 100);
    EXPECT_FALSE(CampoCupom("LOG_OPERACAO_VENDA").contains(QStringLiteral("do gerenciador")));
    // "Gravar" works as a command, not as a line: it writes the pane out and does not appear in
    // it.
    gerenciador.RegistrarLogNFCe(QStringLiteral("Gravar"), &outra, 100);
    const QString log = CampoCupom("LOG_OPERACAO_VENDA");
    // The point of sale's line must survive, because the manager adds to the stored log where the
    // point of sale replaces it.
    EXPECT_TRUE(log.contains(QStringLiteral("primeira")));
    EXPECT_TRUE(log.contains(QStringLiteral("do gerenciador")));
    EXPECT_FALSE(outra.toPlainText().contains(QStringLiteral("Gravar")));
}

TEST(RetornoCupom, ConsultLinesMapToTheCouponsStates)
{
    // The line splits at '|' into protocol, key, code, description and state, then further fields.
    // In the first row code 100 and AUTORIZADA give "A". The state is matched without regard to
    // case, as "cancelada" shows, and one with no mapping, REGISTRADA, passes through unchanged.
    // Code 204, a duplicate, stays "P" although its state is REJEITADA, while 225 with the same
    // state goes to "D".
    struct Caso {
        const char* linha;
        const char* situacao;
    } const casos[] = {
        {"1|K|100|Autorizado o uso|AUTORIZADA|0||||1|1||", "A"},
        {"1|K|101|Cancelamento homologado|cancelada|0||||1|1||", "C"},
        {"1|K|302|Uso denegado|DENEGADA|0||||1|1||", "G"},
        {"1|K|225|Falha no schema|REJEITADA|0||||1|1||", "D"},
        {"1|K|0|NULL||0||||1|1||", "P"},
        {"1|K|0|null|AUTORIZADA|0||||1|1||", "A"},
        {"1|K|204|Duplicidade de NF-e|REJEITADA|0||||1|1||", "P"},
        {"1|K|0|Não consta na base de dados da SEFAZ|INUTILIZADA|0||||1|1||", "P"},
        {"1|K|0|Documento enviado|RECEBIDA|0||||1|1||", "P"},
        {"1|K|0|Aguardando|REGISTRADA|0||||1|1||", "REGISTRADA"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(mapearRetornoConsultaCupom(QString::fromUtf8(c.linha), QStringLiteral("|"), 1).situacao,
                  QString::fromLatin1(c.situacao))
            << c.linha;
    // Here the late fields are filled as well: counting from 1, the cancellation protocol 999 is
    // field 12 and the XML is field 13, which keeps its CDATA wrapper at this stage.
    const TRetornoManager r = mapearRetornoConsultaCupom(
        QStringLiteral("135|") + kChaveCupom + QStringLiteral("|100|Autorizado|AUTORIZADA|1|a@b.c|||123|1|999|<![CDATA[<x/>]]>"),
        QStringLiteral("|"), 100);
    EXPECT_EQ(r.protocolo, QStringLiteral("135"));
    // No field of the line is a bare 2, so the digit is taken from the access key.
    EXPECT_EQ(r.digitoChaveAcesso, QStringLiteral("2"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("999"));
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<![CDATA[<x/>]]>"));
}

TEST(RetornoCupom, ContingencyModesAcceptTheirReplies)
{
    // aceita tells whether the mode takes the reply as a valid contingency issue, which replaces
    // the server's description. DPEC takes code 124 but not 0, and Normal takes nothing here.
    // OFFLINE also turns REGISTRADA into "R", while FS-DA leaves that state as it came.
    struct Caso {
        const char* modo;
        const char* linha;
        const char* situacao;
        const char* codigo;
        bool aceita;
    } const casos[] = {
        {"OFFLINE", "1|K|0|Registrada|REGISTRADA|0||||1|1||", "R", "0", true},
        {"DPEC", "1|K|124|DPEC recebido|P|0||||1|1||", "P", "124", true},
        {"DPEC", "1|K|0|recebido|P|0||||1|1||", "P", "0", false},
        {"FS-DA", "1|K|999|Registrada|REGISTRADA|0||||1|1||", "REGISTRADA", "999", true},
        {"FSDA", "1|K|0|qualquer|REJEITADA|0||||1|1||", "P", "0", true},
        {"Normal", "1|K|225|Falha|REJEITADA|0||||1|1||", "D", "225", false},
    };
    for (const Caso& c : casos) {
        const TRetornoManager r = interpretarRetornoContingencia(QString::fromUtf8(c.linha), QStringLiteral("|"),
                                                                 QString::fromLatin1(c.modo), T::teNFCE, 1);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao)) << c.modo << " " << c.linha;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.modo;
        // Compared in both directions, so a refused reply that carried the contingency text would
        // fail too. The text repeats the mode as given, so FS-DA and FSDA differ in it.
        EXPECT_EQ(r.descricaoRetorno == QStringLiteral("NFCe emitida em Contingência ") + QLatin1String(c.modo), c.aceita)
            << c.modo;
    }
    // The document kind changes just the start of the text, NFe in place of NFCe.
    EXPECT_EQ(interpretarRetornoContingencia(QStringLiteral("1|K|0|x|REGISTRADA|0||||1|1||"), QStringLiteral("|"),
                                             QStringLiteral("OFFLINE"), T::TeNFE, 1)
                  .descricaoRetorno,
              QStringLiteral("NFe emitida em Contingência OFFLINE"));
}

TEST(RetornoCupom, CdataAndStatusAnswers)
{
    // The trailing marker, two backslashes and "linedelimiter" once the literal is read, goes away
    // together with the CDATA wrapper.
    EXPECT_EQ(removerCDATA(QStringLiteral("<![CDATA[<nfeProc/>\\\\linedelimiter]]>")), QStringLiteral("<nfeProc/>"));
    EXPECT_EQ(removerCDATA(QStringLiteral("<nfeProc>sem marcador</nfeProc>")), QStringLiteral("<nfeProc>sem marcador</nfeProc>"));
    // The answer is cut at '|', and line breaks around a name must not stop it from being found.
    // MODOATUAL=DPEC gives 2 and Normal gives 0, whatever the NORMAL and SCAN entries say.
    const TStatusNFCe s = ValidarStatusNFCe(
        QStringLiteral("[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=DPEC|NORMAL=1|SCAN=SVC-AN INATIVO|NORMAL=SEFAZ|[Estatística]"));
    EXPECT_EQ(s.Ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(s.Modo, 2);
    EXPECT_EQ(ValidarStatusNFCe(QStringLiteral("AMBIENTE=Produção|MODOATUAL=Normal|NORMAL=1|")).Modo, 0);
}

TEST_F(CuponsNFCeTest, AnAuthorisedSendWritesTheCouponAndItsReply)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                           kChaveCupom, QStringLiteral("<![CDATA[<nfeProc/>]]>")));
    CuponsNFCe& c = Cupons();
    EXPECT_TRUE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(CampoCupom("NUMERO_PROTOCOLO"), QStringLiteral("135260000012345"));
    // The consult's XML arrives wrapped in CDATA and is stored without it.
    EXPECT_EQ(CampoCupom("XML_SEFAZ"), QStringLiteral("<nfeProc/>"));
    EXPECT_TRUE(CampoCupom("TXT2").startsWith(QStringLiteral("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\n")));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Autorizado o uso da NFCe")));
    // This count also gives the next check its meaning, since ArquivoEnviado is empty when nothing
    // was posted.
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    // Normal mode: a coupon keyed in normal mode carries no "ignorarmodo".
    EXPECT_FALSE(ArquivoEnviado().contains(QStringLiteral("ignorarmodo")));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(CuponsNFCeTest, TwoSendsAtOnceIssueTheCouponOnce)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    CuponsNFCe& primeira = Cupons();
    // Uses the same transport as the first, so posts from either one land in the same count.
    CuponsNFCe segunda(manager.Transporte());
    segunda.lblAmbiente = QStringLiteral("Produção");
    segunda.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oeThreadEnvio);
    // Starts as true so that the test fails if the hook is not reached and the second send does
    // not run.
    bool resultadoSegunda = true;
    QTextEdit fitaSegunda;
    // The hook is called in the middle of the first send, once the coupon is claimed and before it
    // is posted, so the whole second send happens inside that gap without threads or timing.
    primeira.pontoDeTeste = [&](const char* ponto) {
        if (QLatin1String(ponto) == QLatin1String("cupom-reservado"))
            resultadoSegunda = segunda.EnviarNFCe(100, &fitaSegunda, TFormaEmissaoNFCe(), T::teNFCE);
    };
    EXPECT_TRUE(primeira.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    EXPECT_FALSE(resultadoSegunda);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
}

TEST_F(CuponsNFCeTest, ASendStoppedAfterTheClaimIsNotSentAgain)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    CuponsNFCe& c = Cupons();
    // Stopped after the claim and the POST (the process killed while the server works).
    c.pontoDeTeste = [](const char* ponto) {
        if (QLatin1String(ponto) == QLatin1String("cupom-enviado"))
            throw std::runtime_error("morto");
    };
    // The exception leaves EnviarNFCe without undoing the claim. Once the post is out the server
    // may have issued the coupon, so it must stay "P"; back in typing it could be issued twice.
    EXPECT_THROW(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE), std::runtime_error);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("P"));
    // The next workstation's send is refused: the coupon is to be resolved, not sent again.
    CuponsNFCe& outra = Cupons();
    EXPECT_FALSE(outra.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    // The refusal comes as a notice to the user and a False result, with no second post.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!")));
}

// The road of a point of sale the test below kills after its post (started by it, never on
// its own): the coupon of the database given is sent, and the process stops for good.
TEST(CupomProcessoFilho, EnviaEParaDepoisDoPost)
{
    // The variable is set by the parent test alone; in an ordinary run of the suite this test
    // skips itself.
    const QString base = qEnvironmentVariable("TORKA_TESTE_CUPOM_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "run by CuponsNFCeTest.APointOfSaleKilledAfterItsPostIssuesTheCouponOnce";
    // The key file has to be the parent's, because the database being opened was filled with
    // secrets sealed under that key.
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_CUPOM_CHAVE"));
    auto sessao = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*sessao)->user = "ANA";
    db::Database principal(QStringLiteral("Data_Base"));
    principal.SetHandle(sessao);
    RegistraFuncoesSql();
    DefineConexaoCupom(QStringLiteral("Data_Base"));
    // This manager lives in the child process, so the post made here does not show in the parent's
    // count.
    ManagerEmProcesso manager;
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"),
                     "NumeroAutomatico=0");
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/envia"), QString(), "1|Lote recebido");
    CuponsNFCe c(manager.Transporte());
    c.lblAmbiente = QStringLiteral("Produção");
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    c.pontoDeTeste = [](const char* ponto) {
        if (QLatin1String(ponto) != QLatin1String("cupom-enviado"))
            return;
        // Tells the parent that the post is done; it is flushed because the process is about to be
        // killed with no chance to empty its buffers.
        std::fputs("CUPOM-ENVIADO\n", stderr);
        std::fflush(stderr);
        // The hook must not return: going on would consult the server and finish the coupon, and
        // an exception would run clean-up that a killed process does not get.
        for (;;)
            QThread::sleep(1);
    };
    c.EnviarNFCe(100, nullptr, TFormaEmissaoNFCe(), T::teNFCE);
}

TEST_F(CuponsNFCeTest, APointOfSaleKilledAfterItsPostIssuesTheCouponOnce)
{
    QProcess filho;
    torka::test::startTestChild(filho, QStringLiteral("CupomProcessoFilho.EnviaEParaDepoisDoPost"),
                                {{QStringLiteral("TORKA_TESTE_CUPOM_BASE"), path},
                                 {QStringLiteral("TORKA_TESTE_CUPOM_CHAVE"), dir.filePath(QStringLiteral("chaves/segredos.chave"))}});
    QByteArray saida;
    // Waiting for the marker makes sure the kill falls after the post and not somewhere in the
    // start-up.
    ASSERT_TRUE(torka::test::waitForMarker(filho, "CUPOM-ENVIADO", saida)) << saida.toStdString();
    filho.kill();
    filho.waitForFinished();
    // "P" can be read from this process, so the claim was committed before the post and outlived
    // the child.
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("P"));

    // Another send of the coupon is refused; the resend reconciles with the server, which
    // has it authorised, and posts nothing.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    CuponsNFCe& c = Cupons();
    EXPECT_FALSE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    // From "P" the resend consults first, finds AUTORIZADA and takes that answer over, so it
    // returns True without posting.
    EXPECT_TRUE(c.ReenviarNFCe(100, fita, TFormaEmissaoNFCe(), QStringLiteral("ANA"), T::teNFCE, 0));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    // Zero and not one, because the child's post went to its own manager object.
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 0);
}

TEST_F(CuponsNFCeTest, ASendThatFailsBeforeThePostReturnsTheCouponToTyping)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"),
                     "NumeroAutomatico=0");
    // The first payment is a code the technical note makes valid only later: the TX2 stops.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM_RECEBIMENTO = 1"));
    // Payment code 17 is among those held back until the rule's date, 2099-01-01, for model 65 in
    // environment 1, so building the TX2 fails after the claim but before any post.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, "
                                   "VERSAO, DATA_VIGENCIA) VALUES (1, '65', 1, '2020.006', '1.00', DATE '2099-01-01')"));
    CuponsNFCe& c = Cupons();
    EXPECT_FALSE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    // Nothing reached the server, so the claim can be given back; after a post the same failure
    // would have to leave "P".
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral(
        "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia 01/01/2099 00:00:00 "
        "para o ambiente de Produção."))) << fita->toPlainText().toStdString();
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 0);
}

TEST_F(CuponsNFCeTest, ADeniedCouponGetsItsColumnsAndGInOneStep)
{
    RespondeEnvio(Consulta(QStringLiteral("DENEGADA"), QStringLiteral("302"), QStringLiteral("Uso Denegado")));
    CuponsNFCe& c = Cupons();
    // A denial is a final answer from the server, not a failed send, so the result is True and the
    // protocol and date are stored as for an authorisation.
    EXPECT_TRUE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("G"));
    EXPECT_EQ(CampoCupom("NUMERO_PROTOCOLO"), QStringLiteral("135260000012345"));
    EXPECT_FALSE(CampoCupom("DATA_AUTORIZACAO").isEmpty());
}

TEST_F(CuponsNFCeTest, ARejectedCouponIsDiscardedAndBackInTyping)
{
    RespondeEnvio(Consulta(QStringLiteral("REJEITADA"), QStringLiteral("225"), QStringLiteral("Falha no Schema XML")));
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/descarta"), QString(), "Descartada");
    CuponsNFCe& c = Cupons();
    // Code 225 maps to "D": the rejected document is first discarded on the server, and the coupon
    // can then be corrected and sent again, hence False.
    EXPECT_FALSE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/descarta")), 1);
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Falha no Schema XML")));
}

TEST_F(CuponsNFCeTest, OfflineKeyedCouponInNormalModeAsksToIgnoreTheMode)
{
    // The key is swapped for one made in offline mode while the send below still runs in normal
    // mode; that mismatch is what brings in the extra line.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET CHAVE_ACESSO = '%1'").arg(kChaveCupomOffline));
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado"), kChaveCupomOffline));
    Cupons().EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::teNFCE);
    // The line has to come after SALVAR, at the very end of the posted text.
    EXPECT_TRUE(ArquivoEnviado().endsWith(QStringLiteral("SALVAR\r\nignorarmodo=true")));
}

TEST_F(CuponsNFCeTest, AnNFeThroughTheCouponPathUsesTheNFePaths)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("GetConfig=1"),
                     "NumeroAutomatico=0");
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/envia"), QString(), "1|Lote recebido");
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/consulta"), QString(),
                     Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET TIPO_NOTA = 'NFE', SERIE_NFE = '2', NUMERO_DOCUMENTO = 77"));
    EXPECT_TRUE(Cupons().EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::TeNFE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfe/envia")), 1);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/")), 0);
    // Requests run mode, send, consult, so index 2 is the consult, which must name the NF-e view.
    EXPECT_TRUE(manager.Caminhos().at(2).contains(QStringLiteral("&Visao=TspdNFe&Filtro=chave=")));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Término do Envio da NFe a SEFAZ")));
    // Automatic numbering on the server refuses the send.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D'"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("GetConfig=1"),
                     "NumeroAutomatico=1");
    EXPECT_FALSE(Cupons().EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::TeNFE));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("O ducumento NF-e está com numeração")));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
}

TEST_F(CuponsNFCeTest, ContingencySendAndTheSatKind)
{
    TFormaEmissaoNFCe offline;
    offline.codigo = 9;
    offline.descricao = QStringLiteral("OFFLINE");
    // A contingency without its reason is refused before any request.
    CuponsNFCe& c = Cupons();
    EXPECT_FALSE(c.EnviarNFCe(100, fita, offline, T::teNFCE));
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    // With the reason filled in, the same form of issue gets past the check that stopped it above.
    offline.MotivoContingencia = QStringLiteral("Falha na internet");
    // The SAT kind makes no request here; in typing it is True only in a contingency.
    EXPECT_TRUE(c.EnviarNFCe(100, fita, offline, T::TeCFE));
    EXPECT_FALSE(c.EnviarNFCe(100, fita, TFormaEmissaoNFCe(), T::TeCFE));
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    // Read through another connection, which sees committed data: the refused send and the SAT
    // calls did not leave emission type 9 on the coupon.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TIPO_EMISSAO_NFCE FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 100")),
              QStringLiteral("1"));

    RespondeEnvio(Consulta(QStringLiteral("REGISTRADA"), QStringLiteral("0"), QStringLiteral("Registrada")));
    // The consult's REGISTRADA is read as "R" in OFFLINE mode, which counts as success, so the
    // result is True although the coupon is not authorised yet.
    EXPECT_TRUE(c.EnviarNFCe(100, fita, offline, T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));  // "R" keeps the coupon to be sent later
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("NFCe emitida em Contingência OFFLINE")));
}

TEST_F(CuponsNFCeTest, ResendReconcilesWithTheServer)
{
    // Cancelled on the server: the coupon becomes "C", committed, and the result is False.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'A'"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("CANCELADA"), QStringLiteral("101"), QStringLiteral("Cancelamento homologado")));
    CuponsNFCe& c = Cupons();
    // The coupon was "A" here and cancelled on the server; the server wins, and False tells the
    // caller there is no valid document.
    EXPECT_FALSE(c.ReenviarNFCe(100, fita, TFormaEmissaoNFCe(), QStringLiteral("ANA"), T::teNFCE, 0));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("C"));
    EXPECT_EQ(CampoCupom("CANCELAMENTO_MOTIVO"), QStringLiteral("Cancelamento da NFCe"));
    // An open transaction would mean the "C" was written but could still be rolled back.
    EXPECT_FALSE(baseCupom->InTransaction());

    // Authorised on the server: the coupon follows.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P'"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    EXPECT_TRUE(c.ReenviarNFCe(100, fita, TFormaEmissaoNFCe(), QStringLiteral("ANA"), T::teNFCE, 0));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));

    // Unknown to the server: an ignored coupon is annulled, without a send.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'I', SITUACAO_CUPOM_IGNORADO = 'N'"));
    // An empty consult is how the server says it does not know the coupon.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(), "");
    EXPECT_FALSE(c.ReenviarNFCe(100, fita, TFormaEmissaoNFCe(), QStringLiteral("ANA"), T::teNFCE, 0));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("B"));
    // The count covers all three cases above: reconciling did not post in any of them.
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 0);
}

TEST_F(CuponsNFCeTest, ResolveFollowsTheServerAndFallsBackToTyping)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P', RESOLVER_CONTINGENCIA_OFFLINE = 1"));
    // RECEBIDA maps to "P", so the consult does not settle the coupon and the resend goes on to
    // the resolve request.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("RECEBIDA"), QStringLiteral("0"), QStringLiteral("Recebida")));
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/resolve"), QString(),
                     "Rejeição: Data-Hora de Emissão atrasada");
    CuponsNFCe& c = Cupons();
    EXPECT_TRUE(c.ReenviarNFCe(100, fita, TFormaEmissaoNFCe(), QStringLiteral("ANA"), T::teNFCE, 1) == false);
    // The mark is cleared even though the server refused the resolve for a late issue date, so the
    // coupon does not stay marked for another resolve.
    EXPECT_EQ(CampoCupom("RESOLVER_CONTINGENCIA_OFFLINE"), QStringLiteral("0"));

    // A server exception during the resolve: discarded and back to typing.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/resolve"), QString(),
                     "EXCEPTION|EspdManGenericException|falhou");
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/descarta"), QString(), "Descartada");
    // The server's text is returned as it came, so the caller can still see the exception after
    // the coupon has been put back in typing.
    EXPECT_TRUE(c.ResolverNFCe(100, kChaveCupom, fita, T::teNFCE).contains(QLatin1String("EXCEPTION")));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
    // Counted over the whole test: the resolve and the resend before it add up to a single
    // discard.
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/descarta")), 1);
}

} // namespace
} // namespace torka::edoc::testing
