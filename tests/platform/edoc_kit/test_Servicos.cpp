// The NF-e component against a loopback HTTPS stand-in of the authority that
// demands the company's certificate: the user's road from TX2 to the
// authorised file, the events, the status, and peers the roots do not sign;
// the MDF-e status service.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/net/PkiTeste.h"
#include "platform/net/ServidorHttpTeste.h"
#include "ProcessFiles.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/ConfiguraKit.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"

#include <QDir>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace torka::edoc_kit;
using torka::test::DadoKit;
using torka::test::Pki;
using torka::test::PkiTeste;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;
using torka::test::TlsDe;

namespace {

// The recorded reply in the SOAP 1.2 envelope the authority answers with.
QByteArray Envelope(const char* servico, const QString& retorno)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/")
           + servico + "\">" + DadoKit(QStringLiteral("retornos/") + retorno).trimmed()
           + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

QJsonArray Autoridade()
{
    return {Resposta("POST", "/autorizacao", 200, Envelope("NFeAutorizacao4", "103-lote-recebido.xml")),
            Resposta("POST", "/retorno", 200, Envelope("NFeRetAutorizacao4", "104-tres-protocolos.xml")),
            Resposta("POST", "/evento", 200, Envelope("NFeRecepcaoEvento4", "135-cancelamento.xml")),
            Resposta("POST", "/status", 200, Envelope("NFeStatusServico4", "107-status.xml")),
            Resposta("POST", "/inutilizacao", 200, Envelope("NFeInutilizacao4", "102-inutilizacao.xml")),
            Resposta("POST", "/consulta", 200, Envelope("NFeConsultaProtocolo4", "101-situacao-cancelada.xml")),
            Resposta("POST", "/cadastro", 200, Envelope("CadConsultaCadastro4", "111-cadastro.xml")),
            Resposta("POST", "/cce", 200, Envelope("NFeRecepcaoEvento4", "135-cce.xml")),
            Resposta("POST", "/falha", 500,
                     "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                     "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text "
                     "xml:lang=\"pt\">Servico paralisado</soap:Text></soap:Reason></soap:Fault></soap:Body>"
                     "</soap:Envelope>")};
}

// A component configured as the screen does: the kit's ini, then the company's values.
struct Kit {
    QTemporaryDir dir;
    TspdNFe nfe;

    explicit Kit(const ServidorHttpTeste& servidor) : Kit(servidor.base(), Pki().path("ca.pem"), Pki().path("cliente.p12")) {}
    Kit(const QString& base, const QString& raizes, const QString& certificado, const QString& pasta = {})
    {
        const QString xml = pasta.isEmpty() ? dir.filePath(QStringLiteral("xml")) : pasta;
        QDir().mkpath(xml);
        QFile ini(dir.filePath(QStringLiteral("nfeConfig.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                                 "NFeAutorizacao=%3/autorizacao\nNFeRetAutorizacao=%3/retorno\nNFeRecepcaoEvento=%3/evento\n"
                                 "NFeStatusServico=%3/status\nNFeInutilizacao=%3/inutilizacao\nNFeConsultaProtocolo=%3/consulta\n"
                                 "NFeConsultaCadastro=%3/cadastro\n")
                      .arg(xml, raizes, base)
                      .toUtf8());
        ini.close();
        nfe.LoadConfig(ini.fileName());
        nfe.CNPJ = QStringLiteral("12345678000195");
        nfe.UF = QStringLiteral("SP");
        nfe.CaminhoCertificado = certificado;
        nfe.SenhaCertificado = [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); };
    }
    QString xml(const QString& nome) const { return QDir(nfe.DiretorioXmlDestinatario).filePath(nome); }

    // The screen's road: convert, sign, send, consult the receipt.
    void emite()
    {
        const QString xml = nfe.ConverterLoteParaXml(QString::fromUtf8(DadoKit(QStringLiteral("nfe-lote.tx2"))), 0,
                                                     QStringLiteral("pl_009o"), false);
        nfe.EnviarNF(QStringLiteral("1"), nfe.AssinarNota(xml), false);
        nfe.ConsultarRecibo(QStringLiteral("351000012345678"));
    }
};

} // namespace

