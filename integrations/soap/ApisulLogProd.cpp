#include "integrations/soap/ApisulLogProd.h"

#include "core/soap/CamposSoap.h"

namespace torka::integrations::soap {

using namespace net::soap;

namespace tabelas_apisul {

constexpr Kind T = Kind::String, I = Kind::Int, L = Kind::Long, B = Kind::Boolean, F = Kind::Double, D = Kind::Decimal,
               DT = Kind::DateTime;
constexpr std::uint8_t Nil = flags::Nillable;

// Every field is written only once set; (n) in the service's schema: may go as nil.
constexpr FieldInfo C(std::string_view name, Kind kind = T) { return Opcional(name, kind); }
constexpr FieldInfo Cn(std::string_view name, Kind kind) { return AnulavelOpcional(name, kind); }
// Lists and nested objects are nillable.
constexpr FieldInfo Ls(std::string_view name, std::string_view type, std::string_view ns = {}) { return Lista(name, type, ns, Nil); }
constexpr FieldInfo Ob(std::string_view name, std::string_view type, std::string_view ns = {}) { return Objeto(name, type, ns, Nil); }

// Request wrappers.
constexpr FieldInfo kBuscaSMP[] = {C("AnoSMP", I), C("IdSMP", L), C("NumeroSMP", I)};
constexpr FieldInfo kNumeroAno[] = {C("AnoSMP", I), C("NumeroSMP", I)};
constexpr FieldInfo kTipoCargaFiltro[] = {C("TipoCarga")};
constexpr FieldInfo kBuscaPlanoViagem[] = {Ls("BuscaSMPPlanoViagem", "FiltroBuscaSMPPlanoViagem", kApisulFiltro)};

// Replies: the fields of RetornoModelo, then RetornoMensagemModelo's, then the type's own.
#define TORKA_RETORNO_MODELO Ls("MensagensErro", "RetornoMensagem", kApisulModeloRetorno), C("TransacaoOk", B)
#define TORKA_RETORNO_MENSAGEM TORKA_RETORNO_MODELO, Ls("MensagensAviso", "RetornoMensagem", kApisulModeloRetorno), \
    Ls("MensagensSucesso", "RetornoMensagem", kApisulModeloRetorno)
constexpr FieldInfo kRetornoModelo[] = {TORKA_RETORNO_MODELO};
constexpr FieldInfo kRetornoMensagemModelo[] = {TORKA_RETORNO_MENSAGEM};
constexpr FieldInfo kRetornoMensagem[] = {C("Codigo", I), C("Mensagem")};
constexpr FieldInfo kRetornoInsereSMP[] = {TORKA_RETORNO_MENSAGEM, C("AnoSMP", I), C("IdSMP", L), C("NumeroSMP", I)};
constexpr FieldInfo kRetornoBuscaSMP[] = {TORKA_RETORNO_MODELO, Ob("SMP", "SMPModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kRetornoBuscaListaSMP[] = {TORKA_RETORNO_MODELO,
                                               Ls("ListaResumidaSMPs", "SMPResumidaModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kRetornoCancelaSMP[] = {TORKA_RETORNO_MODELO, C("SMPCancelada", B)};
constexpr FieldInfo kRetornoInserePontoSMP[] = {TORKA_RETORNO_MENSAGEM};
constexpr FieldInfo kRetornoFinalizaSMP[] = {TORKA_RETORNO_MODELO, C("SMPFinalizada", B)};
constexpr FieldInfo kRetornoBuscaTiposCarga[] = {TORKA_RETORNO_MODELO, Ls("TiposCarga", "TipoCargaModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kRetornoBuscaTipoCarga[] = {TORKA_RETORNO_MODELO, Ob("TipoCarga", "TipoCargaModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kRetornoBuscaPlanoViagem[] = {TORKA_RETORNO_MODELO,
                                                  Ls("ListaSMPPlanoViagem", "SMPPlanoViagemModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kRetornoNumeroAno[] = {TORKA_RETORNO_MENSAGEM, C("AnoSMP", I), C("NumeroSMP", I)};
constexpr FieldInfo kRetornoReprogramaSMP[] = {TORKA_RETORNO_MENSAGEM, C("AnoSMP", I), C("IdSMP", L), C("NumeroSMP", I)};
#undef TORKA_RETORNO_MENSAGEM
#undef TORKA_RETORNO_MODELO

// The SMP model.
constexpr FieldInfo kSMP[] = {
    C("AnoSMP", I), C("CNPJEmbarcador"), C("CNPJTransportadora"), C("DataInicioViagem", DT), C("DocumentoControle"),
    C("IdEmitenteEmbarcador", I), C("IdEmitenteTransportadora", I), Cn("IdRota", I), C("IdSMP", L), C("IdTipoOperacao", I),
    C("Manifesto"), Ls("Motoristas", "MotoristaModeloIntegracao"), C("NomeRota"), C("NomeSolicitante"), C("NumeroSMP", I),
    C("Observacao"), Ls("Pontos", "SMPPontoModeloIntegracao"), Ls("Rastreadores", "RastreadorModeloIntegracao"), C("Status"),
    Ls("Veiculos", "VeiculoModeloIntegracao")};
constexpr FieldInfo kMotorista[] = {
    C("Ativo", B), Cn("DataInclusao", DT), C("IdMotorista", I), Cn("IdPais", I), C("IdTipoDocumento", I),
    C("IdTipoMotorista", I), C("Nome"), C("NumeroDocumento"), C("Sobrenome")};
constexpr FieldInfo kVeiculo[] = {
    C("ANTT"), Cn("Altura", I), Cn("AnoFabricacao", I), Cn("AnoModelo", I), C("Autonomo", B), Cn("Capacidade", I), C("Chassi"),
    C("Emblemado", B), C("EmitenteCNPJ"), C("Frota"), Cn("IdCor", I), Cn("IdPerfil", I), C("IdTipoClassificacao", I),
    Cn("IdTipoCombustivel", I), Cn("IdTipoFaturamento", I), C("IdVeiculo", I), Cn("Largura", I), C("Marca"), C("Modelo"),
    C("Observacao"), C("Placa"), Cn("Profundidade", I), Ls("Rastreadores", "RastreadorModeloIntegracao"), C("Renavam"),
    C("TipoVeiculo"), Cn("VelocidadeMedia", I)};
constexpr FieldInfo kRastreador[] = {C("EmitenteCNPJ"), C("EquipamentoMovel", B), C("IdFabricante", I), C("IdRastreador", I),
                                     C("IdTipoComunicacao", I), C("Numero")};
#define TORKA_PONTO_SMP                                                                                                     \
    C("Apelido"), C("ApelidoRota"), C("CEP"), C("CNPJ"), Ls("Cargas", "SMPPontoCargaModeloIntegracao"), C("Cidade"),         \
        Cn("CodigoIBGECidade", I), Ls("Coordenadas", "Coordenada"), Ls("Documentos", "SMPPontoDocumentoSMPModeloIntegracao"), \
        C("Endereco"), C("Estado"), Cn("IdPontoGeografico", I), C("IdSMPPonto", L), C("IdTipoPontoSMP", I), C("Identificador"), \
        Cn("JanelaFinal", DT), Cn("JanelaInicial", DT), C("NomeRota"), C("Pais"), Cn("PrevisaoChegada", DT), Cn("Raio", I),    \
        C("Telefone"), Cn("TempoPermanencia", I)
constexpr FieldInfo kPonto[] = {TORKA_PONTO_SMP};
constexpr FieldInfo kPontoReprogramacao[] = {TORKA_PONTO_SMP, C("StatusPonto", I)};
#undef TORKA_PONTO_SMP
constexpr FieldInfo kPontoCarga[] = {C("CNPJRemetente"), C("IdEmitente", I), C("IdProjeto", I), C("IdSMPPonto", L),
                                     C("IdTipoCarga", I), C("Projeto"), C("TipoCarga"), C("ValorCarga", D)};
constexpr FieldInfo kPontoDocumento[] = {C("Documento"), C("IdTipoDocumentoSMP", I),
                                         Ls("ListDocumentoSMP", "SMPPontoDocumentoSMPModeloIntegracao"), C("Valor", D)};
constexpr FieldInfo kCoordenada[] = {C("Latitude", F), C("Longitude", F)};
constexpr FieldInfo kSMPResumida[] = {C("CNPJTransportadora"), C("DataInicioViagem", DT), C("DocumentoControle"), C("Frota"),
                                      C("NumeroSMP", I), C("Placa"), C("Status")};
constexpr FieldInfo kPlanoViagem[] = {
    C("AnoSMP", I), C("DescricaoRota"), C("DocumentoControle"), C("Embarcador"), C("LocalizacaoDestino"),
    C("LocalizacaoOrigem"), Ls("Motoristas", "MotoristaModeloIntegracao"), C("NumeroSMP", I), C("ObservacaoSMP"),
    C("OrientacoesGerais"), Ls("Pontos", "SMPPontoModeloIntegracao"),
    Ls("PontosInteresse", "SMPPlanoViagemPontoInteresseModeloIntegracao"), C("PrevisaoChegada", DT), C("PrevisaoInicio", DT),
    C("TipoOperacao"), C("Transportador"), Ls("Veiculos", "VeiculoModeloIntegracao")};
constexpr FieldInfo kPontoInteresse[] = {C("Cidade"), C("Endereco"), C("Identificador"), C("Tipo"), C("UF")};
constexpr FieldInfo kTipoCarga[] = {C("IdTipoCarga", I), C("TipoCarga")};
constexpr FieldInfo kPreSMPCarregamento[] = {
    C("AnoSMP", I), C("CNPJEmbarcador"), C("CNPJTransportadora"), C("DataInicioCarregamento", DT), C("DocumentoControle"),
    C("IdTipoOperacao", I), C("NumeroSMP", I), Ls("Pontos", "SMPPontoModeloIntegracao"), Ls("Veiculos", "VeiculoModeloIntegracao")};
constexpr FieldInfo kReprogramaSMP[] = {C("AnoSMP", I), C("NomeRota"), C("NumeroSMP", I),
                                        Ls("Pontos", "SMPPontoReprogramacaoModeloIntegracao")};

// The pre-SMP model.
constexpr FieldInfo kPreSMP[] = {
    C("CNPJEmbarcador"), C("CNPJTransportadora"), C("DataInicioViagem", DT), C("DocumentoControle"), C("IdTipoOperacao", I),
    Ls("Motoristas", "PreSMPMotoristaModeloIntegracao"), C("NomeRota"), C("Observacao"), Ls("Pontos", "PreSMPPontoModeloIntegracao"),
    Ls("Rastreadores", "PreSMPRastreadorModeloIntegracao"), Ls("Veiculos", "PreSMPVeiculoModeloIntegracao")};
constexpr FieldInfo kPreMotorista[] = {C("IdTipoDocumento", I), C("IdTipoMotorista", I), C("Nome"), C("NumeroDocumento"), C("Sobrenome")};
constexpr FieldInfo kPreVeiculo[] = {
    C("ANTT"), Cn("Altura", I), Cn("AnoFabricacao", I), Cn("AnoModelo", I), Cn("Autonomo", B), Cn("Capacidade", I), C("Chassi"),
    Cn("Emblemado", B), C("EmitenteCNPJ"), C("Frota"), Cn("IdCor", I), Cn("IdPerfil", I), Cn("IdTipoClassificacao", I),
    Cn("IdTipoCombustivel", I), Cn("IdTipoFaturamento", I), Cn("Largura", I), C("Marca"), C("Modelo"), C("Observacao"), C("Placa"),
    Cn("Profundidade", I), C("Renavam"), C("TipoVeiculo")};
constexpr FieldInfo kPreRastreador[] = {C("EmitenteCNPJ"), C("EquipamentoMovel", B), C("IdFabricante", I),
                                        C("IdTipoComunicacao", I), C("Numero")};
constexpr FieldInfo kPrePonto[] = {
    C("Apelido"), C("ApelidoRota"), C("CEP"), C("CNPJ"), Ls("Cargas", "PreSMPPontoCargaModeloIntegracao"), C("Cidade"),
    Cn("CodigoIBGECidade", I), Ls("Coordenadas", "Coordenada", kApisulModelo), C("Endereco"), C("Estado"),
    C("IdTipoPontoSMP", I), C("Identificador"), Cn("JanelaFinal", DT), Cn("JanelaInicial", DT), C("NomeRota"), C("Pais"),
    Cn("PrevisaoChegada", DT), Cn("Raio", I), C("Telefone"), Cn("TempoPermanencia", I)};
constexpr FieldInfo kPrePontoCarga[] = {C("CNPJRemetente"), C("Projeto"), C("TipoCarga"), C("ValorCarga", D)};

// The wire types. BaseModeloIntegracao, the model entities' base, has no fields
// and no field or parameter names it, so it is not a class here. The heirs
// whose base shares their namespace name it, so that a reply may send the heir
// where the base is declared; a type with inherited fields keeps its own order.
constexpr ClassInfo kClasses[] = {
    {kApisulChamada, "BuscaSMPModeloIntegracao", kBuscaSMP},
    {kApisulChamada, "CancelaSMPModeloIntegracao", kNumeroAno},
    {kApisulChamada, "FinalizaSMPModeloIntegracao", kNumeroAno},
    {kApisulChamada, "BuscaTiposCargaModeloIntegracao", kTipoCargaFiltro},
    {kApisulChamada, "BuscaTipoCargaModeloIntegracao", kTipoCargaFiltro},
    {kApisulChamada, "BuscaSMPPlanoViagemModeloIntegracao", kBuscaPlanoViagem},
    {kApisulFiltro, "FiltroBuscaSMPPlanoViagem", kNumeroAno},
    {kApisulModeloRetorno, "RetornoModelo", kRetornoModelo},
    {kApisulModeloRetorno, "RetornoMensagemModelo", kRetornoMensagemModelo, "RetornoModelo", true},
    {kApisulModeloRetorno, "RetornoMensagem", kRetornoMensagem},
    {kApisulRetorno, "RetornoInsereSMP", kRetornoInsereSMP, {}, true},
    {kApisulRetorno, "RetornoBuscaSMP", kRetornoBuscaSMP, {}, true},
    {kApisulRetorno, "RetornoBuscaListaSMP", kRetornoBuscaListaSMP, {}, true},
    {kApisulRetorno, "RetornoCancelaSMP", kRetornoCancelaSMP, {}, true},
    {kApisulRetorno, "RetornoInserePontoSMP", kRetornoInserePontoSMP, {}, true},
    {kApisulRetorno, "RetornoFinalizaSMP", kRetornoFinalizaSMP, {}, true},
    {kApisulRetorno, "RetornoBuscaTiposCarga", kRetornoBuscaTiposCarga, {}, true},
    {kApisulRetorno, "RetornoBuscaTipoCarga", kRetornoBuscaTipoCarga, {}, true},
    {kApisulRetorno, "RetornoBuscaSMPPlanoViagem", kRetornoBuscaPlanoViagem, {}, true},
    {kApisulRetorno, "RetornoAtualizaPreSMPCarregamento", kRetornoNumeroAno, {}, true},
    {kApisulRetorno, "RetornoReprogramaSMP", kRetornoReprogramaSMP, {}, true},
    {kApisulNegocioRetorno, "RetornoInserePreSMP", kRetornoNumeroAno, {}, true},
    {kApisulModelo, "SMPModeloIntegracao", kSMP},
    {kApisulModelo, "MotoristaModeloIntegracao", kMotorista},
    {kApisulModelo, "VeiculoModeloIntegracao", kVeiculo},
    {kApisulModelo, "RastreadorModeloIntegracao", kRastreador},
    {kApisulModelo, "SMPPontoModeloIntegracao", kPonto},
    {kApisulModelo, "SMPPontoReprogramacaoModeloIntegracao", kPontoReprogramacao, "SMPPontoModeloIntegracao", true},
    {kApisulModelo, "SMPPontoCargaModeloIntegracao", kPontoCarga},
    {kApisulModelo, "SMPPontoDocumentoSMPModeloIntegracao", kPontoDocumento},
    {kApisulModelo, "Coordenada", kCoordenada},
    {kApisulModelo, "SMPResumidaModeloIntegracao", kSMPResumida},
    {kApisulModelo, "SMPPlanoViagemModeloIntegracao", kPlanoViagem},
    {kApisulModelo, "SMPPlanoViagemPontoInteresseModeloIntegracao", kPontoInteresse},
    {kApisulModelo, "TipoCargaModeloIntegracao", kTipoCarga},
    {kApisulModelo, "PreSMPCarregamentoModeloIntegracao", kPreSMPCarregamento},
    {kApisulModelo, "ReprogramaSMPModeloIntegracao", kReprogramaSMP},
    {kApisulPreSMP, "PreSMPModeloIntegracao", kPreSMP},
    {kApisulPreSMP, "PreSMPMotoristaModeloIntegracao", kPreMotorista},
    {kApisulPreSMP, "PreSMPVeiculoModeloIntegracao", kPreVeiculo},
    {kApisulPreSMP, "PreSMPRastreadorModeloIntegracao", kPreRastreador},
    {kApisulPreSMP, "PreSMPPontoModeloIntegracao", kPrePonto},
    {kApisulPreSMP, "PreSMPPontoCargaModeloIntegracao", kPrePontoCarga},
};

constexpr TypeInfo kListas[] = {
    {"ArrayOfPreSMPVeiculoModeloIntegracao", kApisulPreSMP, "ArrayOfPreSMPVeiculoModeloIntegracao"},
    {"ArrayOfPreSMPPontoCargaModeloIntegracao", kApisulPreSMP, "ArrayOfPreSMPPontoCargaModeloIntegracao"},
    {"ArrayOfPreSMPMotoristaModeloIntegracao", kApisulPreSMP, "ArrayOfPreSMPMotoristaModeloIntegracao"},
    {"ArrayOfPreSMPRastreadorModeloIntegracao", kApisulPreSMP, "ArrayOfPreSMPRastreadorModeloIntegracao"},
    {"ArrayOfPreSMPPontoModeloIntegracao", kApisulPreSMP, "ArrayOfPreSMPPontoModeloIntegracao"},
    {"ArrayOfRetornoMensagem", kApisulModeloRetorno, "ArrayOfRetornoMensagem"},
    {"ArrayOfFiltroBuscaSMPPlanoViagem", kApisulFiltro, "ArrayOfFiltroBuscaSMPPlanoViagem"},
    {"ArrayOfSMPPontoModeloIntegracao", kApisulModelo, "ArrayOfSMPPontoModeloIntegracao"},
    {"ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao", kApisulModelo, "ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao"},
    {"ArrayOfSMPPontoReprogramacaoModeloIntegracao", kApisulModelo, "ArrayOfSMPPontoReprogramacaoModeloIntegracao"},
    {"ArrayOfTipoCargaModeloIntegracao", kApisulModelo, "ArrayOfTipoCargaModeloIntegracao"},
    {"ArrayOfSMPPlanoViagemModeloIntegracao", kApisulModelo, "ArrayOfSMPPlanoViagemModeloIntegracao"},
    {"ArrayOfCoordenada", kApisulModelo, "ArrayOfCoordenada"},
    {"ArrayOfSMPPontoCargaModeloIntegracao", kApisulModelo, "ArrayOfSMPPontoCargaModeloIntegracao"},
    {"ArrayOfMotoristaModeloIntegracao", kApisulModelo, "ArrayOfMotoristaModeloIntegracao"},
    {"ArrayOfVeiculoModeloIntegracao", kApisulModelo, "ArrayOfVeiculoModeloIntegracao"},
    {"ArrayOfRastreadorModeloIntegracao", kApisulModelo, "ArrayOfRastreadorModeloIntegracao"},
    {"ArrayOfSMPResumidaModeloIntegracao", kApisulModelo, "ArrayOfSMPResumidaModeloIntegracao"},
    {"ArrayOfSMPPontoDocumentoSMPModeloIntegracao", kApisulModelo, "ArrayOfSMPPontoDocumentoSMPModeloIntegracao"},
};

// Operations: `token` first; parameter elements are nillable and hold their
// content in the data-contract namespace of the table; results are optional and nillable.
constexpr FieldInfo kToken = Opcional("token", I);
constexpr FieldInfo Par(std::string_view name, std::string_view type, std::string_view ns) { return Objeto(name, type, ns, Nil); }
constexpr FieldInfo Res(std::string_view element, std::string_view type, std::string_view ns = kApisulRetorno)
{
    return Objeto(element, type, ns, Nil);
}
constexpr FieldInfo kInsereSMP[] = {kToken, Par("smp", "SMPModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kBuscaSMPParams[] = {kToken, Par("buscaSMPModeloIntegracao", "BuscaSMPModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kBuscaListaSMP[] = {kToken};
constexpr FieldInfo kCancelaSMP[] = {kToken, Par("cancelaSMPModeloIntegracao", "CancelaSMPModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kInserePontoSMP[] = {
    kToken, Lista("listPontoSMP", "SMPPontoModeloIntegracao", kApisulModelo, Nil), AnulavelOpcional("idSMP", L)};
constexpr FieldInfo kFinalizaSMP[] = {kToken, Par("finalizaSMPModeloIntegracao", "FinalizaSMPModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kBuscaTiposCarga[] = {kToken,
                                          Par("buscaTiposCargaModeloIntegracao", "BuscaTiposCargaModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kBuscaTipoCarga[] = {kToken, Par("buscaTipoCargaModeloIntegracao", "BuscaTipoCargaModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kBuscaSMPPlanoViagem[] = {kToken,
                                              Par("buscaSMPPlanoViagem", "BuscaSMPPlanoViagemModeloIntegracao", kApisulChamada)};
constexpr FieldInfo kAtualizaPreSMP[] = {kToken, Par("preSMPModeloIntegracao", "PreSMPCarregamentoModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kReprograma[] = {kToken, Par("reprogramacaoModeloIntegracao", "ReprogramaSMPModeloIntegracao", kApisulModelo)};
constexpr FieldInfo kInserePreSMP[] = {kToken, Par("preSMP", "PreSMPModeloIntegracao", kApisulPreSMP)};

constexpr OperationInfo kOperations[] = {
    {"InsereSMP", kInsereSMP, Res("InsereSMPResult", "RetornoInsereSMP")},
    {"BuscaSMP", kBuscaSMPParams, Res("BuscaSMPResult", "RetornoBuscaSMP")},
    {"BuscaListaSMP", kBuscaListaSMP, Res("BuscaListaSMPResult", "RetornoBuscaListaSMP")},
    {"CancelaSMP", kCancelaSMP, Res("CancelaSMPResult", "RetornoCancelaSMP")},
    {"InserePontoSMP", kInserePontoSMP, Res("InserePontoSMPResult", "RetornoInserePontoSMP")},
    {"FinalizaSMP", kFinalizaSMP, Res("FinalizaSMPResult", "RetornoFinalizaSMP")},
    {"BuscaTiposCarga", kBuscaTiposCarga, Res("BuscaTiposCargaResult", "RetornoBuscaTiposCarga")},
    {"BuscaTipoCarga", kBuscaTipoCarga, Res("BuscaTipoCargaResult", "RetornoBuscaTipoCarga")},
    {"BuscaSMPPlanoViagem", kBuscaSMPPlanoViagem, Res("BuscaSMPPlanoViagemResult", "RetornoBuscaSMPPlanoViagem")},
    {"AtualizaPreSMPCarregamento", kAtualizaPreSMP, Res("AtualizaPreSMPCarregamentoResult", "RetornoAtualizaPreSMPCarregamento")},
    {"ReprogramaSMP", kReprograma, Res("ReprogramaSMPResult", "RetornoReprogramaSMP")},
    {"InserePreSMP", kInserePreSMP, Res("InserePreSMPResult", "RetornoInserePreSMP", kApisulNegocioRetorno)},
};

constexpr InterfaceInfo kInterfaces[] = {
    {"ISMP", kApisulNs, "http://tempuri.org/ISMP/%operationName%", Style::Document, kOperations},
};

constexpr Contract kContrato{kClasses, {}, kInterfaces, kListas};
static_assert(CheckContract(kContrato).ok, "ApisulLog contract");
static_assert(std::size(kClasses) == 43 && std::size(kListas) == 19 && std::size(kOperations) == 12);

} // namespace

const Contract& ContratoApisulLog() { return tabelas_apisul::kContrato; }

void RegistraApisulLogProd() { RegistraContrato(tabelas_apisul::kContrato); }

// The same names again: the classes registered first stay the ones a lookup finds.
void RegistraApisulLog() { RegistraContrato(tabelas_apisul::kContrato, 1); }

std::unique_ptr<ServicoSoap> CriaClienteSMP(bool usaWsdl, const QString& endereco, std::shared_ptr<ComponenteSoap> componente)
{
    static const DescricaoServico descricao{"ISMP", QStringLiteral("EnderecoApisulLog"), QStringLiteral("?singleWsdl"),
                                            QStringLiteral("SMP"), QStringLiteral("BasicHttpBinding_ISMP")};
    return ObtemServico(descricao, usaWsdl, endereco, std::move(componente));
}

} // namespace torka::integrations::soap
