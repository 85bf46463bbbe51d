// The CT-e component against the loopback HTTPS stand-in of the authority: the
// user's road from TX2 to the authorised file, the consult, the status and the
// cancellation; and the address table by state, authoriser, contingency server
// and environment.
#include "platform/edoc_kit/KitTeste.h"

#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/Tx2.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::test::DadoKit;
using torka::test::Pki;
using torka::test::PkiTeste;
using torka::test::RespostaSoap;
using torka::test::ServidorHttpTeste;

namespace {

// A 44-digit access key, read in order as state 35, year and month 2412, CNPJ 12345678000195,
// model 57, series 001, number 000000077, emission type 1, code 00000077 and check digit 0. The
// fixture replies and the signed document must carry this same key, so it cannot change here
// alone.
constexpr char kChaveCTe[] = "35241212345678000195570010000000771000000770";

// The CT-e component set up from its ini file against the stand-in.
struct KitCTe {
    // Four routes under one base address, each answering with its recorded reply inside the SOAP
    // result element named here. Server, directory and component are members in this order, so the
    // component is destroyed first, while its server and directory still exist.
    ServidorHttpTeste servidor{
        QJsonArray{
            RespostaSoap("/cte-envio", "cte", "CTeRecepcaoSincV4", "cteRecepcaoResult", QStringLiteral("100-cte-autorizado.xml")),
            RespostaSoap("/cte-consulta", "cte", "CTeConsultaV4", "cteConsultaCTResult", QStringLiteral("100-cte-situacao.xml")),
            RespostaSoap("/cte-status", "cte", "CTeStatusServicoV4", "cteStatusServicoCTResult",
                         QStringLiteral("107-status-cte.xml")),
            RespostaSoap("/cte-evento", "cte", "CTeRecepcaoEventoV4", "cteRecepcaoEventoResult",
                         QStringLiteral("135-cte-cancelamento.xml")),
        },
        torka::test::TlsDe("servidor")};
    QTemporaryDir dir;
    TspdCTe cte;

    KitCTe()
    {
        cte.LoadConfig(torka::test::IniDoKit(
            dir.path(), "cteConfig.ini",
            QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                           "CTeRecepcaoSincV4=%3/cte-envio\nCTeConsultaV4=%3/cte-consulta\n"
                           "CTeStatusServicoV4=%3/cte-status\nCTeRecepcaoEventoV4=%3/cte-evento\n")
                .arg(dir.path(), Pki().path("ca.pem"), servidor.base())));
        // State and issuer must agree with the key: SP is code 35, and the CNPJ is the one inside
        // kChaveCTe. Both values show up again in the event's cOrgao and CNPJ.
        cte.UF = QStringLiteral("SP");
        cte.CNPJ = QStringLiteral("12345678000195");
        cte.CaminhoCertificado = Pki().path("cliente.p12");
        // The password is handed over as a callable, not as a stored string, so the component asks
        // for it when it needs the certificate.
        cte.SenhaCertificado = [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); };
    }

    // Runs the first two steps of the user's road, TX2 to XML and XML to signed XML, leaving the
    // sending to the caller. The certificate set in the constructor is needed by then.
    QString assinado()
    {
        QString xml = cte.GerarXMLporTX2(QString::fromUtf8(DadoKit(QStringLiteral("cte.tx2"))));
        return cte.AssinarCT(xml);
    }
};

} // namespace

