// The four interfaces of the transport service as the library registers them,
// and one call of each parameter shape sent through the client to a loopback
// server: its SOAP action and its body, element by element, namespace by
// namespace, in order.
#include "services/transport/ServicoTransporteTeste.h"

#include "platform/net/XmlCanonico.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::transporte;
using torka::test::ServidorHttpTeste;
using torka::test::XmlCanonico;

namespace {

const FieldInfo* Parametro(const RegisteredOperation& op, std::string_view name)
{
    for (const FieldInfo& p : op.info->params)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace

TEST(InterfacesTransporte, TheFourInterfacesAreRegisteredOnceWithTheirActionsAndResults)
{
    Registry registry;
    transport::RegistraTransporte(registry);
    const RegisteredInterface* cargas = registry.FindInterface("ICargas");
    const MessageClass* retorno = registry.FindClass(transport::uri::ZAZ_WebService, "RetornoOfboolean");
    ASSERT_NE(cargas, nullptr);
    ASSERT_NE(retorno, nullptr);
    // A second registration (a second load of the library) finds it all there.
    transport::RegistraTransporte(registry);
    EXPECT_EQ(registry.FindInterface("ICargas"), cargas);
    EXPECT_EQ(registry.FindClass(transport::uri::ZAZ_WebService, "RetornoOfboolean"), retorno);

    struct Esperado {
        std::string_view name;
        std::size_t operations;
        int parameterInfos;  // the parameters that carry a namespace, an item name or a nil mark
        std::string_view first, last;
    };
    const Esperado esperados[] = {
        {"ICargas", 101, 86, "GerarEncaixeRetira", "AtualizarPrevisaoEntrega"},
        {"INFe", 34, 48, "BuscarNotasFiscaisVinculadas", "VincularNotaFiscal"},
        {"ICTe", 42, 68, "BuscarAverbacaoCTes", "EnviarCTe"},
        {"IMDFe", 11, 17, "BuscarMDFes", "AtualizarSituacaoMDFeAquaviario"},
    };
    // Registered in this order, at load.
    const auto& interfaces = transport::ContratoTransporte().interfaces;
    ASSERT_EQ(interfaces.size(), std::size(esperados));
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        EXPECT_EQ(interfaces[i].name, esperados[i].name);
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(std::string(e.name));
        const RegisteredInterface* in = registry.FindInterface(e.name);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->info->ns, ns::WcfService);
        EXPECT_EQ(in->info->style, Style::Document);
        EXPECT_EQ(in->info->version, SoapVersion::Soap11);
        ASSERT_EQ(in->operations.size(), e.operations);
        EXPECT_EQ(in->operations.front().info->name, e.first);
        EXPECT_EQ(in->operations.back().info->name, e.last);
        int infos = 0;
        for (const RegisteredOperation& op : in->operations) {
            const std::string name(op.info->name);
            EXPECT_EQ(SoapAction(*in->info, op.info->name), "http://tempuri.org/" + QByteArray(e.name.data()) + "/" + name.c_str());
            EXPECT_TRUE(op.info->hasResult);
            EXPECT_EQ(op.info->result.name, name + "Result");
            EXPECT_EQ(op.info->result.typeNs, transport::uri::ZAZ_WebService) << name;
            EXPECT_TRUE(op.info->result.nillable()) << name;
            EXPECT_NE(registry.FindClass(transport::uri::ZAZ_WebService, op.info->result.type), nullptr) << name;
            for (const FieldInfo& p : op.info->params) {
                EXPECT_TRUE(p.required()) << name << "." << p.name;  // every argument goes on the wire
                const bool plainValue = (p.kind == Kind::Int || p.kind == Kind::Boolean || p.kind == Kind::Decimal ||
                                         p.kind == Kind::DateTime) && !p.nillable();
                infos += plainValue ? 0 : 1;
            }
        }
        EXPECT_EQ(infos, e.parameterInfos);
    }
    EXPECT_NE(registry.FindType(ns::WcfMessage, "StreamBody"), nullptr);
    EXPECT_NE(registry.FindType(ns::WcfArrays, "ArrayOfint"), nullptr);
}

