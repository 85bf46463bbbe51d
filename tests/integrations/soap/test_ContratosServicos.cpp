// The service contracts as registered at load: interfaces, operations and SOAP
// actions, the factories' bindings, the requests written for full and empty
// messages (compared with golden envelopes), the replies read, the refusal of
// credentials over plain HTTP and the copies of requests without secrets.
#include "ServicosSoapFixture.h"

#include "integrations/soap/ApisulLogProd.h"
#include "integrations/soap/U_AverbacaoSeguroATM.h"
#include "integrations/soap/U_RoterizacaoVisilogWS.h"
#include "integrations/soap/WSIntegracaoRavex.h"
#include "platform/net/XmlCanonico.h"

#include <QRegularExpression>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::integrations::soap;
using namespace torka::test::soap;
using torka::test::XmlCanonico;

namespace {

// Every field of the object set, each to a value its name and position give;
// object fields and lists get one such object, to `depth` levels.
void Preenche(SoapObject& o, int depth)
{
    const auto& fields = o.type().fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldInfo& f = fields[static_cast<std::size_t>(i)];
        switch (f.kind) {
        case Kind::String: o.Set(f.name, WireText(f.name)); break;
        case Kind::Int: o.Set(f.name, qint32(i + 1)); break;
        case Kind::Long: o.Set(f.name, qint64(9000000000LL + i)); break;
        case Kind::Double: o.Set(f.name, -23.5 + i); break;
        case Kind::Boolean: o.Set(f.name, true); break;
        case Kind::Decimal: o.Set(f.name, Decimal::FromText(QStringLiteral("%1.25").arg(i))); break;
        case Kind::DateTime:
            o.Set(f.name, XsDateTime{QDate(2026, 12, 18), QTime(8, 30, i % 60), 0, 0});
            break;
        case Kind::Object:
        case Kind::ObjectArray:
            if (depth > 0)
                Preenche(o.New(f.name), depth - 1);
            break;
        default: break;
        }
    }
}

QByteArray PedidoEnviado(const ServicoSoap& servico, const SoapObject& args, TransporteGravado& gravado)
{
    servico.Call(args);
    if (gravado.pedidos.isEmpty())
        return {};
    return gravado.pedidos.last().body;
}

// Whether the canonical text matches the pattern somewhere.
bool Contem(const QString& text, const char16_t* pattern)
{
    return QRegularExpression(QString::fromUtf16(pattern)).match(text).hasMatch();
}

// The Ravex namespace an installation configures, as the recorded requests and replies have it.
const QString kNsRavex = QStringLiteral("http://sivirafull.ravex.com.br/sivirafull/Service.asmx");

class ContratosServicos : public ServicosSoapTeste {};

} // namespace

TEST_F(ContratosServicos, EveryInterfaceIsRegisteredWithItsOperationsActionsAndStyle)
{
    struct Caso {
        std::string_view interfaceName;
        std::size_t operations;
        std::string_view operation;
        QByteArray action;
        Style style;
    };
    const Caso casos[] = {
        // The Ravex tables carry a stand-in for the installation's namespace.
        {"SiviraFullWebServiceSoap", 27, "ImportarViagem", "urn:torka:ravex:namespace-do-servico/ImportarViagem",
         Style::Document},
        {"SiviraFullWebServiceSoap", 27, "CancelarViagemPlanejada",
         "urn:torka:ravex:namespace-do-servico/CancelarViagemPlanejada", Style::Document},
        {"SiviraFullWebServiceHttpGet", 11, "CancelarViagem", "", Style::Document},
        {"SiviraFullWebServiceHttpPost", 11, "CancelarViagemPlanejada", "", Style::Document},
        {"ISMP", 12, "InserePreSMP", "http://tempuri.org/ISMP/InserePreSMP", Style::Document},
        {"ATMWebSvrPortType", 7, "averbaCTe20", "urn:ATMWebSvr#averbaCTe20", Style::Rpc},
        {"VisiLog_Rotas_PRO_WSSoap", 3, "getRotasPer", "http://tempuri.org/getRotasPer", Style::Document},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.interfaceName) + " " + std::string(c.operation));
        const RegisteredInterface* in = GlobalRegistry().FindInterface(c.interfaceName);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->operations.size(), c.operations);
        ASSERT_NE(in->Operation(c.operation), nullptr);
        EXPECT_EQ(SoapAction(*in->info, c.operation), c.action);
        EXPECT_EQ(in->info->style, c.style);
        EXPECT_EQ(in->info->version, SoapVersion::Soap11);
    }
    // The SOAP interface returns the "2" names, the HTTP ones the plain names: one XML type.
    const auto* soap = GlobalRegistry().FindInterface("SiviraFullWebServiceSoap")->Operation("ImportarViagem");
    const auto* http = GlobalRegistry().FindInterface("SiviraFullWebServiceHttpGet")->Operation("CancelarViagem");
    EXPECT_EQ(soap->response->fieldClass(0), http->response->fieldClass(0));
    EXPECT_EQ(soap->response->fieldClass(0)->wireName(), "Retorno");
    // Every data-contract type of the risk-management service resolves in its namespace.
    for (const ClassInfo& k : ContratoApisulLog().classes)
        EXPECT_NE(GlobalRegistry().FindClass(k.ns, k.wireName), nullptr) << std::string(k.wireName);
    // Both names of a list type stand for one XML name.
    ASSERT_NE(GlobalRegistry().TypeNamed("ArrayOfAnomalia2"), nullptr);
    EXPECT_EQ(GlobalRegistry().TypeNamed("ArrayOfAnomalia2")->wireName, "ArrayOfAnomalia");
    EXPECT_EQ(GlobalRegistry().TypeNamed("ArrayOfRetornoDevolucao")->wireName, "ArrayOfRetornoDevolucao");
}