TEST(ServicosCTe, TheSignedCTeTravelsCompressedAndItsAuthorisationLeavesItsFile)
{
    KitCTe kit;
    EXPECT_EQ(kit.cte.DiretorioXmlTomadorServico, kit.dir.path());
    // The same document without its signature must be refused locally. The empty request list just
    // below proves that the refusal comes before any connection, and it also keeps the later count
    // of one request exact.
    QString semAssinatura = kit.cte.GerarXMLporTX2(QString::fromUtf8(DadoKit(QStringLiteral("cte.tx2"))));
    EXPECT_THROW(kit.cte.EnviarCTSincrono(semAssinatura), ErroKit);
    EXPECT_TRUE(kit.servidor.requests().empty());

    const QString resposta = kit.cte.EnviarCTSincrono(kit.assinado());
    // The screen reads the synchronous reply with the batch-receipt reader.
    TRetornoManager lido;
    LeRetornoRecibo(resposta, lido);
    EXPECT_EQ(lido.situacao, QStringLiteral("100"));
    EXPECT_EQ(lido.chaveAcesso, QString::fromLatin1(kChaveCTe));
    EXPECT_EQ(lido.protocolo, QStringLiteral("135240000000077"));

    const auto pedidos = kit.servidor.requests();
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("Content-Type"),
              "application/soap+xml; charset=utf-8; "
              "action=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4/cteRecepcao\"");
    // The helper takes the content between the opening and closing cteDadosMsg tags and undoes the
    // compression, so the checks that follow work on the plain signed CT-e as it was sent.
    const QByteArray documento = torka::test::DocumentoCompactado(
        pedidos[0].body, "<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">",
        "</cteDadosMsg>");
    EXPECT_TRUE(documento.startsWith("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">")) << documento.left(80).constData();
    // The signature is checked by the xmlsec1 tool and not by the component's own code, so an
    // error shared by signing and verifying cannot hide. The last argument names the signed
    // element.
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), documento, "infCte"));

    QFile arquivo(QDir(kit.dir.path()).filePath(QString::fromLatin1(kChaveCTe) + QStringLiteral("-cte.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray proc = arquivo.readAll();
    // The declaration must be followed directly by cteProc, with no line break between them.
    EXPECT_TRUE(proc.contains("?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe"));
    // The sent document must sit in the file byte for byte. Reformatting or re-encoding it while
    // wrapping it with the protocol could invalidate the signature.
    EXPECT_TRUE(proc.contains(documento) && proc.contains("<nProt>135240000000077</nProt>") && proc.endsWith("</cteProc>"));
    // The mask joins read and write for group and others; the bitwise test passes only when none
    // of the four bits is set, so the fiscal document stays with its owner.
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(arquivo).permissions() & outros);

}

TEST(ServicosCTe, ConsultStatusAndTheSignedCancellation)
{
    KitCTe kit;
    EXPECT_TRUE(kit.cte.ConsultarCT(QString::fromLatin1(kChaveCTe)).contains(QLatin1StringView("<nProt>135240000000077</nProt>")));
    EXPECT_TRUE(kit.cte.StatusDoServico().contains(QLatin1StringView("<cStat>107</cStat>")));
    // The reason holds angle brackets and a non-ASCII letter on purpose: the request must escape
    // the brackets as &lt; and &gt; and keep the letter in UTF-8. The final 1 is the event
    // sequence.
    const QString cancelamento =
        kit.cte.CancelarCTEvento(QString::fromLatin1(kChaveCTe), QStringLiteral("135240000000077"),
                                 QStringLiteral("Frete <lançado> em duplicidade"), QStringLiteral("2024-12-05T11:00:00-03:00"), 1);
    TRetornoManager lido;
    LeRetornoEventoCCe(cancelamento, lido);
    EXPECT_EQ(lido.situacao, QStringLiteral("135"));
    EXPECT_EQ(lido.protocolo, QStringLiteral("135240000000078"));
    // A key of four digits is refused with ErroKit. The count of three requests below shows that
    // this fourth call sent nothing.
    EXPECT_THROW(kit.cte.ConsultarCT(QStringLiteral("3524")), ErroKit);

    const auto pedidos = kit.servidor.requests();
    // Requests are recorded in call order, so index 0 is the consult, 1 the status and 2 the
    // cancellation. Reordering the calls above means reordering these indexes.
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(pedidos[0].body.contains("<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4\">"
                                         "<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2"
                                         "</tpAmb><xServ>CONSULTAR</xServ><chCTe>35241212345678000195570010000000771000000770"
                                         "</chCTe></consSitCTe></cteDadosMsg>"))
        << pedidos[0].body.constData();
    // The status request carries no key, so the state code has to come from the configured UF: SP
    // becomes cUF 35.
    EXPECT_TRUE(pedidos[1].body.contains("<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                                         "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>"));
    EXPECT_TRUE(pedidos[1].header("Content-Type").contains(
        "action=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT\""));
    const QByteArray& evento = pedidos[2].body;
    // The event Id is ID, then the event type 110111, the 44-digit key and the sequence padded to
    // three digits, so sequence 1 ends in 001. The type and sequence must match tpEvento and
    // nSeqEvento further on.
    EXPECT_TRUE(evento.contains("<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento "
                                "Id=\"ID11011135241212345678000195570010000000771000000770001\"><cOrgao>35</cOrgao>"
                                "<tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chCTe>35241212345678000195570010000000771000000770"
                                "</chCTe><dhEvento>2024-12-05T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                                "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe><descEvento>"
                                "Cancelamento</descEvento><nProt>135240000000077</nProt><xJust>Frete &lt;lançado&gt; em "
                                "duplicidade</xJust></evCancCTe></detEvento></infEvento>"))
        << evento.constData();
    // The 12 is the length of the closing tag, which makes the slice end just after it. The event
    // is cut out of the SOAP envelope because the signature is verified on the event as a document
    // of its own.
    const qsizetype inicio = evento.indexOf("<eventoCTe"), fim = evento.indexOf("</eventoCTe>") + 12;
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), evento.mid(inicio, fim - inicio), "infEvento"));
}

