// The enumerations of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Enumeradores.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Enumeradores {

// The entries are member names as text, since a data contract writes an enumeration by name;
// another spelling or letter case would no longer match the contract. As inline constexpr, each
// table is one array shared by the sources that include the header, viewing string literals that
// need no freeing.
inline constexpr std::string_view kAcondicionamentoCargaValores[] = {
    "NaoDefinido", "Paletizado", "Estivado", "Pendurado", "Granel", "Outros",
};
inline constexpr std::string_view kClassificacaoNFeValores[] = {
    "Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos", "GrandesVolumes", "MateriaPrima", "Retira",
    "VM",
};
// The week starts on Domingo at position 0 and ends on Sabado at 6, the same numbering as tm_wday
// in C; Quarta is at 3.
inline constexpr std::string_view kDiaSemanaValores[] = {
    "Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado",
};
inline constexpr std::string_view kDirecaoViagemMultimodalValores[] = {
    "Todos", "Norte", "Sul", "Leste", "Oeste",
};
inline constexpr std::string_view kEscolaridadeValores[] = {
    "SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior", "PosGraduacao", "Mestrado",
    "Doutorado",
};
// Outros opens this list, while kTipoRodadoValores ends with it, so neither end can be assumed to
// hold the catch-all entry.
inline constexpr std::string_view kEstadoCivilValores[] = {
    "Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo",
};
inline constexpr std::string_view kFerroviaResponsavelValores[] = {
    "FerroviaOrigem", "FerroviaDestino",
};
// There is no undefined entry here: position 0 is already Collect, which sits at 1 in
// kPagamentoMaritimoValores.
inline constexpr std::string_view kFretePrepaidValores[] = {
    "Collect", "Prepaid", "PrepaidAbroad",
};
// No entry stands for unknown, so a position left at zero would name ContribuinteICMS.
inline constexpr std::string_view kIndicadorIEValores[] = {
    "ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte",
};
// NaoInformado comes first, which puts Coleta at 1 and Entrega at 2; kTipoPedidoValores has
// Entrega at 0 and Coleta at 1.
inline constexpr std::string_view kIndicativoColetaEntregaValores[] = {
    "NaoInformado", "Coleta", "Entrega",
};
// The number in a name is not its position: Im01 is at 0, Im15 at 14, and the list then jumps to
// Im99 at 15.
inline constexpr std::string_view kInformacaoManuseioValores[] = {
    "Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08", "Im09", "Im10", "Im11", "Im12", "Im13", "Im14",
    "Im15", "Im99",
};
// PortoPorta and PortaPorto are opposite routes that differ only in which end comes first, so they
// are easy to swap when editing.
inline constexpr std::string_view kModalPropostaMultimodalValores[] = {
    "Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto",
};
// NaoDefinido is the last entry, at 3, and position 0 means Pago. The underscore in A_Pagar is
// part of the name.
inline constexpr std::string_view kModalidadePagamentoFreteValores[] = {
    "Pago", "A_Pagar", "Outros", "NaoDefinido",
};
inline constexpr std::string_view kModeloNotaFiscalValores[] = {
    "NFModelo01Avulsa", "Produtor",
};
// The list has no entry for an undefined mode; the TipoTagValePedagio field of Veiculo, which
// refers to this type, is wrapped in PodeSerNil.
inline constexpr std::string_view kModoCompraValePedagioTargetValores[] = {
    "CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais",
};
// The same three names as kFretePrepaidValores follow a leading NaoDefinido, so each moves up by
// one: PrepaidAbroad is at 3 here and at 2 there. Convert between the two by name, not by
// position.
inline constexpr std::string_view kPagamentoMaritimoValores[] = {
    "NaoDefinido", "Collect", "Prepaid", "PrepaidAbroad",
};
inline constexpr std::string_view kParametroRateioFormulaValores[] = {
    "todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico",
    "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume",
};
inline constexpr std::string_view kRegimeTributarioValores[] = {
    "NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido",
};
inline constexpr std::string_view kResponsavelSeguroValores[] = {
    "Transportador", "Embarcador",
};
// Cancelada is at 0 and EmCancelamento at 1, the reverse of their order in
// kSituacaoCancelamentoCargaValores. Rejection also has another name there, RejeicaoCancelamento
// instead of CancelamentoRejeitado.
inline constexpr std::string_view kRetornoSolicitacaoCancelamentoValores[] = {
    "Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao",
};
inline constexpr std::string_view kSeguradoraAverbacaoValores[] = {
    "NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig",
};
// AguardandoAprovacao is the beginning of AguardandoAprovacaoTransportador, so a match must
// compare the whole name and not a prefix.
inline constexpr std::string_view kSituacaoAlteracaoPedidoValores[] = {
    "AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada",
};
inline constexpr std::string_view kSituacaoAverbacaoFechamentoValores[] = {
    "Todas", "EmAberto", "EmFechamento", "Finalizada",
};
// The first three entries match kSituacaoNFeSefazValores in name and position; the others exist
// only for this type. Anulado and AnuladoGerencialmente are separate states, so compare full
// names.
inline constexpr std::string_view kSituacaoCTeSefazValores[] = {
    "Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente", "Enviada", "Inutilizada", "EmDigitacao",
    "EmCancelamento", "EmInutilizacao", "Anulado", "AguardandoAssinatura", "AguardandoAssinaturaCancelamento",
    "AguardandoAssinaturaInutilizacao", "AguardandoEmissaoEmail", "AguardandoNFSe", "ContingenciaFSDA",
    "AnuladoGerencialmente",
};
// The order is not a sequence of steps: Cancelada is at 2 and Anulada at 4, yet the waiting states
// such as AgCancelamentoMDFe start at 6. Comparing positions therefore says nothing about
// progress.
inline constexpr std::string_view kSituacaoCancelamentoCargaValores[] = {
    "AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada", "Reprovada",
    "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe",
    "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada",
};
// This list follows the receipt itself; its scanned copy has its own states in
// kSituacaoDigitalizacaoCanhotoValores. Both open with Todas, but Cancelado here is Cancelada
// there.
inline constexpr std::string_view kSituacaoCanhotoValores[] = {
    "Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado", "EntregueMotorista", "EnviadoCliente",
    "RecebidoCliente", "Cancelado",
};
// Todas is at 15 and PermiteCTeManual follows at 16, so Todas neither opens nor closes the list. A
// loop that skips the first or last entry to leave it out would drop a real state.
inline constexpr std::string_view kSituacaoCargaValores[] = {
    "NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe", "PendeciaDocumentos", "AgImpressaoDocumentos",
    "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo",
    "Anulada", "Todas", "PermiteCTeManual",
};
// AgAprovocao is the spelling of the member name and has to stay as it stands, because the name
// itself is what is exchanged.
inline constexpr std::string_view kSituacaoDigitalizacaoCanhotoValores[] = {
    "Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada", "Cancelada",
};
inline constexpr std::string_view kSituacaoDocumentoValores[] = {
    "NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente",
};
// Fechado is at 1 while EmFechamento is at 4, so the positions do not follow the life of an
// invoice.
inline constexpr std::string_view kSituacaoFaturaValores[] = {
    "EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao",
    "AguardandoAprovacao", "AprovacaoRejeitada",
};
inline constexpr std::string_view kSituacaoFilialValores[] = {
    "SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios",
    "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro",
};
// A short list of three outcomes; the pending and in-progress names of kSituacaoCTeSefazValores
// have no counterpart here.
inline constexpr std::string_view kSituacaoNFeSefazValores[] = {
    "Autorizada", "Cancelada", "Denegada",
};
// Used by the situacao field of FreteRota. FreteValido is the single success; the entries after it
// separate the reasons for failure, from no table found to more than one table for the route.
inline constexpr std::string_view kSituacaoRetornoFreteRotaValores[] = {
    "Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga", "NaoEncontrouModeloVeicularCarga",
    "MaisQueUmaTabelaParaRota",
};
inline constexpr std::string_view kSituacaoTrackingDocumentacaoValores[] = {
    "Todos", "SemRegistros", "TodosRegistros",
};
// Distrib is an entry of its own and also the ending of AguardandoDistrib and
// EXPEXPParcialDistrib, so a substring search would find the wrong state.
inline constexpr std::string_view kStatusEXPValores[] = {
    "NaoDefinido", "AguardandoDistrib", "PEGerado", "EXPCancelada", "PEParcialGerado", "EXPEXPParcialDistrib",
    "Distrib", "PVGerado",
};
// The endings differ from kSituacaoNFeSefazValores: Autorizado here, Autorizada there. Text from
// one type does not match the other.
inline constexpr std::string_view kStatusNfeValores[] = {
    "Autorizado", "Cancelado",
};
inline constexpr std::string_view kStatusPedidoEmbarcadorValores[] = {
    "Todos", "NaoDefinido", "Aberto", "BloqueadoPorRegra", "BloqueadoPorVerba", "AguardandoSalesForce", "Liberado",
    "Encerrado",
};
inline constexpr std::string_view kStatusTituloValores[] = {
    "Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado",
};
inline constexpr std::string_view kTipoAreaValores[] = {
    "Raio", "Poligono", "Ponto",
};
// MetroCubito is this type's own spelling; kParametroRateioFormulaValores has MetroCubico, and the
// two do not compare equal.
inline constexpr std::string_view kTipoCalculoCargaFracionadaValores[] = {
    "Nenhum", "Tonelada", "MetroCubito",
};
inline constexpr std::string_view kTipoCancelamentoCargaValores[] = {
    "Cancelamento", "Anulacao",
};
// CTeSubcontratacao comes before CTe, so a prefix search for CTe would stop at the wrong entry.
inline constexpr std::string_view kTipoCanhotoValores[] = {
    "Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe",
};
inline constexpr std::string_view kTipoCarroceriaValores[] = {
    "NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos",
};
// Capitals vary between neighbours: CTeMultimodal but CTEAquaviario. Both must be kept exactly.
inline constexpr std::string_view kTipoCobrancaMultimodalValores[] = {
    "Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal", "CTEAquaviario",
};
inline constexpr std::string_view kTipoComercialValores[] = {
    "NaoComercial", "Vendedor", "Gerente", "Supervisor", "GerenteNacional", "GerenteRede", "GerenteArea", "Promotor",
    "SupervisorDanone",
};
inline constexpr std::string_view kTipoComponenteFreteValores[] = {
    "TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente",
    "CLIENTE", "PISCONFIS", "INCONSISTENTE",
};
// Poupança holds a non-ASCII letter, so its bytes depend on the encoding of the source: in UTF-8
// its 8 letters give a string_view size of 9.
inline constexpr std::string_view kTipoContaBancoValores[] = {
    "Nenhum", "Corrente", "Poupança", "Salario",
};
inline constexpr std::string_view kTipoDocumentoRetornoValores[] = {
    "Nenhum", "PDF", "XML", "Todos",
};
// Outros is at 38, in the middle, with further vessel types from Balsa onward after it.
// LançamentoDeLinhas has a non-ASCII letter, so the source encoding decides its bytes.
// PortaConteiner differs from PortaContainer in kTipoCarroceriaValores.
inline constexpr std::string_view kTipoEmbarcacaoValores[] = {
    "Nenhum", "Alvarenga", "Barcaca", "BarcacaPropulsada", "Cargueiro", "CatamaraMisto", "CatamaraPassageiros",
    "ChataCargueira", "ChataGraneleira", "ChataMista", "ChataTanque", "Empurrador", "Estimulacao", "FerryBoat",
    "Flotel", "Flutuante", "CabreaGuindaste", "LanchaMista", "LanchaPassageiros", "LanchaPratico", "ManuseioDeEspias",
    "Pesquisa", "Rebocador", "Suprimento", "Transbordador", "CargaPesada", "Frigorifico", "Glp", "Graneleiro",
    "MineroPetroleiro", "MultiProposito", "NavioCisterna", "Passageiros", "Petroleiro", "PortaConteiner",
    "TanqueQuimico", "RoRo", "Draga", "Outros", "Balsa", "Dsv", "Swath", "Rov", "Ahts", "Ut4000", "Ut750", "Rsv",
    "TanqueGlp", "PatrolVessel", "TanqueGnl", "LançamentoDeLinhas", "BarcoAMotor", "BalsaMotorizada", "Mpsv",
    "Pesqueiro", "Psv",
};
// EmitePorNotaFiscalAgrupada is the beginning of EmitePorNotaFiscalAgrupadaEntrePedidos, so only a
// whole-name comparison separates them.
inline constexpr std::string_view kTipoEmissaoCTeDocumentosValores[] = {
    "NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual",
    "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos",
};
inline constexpr std::string_view kTipoFavorecidoCIOTValores[] = {
    "Transportador", "Motorista",
};
inline constexpr std::string_view kTipoFilialValores[] = {
    "Filial", "Matriz", "Agencia",
};
inline constexpr std::string_view kTipoIMOValores[] = {
    "Todos", "ApenasIMO", "TodosDocumentos",
};
// UsarPadrao is a third choice beside always and never, so the type cannot be reduced to a
// Boolean.
inline constexpr std::string_view kTipoInclusaoPedagioBaseCalculoICMSValores[] = {
    "UsarPadrao", "SempreIncluir", "NuncaIncluir",
};
// NaoInformada at 0 and NaoPossuiIntegracao at 1 are separate answers: not stated, and none. The
// names are unsorted, which rules out a binary search, and some begin with the full text of
// another entry, so compare whole names.
inline constexpr std::string_view kTipoIntegracaoValores[] = {
    "NaoInformada", "NaoPossuiIntegracao", "Avior", "FTP", "Email", "Avon", "Natura", "OpenTech", "AngelLira",
    "SemParar", "BrasilRisk", "Buonny", "NOX", "Carrefour", "GoldenService", "GPA", "CIOT", "BuonnyRNTRC", "Ortec",
    "APIGoogle", "DorazUrarivuzodCIOT", "Magalog", "MundialRisk", "DiariaMotoristaProprio", "Piracanjuba", "OnixSat",
    "Trafegus", "Marfrig", "Minerva", "Sascar", "Logiun", "InteliPost", "GPAMDFe", "Target", "Raster",
    "GPAEscrituracaoCTe", "DorazUrarivuzod", "MagalogMDFe", "Omnilink", "Autotrac", "CorvantaFourKites", "Digibee",
    "Sighra", "Telerisco", "Krona", "CargoX", "BrasilRiskGestao", "PH", "Infolog", "Ravex", "SmartTracking",
    "MagalogEscrituracao", "Riachuelo", "Boticario", "MercadoLivre", "Repom", "MixTelematics", "SaintGobain",
    "Toledo", "A52", "Intercement", "Adagio", "PagBem", "Trizy", "ANTT", "Qbit", "AX", "Sefaz", "Positron",
    "Ultragaz", "GVSAT", "Kaboo", "SAD", "Correios", "SystemSat", "Getrak", "Michelin", "KuehneNagel", "Dansales",
    "DBTrans", "Emillenium", "DTe", "MicDta", "VTEX", "TelhaNorte", "Vtrack", "QualP", "CadastrosMulti", "Totvs",
    "Gadle", "Cobasi", "A2", "Pamcard", "Onetrust", "MarfrigOrdemEmbarque", "InforDoc", "Sintegra", "Isis", "Magalu",
    "GSW", "DPA", "DPACiot", "CTASmart", "Havan", "Frota162", "Dexco", "Spytruck", "Intercab", "Link",
    "RastreamentoCSX", "Traffilog", "Protheus", "Corvanta", "NSTech", "Simonetti", "Marisa", "Deca",
};
// Aquaviario is at 3 here but at 2 in kTipoModalMDFeValores, which has no Aereo; positions cannot
// be carried from one to the other.
inline constexpr std::string_view kTipoModalValores[] = {
    "Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal",
};
inline constexpr std::string_view kTipoModalMDFeValores[] = {
    "Todos", "Rodoviario", "Aquaviario",
};
inline constexpr std::string_view kTipoModeloVeicularCargaValores[] = {
    "SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao",
};
// Terceiro is singular here and plural in kTipoPropriedadeVeiculoValores, so the two texts do not
// match.
inline constexpr std::string_view kTipoMotoristaValores[] = {
    "Todos", "Proprio", "Terceiro",
};
inline constexpr std::string_view kTipoNotaFiscalIntegradaValores[] = {
    "Faturamento", "RemessaPallet",
};
// Entrada at 0 and Saida at 1 agree with the numbers the NF-e layout gives the operation type.
inline constexpr std::string_view kTipoOperacaoNotaFiscalValores[] = {
    "Entrada", "Saida",
};
inline constexpr std::string_view kTipoOutroDocumentoValores[] = {
    "Declaracao", "Dutoviario", "Outros",
};
inline constexpr std::string_view kTipoPagamentoCIOTValores[] = {
    "SemPgto", "Cartao", "Deposito", "Transferencia",
};
inline constexpr std::string_view kTipoParentescoValores[] = {
    "Nenhum", "Outro", "Pai", "Mae", "Filhos", "Irmao", "Avo", "Neto", "Tio", "Sobrinho", "Bisavo", "Bisneto",
    "Primo", "Trisavo", "Trineto", "TioAvo", "SobrinhoNeto", "Esposo",
};
inline constexpr std::string_view kTipoPedidoValores[] = {
    "Entrega", "Coleta", "Reentrega",
};
inline constexpr std::string_view kTipoProbeValores[] = {
    "NaoDefinido", "Probe", "Termografo",
};
// TAkePayCabotagem has a capital A that TakePayFeeder lacks; the case is part of the name.
inline constexpr std::string_view kTipoPropostaMultimodalValores[] = {
    "Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS", "TakePayFeeder", "TAkePayCabotagem",
    "NoShowCabotagem", "FaturamentoContabilidade",
};
inline constexpr std::string_view kTipoPropriedadeContainerValores[] = {
    "Nenhum", "Proprio", "Soc",
};
inline constexpr std::string_view kTipoPropriedadeVeiculoValores[] = {
    "Proprio", "Terceiros",
};
inline constexpr std::string_view kTipoRodadoValores[] = {
    "NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros",
};
// NaoInformado is last, at 8, and position 0 is Normal, so a zeroed position reads as a normal
// service.
inline constexpr std::string_view kTipoServicoCargaValores[] = {
    "Normal", "SubContratada", "NormalESubContratada", "Redespacho", "RedespachoIntermediario", "SVMProprio",
    "SVMTerceiro", "Feeder", "NaoInformado",
};
// Normal is at 1 because Nenhum precedes it, while kTipoServicoCargaValores has Normal at 0.
// Redespacho closes the list, after RedespachoIntermediario.
inline constexpr std::string_view kTipoServicoMultimodalValores[] = {
    "Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario", "VinculadoMultimodalTerceiro",
    "VinculadoMultimodalProprio", "Redespacho",
};
// The doubled Tipo belongs to the type name: the field in SubareaCliente is called TipoSubarea but
// refers to TipoTipoSubareaCliente.
inline constexpr std::string_view kTipoTipoSubareaClienteValores[] = {
    "Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento", "Descarregamento",
};
inline constexpr std::string_view kTipoTrackingDocumentacaoValores[] = {
    "Todos", "Cabotagem", "Feeder",
};
inline constexpr std::string_view kTipoTrafegoValores[] = {
    "Proprio", "Mutuo", "Rodoferroviario", "Rodoviario",
};
inline constexpr std::string_view kTipoUltimoPontoRoteirizacaoValores[] = {
    "Todos", "Retornando", "AteOrigem", "PontoMaisDistante",
};
// Both Marca and Veiculo refer to this type, so a change here affects two messages.
inline constexpr std::string_view kTipoVeiculoValores[] = {
    "Tracao", "Reboque",
};
inline constexpr std::string_view kUnidadeDeMedidaCTeAereoValores[] = {
    "Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades",
};
inline constexpr std::string_view kUsoMaterialValores[] = {
    "Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado",
};
// Vazio is only the name of the type; none of the entries is an empty string.
inline constexpr std::string_view kVazioValores[] = {
    "Todos", "Ida", "Volta",
};

} // namespace torka::transport::Embarcador_Enumeradores
