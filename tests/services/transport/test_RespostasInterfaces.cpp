// What a caller reads back from the service through the client: the reply
// wrapper of each family (a bare outcome, a page, an enumeration, a list of
// texts), a result that did not come or came nil, and a Fault.
#include "services/transport/RegistroTransporteTeste.h"
#include "services/transport/ServicoTransporteTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::transporte;
using torka::test::ServidorHttpTeste;

namespace {

// A reply recorded as the service writes it.
QByteArray Gravada(const char* name)
{
    return Golden(QStringLiteral("respostas/") + QLatin1String(name));
}

// Calls the operation with the arguments `fill` gives against a server answering `status` and `body`.
std::unique_ptr<SoapObject> Chama(std::string_view interface, std::string_view operation, int status, const QByteArray& body,
                                  const std::function<void(SoapObject&)>& fill = {})
{
    ServidorHttpTeste server(Responde(status, body));
    const SoapClient client = ClienteDe(interface, server);
    auto args = client.Parameters(operation);
    if (fill)
        fill(*args);
    return client.Call(*args);
}

} // namespace

TEST(RespostasInterfaces, AnOutcomeWithoutPayloadKeepsItsStatusCodeAndMessage)
{
    const auto reply = Chama("ICargas", "ConfirmarIntegracaoCarga", 200, Gravada("confirmar_integracao_carga.xml"),
                             [](SoapObject& a) { a.New("protocolo").Set("protocoloIntegracaoCarga", 81234); });
    const SoapObject* retorno = reply->Object("ConfirmarIntegracaoCargaResult");
    ASSERT_NE(retorno, nullptr);
    EXPECT_EQ(retorno->type().wireName(), "RetornoOfboolean");
    EXPECT_TRUE(retorno->IsPresent("Status"));
    EXPECT_FALSE(retorno->Boolean("Status"));
    EXPECT_EQ(retorno->Int("CodigoMensagem"), 300);
    EXPECT_EQ(retorno->String("Mensagem"), QStringLiteral("A carga já teve a integração confirmada."));
    EXPECT_EQ(retorno->String("DataRetorno"), QStringLiteral("18/12/2026 08:31:02"));
    // No Objeto came: unmarked, told apart from a false that came.
    EXPECT_FALSE(retorno->IsPresent("Objeto"));
}

TEST(RespostasInterfaces, APageHoldsItsItemsAndATotalLargerThanThem)
{
    const auto reply = Chama("ICargas", "BuscarCargasPendentesIntegracao", 200,
                             Gravada("buscar_cargas_pendentes_integracao.xml"),
                             [](SoapObject& a) { a.Set("limite", 2); });
    const SoapObject* retorno = reply->Object("BuscarCargasPendentesIntegracaoResult");
    ASSERT_NE(retorno, nullptr);
    EXPECT_TRUE(retorno->Boolean("Status"));
    EXPECT_TRUE(retorno->IsNil("Mensagem"));
    const SoapObject* pagina = retorno->Object("Objeto");
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->Int("NumeroTotalDeRegistro"), 120);
    const ObjectList& itens = pagina->Objects("Itens");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->type().ns(), transport::uri::WebService_Carga);
    EXPECT_EQ(itens[0]->Int("protocoloIntegracaoCarga"), 81234);
    EXPECT_TRUE(itens[0]->IsPresent("protocoloIntegracaoPedido"));  // came as 0
    EXPECT_TRUE(itens[0]->IsNil("Destinatario"));
    EXPECT_TRUE(itens[0]->IsPresent("ParametroIdentificacaoCliente"));
    EXPECT_FALSE(itens[1]->IsPresent("ParametroIdentificacaoCliente"));
    EXPECT_EQ(itens[1]->Int("protocoloIntegracaoPedido"), 550);
}

TEST(RespostasInterfaces, AnEnumerationAndAListOfTextsArriveAsTheirValues)
{
    const auto cancelamento = Chama("ICargas", "SolicitarCancelamentoDaCarga", 200,
                                    Gravada("solicitar_cancelamento_da_carga.xml"));
    const SoapObject* retorno = cancelamento->Object("SolicitarCancelamentoDaCargaResult");
    ASSERT_NE(retorno, nullptr);
    EXPECT_EQ(retorno->EnumText("Objeto"), QStringLiteral("EmCancelamento"));
    EXPECT_EQ(retorno->Enum("Objeto").index, 1);

    const auto recibos = Chama("ICargas", "BuscarListaReciboValePedagio", 200,
                               Gravada("buscar_lista_recibo_vale_pedagio.xml"));
    const SoapObject* lista = recibos->Object("BuscarListaReciboValePedagioResult");
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->IsPresent("Mensagem"));
    EXPECT_EQ(lista->Strings("Objeto"),
              (QStringList{QStringLiteral("JVBERi0xLjQK"), QString(), QStringLiteral("Recibo & comprovante")}));
}

TEST(RespostasInterfaces, AResultThatDidNotComeOrCameNilGivesNoWrapper)
{
    struct Caso {
        const char* name;
        QByteArray content;
        bool present;
    };
    for (const Caso& c : {Caso{"absent", {}, false},
                          Caso{"nil", "<FecharCargaResult xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:nil='true'/>", true}}) {
        SCOPED_TRACE(c.name);
        const auto reply = Chama("ICargas", "FecharCarga", 200, RespostaDe("FecharCarga", c.content));
        EXPECT_EQ(reply->IsPresent("FecharCargaResult"), c.present);
        EXPECT_EQ(reply->IsNil("FecharCargaResult"), c.present);
        EXPECT_EQ(reply->Object("FecharCargaResult"), nullptr);
    }
}

TEST(RespostasInterfaces, AFaultReachesTheCallerWithItsCodeAndText)
{
    try {
        Chama("ICTe", "BuscarCTes", 500, Gravada("falha_servico.xml"));
        FAIL() << "a Fault must raise";
    } catch (const SoapFault& f) {
        EXPECT_TRUE(f.code().endsWith(QStringLiteral("InternalServiceFault"))) << f.code().toStdString();
        EXPECT_EQ(f.text(), QStringLiteral("Token de acesso inválido."));
        EXPECT_TRUE(f.detail().contains(QStringLiteral("ExceptionDetail")));
    }
}
