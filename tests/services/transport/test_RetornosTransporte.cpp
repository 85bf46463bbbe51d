// The service's reply wrappers read from replies written as a WCF service
// writes them (default namespace on the operation, prefixes per data-contract
// namespace, i:nil): pages of records, payloads of simple values, enumerations
// and arrays of texts and numbers, and payloads whose wire name lives in two
// namespaces.
#include "services/transport/RegistroTransporteTeste.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::transporte;

namespace {

constexpr std::string_view kZaz = "ZAZ.WebService";

// The reply of the test operation that answers `wrapper`, around its fields.
QByteArray Resposta(const char* wrapper, const char* fields)
{
    return QByteArray(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)") + "<Le" + wrapper +
           R"(Response xmlns="http://tempuri.org/"><Le)" + wrapper +
           R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ZAZ.WebService" )"
           R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" +
           fields + "</Le" + wrapper + "Result></Le" + wrapper + "Response></s:Body></s:Envelope>";
}

std::unique_ptr<SoapObject> Le(const char* wrapper, const char* fields)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    return r.Read(r.Class(kZaz, wrapper), Resposta(wrapper, fields));
}

} // namespace

TEST(RetornosTransporte, APageOfCTesHoldsItsItemsAndTheTotal)
{
    const auto retorno = Le("RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", R"(
        <a:CodigoMensagem>0</a:CodigoMensagem><a:DataRetorno>18/12/2026 08:30:15</a:DataRetorno>
        <a:Mensagem i:nil="true"/>
        <a:Objeto><a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">
          <b:CTe><b:Chave>35261212345678000195570010000001231000001234</b:Chave><b:Numero>1</b:Numero></b:CTe>
          <b:CTe><b:Numero>2</b:Numero></b:CTe>
          <b:CTe/>
        </a:Itens><a:NumeroTotalDeRegistro>250</a:NumeroTotalDeRegistro></a:Objeto>
        <a:Status>true</a:Status>)");
    ASSERT_NE(retorno, nullptr);
    EXPECT_TRUE(retorno->Boolean("Status"));
    EXPECT_TRUE(retorno->IsPresent("CodigoMensagem"));
    EXPECT_EQ(retorno->String("DataRetorno"), QStringLiteral("18/12/2026 08:30:15"));
    EXPECT_TRUE(retorno->IsNil("Mensagem"));
    const SoapObject* pagina = retorno->Object("Objeto");
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->type().wireName(), "PaginacaoOfCTepIzbOyUQ");
    EXPECT_EQ(pagina->Int("NumeroTotalDeRegistro"), 250);
    const ObjectList& ctes = pagina->Objects("Itens");
    ASSERT_EQ(ctes.size(), 3u);
    EXPECT_EQ(ctes[0]->type().ns(), transport::uri::WebService_CTe);
    EXPECT_EQ(ctes[0]->String("Chave"), QStringLiteral("35261212345678000195570010000001231000001234"));
    EXPECT_EQ(ctes[1]->Int("Numero"), 2);
    EXPECT_FALSE(ctes[1]->IsPresent("Chave"));
    EXPECT_FALSE(ctes[2]->IsPresent("Numero"));
}

TEST(RetornosTransporte, PayloadsOfValuesEnumerationsAndArrays)
{
    {
        const auto semObjeto = Le("RetornoOfboolean", "<a:Status>true</a:Status>");
        ASSERT_NE(semObjeto, nullptr);
        EXPECT_FALSE(semObjeto->IsPresent("Objeto"));
        EXPECT_FALSE(semObjeto->Boolean("Objeto"));
        const auto comObjeto = Le("RetornoOfboolean", "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>");
        EXPECT_TRUE(comObjeto->IsPresent("Objeto"));
        EXPECT_TRUE(comObjeto->Boolean("Objeto"));
    }
    {
        const auto status = Le("RetornoOfStatusMDFeCgwIm_SdB", "<a:Objeto>EventoInclusaoMotoristaEnviado</a:Objeto>");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->Enum("Objeto").index, 12);
        const auto cancelamento = Le("RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", "<a:Objeto>AguardandoAprovacao</a:Objeto>");
        EXPECT_EQ(cancelamento->Enum("Objeto").index, 3);
    }
    {
        const auto textos = Le("RetornoOfArrayOfstringuHEDJ7Dj", R"(
            <a:Objeto xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
            <b:string>CT-e 1</b:string><b:string i:nil="true"/><b:string></b:string></a:Objeto>)");
        ASSERT_NE(textos, nullptr);
        EXPECT_EQ(textos->Strings("Objeto"), (QStringList{QStringLiteral("CT-e 1"), QString(), QString()}));
        const auto pagina = Le("RetornoOfPaginacaoOfint51p1vPsU", R"(
            <a:Objeto><a:Itens xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
            <b:int>7</b:int><b:int>-2147483648</b:int></a:Itens>
            <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>)");
        ASSERT_NE(pagina, nullptr);
        ASSERT_NE(pagina->Object("Objeto"), nullptr);
        EXPECT_EQ(pagina->Object("Objeto")->Ints("Itens"), (QList<qint32>{7, -2147483647 - 1}));
        const auto numero = Le("RetornoOfint", "<a:Objeto>4711</a:Objeto>");
        EXPECT_EQ(numero->Int("Objeto"), 4711);
    }
}

TEST(RetornosTransporte, PayloadsOfOneWireNameInTwoNamespacesAreTwoTypes)
{
    const auto carga = Le("RetornoOfCargaVQbIXuKl", R"(
        <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"/>)");
    const auto resumo = Le("RetornoOfCargapqvO6z3K", R"(
        <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo"/>)");
    ASSERT_NE(carga, nullptr);
    ASSERT_NE(resumo, nullptr);
    ASSERT_NE(carga->Object("Objeto"), nullptr);
    ASSERT_NE(resumo->Object("Objeto"), nullptr);
    EXPECT_EQ(carga->Object("Objeto")->type().ns(), transport::uri::WebService_Carga);
    EXPECT_EQ(resumo->Object("Objeto")->type().ns(), transport::uri::WebService_Carga_Resumo);
    // The items of the array of cancellations are of WebService.CargaCancelamento, not of
    // WebService.Carga, whose `CargaCancelamento` is the payload of another wrapper.
    const auto cancelamento = Le("RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", R"(
        <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento">
        <b:CargaCancelamento><b:DataCancelamento>2026-12-18T10:00:00</b:DataCancelamento>
        <b:ProtocoloCancelamento>5</b:ProtocoloCancelamento></b:CargaCancelamento><b:CargaCancelamento/></a:Objeto>)");
    ASSERT_NE(cancelamento, nullptr);
    const ObjectList& itens = cancelamento->Objects("Objeto");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->type().ns(), transport::uri::WebService_CargaCancelamento);
    EXPECT_EQ(itens[0]->Int("ProtocoloCancelamento"), 5);
    ASSERT_NE(itens[0]->DateTime("DataCancelamento"), nullptr);  // a text in the other type
    EXPECT_EQ(WriteDateTime(*itens[0]->DateTime("DataCancelamento")), QStringLiteral("2026-12-18T10:00:00"));
}
