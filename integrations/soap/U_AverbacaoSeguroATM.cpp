#include "integrations/soap/U_AverbacaoSeguroATM.h"

#include "core/soap/CamposSoap.h"

namespace torka::integrations::soap {

using namespace net::soap;

namespace tabelas_atm {

constexpr FieldInfo P(std::string_view name) { return Obrigatorio(name, Kind::String); }
constexpr FieldInfo kRetorno = Obrigatorio("return", Kind::String);

constexpr FieldInfo kAverbaCTe[] = {P("usuario"), P("senha"), P("codatm"), P("xmlCTe")};
constexpr FieldInfo kAverbaNFe[] = {P("usuario"), P("senha"), P("codatm"), P("xmlNFe")};
constexpr FieldInfo kAverbaATM[] = {
    P("usuario"), P("senha"), P("codatm"), P("Serie"), P("Numero"), P("UFOrigem"), P("UFDestino"), P("Urbano"),
    P("TipoMercadoria"), P("ValorMercadoria"), P("Placa"), P("CodigoLiberacao"), P("CPFMotorista"), P("CNPJEmissor"), P("OCD"),
    P("IC"), P("RI"), P("TranspProprio"), P("DataEmissao"), P("TipoDocto"), P("TipoTransporte"), P("TipoMovimento"),
    P("TaxaRCFDC"), P("PercursoComplementar"), P("PercursoComplementarTransporte"), P("PercursoComplementarUFOrigem"),
    P("PercursoComplementarUFDestino"), P("RGMotorista"), P("Ramo"), P("Filial"), P("Rastreado"), P("Escolta"),
    P("Observacoes"), P("ValorContainner"), P("ValorAcessorios"), P("MeiosProprios"), P("DataEmbarque"), P("ValorFrete"),
    P("ValorDespesas"), P("ValorImpostos"), P("ValorLucrosEsperados"), P("ValorAvarias"), P("CodigoDaMercadoria"),
    P("HoraEmbarque"), P("CEPOrigem"), P("CEPDestino"), P("CNPJDDR"), P("MercadoriaNova"), P("TipoDeViagem")};
constexpr FieldInfo kListaErros[] = {P("usuario"), P("senha"), P("codatm")};
constexpr FieldInfo kAddBackMail[] = {P("usuario"), P("senha"), P("codatm"), P("aplicacao"), P("assunto"),
                                      P("remetentes"), P("destinatarios"), P("corpo"), P("chave"), P("chaveresp")};

constexpr OperationInfo kOperations[] = {
    {"averbaCTe", kAverbaCTe, kRetorno},   {"averbaCTe20", kAverbaCTe, kRetorno}, {"averbaNFe", kAverbaNFe, kRetorno},
    {"averbaNFe20", kAverbaNFe, kRetorno}, {"averbaATM", kAverbaATM, kRetorno},   {"listaErros", kListaErros, kRetorno},
    {"AddBackMail", kAddBackMail, kRetorno},
};
static_assert(std::size(kAverbaATM) == 49);

// An RPC service: parameters unqualified, each with its type; its messages in ISO-8859-1.
constexpr InterfaceInfo kInterfaces[] = {
    {"ATMWebSvrPortType", kAtmNs, "urn:ATMWebSvr#%operationName%", Style::Rpc, kOperations, SoapVersion::Soap11,
     Encoding::Latin1},
};
constexpr Contract kContrato{{}, {}, kInterfaces};
static_assert(CheckContract(kContrato).ok, "ATM contract");

} // namespace

const Contract& ContratoAverbacaoSeguroATM() { return tabelas_atm::kContrato; }

void RegistraAverbacaoSeguroATM()
{ RegistraContrato(tabelas_atm::kContrato); }

std::unique_ptr<ServicoSoap> CriaServicoAverbacao(bool usaWsdl, const QString& endereco, std::shared_ptr<ComponenteSoap> componente)
{
    // The two modes have addresses of their own: no suffix turns one into the other.
    const DescricaoServico descricao{"ATMWebSvrPortType",
                                     usaWsdl ? QStringLiteral("EnderecoWsdlAverbacao") : QStringLiteral("EnderecoAverbacao"),
                                     QString(), QStringLiteral("ATMWebSvr"), QStringLiteral("ATMWebSvrPort")};
    return ObtemServico(descricao, usaWsdl, endereco, std::move(componente));
}

} // namespace torka::integrations::soap