TEST(ServicosNFe, FromTx2ToTheAuthorisedFileThroughTheStandIn)
{
    ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
    Kit kit(servidor);
    EXPECT_EQ(kit.nfe.Ambiente, akHomologacao);
    const QString xml = kit.nfe.ConverterLoteParaXml(QString::fromUtf8(DadoKit(QStringLiteral("nfe-lote.tx2"))), 0,
                                                     QStringLiteral("pl_009o"), false);
    const QString assinado = kit.nfe.AssinarNota(xml);
    const QString envio = kit.nfe.EnviarNF(QStringLiteral("1"), assinado, false);
    EXPECT_TRUE(envio.contains(QLatin1StringView("<cStat>103</cStat>")));
    EXPECT_TRUE(envio.contains(QLatin1StringView("<nRec>351000012345678</nRec>")));
    EXPECT_FALSE(QFile::exists(kit.xml(QString::fromLatin1(torka::test::kChaveFixture) + "-nfe.xml")));

    const QString recibo = kit.nfe.ConsultarRecibo(QStringLiteral("351000012345678"));
    EXPECT_TRUE(recibo.contains(QLatin1StringView("<cStat>104</cStat>")));
    // The authorised note is left as its proc envelope, its owner's alone; the rejected and denied ones are not.
    const QString arquivo = kit.xml(QString::fromLatin1(torka::test::kChaveFixture) + "-nfe.xml");
    QFile proc(arquivo);
    ASSERT_TRUE(proc.open(QIODevice::ReadOnly));
    const QByteArray conteudo = proc.readAll();
    EXPECT_TRUE(conteudo.contains("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe"));
    EXPECT_TRUE(conteudo.contains("<Signature")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("<nProt>135240000000001</nProt>"));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), conteudo, "infNFe"));
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(arquivo).permissions() & outros);
    EXPECT_EQ(QDir(kit.xml({})).entryList(QDir::Files).size(), 1);

    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].header("Content-Type"),
              "application/soap+xml; charset=utf-8; "
              "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\"");
    EXPECT_TRUE(pedidos[0].body.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">"
                                         "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1"
                                         "</idLote><indSinc>0</indSinc><NFe"));
    EXPECT_TRUE(pedidos[1].body.contains("<nRec>351000012345678</nRec>"));
}