TEST_F(ContratosServicos, TheSecondModuleRegistersTheSameNamesAndTheFirstClassesStay)
{
    const MessageClass* smp = GlobalRegistry().FindClass(kApisulModelo, "SMPModeloIntegracao");
    const RegisteredInterface* before = GlobalRegistry().FindInterface("ISMP");
    ASSERT_NE(smp, nullptr);
    RegistraApisulLogProd();
    RegistraApisulLog();
    EXPECT_EQ(GlobalRegistry().FindClass(kApisulModelo, "SMPModeloIntegracao"), smp);
    EXPECT_EQ(GlobalRegistry().FindInterface("ISMP"), before);
    EXPECT_EQ(before->Operation("InsereSMP")->parameters->fieldClass(1), smp);
}

TEST_F(ContratosServicos, FactoriesBindTheDefaultOrTheGivenAddressAsUrlOrWsdlLocation)
{
    using Fabrica = std::unique_ptr<ServicoSoap> (*)(bool, const QString&, std::shared_ptr<ComponenteSoap>);
    struct Caso {
        const char* nome;
        Fabrica fabrica;
        QString url, wsdl, servico, porta;
    };
    const Caso casos[] = {
        {"Ravex",
         [](bool w, const QString& e, std::shared_ptr<ComponenteSoap> c) { return GetSiviraFullWebServiceSoap(w, e, std::move(c)); },
         QStringLiteral("https://ravex.example/sivirafull/Service.asmx"),
         QStringLiteral("https://ravex.example/sivirafull/Service.asmx?WSDL"), QStringLiteral("SiviraFullWebService"),
         QStringLiteral("SiviraFullWebServiceSoap12")},
        {"ApisulLog", CriaClienteSMP, QStringLiteral("https://apisul.example/ApisulLog.Integracao.SMP.svc"),
         QStringLiteral("https://apisul.example/ApisulLog.Integracao.SMP.svc?singleWsdl"), QStringLiteral("SMP"),
         QStringLiteral("BasicHttpBinding_ISMP")},
        {"ATM", CriaServicoAverbacao, QStringLiteral("https://atm.example/20/index.soap"),
         QStringLiteral("https://atm.example/20/index.soap?wsdl"), QStringLiteral("ATMWebSvr"), QStringLiteral("ATMWebSvrPort")},
    };
    const QString dada = QStringLiteral("https://outro.example/servico");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto porUrl = c.fabrica(false, QString(), {});
        ASSERT_NE(porUrl, nullptr);
        EXPECT_EQ(porUrl->componente().url, c.url);
        EXPECT_TRUE(porUrl->componente().wsdlLocation.isEmpty());
        EXPECT_EQ(porUrl->componente().Endereco(), c.url);

        auto porWsdl = c.fabrica(true, QString(), {});
        EXPECT_EQ(porWsdl->componente().wsdlLocation, c.wsdl);
        EXPECT_EQ(porWsdl->componente().service, c.servico);
        EXPECT_EQ(porWsdl->componente().port, c.porta);
        EXPECT_TRUE(porWsdl->componente().url.isEmpty());
        EXPECT_EQ(porWsdl->componente().Endereco(), c.url);  // the description's endpoint

        // A given address is used unchanged; a given component is the one bound, and stays its owner's.
        auto proprio = std::make_shared<ComponenteSoap>();
        auto dado = c.fabrica(false, dada, proprio);
        EXPECT_EQ(&dado->componente(), proprio.get());
        EXPECT_EQ(proprio->url, dada);
        dado.reset();
        EXPECT_EQ(proprio.use_count(), 1);
        EXPECT_EQ(c.fabrica(true, dada, {})->componente().wsdlLocation, dada);
    }
}