TEST(ServicosCTe, TheAddressTablePicksTheAuthoriserTheContingencyServerAndTheEnvironment)
{
    ConexaoSefaz c;
    // moFSDA and moNFF still expect the state's own authoriser, as MG and MS show; only the SVC
    // modes and EPEC leave it. The last three cases must be refused: SP asks for SVC-SP although
    // its server is SVC-RS, BA asks for the reverse, and XX is no state.
    const struct {
        const char* uf;
        TModoOperacao modo;
        TAmbiente ambiente;
        ServicoCTe servico;
        const char* endereco;  // empty: refused
    } casos[] = {
        {"SP", moNormal, akProducao, ServicoCTe::RecepcaoSinc, "https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoSincV4.asmx"},
        {"MG", moFSDA, akHomologacao, ServicoCTe::StatusServico, "https://hcte.fazenda.mg.gov.br/cte/services/CTeStatusServicoV4"},
        {"MS", moNFF, akProducao, ServicoCTe::ConsultaProtocolo, "https://producao.cte.ms.gov.br/ws/CTeConsultaV4"},
        {"MT", moNormal, akProducao, ServicoCTe::RecepcaoEvento,
         "https://cte.sefaz.mt.gov.br/ctews2/services/CTeRecepcaoEventoV4"},
        {"PR", moNormal, akHomologacao, ServicoCTe::RecepcaoSinc,
         "https://homologacao.cte.fazenda.pr.gov.br/cte4/CTeRecepcaoSincV4"},
        // SVRS authorises most states (RS at the same addresses), SVSP authorises AP, PE and RR.
        {"BA", moNormal, akProducao, ServicoCTe::RecepcaoSinc,
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoSincV4/CTeRecepcaoSincV4.asmx"},
        {"RS", moNormal, akHomologacao, ServicoCTe::StatusServico,
         "https://cte-homologacao.svrs.rs.gov.br/ws/CTeStatusServicoV4/CTeStatusServicoV4.asmx"},
        {"PE", moNormal, akHomologacao, ServicoCTe::RecepcaoSinc,
         "https://homologacao.nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoSincV4.asmx"},
        // The contingency server is the state's own: SVC-RS for SP, MT, MS, AP, PE, RR, SVC-SP for the others.
        {"SP", moSVCRS, akProducao, ServicoCTe::RecepcaoSinc,
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoSincV4/CTeRecepcaoSincV4.asmx"},
        {"PR", moSVCSP, akProducao, ServicoCTe::RecepcaoEvento, "https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoEventoV4.asmx"},
        // EPEC is registered at the state's contingency server.
        {"SP", moEPEC, akProducao, ServicoCTe::RecepcaoEvento,
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoEventoV4/CTeRecepcaoEventoV4.asmx"},
        {"PR", moEPEC, akProducao, ServicoCTe::RecepcaoEvento, "https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoEventoV4.asmx"},
        {"SP", moSVCSP, akProducao, ServicoCTe::RecepcaoSinc, ""},
        {"BA", moSVCRS, akProducao, ServicoCTe::RecepcaoSinc, ""},
        {"XX", moNormal, akProducao, ServicoCTe::RecepcaoSinc, ""},
    };
    // One connection object serves the whole table, so state, mode and environment are all
    // rewritten on each pass and nothing carries over from the case before.
    for (const auto& k : casos) {
        c.uf = QString::fromLatin1(k.uf);
        c.modo = k.modo;
        c.ambiente = k.ambiente;
        if (*k.endereco)
            EXPECT_EQ(EnderecoCTe(c, k.servico), QString::fromLatin1(k.endereco)) << k.uf << " " << k.modo;
        else
            EXPECT_THROW(EnderecoCTe(c, k.servico), ErroKit) << k.uf << " " << k.modo;
    }
}

namespace {

// Same key with emission type 4 in place of 1. That digit has weight 2 in the modulo 11 sum, which
// rises from 550 to 556; the remainder goes from 0 to 6, and the check digit from 0 to 11 - 6 = 5.
constexpr char kChaveEpec[] = "35241212345678000195570010000000774000000775";

// The fixture's CT-e issued in EPEC: emission type 4 in the key (its check digit again) and in
// tpEmis, with the contingency's moment and reason.
QString Tx2Epec()
{
    QString tx2 = QString::fromUtf8(DadoKit(QStringLiteral("cte.tx2")));
    // Key, tpEmis and cDV have to change together to stay consistent. QString::replace does
    // nothing when the text is not found, so the fixture must keep these exact field lines,
    // newline included.
    tx2.replace(QString::fromLatin1(kChaveCTe), QString::fromLatin1(kChaveEpec));
    tx2.replace(QStringLiteral("tpEmis_15=1\n"), QStringLiteral("tpEmis_15=4\ndhCont_602=2024-12-05T10:25:00-03:00\n"
                                                                "xJust_603=Falha de comunicacao com a SEFAZ autorizadora\n"));
    tx2.replace(QStringLiteral("cDV_16=0\n"), QStringLiteral("cDV_16=5\n"));
    return tx2;
}

// Returns the text from the first opening mark through the end of the closing one, or an empty
// array when either is absent. Callers leave the opening tag without its bracket so that it
// matches with attributes too.
QByteArray Corpo(const QByteArray& pedido, const char* abre, const char* fecha)
{
    const qsizetype inicio = pedido.indexOf(abre), fim = pedido.indexOf(fecha);
    return inicio < 0 || fim < 0 ? QByteArray() : pedido.mid(inicio, fim + qstrlen(fecha) - inicio);
}

} // namespace

// EPEC of the CT-e: the signed CT-e registered as the event 110113 at the contingency server,
// the event as the CT-e 4.00 package wants it and signed; the reply read by the screen's
// reader (124 with the event's protocol, the CT-e's file left); a refusal, a reply for another
// CT-e, another operation's reply and a broken one are failures with their reason, and leave no file.
TEST(ServicosCTe, EpecRegistersTheCTeAsItsEventAtTheContingencyServer)
{
    const auto resposta = [](const char* retorno) {
        return RespostaSoap("/cte-evento", "cte", "CTeRecepcaoEventoV4", "cteRecepcaoEventoResult", QString::fromLatin1(retorno));
    };
    // Sends a body as it stands with status 200, so the failure must come from reading the reply
    // and not from the HTTP status.
    const auto bruta = [](const QByteArray& corpo) { return torka::test::Resposta("POST", "/cte-evento", 200, corpo); };
    // The third case reuses the cancellation reply, which belongs to kChaveCTe, while the CT-e
    // sent has kChaveEpec. A registered event is returned as 124 with the original 135 kept in its
    // description, whereas the 631 refusal passes through with its own code and text.
    const struct {
        const char* caso;
        QJsonObject resposta;
        const char* cStat;  // nullptr: refused with the reason
        const char* motivo;
    } casos[] = {
        {"registered", resposta("135-cte-epec.xml"), "124", "EPEC recebido pela SVC (124): 135 - Evento registrado e vinculado a CT-e"},
        {"refused", resposta("631-cte-epec-duplicado.xml"), "631", "Rejeicao: Duplicidade de evento"},
        {"another CT-e", resposta("135-cte-cancelamento.xml"), nullptr, "não pelo"},
        {"another operation", resposta("107-status-cte.xml"), nullptr, "não é um retEventoCTe"},
        {"broken", bruta("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><retEventoCTe"),
         nullptr, ""},
    };
    for (const auto& c : casos) {
        // A second server plays the contingency side, so the test can tell which of the two was
        // called. Kit and directory are new for each case, and a file left by one cannot satisfy
        // another.
        ServidorHttpTeste svc(QJsonArray{c.resposta}, torka::test::TlsDe("servidor"));
        KitCTe kit;
        // Replaces the event address that the ini pointed at the kit's own server.
        kit.cte.Enderecos.insert(QStringLiteral("CTeRecepcaoEventoV4"), svc.url(QStringLiteral("/cte-evento")));
        QString xml = kit.cte.GerarXMLporTX2(Tx2Epec());
        xml = kit.cte.AssinarCT(xml);
        // The mode turns the same EnviarCTSincrono call from a plain submission into an EPEC
        // registration.
        kit.cte.ModoOperacao = moEPEC;
        const QString arquivo = QDir(kit.dir.path()).filePath(QString::fromLatin1(kChaveEpec) + QStringLiteral("-cte.xml"));
        if (!c.cStat) {
            // A try block rather than EXPECT_THROW, because the message has to be examined as
            // well.
            try {
                kit.cte.EnviarCTSincrono(xml);
                ADD_FAILURE() << c.caso << ": accepted";
            } catch (const ErroKit& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.motivo))) << c.caso << ": " << e.Message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(arquivo)) << c.caso;
            continue;
        }
        TRetornoManager lido;
        LeRetornoRecibo(kit.cte.EnviarCTSincrono(xml), lido);
        EXPECT_EQ(lido.situacao, QString::fromLatin1(c.cStat)) << c.caso;
        EXPECT_EQ(lido.descricaoSituacao, QString::fromUtf8(c.motivo)) << c.caso;
        EXPECT_EQ(lido.chaveAcesso, QString::fromLatin1(kChaveEpec)) << c.caso;
        // The file must exist exactly when the result is 124; the 631 case returns normally and
        // still leaves none.
        EXPECT_EQ(QFile::exists(arquivo), std::string(c.cStat) == "124") << c.caso;
        EXPECT_TRUE(kit.servidor.requests().empty()) << "nothing goes to the authoriser";
        const auto pedidos = svc.requests();
        ASSERT_EQ(pedidos.size(), 1) << c.caso;
        if (std::string(c.cStat) != "124")
            continue;
        EXPECT_EQ(lido.protocolo, QStringLiteral("135240000000090"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The declaration is skipped by finding the root element. The offset is counted in QString
        // units but applied to UTF-8 bytes, which agree as long as only ASCII comes before the
        // root.
        EXPECT_TRUE(f.readAll().contains(xml.toUtf8().mid(xml.indexOf(QLatin1String("<CTe")))));
        const QByteArray evento = Corpo(pedidos[0].body, "<eventoCTe", "</eventoCTe>");
        // The event's xJust is the text that Tx2Epec put in the CT-e's xJust_603, since the caller
        // passes no reason of its own.
        EXPECT_TRUE(evento.contains("<tpEvento>110113</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\">"
                                    "<evEPECCTe><descEvento>EPEC</descEvento><xJust>Falha de comunicacao com a SEFAZ "
                                    "autorizadora</xJust><vICMS>42.00</vICMS><vTPrest>350.00</vTPrest><vCarga>10000.00"
                                    "</vCarga><toma4><toma>0</toma><UF>SP</UF><CNPJ>12345678000195</CNPJ><IE>111111111119"
                                    "</IE></toma4><modal>01</modal><UFIni>SP</UFIni><UFFim>SP</UFFim><tpCTe>0</tpCTe>"
                                    "<dhEmi>2024-12-05T10:30:00-03:00</dhEmi></evEPECCTe></detEvento>"))
            << evento.constData();
        EXPECT_TRUE(evento.contains(QByteArray("<chCTe>") + kChaveEpec + "</chCTe>"));
        const XmlDoc doc = LeXml(evento, QStringLiteral("evento"));
        EXPECT_EQ(ValidaEsquema(doc.get(), PacoteEsquema::CTe, "eventoCTe_v4.00.xsd"), QStringList());
        // The detail has its own schema and is validated as a separate root. Cutting it out as
        // text loses the namespace inherited from the event, so it is written back before parsing.
        const XmlDoc detalhe = LeXml(Corpo(evento, "<evEPECCTe", "</evEPECCTe>")
                                         .replace("<evEPECCTe>", "<evEPECCTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"),
                                     QStringLiteral("detalhe"));
        EXPECT_EQ(ValidaEsquema(detalhe.get(), PacoteEsquema::CTe, "evEPECCTe_v4.00.xsd"), QStringList());
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), evento, "infEvento"));
    }

    // A CT-e not issued in EPEC is refused before anything leaves.
    KitCTe kit;
    kit.cte.ModoOperacao = moEPEC;
    try {
        // The fixture is sent unchanged, with emission type 1, so the EPEC mode alone must not be
        // enough.
        kit.cte.EnviarCTSincrono(kit.assinado());
        ADD_FAILURE() << "a CT-e in tpEmis 1 was registered";
    } catch (const ErroKit& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tpEmis 4"))) << e.Message().toStdString();
    }
    // Here the ini's event address still points at this server, so the empty list rules out both
    // an event and a plain submission.
    EXPECT_TRUE(kit.servidor.requests().empty());
}
