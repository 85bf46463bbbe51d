// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.CTe.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_CTe {

using namespace campos;

// Describes message types as constant field tables: an entry pairs a wire name with a kind, and
// for nested data with the name and namespace URI of another type. Types are thus linked by name,
// not by pointer, so a table may mention one declared further down, as this one does with
// Seguradora. kCTeCampos is the largest root, and kDadosAverbacaoCampos wraps a whole CTe. Every
// table is sorted by character code, capitals before lower case; a new field must go in at its
// sorted place, since a data-contract reader can silently skip an element out of order.
inline constexpr FieldInfo kApoliceSeguroCampos[] = {
    PodeSerNil(Valor("DataUltimoAlerta", Kind::DateTime)),
    Objeto("Empresa", "Empresa", uri::Embarcador_Pessoas),
    Valor("FimVigencia", Kind::DateTime),
    Objeto("GrupoPessoa", "GrupoPessoa", uri::Embarcador_Pessoas),
    Valor("InicioVigencia", Kind::DateTime),
    Texto("NumeroApolice"),
    Texto("NumeroAverbacao"),
    Texto("Observacao"),
    Objeto("Pessoa", "Pessoa", uri::Embarcador_Pessoas),
    Enumeracao("Responsavel", "ResponsavelSeguro", uri::Embarcador_Enumeradores),
    Objeto("Seguradora", "Seguradora", uri::Embarcador_CTe),
    Enumeracao("SeguradoraAverbacao", "SeguradoraAverbacao", uri::Embarcador_Enumeradores),
    Valor("ValorLimiteApolice", Kind::Decimal),
};
// Sorting by character code gives places that look odd alphabetically: CTeSubstituicao precedes
// Chave because T (84) is below h (104), ChaveCTEReferenciado precedes ChaveCTeComplementado
// because E (69) is below e (101), and NFEs precedes NaturezaOP. The six Modal objects and the
// TipoModal value are independent entries, and nothing in the table makes one follow from the
// other. Containers holds ModalAquaviarioContainer items although it hangs directly from CTe and
// not from ModalAquaviario.
inline constexpr FieldInfo kCTeCampos[] = {
    Valor("CFOP", Kind::Int),
    Objeto("CTeAnulacao", "CTeAnulacao", uri::Embarcador_CTe),
    Objeto("CTeComplementar", "CTeComplementar", uri::Embarcador_CTe),
    Objeto("CTeSubstituicao", "CTeSubstituicao", uri::Embarcador_CTe),
    Texto("Chave"),
    Texto("ChaveCTEReferenciado"),
    Texto("ChaveCTeComplementado"),
    Valor("Codigo", Kind::Int),
    Valor("CodigoDuplicado", Kind::Int),
    Lista("Containers", "ModalAquaviarioContainer", uri::Embarcador_CTe),
    PodeSerNil(Valor("DataCancelamento", Kind::DateTime)),
    Valor("DataEmissao", Kind::DateTime),
    Objeto("Destinatario", "Pessoa", uri::Embarcador_Pessoas),
    Texto("DetalhesRetira"),
    Lista("DocumentosAnteriores", "DocumentoAnterior", uri::Embarcador_CTe),
    Lista("DocumentosAnterioresDePapel", "DocumentoAnteriorPapel", uri::Embarcador_CTe),
    Objeto("Duplicata", "Duplicata", uri::Embarcador_CTe),
    Objeto("Emitente", "Empresa", uri::Embarcador_Pessoas),
    Objeto("Expedidor", "Pessoa", uri::Embarcador_Pessoas),
    Enumeracao("IndicadorGlobalizado", "OpcaoSimNao", uri::Dominio_Enumeradores),
    PodeSerNil(Enumeracao("IndicadorIETomador", "IndicadorIE", uri::Embarcador_Enumeradores)),
    Texto("InformacaoAdicionalContribuinte"),
    Texto("InformacaoAdicionalFisco"),
    Objeto("InformacaoCarga", "InformacaoCarga", uri::Embarcador_CTe),
    Objeto("InformacaoModal", "InformacaoModal", uri::Embarcador_CTe),
    Objeto("LocalidadeFimPrestacao", "Localidade", uri::ObjetosDeValor),
    Objeto("LocalidadeInicioPrestacao", "Localidade", uri::ObjetosDeValor),
    Texto("MensagemRetornoSefaz"),
    Objeto("ModalAereo", "ModalAereo", uri::Embarcador_CTe),
    Objeto("ModalAquaviario", "ModalAquaviario", uri::Embarcador_CTe),
    Objeto("ModalDutoviario", "ModalDutoviario", uri::Embarcador_CTe),
    Objeto("ModalFerroviario", "ModalFerroviario", uri::Embarcador_CTe),
    Objeto("ModalMultimodal", "ModalMultimodal", uri::Embarcador_CTe),
    Objeto("ModalRodoviario", "ModalRodoviario", uri::Embarcador_CTe),
    Lista("NFEs", "NFe", uri::Embarcador_CTe),
    Texto("NaturezaOP"),
    Lista("NotasFiscais", "NotaFiscal", uri::Embarcador_CTe),
    Valor("Numero", Kind::Int),
    Texto("NumeroPedido"),
    Texto("NumeroRomaneio"),
    Texto("NumeroViagem"),
    Lista("ObservacoesContribuinte", "Observacao", uri::Embarcador_CTe),
    Lista("ObservacoesFisco", "Observacao", uri::Embarcador_CTe),
    Objeto("ObservacoesGeral", "Observacao", uri::Embarcador_CTe),
    Lista("OutrosDocumentos", "OutroDocumento", uri::Embarcador_CTe),
    Valor("PesoTotal", Kind::Decimal),
    Lista("ProdutosPerigosos", "ProdutoPerigoso", uri::Embarcador_CTe),
    Texto("Protocolo"),
    Texto("ProtocoloCancelamentoInutilizacao"),
    Lista("QuantidadesCarga", "QuantidadeCarga", uri::Embarcador_CTe),
    Objeto("Recebedor", "Pessoa", uri::Embarcador_Pessoas),
    Objeto("Remetente", "Pessoa", uri::Embarcador_Pessoas),
    Valor("Retira", Kind::Boolean),
    Lista("Seguros", "Seguro", uri::Embarcador_CTe),
    Texto("Serie"),
    Enumeracao("SituacaoCTeSefaz", "SituacaoCTeSefaz", uri::Embarcador_Enumeradores),
    Enumeracao("TipoAmbiente", "TipoAmbiente", uri::Dominio_Enumeradores),
    Enumeracao("TipoCTE", "TipoCTE", uri::Dominio_Enumeradores),
    Enumeracao("TipoImpressao", "TipoImpressao", uri::Dominio_Enumeradores),
    Enumeracao("TipoModal", "TipoModal", uri::Embarcador_Enumeradores),
    Enumeracao("TipoPagamento", "TipoPagamento", uri::Dominio_Enumeradores),
    Enumeracao("TipoServico", "TipoServico", uri::Dominio_Enumeradores),
    Enumeracao("TipoTomador", "TipoTomador", uri::Dominio_Enumeradores),
    Objeto("Tomador", "Pessoa", uri::Embarcador_Pessoas),
    Objeto("ValorFrete", "FreteValor", uri::Embarcador_Frete),
    Texto("Versao"),
    Texto("Xml"),
};
inline constexpr FieldInfo kCTeAnulacaoCampos[] = {
    Texto("ChaveCTeAnulado"),
    Valor("DataAnulacao", Kind::DateTime),
};
// ChaveCTeComplementado is also a text field directly on CTe, so the same name occurs at two
// depths and a search by name alone can land on the wrong one.
inline constexpr FieldInfo kCTeComplementarCampos[] = {
    Texto("ChaveCTeComplementado"),
};
// Emitente is a plain Double here, while in CTe and DocumentoAnterior the field of that name is a
// nested object. A double keeps whole numbers exactly up to 9007199254740992, so a 14-digit number
// fits, but leading zeros are lost and must be put back by whoever needs a fixed width.
inline constexpr FieldInfo kCTeSubstituicaoCampos[] = {
    Texto("Chave"),
    Texto("ChaveCTeSubstituido"),
    Enumeracao("ContribuinteICMS", "OpcaoSimNao", uri::Dominio_Enumeradores),
    Valor("DataEmissao", Kind::DateTime),
    Valor("Emitente", Kind::Double),
    Valor("ModeloDocumentoFiscal", Kind::Int),
    Texto("Numero"),
    Texto("Serie"),
    Texto("Subserie"),
    Enumeracao("Tipo", "TipoDocumentoAnulacao", uri::Dominio_Enumeradores),
    Valor("Valor", Kind::Decimal),
};
// Percentual is wrapped in PodeSerNil while Desconto and IOF are not, so for Percentual a missing
// value can be told from zero. SeguradoraAverbacao uses IntegradoraAverbacao from
// Dominio_Enumeradores, whereas the field of the same name in ApoliceSeguro uses another
// enumeration from Embarcador_Enumeradores; their values are not interchangeable.
// tentativasIntegracao comes last because lower-case t (116) sorts after the capitals. The double
// m in NummeroBooking belongs to the wire name.
inline constexpr FieldInfo kDadosAverbacaoCampos[] = {
    Valor("Adicional", Kind::Decimal),
    Objeto("ApoliceSeguroAverbacao", "ApoliceSeguro", uri::Embarcador_CTe),
    Texto("Averbacao"),
    Objeto("CTe", "CTe", uri::Embarcador_CTe),
    Texto("ChaveCTe"),
    Texto("ChaveNFe"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("CodigoRetorno"),
    PodeSerNil(Valor("DataRetorno", Kind::DateTime)),
    Valor("Desconto", Kind::Decimal),
    Enumeracao("Forma", "FormaAverbacaoCTE", uri::Dominio_Enumeradores),
    Valor("IOF", Kind::Decimal),
    Texto("MensagemRetorno"),
    Texto("NumeroCarga"),
    Texto("NumeroOS"),
    Texto("NummeroBooking"),
    PodeSerNil(Valor("Percentual", Kind::Decimal)),
    Texto("Protocolo"),
    Enumeracao("SeguradoraAverbacao", "IntegradoraAverbacao", uri::Dominio_Enumeradores),
    Enumeracao("SituacaoFechamento", "SituacaoAverbacaoFechamento", uri::Embarcador_Enumeradores),
    Enumeracao("Status", "StatusAverbacaoCTe", uri::Dominio_Enumeradores),
    Enumeracao("Tipo", "TipoAverbacaoCTe", uri::Dominio_Enumeradores),
    Valor("tentativasIntegracao", Kind::Int),
};
inline constexpr FieldInfo kDocumentoAnteriorCampos[] = {
    Texto("ChaveAcesso"),
    Objeto("Emitente", "Pessoa", uri::Embarcador_Pessoas),
};
// Unlike DocumentoAnterior, which identifies a document by ChaveAcesso, this type carries no key,
// so number, series and date have to travel as separate fields.
inline constexpr FieldInfo kDocumentoAnteriorPapelCampos[] = {
    Valor("DataEmissao", Kind::DateTime),
    Objeto("Emitente", "Pessoa", uri::Embarcador_Pessoas),
    Texto("Numero"),
    Texto("Serie"),
    Texto("TipoDocumentoTransportaAnteriorPapel"),
};
inline constexpr FieldInfo kDuplicataCampos[] = {
    Valor("DataDuplicata", Kind::DateTime),
    Valor("Parcela", Kind::Int),
    Valor("ValorDuplicata", Kind::Decimal),
};
// DataEntregaContainer is not wrapped in PodeSerNil, so it has no nil form even for cargo without
// a container, where the neighbouring Container text can simply be empty.
inline constexpr FieldInfo kInformacaoCargaCampos[] = {
    Texto("CaracteristicaServico"),
    Texto("CaracteristicaTransporte"),
    Texto("Container"),
    Valor("DataEntregaContainer", Kind::DateTime),
    Texto("NumeroLacreContainer"),
    Texto("OutrasCaracteristicas"),
    Texto("ProdutoPredominante"),
    Valor("ValorCargaAverbacao", Kind::Decimal),
    Valor("ValorTotalCarga", Kind::Decimal),
};
// The passage ports are sorted by the spelling of their ordinal, not by its value: Cinco, Dois,
// Quatro, Tres, Um, that is 5, 2, 4, 3, 1. Code that needs the route in sequence must pick the
// fields by name, because walking the table would visit the fifth port first. The same holds for
// the matching CodigoDocumentacao texts; a port is spread over an Int and a text that are paired
// by suffix alone.
inline constexpr FieldInfo kInformacaoModalCampos[] = {
    Texto("CodigoDocumentacaoPortoDestino"),
    Texto("CodigoDocumentacaoPortoOrigem"),
    Texto("CodigoDocumentacaoPortoPassagemCinco"),
    Texto("CodigoDocumentacaoPortoPassagemDois"),
    Texto("CodigoDocumentacaoPortoPassagemQuatro"),
    Texto("CodigoDocumentacaoPortoPassagemTres"),
    Texto("CodigoDocumentacaoPortoPassagemUm"),
    Texto("CodigoDocumentacaoTerminalDestino"),
    Texto("CodigoDocumentacaoTerminalOrigem"),
    Texto("DescricaoCarrier"),
    Texto("DescricaoViagem"),
    Texto("NumeroBooking"),
    Texto("NumeroControle"),
    Valor("OcorreuSinistroAvaria", Kind::Boolean),
    Valor("PortoDestino", Kind::Int),
    Valor("PortoOrigem", Kind::Int),
    Valor("PortoPassagemCinco", Kind::Int),
    Valor("PortoPassagemDois", Kind::Int),
    Valor("PortoPassagemQuatro", Kind::Int),
    Valor("PortoPassagemTres", Kind::Int),
    Valor("PortoPassagemUm", Kind::Int),
    Valor("TerminalDestino", Kind::Int),
    Valor("TerminalOrigem", Kind::Int),
    Enumeracao("TipoPropostaFeeder", "TipoPropostaFeeder", uri::Dominio_Enumeradores),
    Valor("Viagem", Kind::Int),
};
// The two numbers are Long, so they can exceed the 2147483647 limit of a 32-bit integer. They and
// ValorTarifa may be nil, but DataPrevistaEntrega may not.
inline constexpr FieldInfo kModalAereoCampos[] = {
    Texto("ClasseTarifa"),
    Texto("CodigoTarifa"),
    Valor("DataPrevistaEntrega", Kind::DateTime),
    Texto("Dimensao"),
    Lista("Manuseios", "ModalAereoManuseio", uri::Embarcador_CTe),
    PodeSerNil(Valor("NumeroMinuta", Kind::Long)),
    PodeSerNil(Valor("NumeroOperacionalConhecimentoAereo", Kind::Long)),
    PodeSerNil(Valor("ValorTarifa", Kind::Decimal)),
};
inline constexpr FieldInfo kModalAereoManuseioCampos[] = {
    Enumeracao("InformacaoManuseio", "InformacaoManuseio", uri::Embarcador_Enumeradores),
};
// Navio is an Int here, a bare number and not the nested Navio object that the Carga namespace
// uses. Containers are absent from this table because CTe lists them itself.
inline constexpr FieldInfo kModalAquaviarioCampos[] = {
    Lista("Balsas", "ModalAquaviarioBalsa", uri::Embarcador_CTe),
    Texto("Direcao"),
    Valor("Navio", Kind::Int),
    Texto("NumeroViagem"),
    PodeSerNil(Valor("ValorAdicionalAfrmm", Kind::Decimal)),
    PodeSerNil(Valor("ValorPrestacaoAfrmm", Kind::Decimal)),
};
inline constexpr FieldInfo kModalAquaviarioBalsaCampos[] = {
    Texto("Balsa"),
};
// Close to ModalMultimodalContainer but not the same: this one adds NumeroContainer, and its
// Documentos items have a different type name. Filling one from the other means copying field by
// field.
inline constexpr FieldInfo kModalAquaviarioContainerCampos[] = {
    Valor("Container", Kind::Int),
    Lista("Documentos", "ModalAquaviarioContainerDocumento", uri::Embarcador_CTe),
    Texto("Lacre1"),
    Texto("Lacre2"),
    Texto("Lacre3"),
    Texto("NumeroContainer"),
};
inline constexpr FieldInfo kModalAquaviarioContainerDocumentoCampos[] = {
    Texto("Chave"),
    Texto("Numero"),
    Texto("Serie"),
    Enumeracao("TipoDocumento", "TipoDocumentoCTe", uri::Dominio_Enumeradores),
    Valor("UnidadeMedidaRateada", Kind::Decimal),
};
inline constexpr FieldInfo kModalDutoviarioCampos[] = {
    PodeSerNil(Valor("DataFimPrestacaoServico", Kind::DateTime)),
    PodeSerNil(Valor("DataInicioPrestacaoServico", Kind::DateTime)),
    PodeSerNil(Valor("ValorTarifa", Kind::Decimal)),
};
// FerroviaEmitente and ResponsavelFaturamento share the FerroviaResponsavel enumeration and may
// each be nil, while TipoTrafego may not. ValorFrete is a plain Decimal here, although CTe has a
// field of the same name that is a FreteValor object.
inline constexpr FieldInfo kModalFerroviarioCampos[] = {
    Texto("ChaveCTeFerroviaOrigem"),
    PodeSerNil(Enumeracao("FerroviaEmitente", "FerroviaResponsavel", uri::Embarcador_Enumeradores)),
    Lista("Ferrovias", "ModalFerroviarioFerrovia", uri::Embarcador_CTe),
    Texto("NumeroFluxoFerroviario"),
    PodeSerNil(Enumeracao("ResponsavelFaturamento", "FerroviaResponsavel", uri::Embarcador_Enumeradores)),
    Enumeracao("TipoTrafego", "TipoTrafego", uri::Embarcador_Enumeradores),
    Valor("ValorFrete", Kind::Decimal),
};
// Ferrovia is a number held as Double, with the same loss of leading zeros as Emitente in
// kCTeSubstituicaoCampos. The one-field wrapper exists as a type because Ferrovias is a list of
// objects.
inline constexpr FieldInfo kModalFerroviarioFerroviaCampos[] = {
    Valor("Ferrovia", Kind::Double),
};
inline constexpr FieldInfo kModalMultimodalCampos[] = {
    Lista("Containers", "ModalMultimodalContainer", uri::Embarcador_CTe),
    PodeSerNil(Enumeracao("IndicadorNegociavel", "OpcaoSimNao", uri::Dominio_Enumeradores)),
    Texto("NumeroCOTM"),
};
inline constexpr FieldInfo kModalMultimodalContainerCampos[] = {
    Valor("Container", Kind::Int),
    Lista("Documentos", "ModalMultimodalContainerDocumento", uri::Embarcador_CTe),
    Texto("Lacre1"),
    Texto("Lacre2"),
    Texto("Lacre3"),
};
// Field for field the same as kModalAquaviarioContainerDocumentoCampos, yet kept as a second table
// because the wire type names differ. A change to one does not reach the other.
inline constexpr FieldInfo kModalMultimodalContainerDocumentoCampos[] = {
    Texto("Chave"),
    Texto("Numero"),
    Texto("Serie"),
    Enumeracao("TipoDocumento", "TipoDocumentoCTe", uri::Dominio_Enumeradores),
    Valor("UnidadeMedidaRateada", Kind::Decimal),
};
// DataEntrega is text here, so no DateTime conversion applies and its format is up to the sender
// and receiver. Motorista comes from ObjetosDeValor, not from the Carga namespace, which has its
// own type of that name with its own fields.
inline constexpr FieldInfo kModalRodoviarioCampos[] = {
    Texto("CIOT"),
    Texto("DataEntrega"),
    Valor("Lotacao", Kind::Boolean),
    Lista("Motoristas", "Motorista", uri::ObjetosDeValor),
    Texto("RNTRC"),
    Lista("Veiculos", "Veiculo", uri::Embarcador_Frota),
};
// CFOP is text here but an Int in CTe, and Numero is an Int here but text in NotaFiscal. A value
// such as 000123 therefore survives in the text form and becomes 123 in the Int form, which
// matters when the two are compared.
inline constexpr FieldInfo kNFeCampos[] = {
    Texto("CFOP"),
    Texto("Chave"),
    Valor("DataEmissao", Kind::DateTime),
    Texto("NCMPredominante"),
    Valor("Numero", Kind::Int),
    Texto("NumeroControleCliente"),
    Texto("NumeroPedido"),
    Texto("NumeroReferenciaEDI"),
    Texto("NumeroRomaneio"),
    Texto("PINSuframa"),
    Valor("Peso", Kind::Decimal),
    Valor("PesoCubado", Kind::Decimal),
    Texto("Protocolo"),
    Objeto("Transportador", "Empresa", uri::Embarcador_Pessoas),
    Valor("Valor", Kind::Decimal),
    Valor("Volumes", Kind::Decimal),
};
inline constexpr FieldInfo kNotaFiscalCampos[] = {
    Valor("BaseCalculoICMS", Kind::Decimal),
    Valor("BaseCalculoICMSST", Kind::Decimal),
    Texto("CFOP"),
    Valor("DataEmissao", Kind::DateTime),
    Enumeracao("ModeloNotaFiscal", "ModeloNotaFiscal", uri::Embarcador_Enumeradores),
    Texto("NCMPredominante"),
    Texto("Numero"),
    Texto("NumeroControleCliente"),
    Texto("NumeroReferenciaEDI"),
    Texto("PIN"),
    Texto("PINSuframa"),
    Valor("Peso", Kind::Decimal),
    Texto("Serie"),
    Valor("Valor", Kind::Decimal),
    Valor("ValorICMS", Kind::Decimal),
    Valor("ValorICMSST", Kind::Decimal),
    Valor("ValorProdutos", Kind::Decimal),
};
// Serves three fields of CTe: the two lists ObservacoesContribuinte and ObservacoesFisco, and the
// single object ObservacoesGeral. The CTe namespace has a kObservacaoCampos too, with Descricao
// and Identificador; the enclosing namespaces keep the two arrays apart. In the second entry,
// Texto is both the helper and the field name.
inline constexpr FieldInfo kObservacaoCampos[] = {
    Texto("Campo"),
    Texto("Texto"),
};
inline constexpr FieldInfo kOutroDocumentoCampos[] = {
    Texto("CFOP"),
    Valor("DataEmissao", Kind::DateTime),
    Texto("Descricao"),
    Texto("NCMPredominante"),
    Texto("Numero"),
    Texto("NumeroControleCliente"),
    Texto("NumeroReferenciaEDI"),
    Texto("PINSuframa"),
    Valor("Peso", Kind::Decimal),
    Enumeracao("Tipo", "TipoOutroDocumento", uri::Embarcador_Enumeradores),
    Valor("Valor", Kind::Decimal),
};
// Quantidade and Volumes are text and can hold more than a bare number, while QuantidadeTotal is a
// Decimal that may be nil. Arithmetic belongs on the latter, after a nil check.
inline constexpr FieldInfo kProdutoPerigosoCampos[] = {
    Texto("ClasseRisco"),
    Texto("Grupo"),
    Texto("NomeApropriado"),
    Valor("NumeroONU", Kind::Int),
    Texto("PontoFulgor"),
    Texto("Quantidade"),
    PodeSerNil(Valor("QuantidadeTotal", Kind::Decimal)),
    PodeSerNil(Enumeracao("UnidadeDeMedida", "UnidadeDeMedidaCTeAereo", uri::Embarcador_Enumeradores)),
    Texto("Volumes"),
};
// UnidadeMedida names two types here: Unidade is the enumeration in Dominio_Enumeradores, and the
// field UnidadeMedida is the object from this namespace. The URI is what tells them apart, so a
// lookup by type name alone is ambiguous.
inline constexpr FieldInfo kQuantidadeCargaCampos[] = {
    Texto("Medida"),
    Valor("Quantidade", Kind::Decimal),
    Enumeracao("Unidade", "UnidadeMedida", uri::Dominio_Enumeradores),
    Objeto("UnidadeMedida", "UnidadeMedida", uri::Embarcador_CTe),
};
inline constexpr FieldInfo kSeguradoraCampos[] = {
    Objeto("ClienteSeguradora", "Pessoa", uri::Embarcador_Pessoas),
    Texto("Nome"),
    Texto("Observacao"),
};
// Seguradora is plain text here but a nested object in ApoliceSeguro. ResponsavelSeguro takes the
// TipoSeguro enumeration, whereas ApoliceSeguro has a Responsavel field whose type is called
// ResponsavelSeguro, so the field name here equals a type name there.
inline constexpr FieldInfo kSeguroCampos[] = {
    Texto("Apolice"),
    Texto("Averbacao"),
    Texto("CNPJSeguradora"),
    Enumeracao("ResponsavelSeguro", "TipoSeguro", uri::Dominio_Enumeradores),
    Texto("Seguradora"),
    Valor("Valor", Kind::Decimal),
};
inline constexpr FieldInfo kTokenCteCampos[] = {
    Texto("Token"),
};
// This is the object form of a unit, a number with a description; it is separate from
// kUnidadeMedidaValores, whose entries are bare names.
inline constexpr FieldInfo kUnidadeMedidaCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("Descricao"),
};

} // namespace torka::transport::Embarcador_CTe