TEST(InterfacesTransporte, AnUnloadTakesTheContractBackAndALaterLoadRegistersItAgain)
{
    Registry registry;
    transport::RegistraTransporte(registry);
    ASSERT_NE(registry.FindInterface("ICargas"), nullptr);
    // The library unloaded: nothing of its tables may stay in the registry.
    transport::RemoveTransporte(registry);
    EXPECT_EQ(registry.FindInterface("ICargas"), nullptr);
    EXPECT_EQ(registry.FindClass(transport::uri::ZAZ_WebService, "RetornoOfboolean"), nullptr);
    // Loaded again: registered again, not skipped as already there.
    transport::RegistraTransporte(registry);
    EXPECT_NE(registry.FindInterface("IMDFe"), nullptr);
    EXPECT_NE(registry.FindClass(transport::uri::ZAZ_WebService, "RetornoOfboolean"), nullptr);
}

TEST(InterfacesTransporte, ParametersCarryTheirTypesNamespacesItemNamesAndNilMarks)
{
    namespace uri = transport::uri;
    struct Caso {
        std::string_view interface, operation, parameter;
        Kind kind;
        std::string_view type, typeNs, itemName;
        bool nillable;
    };
    const Caso casos[] = {
        {"ICargas", "AverbarCarga", "forma", Kind::Enum, "FormaAverbacaoCTE", uri::Dominio_Enumeradores, {}, false},
        {"ICargas", "AverbarCarga", "numeroOrgemServico", Kind::String, {}, {}, {}, true},
        {"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", Kind::Boolean, {}, {}, {}, true},
        {"ICargas", "CriarFaixaTemperatura", "faixaInicial", Kind::Decimal, {}, {}, {}, false},
        {"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", Kind::Decimal, {}, {}, {}, true},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", Kind::IntArray, {}, {}, "int", true},
        {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", Kind::ObjectArray, "PostagemCorreios", uri::WebService_Carga, "PostagemCorreios", true},
        {"ICargas", "ConfirmarFrete", "protocolo", Kind::Object, "Protocolos", uri::WebService_Carga, {}, true},
        {"ICargas", "BuscarDocumentacao", "protocolo", Kind::Object, "Protocolos", uri::Embarcador_Documentos, {}, true},
        {"ICargas", "ConfirmarIntegracaoCargaTransportador", "protocolo", Kind::Int, {}, {}, {}, false},
        {"ICargas", "EncerrarCarga", "ObservacaoEncerramento", Kind::String, {}, {}, {}, true},
        {"ICargas", "GerarEncaixeRetira", "carregamentoIntegracao", Kind::Object, "Carregamento", uri::WebService_Carregamento_EncaixeRetira, {}, true},
        {"INFe", "EnviarArquivoXMLNFe", "arquivo", Kind::Bytes, "StreamBody", ns::WcfMessage, {}, false},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", Kind::DateTime, {}, {}, {}, true},
        {"INFe", "EnvioNFeColeta", "listaChaves", Kind::StringArray, {}, {}, "string", true},
        {"INFe", "RemoverNotaFiscal", "notaFiscal", Kind::Object, "NotaFiscal", uri::WebService_Carga, {}, true},
        {"INFe", "InformarDadosContabeisNotaFiscal", "notasFiscais", Kind::ObjectArray, "NotaFiscal", uri::Embarcador_NFe, "NotaFiscal", true},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", Kind::Object, "ValePedagio", uri::MDFe, {}, true},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", Kind::Enum, "TipoDocumentoRetorno", uri::Embarcador_Enumeradores, {}, false},
        {"ICTe", "IntegrarCTesAnteriores", "TokensXMLCtes", Kind::ObjectArray, "TokenCte", uri::Embarcador_CTe, "TokenCte", true},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", Kind::Enum, "StatusMDFe", uri::Dominio_Enumeradores, {}, false},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", Kind::DateTime, {}, {}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operation) + "." + std::string(c.parameter));
        const RegisteredOperation* op = RegistroServico().FindInterface(c.interface)->Operation(c.operation);
        ASSERT_NE(op, nullptr);
        const FieldInfo* p = Parametro(*op, c.parameter);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, c.kind);
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->typeNs, c.typeNs);
        EXPECT_EQ(p->itemName, c.itemName);
        EXPECT_EQ(p->nillable(), c.nillable);
    }
}