TEST(ServicosNFe, EventsStatusAndVoidingAnswerAndTheCancellationLeavesItsFile)
{
    ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
    Kit kit(servidor);
    const QString cancelamento = kit.nfe.CancelarNFeEvento(QString::fromLatin1(torka::test::kChaveFixture), QStringLiteral("135240000000001"),
                                                           QStringLiteral("Nota emitida com valor errado"),
                                                           QStringLiteral("2024-12-05T11:00:00"), 1,
                                                           QStringLiteral("-03:00"), QStringLiteral("1"));
    EXPECT_TRUE(cancelamento.contains(QLatin1StringView("<cStat>135</cStat>")));
    QFile evento(kit.xml(QString::fromLatin1(torka::test::kChaveFixture) + "-caneve.xml"));
    ASSERT_TRUE(evento.open(QIODevice::ReadOnly));
    const QByteArray texto = evento.readAll();
    EXPECT_TRUE(texto.contains("<procEventoNFe") && texto.contains("<Signature") && texto.contains("<xJust>Nota emitida"));
    EXPECT_TRUE(texto.contains("<dhEvento>2024-12-05T11:00:00-03:00</dhEvento>"));
    EXPECT_TRUE(kit.nfe.StatusDoServico().contains(QLatin1StringView("<cStat>107</cStat>")));
    EXPECT_TRUE(kit.nfe.InutilizarNF({}, QStringLiteral("24"), QStringLiteral("12345678000195"), QStringLiteral("55"),
                                     QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                                     QStringLiteral("Numeracao pulada por falha"))
                    .contains(QLatin1StringView("<cStat>102</cStat>")));
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(pedidos[1].body.contains("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                         "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
    EXPECT_TRUE(pedidos[2].body.contains("<infInut Id=\"ID35241234567800019555001000000010000000012\">"));

    EXPECT_TRUE(kit.nfe.ConsultarNF(QString::fromLatin1(torka::test::kChaveFixture))
                    .contains(QLatin1StringView("<cStat>101</cStat>")));
    EXPECT_TRUE(kit.nfe.ConsultarCadastro(QStringLiteral("98765432000198"), QStringLiteral("CNPJ"), QStringLiteral("SP"))
                    .contains(QLatin1StringView("<cStat>111</cStat>")));
    kit.nfe.Enderecos.insert(QStringLiteral("NFeRecepcaoEvento"), servidor.url("/cce"));
    EXPECT_TRUE(kit.nfe.EnviarCCe(QString::fromLatin1(torka::test::kChaveFixture), QStringLiteral("Corrige o endereco"),
                                  QStringLiteral("2024-12-06T09:15:00"), QStringLiteral("35"), QStringLiteral("0"), 1,
                                  QStringLiteral("-03:00"))
                    .contains(QLatin1StringView("<retEnvEvento")));
    EXPECT_TRUE(QFile::exists(kit.xml(QString::fromLatin1(torka::test::kChaveFixture) + "-cce.xml")));
    const auto todos = servidor.requests();
    ASSERT_EQ(todos.size(), 6);
    EXPECT_TRUE(todos[4].body.contains("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                                       "<xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>98765432000198</CNPJ></infCons></ConsCad>"));
    EXPECT_TRUE(todos[5].body.contains("<xCorrecao>Corrige o endereco</xCorrecao>"));

    // A Fault is the authority's refusal, named.
    kit.nfe.Enderecos.insert(QStringLiteral("NFeStatusServico"), servidor.url("/falha"));
    try {
        kit.nfe.StatusDoServico();
        ADD_FAILURE() << "a Fault was taken for a reply";
    } catch (const ErroKit& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1StringView("Servico paralisado"))) << e.what();
    }
}

TEST(ServicosNFe, PeersTheRootsDoNotSignAndExpiredOnesAreRefusedAndNothingIsSent)
{
    for (const char* nome : {"servidor-estranho", "servidor-vencido"}) {
        ServidorHttpTeste servidor(Autoridade(), TlsDe(nome));
        Kit kit(servidor);
        EXPECT_THROW(kit.nfe.StatusDoServico(), ErroKit) << nome;
        EXPECT_TRUE(servidor.requests().isEmpty()) << nome;
    }
    // Without the company's certificate the stand-in answers nothing either.
    ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
    Kit kit(servidor);
    kit.nfe.SenhaCertificado = [] { return QStringLiteral("errada"); };
    EXPECT_THROW(kit.nfe.StatusDoServico(), ErroKit);
    EXPECT_TRUE(servidor.requests().isEmpty());
    // The shipped roots are the default; an address outside HTTPS is refused before anything leaves.
    kit.nfe.Enderecos.insert(QStringLiteral("NFeStatusServico"), QStringLiteral("http://127.0.0.1:1/status"));
    kit.nfe.SenhaCertificado = [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); };
    EXPECT_THROW(kit.nfe.StatusDoServico(), ErroKit);
}

// A roots file that is missing, empty or holds no certificate is told by name with the setting to
// fix, at the first call, and nothing reaches the authority.
TEST(ServicosNFe, AMissingOrEmptyRootsFileIsToldByNameAndNothingIsSent)
{
    QTemporaryDir dir;
    const auto escreve = [&](const char* nome, const QByteArray& conteudo) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    const struct {
        QString arquivo;
        const char* esperado;
    } casos[] = {
        {dir.filePath(QStringLiteral("nao-existe.pem")), "não está instalada"},
        {escreve("vazio.pem", {}), "está vazia"},
        {escreve("texto.pem", "# roots go here\n"), "está vazia"},
    };
    for (const auto& caso : casos) {
        ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
        Kit kit(servidor.base(), caso.arquivo, Pki().path("cliente.p12"));
        try {
            kit.nfe.StatusDoServico();
            ADD_FAILURE() << "sent with " << qPrintable(caso.arquivo);
        } catch (const ErroKit& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(caso.esperado))) << e.what();
            EXPECT_TRUE(e.Message().contains(caso.arquivo)) << e.what();
            EXPECT_TRUE(e.Message().contains(QLatin1StringView("[Servidores] Raizes="))) << e.what();
        }
        EXPECT_TRUE(servidor.requests().isEmpty()) << qPrintable(caso.arquivo);
    }
    // The shipped file is the default when the configuration names none.
    if (QFileInfo(RaizesIcpBrasil()).size() == 0) {
        ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
        Kit kit(servidor.base(), QString(), Pki().path("cliente.p12"));
        try {
            kit.nfe.StatusDoServico();
            ADD_FAILURE() << "sent with the empty shipped roots";
        } catch (const ErroKit& e) {
            EXPECT_TRUE(e.Message().contains(RaizesIcpBrasil())) << e.what();
        }
        EXPECT_TRUE(servidor.requests().isEmpty());
    }
}