TEST_F(ContratosServicos, TheRavexNamespaceIsTheConfiguredOneOrTheBoundAddress)
{
    TransporteGravado gravado;
    gravado.resposta = EnvelopeResposta("<AutenticarResponse xmlns='https://ns.example/sivirafull/Service.asmx'>"
                                        "<AutenticarResult><Id>1</Id></AutenticarResult></AutenticarResponse>");
    const auto chama = [&](const QString& endereco, const QString& ns) {
        auto servico = GetSiviraFullWebServiceSoap(false, endereco, std::make_shared<ComponenteSoap>(gravado.transporte()), ns);
        auto args = servico->Parameters("Autenticar");
        args->Set("Login", QStringLiteral("u"));
        args->Set("Senha", QStringLiteral("p"));
        return servico->Call(*args);
    };
    // The configured namespace: in the SOAP action, the request's elements and the reply read.
    const auto reply = chama({}, QStringLiteral("https://ns.example/sivirafull/Service.asmx"));
    EXPECT_EQ(gravado.pedidos.last().headers.value(0).second, "\"https://ns.example/sivirafull/Service.asmx/Autenticar\"");
    EXPECT_TRUE(XmlCanonico(gravado.pedidos.last().body).contains(QStringLiteral("{https://ns.example/sivirafull/Service.asmx}Autenticar")));
    EXPECT_FALSE(gravado.pedidos.last().body.contains("urn:torka"));
    ASSERT_NE(reply->Object("AutenticarResult"), nullptr);
    EXPECT_EQ(reply->Object("AutenticarResult")->Int("Id"), 1);

    // None configured: the address bound, without its query, default or given.
    chama({}, {});
    EXPECT_EQ(gravado.pedidos.last().headers.value(0).second, "\"https://ravex.example/sivirafull/Service.asmx/Autenticar\"");
    chama(QStringLiteral("https://outro.example/sivirafull/Service.asmx?x=1"), {});
    EXPECT_EQ(gravado.pedidos.last().headers.value(0).second, "\"https://outro.example/sivirafull/Service.asmx/Autenticar\"");

    // Neither a namespace nor an address: refused before anything is bound.
    Configura({});
    EXPECT_THROW(GetSiviraFullWebServiceSoap(), Exception);
}

TEST_F(ContratosServicos, AFullTripIsWrittenAsTheGoldenRequest)
{
    TransporteGravado gravado;
    gravado.resposta = EnvelopeResposta("<ImportarViagemResponse xmlns='http://sivirafull.ravex.com.br/sivirafull/Service.asmx'>"
                                        "<ImportarViagemResult><Id>1</Id></ImportarViagemResult></ImportarViagemResponse>");
    auto servico = GetSiviraFullWebServiceSoap(false, {}, std::make_shared<ComponenteSoap>(gravado.transporte()), kNsRavex);
    auto args = servico->Parameters("ImportarViagem");
    args->Set("Login", QStringLiteral("usuario.ravex"));
    args->Set("Senha", QStringLiteral("s3nh@"));
    Preenche(args->New("Viagem"), 3);

    EXPECT_EQ(XmlCanonico(PedidoEnviado(*servico, *args, gravado)), XmlCanonico(Gravado(QStringLiteral("importar_viagem_pedido.xml"))));
    EXPECT_EQ(gravado.pedidos.last().headers.value(0).second,
              "\"http://sivirafull.ravex.com.br/sivirafull/Service.asmx/ImportarViagem\"");
}

