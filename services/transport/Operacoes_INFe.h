// The operations of INFe, the NF-e interface: invoices tied to loads and orders, their XML files
// and delivery-receipt images: their parameters in call order and the reply wrapper each returns,
// as the service names them letter for letter. An operation whose parameters are those of an
// earlier one names that one's list.
#pragma once

#include "services/transport/Parametros.h"

namespace torka::transport::INFe {

using namespace parametros;

// Describes the NF-e calls as constant tables, from invoice and load queries to receipt images and
// cancellation. Parameter arrays come first and kOperacoes last, because its entries take the
// arrays as spans. An entry ties an operation name to one array and to a reply wrapper, which
// Operacao places in the ZAZ_WebService namespace and marks as nillable. Five arrays serve two
// operations each, so an edit to one of those changes both calls. File and image bytes travel in
// calls of their own, while the related calls take text or token objects instead.
inline constexpr FieldInfo kBuscarNotasFiscaisVinculadas[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Valor("protocoloPedido", Kind::Int)),
    Argumento(Texto("chaveCTe")),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Shared by EnviarStreamImagemCanhoto and EnviarStreamImagemOcorrencia. The stream is the sole
// parameter and carries no receipt, occurrence or user number; those are parameters of the
// separate calls that take tokenImagem.
inline constexpr FieldInfo kEnviarStreamImagemCanhoto[] = {
    Argumento(Fluxo("imagem")),
};
// Here usuario comes first, while in kEnviarImagemCanhoto it follows the two coordinates. The
// image is named by a text token, not sent as bytes.
inline constexpr FieldInfo kEnviarImagemCanhotoLeituraOCR[] = {
    Argumento(Valor("usuario", Kind::Int)),
    Argumento(Texto("tokenImagem")),
};
// dataEntregaNotaCliente is the only row in this list that uses PodeSerNil, so an unset delivery
// date can go as nil. The other value rows can't: a caller who identifies the note by chaveNFe and
// leaves canhoto, numeroNota and serieNota alone still sends 0 for each of them. PodeSerNil is
// applied inside Argumento, which ORs its flag in and so keeps the flags already set. Latitude and
// longitude are text, so the caller chooses how the decimals are written.
inline constexpr FieldInfo kEnviarImagemCanhoto[] = {
    Argumento(Texto("latitude")),
    Argumento(Texto("longitude")),
    Argumento(Valor("usuario", Kind::Int)),
    Argumento(Valor("canhoto", Kind::Int)),
    Argumento(Texto("tokenImagem")),
    Argumento(PodeSerNil(Valor("dataEntregaNotaCliente", Kind::DateTime))),
    Argumento(Texto("chaveNFe")),
    Argumento(Valor("numeroNota", Kind::Int)),
    Argumento(Valor("serieNota", Kind::Int)),
    Argumento(Texto("cnpjCpfEmissor")),
};
// The paging pair comes before the filter here, whereas kBuscarNotasFiscaisVinculadas and
// kBuscarCanhotosAvulsos put it last. Both numbers are always written: a caller who sets only
// inicio to 50 sends limite as 0.
inline constexpr FieldInfo kBuscarCargasAguardandoNotasFiscais[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("codigoTipoOperacao")),
};
inline constexpr FieldInfo kConfirmarRecebimentoCargaAguardandoNotasFiscais[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
// Used by EnviarArquivoXMLNFe and also by EnviarXMLNotaFiscal near the end of the table; both
// reply with a string wrapper.
inline constexpr FieldInfo kEnviarArquivoXMLNFe[] = {
    Argumento(Fluxo("arquivo")),
};
// The capital T of TokensXMLNotasFiscais is part of the element name, though protocolo beside it
// starts in lower case. The list holds TokenNF objects, not the XML itself.
inline constexpr FieldInfo kIntegrarNotasFiscais[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("TokensXMLNotasFiscais", "TokenNF", uri::Embarcador_NFe)),
};
// Repeats the two rows of kIntegrarNotasFiscais and adds two objects from different namespaces:
// Averbacao from Embarcador_Carga and ValePedagio from uri::MDFe. Either one goes as nil when it
// is not given, but its element is still written.
inline constexpr FieldInfo kIntegrarNotasFiscaisComAverbacaoeValePedagio[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("TokensXMLNotasFiscais", "TokenNF", uri::Embarcador_NFe)),
    Argumento(Objeto("Averbacao", "Averbacao", uri::Embarcador_Carga)),
    Argumento(Objeto("ValePedagio", "ValePedagio", uri::MDFe)),
};
// Takes a single TokenNF with no protocolo, and its operation is the only one in the table that
// replies with RetornoOfint instead of a boolean, string or object wrapper.
inline constexpr FieldInfo kIntegrarNotaFiscal[] = {
    Argumento(Objeto("tokenXML", "TokenNF", uri::Embarcador_NFe)),
};
// Also serves ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario. The two calls
// send the same protocoloNFe but do opposite kinds of work, so the operation name alone tells them
// apart.
inline constexpr FieldInfo kInformarCancelamentoNotaFiscal[] = {
    Argumento(Valor("protocoloNFe", Kind::Int)),
};
// The token element is TokenXMLNotaFiscal here and tokenXML in kIntegrarNotaFiscal, although both
// hold the same TokenNF type.
inline constexpr FieldInfo kIntegrarNotaFiscalPorPedido[] = {
    Argumento(Objeto("Pedido", "Pedido", uri::WebService_Carga)),
    Argumento(Objeto("TokenXMLNotaFiscal", "TokenNF", uri::Embarcador_NFe)),
};
inline constexpr FieldInfo kSolicitarNotasFiscais[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kBuscarCanhotosAvulsos[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Holds nothing but the paging pair, which lets BuscarCanhotosNotasFiscaisDigitalizados use it as
// well. A filter added for one search would also be sent by the other.
inline constexpr FieldInfo kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kExcluirNotaFiscalPorChave[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Texto("chaveNFe")),
};
// Same shape as kExcluirNotaFiscalPorChave, except that the invoice is given by number instead of
// by key. Being an int, an unset protocoloNotaFiscal goes as 0, where an unset key could go nil.
inline constexpr FieldInfo kExcluirNotaFiscal[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Valor("protocoloNotaFiscal", Kind::Int)),
};
// This NotaFiscal belongs to WebService_Carga. The lists below use a type of the same name from
// Embarcador_NFe, so the namespace argument is what separates the two and must not be swapped.
inline constexpr FieldInfo kRemoverNotaFiscal[] = {
    Argumento(Objeto("notaFiscal", "NotaFiscal", uri::WebService_Carga)),
};
inline constexpr FieldInfo kInformarNotasFiscaisPorNumeroControle[] = {
    Argumento(Lista("notasFiscais", "NotaFiscal", uri::Embarcador_NFe)),
    Argumento(Texto("NumeroControle")),
};
inline constexpr FieldInfo kInformarDadosContabeisNotaFiscal[] = {
    Argumento(Lista("notasFiscais", "NotaFiscal", uri::Embarcador_NFe)),
};
// The rows of kInformarDadosContabeisNotaFiscal with protocolo put in front, so this call also
// says which load or order the invoices belong to.
inline constexpr FieldInfo kIntegrarDadosNotasFiscais[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("notasFiscais", "NotaFiscal", uri::Embarcador_NFe)),
};
inline constexpr FieldInfo kEnviarDigitalizacaoCanhoto[] = {
    Argumento(Objeto("canhotoIntegracao", "Canhoto", uri::Embarcador_NFe)),
};
inline constexpr FieldInfo kEnviarImagemOcorrencia[] = {
    Argumento(Valor("usuario", Kind::Int)),
    Argumento(Valor("ocorrencia", Kind::Int)),
    Argumento(Texto("tokenImagem")),
};
// protocolo is a plain int here, not the Protocolos object that bears the same name in the
// integration and deletion lists. BuscarCanhoto uses this list too.
inline constexpr FieldInfo kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kBuscarCanhotoPorChaveNFe[] = {
    Argumento(Texto("chaveNFe")),
};
inline constexpr FieldInfo kSolicitarCancelamentoDoPedido[] = {
    Argumento(Valor("protocoloIntegracaoPedido", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
};
// taraContainer is a Kind::Decimal, unlike the int and text values around it in this file. The
// seals and the keys are lists of plain text, so Textos needs no type name or namespace, as Lista
// does.
inline constexpr FieldInfo kEnvioNFeColeta[] = {
    Argumento(Texto("numeroOS")),
    Argumento(Texto("numeroContainer")),
    Argumento(Valor("taraContainer", Kind::Decimal)),
    Argumento(Textos("listaLacres")),
    Argumento(Textos("listaChaves")),
};
// Although it returns a page wrapper, this search has no inicio or limite, so the caller can't ask
// for a particular page. The creation dates are text, as in the MDF-e period search.
inline constexpr FieldInfo kBuscarNotasPorNumeroCarga[] = {
    Argumento(Textos("numerosCarga")),
    Argumento(Texto("dataCriacaoCargaInicial")),
    Argumento(Texto("dataCriacaoCargaFinal")),
    Argumento(Texto("codigoIntegracaoFilial")),
    Argumento(Texto("destinatario")),
    Argumento(Texto("codigoTipoOperacao")),
};
inline constexpr FieldInfo kVincularNotaFiscal[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("listaNotasFiscaisChaves", "NotaFiscalChave", uri::Embarcador_NFe)),
};

// The order of entries need not follow the arrays, since each one names its list directly. When a
// list is shared, the first string still has to be the operation's own name: BuscarCanhoto pairs
// with BuscarCanhotoResult, though its parameters come from
// kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais.
inline constexpr OperationInfo kOperacoes[] = {
    Operacao("BuscarNotasFiscaisVinculadas", kBuscarNotasFiscaisVinculadas, "BuscarNotasFiscaisVinculadasResult", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"),
    Operacao("EnviarStreamImagemCanhoto", kEnviarStreamImagemCanhoto, "EnviarStreamImagemCanhotoResult", "RetornoOfstring"),
    Operacao("EnviarImagemCanhotoLeituraOCR", kEnviarImagemCanhotoLeituraOCR, "EnviarImagemCanhotoLeituraOCRResult", "RetornoOfboolean"),
    Operacao("EnviarImagemCanhoto", kEnviarImagemCanhoto, "EnviarImagemCanhotoResult", "RetornoOfboolean"),
    Operacao("BuscarCargasAguardandoNotasFiscais", kBuscarCargasAguardandoNotasFiscais, "BuscarCargasAguardandoNotasFiscaisResult", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    Operacao("ConfirmarRecebimentoCargaAguardandoNotasFiscais", kConfirmarRecebimentoCargaAguardandoNotasFiscais, "ConfirmarRecebimentoCargaAguardandoNotasFiscaisResult", "RetornoOfboolean"),
    Operacao("EnviarArquivoXMLNFe", kEnviarArquivoXMLNFe, "EnviarArquivoXMLNFeResult", "RetornoOfstring"),
    Operacao("IntegrarNotasFiscais", kIntegrarNotasFiscais, "IntegrarNotasFiscaisResult", "RetornoOfboolean"),
    Operacao("IntegrarNotasFiscaisComAverbacaoeValePedagio", kIntegrarNotasFiscaisComAverbacaoeValePedagio, "IntegrarNotasFiscaisComAverbacaoeValePedagioResult", "RetornoOfboolean"),
    Operacao("IntegrarNotaFiscal", kIntegrarNotaFiscal, "IntegrarNotaFiscalResult", "RetornoOfint"),
    Operacao("InformarCancelamentoNotaFiscal", kInformarCancelamentoNotaFiscal, "InformarCancelamentoNotaFiscalResult", "RetornoOfboolean"),
    Operacao("IntegrarNotaFiscalPorPedido", kIntegrarNotaFiscalPorPedido, "IntegrarNotaFiscalPorPedidoResult", "RetornoOfboolean"),
    Operacao("SolicitarNotasFiscais", kSolicitarNotasFiscais, "SolicitarNotasFiscaisResult", "RetornoOfboolean"),
    Operacao("BuscarCanhotosAvulsos", kBuscarCanhotosAvulsos, "BuscarCanhotosAvulsosResult", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"),
    Operacao("BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatarioResult", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"),
    Operacao("ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", kInformarCancelamentoNotaFiscal, "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult", "RetornoOfboolean"),
    Operacao("ExcluirNotaFiscalPorChave", kExcluirNotaFiscalPorChave, "ExcluirNotaFiscalPorChaveResult", "RetornoOfboolean"),
    Operacao("ExcluirNotaFiscal", kExcluirNotaFiscal, "ExcluirNotaFiscalResult", "RetornoOfboolean"),
    Operacao("RemoverNotaFiscal", kRemoverNotaFiscal, "RemoverNotaFiscalResult", "RetornoOfboolean"),
    Operacao("InformarNotasFiscaisPorNumeroControle", kInformarNotasFiscaisPorNumeroControle, "InformarNotasFiscaisPorNumeroControleResult", "RetornoOfboolean"),
    Operacao("InformarDadosContabeisNotaFiscal", kInformarDadosContabeisNotaFiscal, "InformarDadosContabeisNotaFiscalResult", "RetornoOfboolean"),
    Operacao("IntegrarDadosNotasFiscais", kIntegrarDadosNotasFiscais, "IntegrarDadosNotasFiscaisResult", "RetornoOfboolean"),
    Operacao("EnviarStreamImagemOcorrencia", kEnviarStreamImagemCanhoto, "EnviarStreamImagemOcorrenciaResult", "RetornoOfstring"),
    Operacao("EnviarDigitalizacaoCanhoto", kEnviarDigitalizacaoCanhoto, "EnviarDigitalizacaoCanhotoResult", "RetornoOfboolean"),
    Operacao("EnviarImagemOcorrencia", kEnviarImagemOcorrencia, "EnviarImagemOcorrenciaResult", "RetornoOfboolean"),
    Operacao("BuscarCanhotosNotasFiscaisDigitalizados", kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, "BuscarCanhotosNotasFiscaisDigitalizadosResult", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"),
    Operacao("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscaisResult", "RetornoOfboolean"),
    Operacao("BuscarCanhoto", kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, "BuscarCanhotoResult", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"),
    Operacao("BuscarCanhotoPorChaveNFe", kBuscarCanhotoPorChaveNFe, "BuscarCanhotoPorChaveNFeResult", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"),
    Operacao("SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, "SolicitarCancelamentoDoPedidoResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("EnvioNFeColeta", kEnvioNFeColeta, "EnvioNFeColetaResult", "RetornoOfboolean"),
    Operacao("BuscarNotasPorNumeroCarga", kBuscarNotasPorNumeroCarga, "BuscarNotasPorNumeroCargaResult", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"),
    Operacao("EnviarXMLNotaFiscal", kEnviarArquivoXMLNFe, "EnviarXMLNotaFiscalResult", "RetornoOfstring"),
    Operacao("VincularNotaFiscal", kVincularNotaFiscal, "VincularNotaFiscalResult", "RetornoOfboolean"),
};

} // namespace torka::transport::INFe
