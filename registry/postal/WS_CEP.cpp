#include "registry/postal/WS_CEP.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/soap/CamposSoap.h"
#include "platform/values/Exceptions.h"

#include <QSettings>

namespace torka::registry::postal {

using namespace net::soap;
using integrations::soap::Lista;

namespace {

constexpr FieldInfo S(std::string_view name) { return {name, Kind::String}; }
constexpr FieldInfo I(std::string_view name) { return {name, Kind::Int}; }
constexpr FieldInfo V(std::string_view name) { return {name, Kind::Any}; }

constexpr FieldInfo kCepStruct[] = {
    {"cod_munic", Kind::String, {}, {}, {}, {}, flags::Nillable}, {"cep", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"endereco", Kind::String, {}, {}, {}, {}, flags::Nillable},  {"uf", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"nome_munic", Kind::String, {}, {}, {}, {}, flags::Nillable}, {"bairro", Kind::String, {}, {}, {}, {}, flags::Nillable},
};
constexpr ClassInfo kClasses[] = {{kCepStructNs, "CepStruct", kCepStruct, {}, true}};
constexpr TypeInfo kTypes[] = {{"CepStructArray", kCepStructNs, "CepStructArray"}};

// The data-provider operations of the service's application server, declared and never
// called; their out and var parameters travel in the request as their in part.
constexpr FieldInfo kApplyUpdates[] = {S("ProviderName"), V("Delta"), I("MaxErrors"), V("OwnerData")};
constexpr FieldInfo kGetRecords[] = {S("ProviderName"), I("Count"), I("Options"), S("CommandText"), V("Params"), V("OwnerData")};
constexpr FieldInfo kDataRequest[] = {S("ProviderName"), V("Data")};
constexpr FieldInfo kGetParams[] = {S("ProviderName"), V("OwnerData")};
constexpr FieldInfo kRowRequest[] = {S("ProviderName"), V("Row"), I("RequestType"), V("OwnerData")};
constexpr FieldInfo kExecute[] = {S("ProviderName"), S("CommandText"), V("Params"), V("OwnerData")};
constexpr FieldInfo kConsultaCep[] = {S("pHashAut"), S("cep"), S("pInfo")};
constexpr FieldInfo kConsultaEndereco[] = {S("pHashAut"), S("endereco"), S("bairro"), S("nome_munic"),
                                           S("uf"),       I("limit"),    S("pInfo")};
constexpr FieldInfo kResultado = Lista("return", "CepStruct", kCepStructNs, flags::Nillable);

constexpr OperationInfo kOperations[] = {
    {"AS_ApplyUpdates", kApplyUpdates, V("return")},
    {"AS_GetRecords", kGetRecords, V("return")},
    {"AS_DataRequest", kDataRequest, V("return")},
    {"AS_GetProviderNames", {}, V("return")},
    {"AS_GetParams", kGetParams, V("return")},
    {"AS_RowRequest", kRowRequest, V("return")},
    {"AS_Execute", kExecute, V("return"), false},
    {"ConsultaCep", kConsultaCep, kResultado},
    {"ConsultaEndereco", kConsultaEndereco, kResultado},
};
constexpr InterfaceInfo kInterfaces[] = {
    {"IPLHCep", kIPLHCepNs, "urn:U_PLH-IPLHCep#%operationName%", Style::Rpc, kOperations},
};
constexpr Contract kContrato{kClasses, {}, kInterfaces, kTypes};
static_assert(CheckContract(kContrato).ok, "postal-code service contract");

constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/IPLHCep";
constexpr const char* kCaminhoWsdl = "/WS/ConsultaCepWS.dll/wsdl/IPLHCep";

} // namespace

const Contract& ContratoIPLHCep() { return kContrato; }

void RegistraWSCep() { integrations::soap::RegistraContrato(kContrato); }

void RemoveWSCep() { integrations::soap::RemoveContrato(kContrato); }

QString EnderecoPadraoCep(bool wsdl)
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    const QString host = settings.value(QStringLiteral("ServicosSoap/HostCep")).toString().trimmed();
    if (host.isEmpty())
        return {};
    const QString esquema = settings.value(QStringLiteral("ServicosSoap/EsquemaCep")).toString().trimmed().toLower() == u"http"
                                ? QStringLiteral("http")
                                : QStringLiteral("https");
    return esquema + QStringLiteral("://") + host + QLatin1String(wsdl ? kCaminhoWsdl : kCaminhoSoap);
}

std::unique_ptr<integrations::soap::ServicoSoap> GetIPLHCep(bool UseWSDL, QString Addr,
                                                             std::shared_ptr<integrations::soap::ComponenteSoap> HTTPRIO)
{
    if (Addr.isEmpty())
        Addr = EnderecoPadraoCep(UseWSDL);
    if (Addr.isEmpty())
        throw Exception(QStringLiteral("O endereço do serviço de CEP não está configurado (ServicosSoap/HostCep)."));
    static const integrations::soap::DescricaoServico descricao{"IPLHCep", QString(), QString(),
                                                                 QStringLiteral("IPLHCepservice"), QStringLiteral("IPLHCepPort")};
    return integrations::soap::ObtemServico(descricao, UseWSDL, Addr, std::move(HTTPRIO));
}

} // namespace torka::registry::postal