namespace {

constexpr const char* kCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
constexpr const char* kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
constexpr const char* kNFe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe";
constexpr const char* kDocumentos = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos";

struct Chamada {
    const char* interface;
    const char* operation;
    std::function<void(SoapObject&)> fill;
    QByteArray body;  // the operation's element, in the service's namespace as default
};

QByteArray Envelope(const QByteArray& body)
{
    return "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' "
           "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><s:Body>" + body + "</s:Body></s:Envelope>";
}

QByteArray Ns(const char* prefix, const char* uri)
{
    return QByteArray(" xmlns:") + prefix + "='" + uri + "'";
}

std::vector<Chamada> Chamadas()
{
    return {
        {"ICargas", "BuscarCargasPorTransportador", [](SoapObject&) {},
         "<BuscarCargasPorTransportador xmlns='http://tempuri.org/'/>"},
        // Integers only: an argument never given goes as 0.
        {"ICargas", "InformarSeparacaoMercadoria",
         [](SoapObject& a) { a.Set("protocolo", 42); a.Set("separacaoMercadoriaConfirmada", true); },
         "<InformarSeparacaoMercadoria xmlns='http://tempuri.org/'><protocolo>42</protocolo>"
         "<percentualSeparacao>0</percentualSeparacao>"
         "<separacaoMercadoriaConfirmada>true</separacaoMercadoriaConfirmada></InformarSeparacaoMercadoria>"},
        {"INFe", "IntegrarNotasFiscais",
         [](SoapObject& a) {
             a.New("protocolo").Set("protocoloIntegracaoCarga", 7);
             a.New("TokensXMLNotasFiscais").Set("Token", "abc");
             SoapObject& segundo = a.New("TokensXMLNotasFiscais");
             segundo.SetEnum("TipoNotaFiscalIntegrada", "Faturamento");
             segundo.Set("Token", "def");
         },
         "<IntegrarNotasFiscais xmlns='http://tempuri.org/'>"
         "<protocolo" + Ns("a", kCarga) + "><a:protocoloIntegracaoCarga>7</a:protocoloIntegracaoCarga></protocolo>"
         "<TokensXMLNotasFiscais" + Ns("b", kNFe) + "><b:TokenNF><b:Token>abc</b:Token></b:TokenNF>"
         "<b:TokenNF><b:TipoNotaFiscalIntegrada>Faturamento</b:TipoNotaFiscalIntegrada><b:Token>def</b:Token></b:TokenNF>"
         "</TokensXMLNotasFiscais></IntegrarNotasFiscais>"},
        {"ICargas", "AgruparCargas", [](SoapObject& a) { a.Set("ProtocoloCargas", QList<qint32>{3, 5, 8}); },
         "<AgruparCargas xmlns='http://tempuri.org/'><ProtocoloCargas" + Ns("c", kArrays) +
         "><c:int>3</c:int><c:int>5</c:int><c:int>8</c:int></ProtocoloCargas></AgruparCargas>"},
        {"INFe", "EnvioNFeColeta",
         [](SoapObject& a) {
             a.Set("numeroOS", "OS-1");
             a.Set("numeroContainer", "MSCU1234565");
             a.Set("taraContainer", Decimal::FromText(QStringLiteral("2200.50")));
             a.Set("listaLacres", QStringList{QStringLiteral("L1"), QStringLiteral("L2")});
             a.Set("listaChaves", QStringList{});
         },
         "<EnvioNFeColeta xmlns='http://tempuri.org/'><numeroOS>OS-1</numeroOS><numeroContainer>MSCU1234565</numeroContainer>"
         "<taraContainer>2200.50</taraContainer><listaLacres" + Ns("c", kArrays) +
         "><c:string>L1</c:string><c:string>L2</c:string></listaLacres><listaChaves/></EnvioNFeColeta>"},
        {"ICargas", "AverbarCarga",
         [](SoapObject& a) {
             a.Set("protocoloIntegracaoCarga", 10);
             a.Set("numeroBooking", "BK1");
             a.Set("codigoOrdemServico", 3);
             a.Set("numeroOrgemServico", "OS3");
             a.SetEnum("forma", "Provisoria");
             a.Set("novoValorMercadoria", Decimal::FromText(QStringLiteral("1500.00")));
         },
         "<AverbarCarga xmlns='http://tempuri.org/'><protocoloIntegracaoCarga>10</protocoloIntegracaoCarga>"
         "<codigoBooking>0</codigoBooking><numeroBooking>BK1</numeroBooking><codigoOrdemServico>3</codigoOrdemServico>"
         "<numeroOrgemServico>OS3</numeroOrgemServico><forma>Provisoria</forma>"
         "<novoValorMercadoria>1500.00</novoValorMercadoria></AverbarCarga>"},
        // An enumeration never given goes as its first value.
        {"ICTe", "BuscarCTes",
         [](SoapObject& a) { a.New("protocolo").Set("protocoloIntegracaoPedido", 99); a.Set("limite", 50); },
         "<BuscarCTes xmlns='http://tempuri.org/'><protocolo" + Ns("a", kCarga) +
         "><a:protocoloIntegracaoPedido>99</a:protocoloIntegracaoPedido></protocolo>"
         "<tipoDocumentoRetorno>Nenhum</tipoDocumentoRetorno><inicio>0</inicio><limite>50</limite></BuscarCTes>"},
        {"ICTe", "BuscarCTesTk",
         [](SoapObject& a) { a.SetEnum("tipoDocumentoRetorno", "XML"); a.Set("token", "tk-1"); a.Set("limite", 20); },
         "<BuscarCTesTk xmlns='http://tempuri.org/'><protocolo i:nil='true'/><tipoDocumentoRetorno>XML</tipoDocumentoRetorno>"
         "<token>tk-1</token><inicio>0</inicio><limite>20</limite></BuscarCTesTk>"},
        {"ICTe", "BuscarCTesPorPeriodoTk",
         [](SoapObject& a) {
             a.Set("dataInicial", "01/12/2026");
             a.Set("dataFinal", "18/12/2026");
             a.SetEnum("tipoDocumentoRetorno", "Todos");
             a.Set("inicio", 100);
             a.Set("limite", 50);
             a.Set("codigoTipoOperacao", "VENDA");
             a.Set("situacao", "A");
             a.Set("token", "tk-2");
         },
         "<BuscarCTesPorPeriodoTk xmlns='http://tempuri.org/'><dataInicial>01/12/2026</dataInicial>"
         "<dataFinal>18/12/2026</dataFinal><tipoDocumentoRetorno>Todos</tipoDocumentoRetorno><inicio>100</inicio>"
         "<limite>50</limite><codigoTipoOperacao>VENDA</codigoTipoOperacao><situacao>A</situacao>"
         "<token>tk-2</token></BuscarCTesPorPeriodoTk>"},
        // Nillable values: nil when said, and when never given.
        {"ICargas", "BuscarCargasPorTransportadorV2", [](SoapObject& a) { a.SetNil("naoRetornarCargasComplementares"); },
         "<BuscarCargasPorTransportadorV2 xmlns='http://tempuri.org/'>"
         "<naoRetornarCargasComplementares i:nil='true'/></BuscarCargasPorTransportadorV2>"},
        {"ICargas", "BuscarCargasPorTransportadorV2", [](SoapObject& a) { a.Set("naoRetornarCargasComplementares", false); },
         "<BuscarCargasPorTransportadorV2 xmlns='http://tempuri.org/'>"
         "<naoRetornarCargasComplementares>false</naoRetornarCargasComplementares></BuscarCargasPorTransportadorV2>"},
        {"ICargas", "AtualizarFaixaTemperatura",
         [](SoapObject& a) { a.Set("codigoIntegracao", "FT1"); a.Set("faixaInicial", Decimal::FromText(QStringLiteral("-2.5"))); },
         "<AtualizarFaixaTemperatura xmlns='http://tempuri.org/'><codigoIntegracao>FT1</codigoIntegracao><descricao/>"
         "<faixaInicial>-2.5</faixaInicial><faixaFinal i:nil='true'/></AtualizarFaixaTemperatura>"},
        {"ICargas", "CriarFaixaTemperatura",
         [](SoapObject& a) { a.Set("codigoIntegracao", "FT1"); a.Set("faixaInicial", Decimal::FromText(QStringLiteral("-2.5"))); },
         "<CriarFaixaTemperatura xmlns='http://tempuri.org/'><codigoIntegracao>FT1</codigoIntegracao><descricao/>"
         "<faixaInicial>-2.5</faixaInicial><faixaFinal>0</faixaFinal></CriarFaixaTemperatura>"},
        {"INFe", "EnviarImagemCanhoto",
         [](SoapObject& a) {
             a.Set("latitude", "-23.55");
             a.Set("longitude", "-46.63");
             a.Set("usuario", 5);
             a.Set("canhoto", 6);
             a.Set("tokenImagem", "img");
             a.Set("chaveNFe", "35261212345678000195550010000001231000001230");
             a.Set("numeroNota", 123);
             a.Set("serieNota", 1);
             a.Set("cnpjCpfEmissor", "12345678000195");
         },
         "<EnviarImagemCanhoto xmlns='http://tempuri.org/'><latitude>-23.55</latitude><longitude>-46.63</longitude>"
         "<usuario>5</usuario><canhoto>6</canhoto><tokenImagem>img</tokenImagem><dataEntregaNotaCliente i:nil='true'/>"
         "<chaveNFe>35261212345678000195550010000001231000001230</chaveNFe><numeroNota>123</numeroNota>"
         "<serieNota>1</serieNota><cnpjCpfEmissor>12345678000195</cnpjCpfEmissor></EnviarImagemCanhoto>"},
        {"INFe", "EnviarArquivoXMLNFe", [](SoapObject& a) { a.Set("arquivo", QByteArray("<NFe/>")); },
         "<EnviarArquivoXMLNFe xmlns='http://tempuri.org/'><arquivo>PE5GZS8+</arquivo></EnviarArquivoXMLNFe>"},
        {"ICargas", "BuscarDocumentacao", [](SoapObject& a) { a.New("protocolo").Set("Protocolo", qint64{5000000000}); },
         "<BuscarDocumentacao xmlns='http://tempuri.org/'><protocolo" + Ns("d", kDocumentos) +
         "><d:Protocolo>5000000000</d:Protocolo></protocolo></BuscarDocumentacao>"},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
         [](SoapObject& a) {
             a.Set("chaveMDFe", "35261212345678000195580010000000011000000011");
             a.SetEnum("statusMDFe", "Encerrado");
             a.Set("dataEvento", XsDateTime{QDate(2026, 12, 18), QTime(8, 30, 15), 0, -180});
         },
         "<AtualizarSituacaoMDFeAquaviario xmlns='http://tempuri.org/'>"
         "<chaveMDFe>35261212345678000195580010000000011000000011</chaveMDFe><statusMDFe>Encerrado</statusMDFe>"
         "<protocolo/><dataEvento>2026-12-18T08:30:15-03:00</dataEvento><mensagemRetornoSefaz/><motivo/>"
         "</AtualizarSituacaoMDFeAquaviario>"},
        // A date that may not go nil and was never given goes as the least date.
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", [](SoapObject& a) { a.Set("motivo", "M"); },
         "<AtualizarSituacaoMDFeAquaviario xmlns='http://tempuri.org/'><chaveMDFe/><statusMDFe>Todos</statusMDFe>"
         "<protocolo/><dataEvento>0001-01-01T00:00:00</dataEvento><mensagemRetornoSefaz/><motivo>M</motivo>"
         "</AtualizarSituacaoMDFeAquaviario>"},
    };
}

} // namespace