TEST(ServicosNFe, TheAddressTablePicksTheAuthoriserTheContingencyServerAndTheEnvironment)
{
    ConexaoSefaz c;
    const struct {
        const char* uf;
        TModoOperacao modo;
        TAmbiente ambiente;
        ServicoNFe servico;
        const char* endereco;
    } casos[] = {
        {"SP", moNormal, akProducao, ServicoNFe::Autorizacao, "https://nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx"},
        {"SC", moNormal, akHomologacao, ServicoNFe::Autorizacao,
         "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
        {"SP", moSVCAN, akProducao, ServicoNFe::Autorizacao,
         "https://www.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx"},
        {"PR", moSVCRS, akProducao, ServicoNFe::Autorizacao, "https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
        {"SP", moSVCAN, akProducao, ServicoNFe::Inutilizacao, "https://nfe.fazenda.sp.gov.br/ws/nfeinutilizacao4.asmx"},
        // EPEC events go to the national environment; in EPEC mode a cancellation still goes to the authoriser.
        {"MG", moEPEC, akProducao, ServicoNFe::RecepcaoEPEC,
         "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
        {"MG", moEPEC, akProducao, ServicoNFe::RecepcaoEvento, "https://nfe.fazenda.mg.gov.br/nfe2/services/NFeRecepcaoEvento4"},
        {"SP", moNormal, akHomologacao, ServicoNFe::RecepcaoEPEC,
         "https://hom1.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
    };
    for (const auto& k : casos) {
        c.uf = QString::fromLatin1(k.uf);
        c.modo = k.modo;
        c.ambiente = k.ambiente;
        EXPECT_EQ(EnderecoNFe(c, k.servico), QString::fromLatin1(k.endereco)) << k.uf << " " << k.modo;
    }
    c.uf = QStringLiteral("XX");
    EXPECT_THROW(EnderecoNFe(c, ServicoNFe::Autorizacao), ErroKit);
    // NFC-e has its own table and no contingency server.
    c.modelo = QStringLiteral("65");
    c.uf = QStringLiteral("SP");
    c.modo = moSVCAN;
    c.ambiente = akHomologacao;
    EXPECT_EQ(EnderecoNFe(c, ServicoNFe::Autorizacao),
              QStringLiteral("https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx"));
}

TEST(ServicosNFe, TwoComponentsLeavingOneNoteAtOnceLeaveOneWholeFile)
{
    ServidorHttpTeste servidor(Autoridade(), TlsDe("servidor"));
    Kit primeiro(servidor);
    Kit segundo(servidor.base(), Pki().path("ca.pem"), Pki().path("cliente.p12"), primeiro.xml({}));
    std::thread a([&] { primeiro.emite(); }), b([&] { segundo.emite(); });
    a.join();
    b.join();
    const QString nome = QString::fromLatin1(torka::test::kChaveFixture) + "-nfe.xml";
    EXPECT_EQ(QDir(primeiro.xml({})).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
    QFile file(primeiro.xml(nome));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), file.readAll(), "infNFe"));
}

// The road a killed process runs (started by the test below, never on its own).
TEST(ServicosNFe, ChildProcessEmission)
{
    const QByteArray base = qgetenv("TORKA_TESTE_KIT_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "run by KilledHalfWayThroughTheReceiptLeavesNoFile";
    Kit kit(QString::fromUtf8(base), QString::fromUtf8(qgetenv("TORKA_TESTE_KIT_RAIZES")),
            QString::fromUtf8(qgetenv("TORKA_TESTE_KIT_CERTIFICADO")), QString::fromUtf8(qgetenv("TORKA_TESTE_KIT_PASTA")));
    kit.emite();
}

TEST(ServicosNFe, KilledHalfWayThroughTheReceiptLeavesNoFile)
{
    // The receipt's answer comes half-way and stalls; the process is killed while it waits.
    QJsonArray roteiro = Autoridade();
    QJsonObject lento = Resposta("POST", "/retorno", 200, Envelope("NFeRetAutorizacao4", "104-tres-protocolos.xml"));
    lento.insert("stall", 30);
    roteiro.prepend(lento);
    ServidorHttpTeste servidor(roteiro, TlsDe("servidor"));
    QTemporaryDir pasta;
    QProcess filho;
    torka::test::startTestChild(filho, QStringLiteral("ServicosNFe.ChildProcessEmission"),
                                {{QStringLiteral("TORKA_TESTE_KIT_BASE"), servidor.base()},
                                 {QStringLiteral("TORKA_TESTE_KIT_RAIZES"), Pki().path("ca.pem")},
                                 {QStringLiteral("TORKA_TESTE_KIT_CERTIFICADO"), Pki().path("cliente.p12")},
                                 {QStringLiteral("TORKA_TESTE_KIT_PASTA"), pasta.path()}});
    ASSERT_TRUE(filho.waitForStarted(10000));
    // Wait until the stand-in has the receipt request (its answer then stalls half-way).
    bool esperando = false;
    for (int i = 0; i < 600 && !esperando; ++i) {
        for (const auto& pedido : servidor.requests())
            esperando = esperando || pedido.path == u"/retorno";
        if (!esperando)
            filho.waitForFinished(50);  // returns at once if the child ends early
        ASSERT_EQ(filho.state(), QProcess::Running) << filho.readAllStandardError().constData();
    }
    ASSERT_TRUE(esperando);
    filho.kill();
    filho.waitForFinished(10000);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ConfiguraComponente, TheKitsFileFirstThenTheCompanysValuesAndNothingWithoutTheFile)
{
    QTemporaryDir pasta;
    EmpresaKit empresa{QStringLiteral("12.345.678/0001-95"), QStringLiteral("SP"), QStringLiteral("/certificados/a1.p12"),
                       [] { return QStringLiteral("segredo"); }, {}};
    TspdNFe semArquivo;
    semArquivo.DanfeSettings.LogotipoEmitente = QStringLiteral("padrao.png");
    EXPECT_FALSE(ConfiguraComponente(semArquivo, semArquivo.DanfeSettings.LogotipoEmitente, empresa, "nfeConfig.ini", pasta.path()));
    EXPECT_TRUE(semArquivo.CNPJ.isEmpty() && semArquivo.UF.isEmpty() && semArquivo.CaminhoCertificado.isEmpty());
    EXPECT_FALSE(semArquivo.SenhaCertificado);

    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("nfeConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Geral]\nAmbiente=1\n[Diretorios]\nXmlDestinatario=/srv/xml\n");
    ini.close();
    TspdNFe nfe;
    nfe.AtualizarArquivoServidores = true;
    nfe.DanfeSettings.LogotipoEmitente = QStringLiteral("padrao.png");
    EXPECT_TRUE(ConfiguraComponente(nfe, nfe.DanfeSettings.LogotipoEmitente, empresa, "nfeConfig.ini", pasta.path()));
    EXPECT_FALSE(nfe.AtualizarArquivoServidores);
    EXPECT_EQ(nfe.Ambiente, akProducao);
    EXPECT_EQ(nfe.DiretorioXmlDestinatario, QStringLiteral("/srv/xml"));
    EXPECT_EQ(nfe.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(nfe.UF, QStringLiteral("SP"));
    EXPECT_EQ(nfe.CaminhoCertificado, QStringLiteral("/certificados/a1.p12"));
    EXPECT_EQ(nfe.SenhaCertificado(), QStringLiteral("segredo"));
    EXPECT_EQ(nfe.DanfeSettings.LogotipoEmitente, QStringLiteral("padrao.png"));  // an empty logo leaves the kit's
    // Another company afterwards: its values, and its logo even when the file does not exist (the kit judges it).
    empresa.cnpj = QStringLiteral("98765432000198");
    empresa.arquivoLogo = QStringLiteral("/nao/existe.png");
    EXPECT_TRUE(ConfiguraComponente(nfe, nfe.DanfeSettings.LogotipoEmitente, empresa, "nfeConfig.ini", pasta.path()));
    EXPECT_EQ(nfe.CNPJ, QStringLiteral("98765432000198"));
    EXPECT_EQ(nfe.DanfeSettings.LogotipoEmitente, QStringLiteral("/nao/existe.png"));
    // The NFC-e component reads its own file.
    TspdNFCe nfce;
    EXPECT_FALSE(ConfiguraComponente(nfce, nfce.DanfeSettings.LogotipoEmitente, empresa, "nfceConfig.ini", pasta.path()));
}

namespace {

// The reply of an MDF-e service in its result element.
QJsonObject RespostaMDFe(const char* caminho, const char* servico, const char* resultado, const QString& retorno)
{
    return torka::test::RespostaSoap(caminho, "mdfe", servico, resultado, retorno);
}

// The MDF-e component set up from its ini file against the stand-in.
struct KitMDFe {
    ServidorHttpTeste servidor{QJsonArray{
                                   RespostaMDFe("/mdfe-status", "MDFeStatusServico", "mdfeStatusServicoMDFResult",
                                                QStringLiteral("107-status-mdfe.xml")),
                                   RespostaMDFe("/mdfe-envio", "MDFeRecepcaoSinc", "mdfeRecepcaoResult",
                                                QStringLiteral("100-mdfe-autorizado.xml")),
                                   RespostaMDFe("/mdfe-consulta", "MDFeConsulta", "mdfeConsultaMDFResult",
                                                QStringLiteral("100-mdfe-situacao.xml")),
                                   RespostaMDFe("/mdfe-evento", "MDFeRecepcaoEvento", "mdfeRecepcaoEventoResult",
                                                QStringLiteral("135-mdfe-evento.xml")),
                               },
                               TlsDe("servidor")};
    QTemporaryDir dir;
    TspdMDFe mdfe;

    KitMDFe()
    {
        QFile ini(dir.filePath(QStringLiteral("mdfeConfig.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                                 "MDFeStatusServico=%3/mdfe-status\nMDFeRecepcaoSinc=%3/mdfe-envio\n"
                                 "MDFeConsulta=%3/mdfe-consulta\nMDFeRecepcaoEvento=%3/mdfe-evento\n")
                      .arg(dir.path(), Pki().path("ca.pem"), servidor.base())
                      .toUtf8());
        ini.close();
        mdfe.LoadConfig(ini.fileName());
        mdfe.UF = QStringLiteral("SP");
        mdfe.CNPJ = QStringLiteral("12345678000195");
        mdfe.CaminhoCertificado = Pki().path("cliente.p12");
        mdfe.SenhaCertificado = [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); };
    }
};

} // namespace

TEST(ServicosMDFe, TheStatusTravelsAsAnMdfeMessageToSvrsOfTheEnvironment)
{
    KitMDFe kit;
    EXPECT_EQ(kit.mdfe.DiretorioXmlDestinatario, kit.dir.path());
    EXPECT_TRUE(kit.mdfe.StatusDoServicoMDFe().contains(QLatin1StringView("<cStat>107</cStat>")));
    const auto pedidos = kit.servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].body.contains("<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"
                                         "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                         "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe></mdfeDadosMsg>"))
        << pedidos[0].body.constData();
    EXPECT_TRUE(pedidos[0].header("Content-Type").contains(
        "action=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\""));

    // Without an override: SVRS of the environment, whatever the state.
    ConexaoSefaz c;
    c.modelo = QStringLiteral("58");
    c.uf = QStringLiteral("MT");
    struct {
        TAmbiente ambiente;
        ServicoMDFe servico;
        const char* endereco;
    } const casos[] = {
        {akProducao, ServicoMDFe::StatusServico, "https://mdfe.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx"},
        {akHomologacao, ServicoMDFe::StatusServico,
         "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx"},
        {akProducao, ServicoMDFe::RecepcaoSinc, "https://mdfe.svrs.rs.gov.br/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"},
        {akHomologacao, ServicoMDFe::ConsultaProtocolo,
         "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeConsulta/MDFeConsulta.asmx"},
    };
    for (const auto& k : casos) {
        c.ambiente = k.ambiente;
        EXPECT_EQ(EnderecoMDFe(c, k.servico), QString::fromLatin1(k.endereco));
    }
}

TEST(ServicosMDFe, TheSignedManifestTravelsCompressedAndItsAuthorisationLeavesItsFile)
{
    KitMDFe kit;
    const QString xml = kit.mdfe.ConverterTx2ParaXml(QString::fromUtf8(DadoKit(QStringLiteral("mdfe.tx2"))));
    EXPECT_THROW(kit.mdfe.EnviarMDFeSincrono(xml), ErroKit) << "unsigned";
    EXPECT_TRUE(kit.servidor.requests().empty());

    const QString assinado = kit.mdfe.AssinarMDFe(xml);
    EXPECT_TRUE(kit.mdfe.EnviarMDFeSincrono(assinado).contains(QLatin1StringView("<cStat>100</cStat>")));
    const auto pedidos = kit.servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // The message is the gzip of the signed MDFe in Base64: the gzip command gives the document back.
    const QByteArray documento = torka::test::DocumentoCompactado(
        pedidos[0].body, "<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\">",
        "</mdfeDadosMsg>");
    EXPECT_TRUE(documento.startsWith("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">")) << documento.left(80).constData();
    EXPECT_TRUE(documento.contains("<Signature") && documento.endsWith("</MDFe>"));

    const QString chave = QStringLiteral("35241212345678000195580010000000051000000058");
    QFile arquivo(QDir(kit.dir.path()).filePath(chave + QStringLiteral("-mdfe.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray proc = arquivo.readAll();
    EXPECT_TRUE(proc.contains("?><mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><MDFe"));
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(arquivo).permissions() & outros);
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), documento, "infMDFe"));
    EXPECT_TRUE(proc.contains(documento) && proc.contains("<nProt>935240000000001</nProt>") && proc.endsWith("</mdfeProc>"));

    EXPECT_TRUE(kit.mdfe.ConsultarMDFe(chave).contains(QLatin1StringView("<nProt>935240000000001</nProt>")));
    EXPECT_TRUE(kit.servidor.requests().back().body.contains(
        "<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ>"
        "<chMDFe>35241212345678000195580010000000051000000058</chMDFe></consSitMDFe>"));
    EXPECT_THROW(kit.mdfe.ConsultarMDFe(QStringLiteral("3524")), ErroKit);
}

TEST(ServicosMDFe, CancellationAndClosingAreSignedEventsOfTheKey)
{
    KitMDFe kit;
    const QString chave = QStringLiteral("35241212345678000195580010000000051000000058");
    EXPECT_TRUE(kit.mdfe.CancelarMDFe(chave, QStringLiteral("935240000000001"), QStringLiteral("Viagem <cancelada> & refeita"),
                                      QStringLiteral("2024-12-06T08:00:00"), 1, QStringLiteral("-03:00"))
                    .contains(QLatin1StringView("<cStat>135</cStat>")));
    kit.mdfe.EncerrarMDFe(chave, QStringLiteral("935240000000001"), QStringLiteral("2024-12-06T09:00:00-03:00"), 1,
                          QStringLiteral("2024-12-06"), QStringLiteral("31"), QStringLiteral("3106200"), QStringLiteral("-03:00"),
                          {});
    const auto pedidos = kit.servidor.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    const QByteArray& cancelamento = pedidos[0].body;
    EXPECT_TRUE(cancelamento.contains("<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento\">"
                                      "<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento "
                                      "Id=\"ID1101113524121234567800019558001000000005100000005801\"><cOrgao>35</cOrgao>"
                                      "<tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chMDFe>" + chave.toLatin1()
                                      + "</chMDFe><dhEvento>2024-12-06T08:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                                        "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\"><evCancMDFe>"
                                        "<descEvento>Cancelamento</descEvento><nProt>935240000000001</nProt>"
                                        "<xJust>Viagem &lt;cancelada&gt; &amp; refeita</xJust></evCancMDFe>"))
        << cancelamento.constData();
    const QByteArray& encerramento = pedidos[1].body;
    EXPECT_TRUE(encerramento.contains("<dhEvento>2024-12-06T09:00:00-03:00</dhEvento><tpEvento>110112</tpEvento>"));
    EXPECT_TRUE(encerramento.contains("<evEncMDFe><descEvento>Encerramento</descEvento><nProt>935240000000001</nProt>"
                                      "<dtEnc>2024-12-06</dtEnc><cUF>31</cUF><cMun>3106200</cMun></evEncMDFe>"))
        << encerramento.constData();
    // Each event is signed over its infEvento.
    for (const auto& p : pedidos) {
        const qsizetype inicio = p.body.indexOf("<eventoMDFe"), fim = p.body.indexOf("</eventoMDFe>") + 13;
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), p.body.mid(inicio, fim - inicio), "infEvento"));
    }
    EXPECT_THROW(kit.mdfe.CancelarMDFe(QStringLiteral("123"), {}, {}, {}, 1, {}), ErroKit);
    EXPECT_EQ(kit.servidor.requests().size(), 2u);
}

TEST(ServicosMDFe, TwoComponentsSendingTheManifestAtOnceLeaveOneWholeFile)
{
    KitMDFe kit;
    TspdMDFe outro = kit.mdfe;
    const QString assinado = kit.mdfe.AssinarMDFe(kit.mdfe.ConverterTx2ParaXml(QString::fromUtf8(DadoKit(QStringLiteral("mdfe.tx2")))));
    std::thread a([&] { kit.mdfe.EnviarMDFeSincrono(assinado); }), b([&] { outro.EnviarMDFeSincrono(assinado); });
    a.join();
    b.join();
    const QString nome = QStringLiteral("35241212345678000195580010000000051000000058-mdfe.xml");
    EXPECT_EQ(QDir(kit.dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{nome, QStringLiteral("mdfeConfig.ini")}));
    QFile arquivo(QDir(kit.dir.path()).filePath(nome));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray texto = arquivo.readAll();
    EXPECT_NO_THROW(LeXml(texto, QStringLiteral("arquivo")));
    EXPECT_TRUE(texto.endsWith("</mdfeProc>"));
}
