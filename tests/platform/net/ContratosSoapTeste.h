// The contracts the SOAP tests speak: the postal-code service (RPC with SOAP
// encoding, a struct array as result) and a load service in the manner of a
// WCF service (document/literal, nested arrays, nillable members, an
// enumeration with accents, a reply wrapper).
#pragma once

#include "platform/net/soap/SoapRegistry.h"

namespace torka::test::soap {

using namespace torka::net::soap;

// Postal codes -----------------------------------------------------------------
inline constexpr std::string_view kCepNs = "urn:ActionWebService";
inline constexpr std::string_view kCepServiceNs = "urn:U_PLH-IPLHCep";

inline constexpr FieldInfo kCepStructFields[] = {
    {"cod_munic", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"cep", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"endereco", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"uf", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"nome_munic", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"bairro", Kind::String, {}, {}, {}, {}, flags::Nillable},
};
inline constexpr ClassInfo kCepClasses[] = {{kCepNs, "CepStruct", kCepStructFields, {}, true}};
inline constexpr TypeInfo kCepTypes[] = {{"CepStructArray", kCepNs, "CepStructArray"}};
inline constexpr FieldInfo kConsultaEnderecoParams[] = {
    {"pHashAut", Kind::String}, {"endereco", Kind::String}, {"bairro", Kind::String}, {"nome_munic", Kind::String},
    {"uf", Kind::String},       {"limit", Kind::Int},       {"pInfo", Kind::String},
};
inline constexpr FieldInfo kConsultaCepParams[] = {{"pHashAut", Kind::String}, {"cep", Kind::String}, {"pInfo", Kind::String}};
inline constexpr FieldInfo kCepArrayResult{"return", Kind::ObjectArray, "CepStruct", kCepNs, "CepStruct", {}, flags::Nillable};
inline constexpr OperationInfo kCepOperations[] = {
    {"ConsultaCep", kConsultaCepParams, kCepArrayResult},
    {"ConsultaEndereco", kConsultaEnderecoParams, kCepArrayResult},
};
inline constexpr InterfaceInfo kCepInterfaces[] = {
    {"IPLHCep", kCepServiceNs, "urn:U_PLH-IPLHCep#%operationName%", Style::Rpc, kCepOperations}};
inline constexpr Contract kCepContract{kCepClasses, {}, kCepInterfaces, kCepTypes};
static_assert(CheckContract(kCepContract).ok);

// Loads ------------------------------------------------------------------------
inline constexpr std::string_view kCargaNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
inline constexpr std::string_view kEnumNs = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores";
inline constexpr std::string_view kZazNs = "http://schemas.datacontract.org/2004/07/ZAZ.WebService";

inline constexpr std::string_view kSituacaoValues[] = {"Aberta", "EmTransporte", "Concluída"};
inline constexpr EnumInfo kCargaEnums[] = {{kEnumNs, "SituacaoCarga", kSituacaoValues}};

// A class that holds itself: trees as deep as a caller or a reply makes them.
inline constexpr FieldInfo kCategoriaFields[] = {
    {"Nome", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"Subcategoria", Kind::Object, "Categoria", {}, {}, {}, flags::Nillable},
};
inline constexpr FieldInfo kProdutoFields[] = {
    {"Categoria", Kind::Object, "Categoria", {}, {}, {}, flags::Nillable},
    {"Codigo", Kind::Long},
    {"Descricao", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"Foto", Kind::Bytes, {}, {}, {}, {}, flags::Nillable},
    {"Perecivel", Kind::Boolean},
    {"Peso", Kind::Double},
};
inline constexpr FieldInfo kPedidoFields[] = {
    {"Numero", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"Observacoes", Kind::StringArray, {}, {}, "string", ns::WcfArrays, flags::Nillable},
    {"Produtos", Kind::ObjectArray, "Produto", {}, "Produto", {}, flags::Nillable},
    {"Quantidades", Kind::IntArray, {}, {}, "int", ns::WcfArrays, flags::Nillable},
};
inline constexpr FieldInfo kCargaFields[] = {
    {"Codigo", Kind::Int},
    {"DataCriacao", Kind::DateTime},
    {"Pedidos", Kind::ObjectArray, "Pedido", {}, "Pedido", {}, flags::Nillable},
    {"Situacao", Kind::Enum, "SituacaoCarga", kEnumNs},
    {"Transportador", Kind::Object, "Produto", {}, {}, {}, flags::Nillable},
    {"Valor", Kind::Decimal, {}, {}, {}, {}, flags::Nillable},
};
inline constexpr FieldInfo kRetornoFields[] = {
    {"Mensagem", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"Objeto", Kind::Object, "Carga", kCargaNs, {}, {}, flags::Nillable},
    {"Status", Kind::Boolean},
};
inline constexpr ClassInfo kCargaClasses[] = {
    {kCargaNs, "Carga", kCargaFields},
    // An heir of Carga, which a reply may name with xsi:type in its place.
    {kCargaNs, "CargaFracionada", kCargaFields, "Carga"},
    {kCargaNs, "Categoria", kCategoriaFields},
    {kCargaNs, "Pedido", kPedidoFields},
    {kCargaNs, "Produto", kProdutoFields},
    {kZazNs, "RetornoOfCarga", kRetornoFields},
};
inline constexpr FieldInfo kAdicionarCargaParams[] = {
    {"carga", Kind::Object, "Carga", kCargaNs, {}, {}, flags::Nillable},
    {"protocolo", Kind::Int},
};
inline constexpr OperationInfo kCargaOperations[] = {
    {"AdicionarCarga", kAdicionarCargaParams,
     {"AdicionarCargaResult", Kind::Object, "RetornoOfCarga", kZazNs, {}, {}, flags::Nillable}},
};
inline constexpr InterfaceInfo kCargaInterfaces[] = {
    {"ICargas", ns::WcfService, "http://tempuri.org/ICargas/%operationName%", Style::Document, kCargaOperations},
    // The same operations over SOAP 1.2.
    {"ICargas12", ns::WcfService, "http://tempuri.org/ICargas/%operationName%", Style::Document, kCargaOperations,
     SoapVersion::Soap12}};
inline constexpr Contract kCargaContract{kCargaClasses, kCargaEnums, kCargaInterfaces};
static_assert(CheckContract(kCargaContract).ok);

// A registry holding both contracts, made once per test process.
inline const Registry& RegistroTeste()
{
    static Registry registry;
    static const bool filled = [] {
        registry.Register(kCepContract);
        registry.Register(kCargaContract);
        return true;
    }();
    (void)filled;
    return registry;
}

} // namespace torka::test::soap