TEST(InterfacesTransporte, EachShapeOfCallSendsItsActionAndItsArgumentsInOrder)
{
    for (const Chamada& c : Chamadas()) {
        SCOPED_TRACE(c.operation);
        ServidorHttpTeste server(Responde(200, RespostaDe(c.operation, {})));
        const SoapClient client = ClienteDe(c.interface, server);
        auto args = client.Parameters(c.operation);
        c.fill(*args);
        const auto reply = client.Call(*args);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].header("SOAPAction"),
                  QByteArray("\"http://tempuri.org/") + c.interface + "/" + c.operation + "\"");
        EXPECT_EQ(requests[0].header("Content-Type"), "text/xml; charset=utf-8");
        EXPECT_EQ(requests[0].path, QStringLiteral("/Servicos/") + c.interface + ".svc");
        EXPECT_EQ(XmlCanonico(requests[0].body), XmlCanonico(Envelope(c.body)));
        // The reply had no result element: the result is absent.
        EXPECT_FALSE(reply->IsPresent(std::string(c.operation) + "Result"));
    }
}

TEST(InterfacesTransporte, AClientOfAnInterfaceNobodyRegisteredIsRefused)
{
    Registry vazio;
    const QString endereco = QStringLiteral("http://127.0.0.1:1/");
    EXPECT_THROW(transport::Cliente(transport::Interface::Cargas, endereco, net::Send, vazio), SoapError);
    EXPECT_THROW(transport::Cliente("IOutra", endereco, net::Send, RegistroServico()), SoapError);
    EXPECT_NO_THROW(transport::Cliente(transport::Interface::MDFe, endereco, net::Send, RegistroServico()));
}