TEST_F(ContratosServicos, ATripNeverFilledSendsOnlyItsRequiredElementsAndNilValues)
{
    TransporteGravado gravado;
    gravado.resposta = EnvelopeResposta("<ImportarViagemResponse xmlns='http://sivirafull.ravex.com.br/sivirafull/Service.asmx'>"
                                        "<ImportarViagemResult><Id>0</Id><Identificador>12</Identificador></ImportarViagemResult>"
                                        "</ImportarViagemResponse>");
    auto servico = GetSiviraFullWebServiceSoap(false, {}, std::make_shared<ComponenteSoap>(gravado.transporte()), kNsRavex);
    auto args = servico->Parameters("ImportarViagem");
    args->Set("Login", QStringLiteral("u"));
    args->Set("Senha", QStringLiteral("p"));
    args->New("Viagem");
    const auto reply = servico->Call(*args);

    const QString body = XmlCanonico(gravado.pedidos.last().body);
    const QString ns = kNsRavex;
    for (const char* ausente : {"Identificador", "CNPJUnidade", "Origem", "Produto", "Placa", "Entregas", "Tipo"})
        EXPECT_FALSE(body.contains(QStringLiteral("{%1}%2").arg(ns, QString::fromLatin1(ausente)))) << ausente;
    // Unmarked integers and booleans go with their empty value; decimals and date-times that may be nil go nil.
    EXPECT_TRUE(Contem(body, u"}ViagemPrioritaria\\n *\"0\"")) << body.toStdString();
    EXPECT_TRUE(Contem(body, u"}QtdCaixas\\n *\"0\""));
    EXPECT_TRUE(Contem(body, u"}PossuiOrdemEspecial\\n *\"false\""));
    EXPECT_TRUE(body.contains(QStringLiteral("{%1}Peso {http://www.w3.org/2001/XMLSchema-instance}nil=\"true\"").arg(ns)));
    EXPECT_TRUE(body.contains(QStringLiteral("{%1}InicioPreFrio {http://www.w3.org/2001/XMLSchema-instance}nil=\"true\"").arg(ns)));

    // An answer without Mensagem reads as an empty message.
    const SoapObject* retorno = reply->Object("ImportarViagemResult");
    ASSERT_NE(retorno, nullptr);
    EXPECT_EQ(retorno->Int("Id"), 0);
    EXPECT_FALSE(retorno->IsPresent("Mensagem"));
    EXPECT_EQ(retorno->String("Mensagem"), QString());
    EXPECT_EQ(retorno->String("Identificador"), QStringLiteral("12"));
}

TEST_F(ContratosServicos, AFullSmpIsWrittenAsTheGoldenRequest)
{
    TransporteGravado gravado;
    gravado.resposta = EnvelopeResposta("<InsereSMPResponse xmlns='http://tempuri.org/'/>");
    auto servico = CriaClienteSMP(false, {}, std::make_shared<ComponenteSoap>(gravado.transporte()));
    auto args = servico->Parameters("InsereSMP");
    args->Set("token", qint32(4711));
    SoapObject& smp = args->New("smp");
    Preenche(smp, 3);
    // A nested document inside a document, and a field set to its empty value: both written.
    smp.Objects("Pontos").at(0)->Objects("Documentos").at(0)->Objects("ListDocumentoSMP").at(0)->Set("Documento", QString());
    smp.Set("IdRota", qint32(0));

    const auto reply = servico->Call(*args);
    EXPECT_EQ(XmlCanonico(gravado.pedidos.last().body), XmlCanonico(Gravado(QStringLiteral("insere_smp_pedido.xml"))));
    EXPECT_FALSE(reply->IsPresent("InsereSMPResult"));  // no result element: no reply object
}

TEST_F(ContratosServicos, RiskManagementCallsCarryTheirParametersInOrderAndReadTheirReplies)
{
    TransporteGravado gravado;
    auto servico = CriaClienteSMP(false, {}, std::make_shared<ComponenteSoap>(gravado.transporte()));
    const QString ns = QStringLiteral("{http://tempuri.org/}");

    gravado.resposta = EnvelopeResposta("<BuscaListaSMPResponse xmlns='http://tempuri.org/'>"
                                        "<BuscaListaSMPResult xsi:nil='true'/></BuscaListaSMPResponse>");
    auto lista = servico->Parameters("BuscaListaSMP");
    lista->Set("token", qint32(7));
    const auto nil = servico->Call(*lista);
    EXPECT_EQ(XmlCanonico(gravado.pedidos.last().body).count(ns), 2) << "the operation and its token only";
    EXPECT_TRUE(nil->IsNil("BuscaListaSMPResult"));
    EXPECT_EQ(nil->Object("BuscaListaSMPResult"), nullptr);

    auto pontos = servico->Parameters("InserePontoSMP");
    pontos->Set("token", qint32(7));
    pontos->New("listPontoSMP").Set("Apelido", QStringLiteral("CD"));
    pontos->New("listPontoSMP").Set("Apelido", QStringLiteral("Loja"));
    pontos->Set("idSMP", qint64(123456789012LL));
    gravado.resposta = Gravado(QStringLiteral("insere_ponto_smp_resposta.xml"));
    const auto reply = servico->Call(*pontos);
    const QString body = XmlCanonico(gravado.pedidos.last().body);
    const QString modelo = QStringLiteral("{%1}").arg(WireText(kApisulModelo));
    const qsizetype token = body.indexOf(ns + QStringLiteral("token")), list = body.indexOf(ns + QStringLiteral("listPontoSMP")),
                    item = body.indexOf(modelo + QStringLiteral("SMPPontoModeloIntegracao")), id = body.indexOf(ns + QStringLiteral("idSMP"));
    EXPECT_TRUE(token >= 0 && token < list && list < item && item < id) << body.toStdString();
    EXPECT_EQ(body.count(modelo + QStringLiteral("SMPPontoModeloIntegracao\n")), 2);
    EXPECT_TRUE(Contem(body, u"tempuri.org/}idSMP\\n *\"123456789012\"")) << body.toStdString();

    // A reply type without fields of its own carries those of its bases.
    const SoapObject* r = reply->Object("InserePontoSMPResult");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->Boolean("TransacaoOk"));
    ASSERT_EQ(r->Objects("MensagensErro").size(), 2u);
    EXPECT_EQ(r->Objects("MensagensErro")[1]->Int("Codigo"), 41);
    EXPECT_EQ(r->Objects("MensagensErro")[1]->String("Mensagem"), QStringLiteral("Ponto sem coordenadas"));
    EXPECT_EQ(r->Objects("MensagensAviso").size(), 1u);
    EXPECT_TRUE(r->Objects("MensagensSucesso").empty());
}

TEST_F(ContratosServicos, CredentialsGoOnlyOverHttpsUnlessPlainHttpIsAllowed)
{
    TransporteGravado gravado;
    gravado.resposta = EnvelopeResposta("<ns1:averbaCTe20Response xmlns:ns1='urn:ATMWebSvr'><return xsi:type='xsd:string'>ok</return>"
                                        "</ns1:averbaCTe20Response>");
    auto servico = CriaServicoAverbacao(false, QStringLiteral("http://atm.example/20/index.soap"),
                                        std::make_shared<ComponenteSoap>(gravado.transporte()));
    auto args = servico->Parameters("averbaCTe20");
    args->Set("usuario", QStringLiteral("u"));
    args->Set("senha", QStringLiteral("p"));
    try {
        servico->Call(*args);
        ADD_FAILURE() << "a plain HTTP address was used";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ServicosSoap/PermiteHttpSemCriptografia"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ATMWebSvrPortType")));
    }
    EXPECT_TRUE(gravado.pedidos.isEmpty());

    // Neither another scheme nor an address without one.
    servico->componente().url = QStringLiteral("ftp://atm.example/x");
    EXPECT_THROW(servico->Call(*args), Exception);
    servico->componente().url = QStringLiteral("atm.example/20/index.soap");
    EXPECT_THROW(servico->Call(*args), Exception);
    EXPECT_TRUE(gravado.pedidos.isEmpty());

    servico->componente().url = QStringLiteral("https://atm.example/20/index.soap");
    EXPECT_EQ(servico->Call(*args)->String("return"), QStringLiteral("ok"));
    PermiteHttp();
    servico->componente().url = QStringLiteral("http://atm.example/20/index.soap");
    EXPECT_EQ(servico->Call(*args)->String("return"), QStringLiteral("ok"));
    EXPECT_EQ(gravado.pedidos.size(), 2);
    EXPECT_EQ(gravado.pedidos.last().url, QStringLiteral("http://atm.example/20/index.soap"));
}

TEST_F(ContratosServicos, TheCopyOfARequestLeavesOutPasswordsAndTokens)
{
    struct Caso {
        std::unique_ptr<ServicoSoap> servico;
        std::string_view operation, secretField;
    };
    Caso casos[] = {
        {GetSiviraFullWebServiceSoap({}, {}, {}, kNsRavex), "Autenticar", "Senha"},
        {CriaClienteSMP(), "BuscaListaSMP", "token"},
        {CriaServicoAverbacao(), "averbaCTe20", "senha"},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operation));
        auto args = c.servico->Parameters(c.operation);
        if (c.secretField == "token")
            args->Set("token", qint32(987654));
        else
            args->Set(c.secretField, QStringLiteral("987654"));
        const QByteArray copy = c.servico->CopiaPedido(*args);
        EXPECT_FALSE(copy.contains("987654")) << copy.toStdString();
        EXPECT_TRUE(copy.contains(QByteArray(c.secretField.data(), qsizetype(c.secretField.size()))));
    }
}
