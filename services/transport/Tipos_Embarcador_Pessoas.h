// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Pessoas.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Pessoas {

using namespace campos;

// Tables for people, companies, groups and bank details, each a compile-time array that gives the
// fields of one message. A field that holds another message names it by contract name and
// namespace constant, not by its C++ array, so the tables can stand in any order and can refer to
// each other in a circle. The names in a table run in ordinal order, capitals before small
// letters, which is the data-contract default. A new field goes in its sorted place, because a
// data-contract reader can skip an element that comes out of order.
inline constexpr FieldInfo kBancoCampos[] = {
    Texto("CodigoBanco"),
    Texto("NomeBanco"),
};
// Neither date is wrapped in PodeSerNil, unlike the DataCancelamento fields of the cancellation
// messages, so these two are not marked as able to be nil.
inline constexpr FieldInfo kCertificadoCampos[] = {
    Valor("CertificadoAtivo", Kind::Boolean),
    Valor("DataFim", Kind::DateTime),
    Valor("DataInicio", Kind::DateTime),
};
// PortadorConta is a Pessoa, and Pessoa has its own DadosBancarios, so the types form a cycle.
// Code that walks these tables must follow the values present; expanding the types alone would
// never end.
inline constexpr FieldInfo kDadosBancariosCampos[] = {
    Texto("Agencia"),
    Objeto("Banco", "Banco", uri::Embarcador_Pessoas),
    Texto("DigitoAgencia"),
    Texto("NumeroConta"),
    Objeto("PortadorConta", "Pessoa", uri::Embarcador_Pessoas),
    Enumeracao("TipoContaBanco", "TipoContaBanco", uri::Embarcador_Enumeradores),
};
// CNPJ comes before Certificado because 'N' sorts before 'e' in ordinal order; a sort that ignores
// case would swap them.
inline constexpr FieldInfo kEmpresaCampos[] = {
    Valor("Atividade", Kind::Int),
    PodeSerNil(Valor("Ativo", Kind::Boolean)),
    Texto("CNPJ"),
    Objeto("Certificado", "Certificado", uri::Embarcador_Pessoas),
    Texto("CodigoDocumento"),
    Texto("CodigoIntegracao"),
    Objeto("DadosBancarios", "DadosBancarios", uri::Embarcador_Pessoas),
    Texto("Emails"),
    Valor("EmissaoDocumentosForaDoSistema", Kind::Boolean),
    Objeto("Endereco", "Endereco", uri::Embarcador_Localidade),
    Texto("IE"),
    Texto("InscricaoMunicipal"),
    Texto("InscricaoST"),
    Valor("LiberacaoParaPagamentoAutomatico", Kind::Boolean),
    Texto("NomeFantasia"),
    Texto("RNTRC"),
    Texto("RazaoSocial"),
    Enumeracao("RegimeTributario", "RegimeTributario", uri::Embarcador_Enumeradores),
    Valor("SimplesNacional", Kind::Boolean),
};
inline constexpr FieldInfo kGrupoPessoaCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Lista("ModelosVeiculares", "ModeloVeicular", uri::Embarcador_Carga),
    Lista("TiposOperacaoes", "TipoOperacao", uri::Embarcador_Carga),
};
// PodeSerNil wraps booleans and enumerations here, which gives them a state beyond their normal
// values: a nil GerarCIOT is not the same as false. The type can differ from the field name, as
// ParametroRateioFormulaExclusivo carries the enumeration ParametroRateioFormula.
inline constexpr FieldInfo kPessoaCampos[] = {
    Valor("AdicionarComoOutroEndereco", Kind::Boolean),
    Valor("AtualizarEnderecoPessoa", Kind::Boolean),
    Texto("CNAE"),
    Texto("CPFCNPJ"),
    Valor("Cliente", Kind::Boolean),
    Valor("ClienteExterior", Kind::Boolean),
    Texto("Codigo"),
    Valor("CodigoAtividade", Kind::Int),
    Texto("CodigoCategoria"),
    Texto("CodigoDocumento"),
    Texto("CodigoDocumentoFornecedor"),
    Texto("CodigoIntegracao"),
    Objeto("DadosBancarios", "DadosBancarios", uri::Embarcador_Pessoas),
    Texto("Email"),
    Texto("EmailFatura"),
    Objeto("Endereco", "Endereco", uri::Embarcador_Localidade),
    PodeSerNil(Valor("ExigeAgendamento", Kind::Boolean)),
    Valor("ExigirNumeroControleCliente", Kind::Boolean),
    Valor("ExigirNumeroNumeroReferenciaCliente", Kind::Boolean),
    Valor("Fornecedor", Kind::Boolean),
    PodeSerNil(Valor("GerarCIOT", Kind::Boolean)),
    Objeto("GrupoPessoa", "GrupoPessoa", uri::Embarcador_Pessoas),
    Texto("IM"),
    Valor("InativarCliente", Kind::Boolean),
    PodeSerNil(Enumeracao("IndicadorIE", "IndicadorIE", uri::Embarcador_Enumeradores)),
    Objeto("MesoRegiao", "MesoRegiao", uri::WebService),
    PodeSerNil(Valor("NaoEObrigatorioInformarNfeNaColeta", Kind::Boolean)),
    Valor("NaoEnviarParaDocsys", Kind::Boolean),
    PodeSerNil(Valor("NaoExigePreenchimentoDeChecklistEntrega", Kind::Boolean)),
    Texto("NomeFantasia"),
    Texto("NumeroCUITRUIT"),
    Texto("NumeroCartaoCIOT"),
    Texto("Observacao"),
    Enumeracao("ParametroRateioFormulaExclusivo", "ParametroRateioFormula", uri::Embarcador_Enumeradores),
    Texto("RGIE"),
    Texto("RNTRC"),
    Valor("RaioEmMetros", Kind::Int),
    Texto("RazaoSocial"),
    Enumeracao("RegimeTributario", "RegimeTributario", uri::Embarcador_Enumeradores),
    Enumeracao("TipoEmissaoCTeDocumentosExclusivo", "TipoEmissaoCTeDocumentos", uri::Embarcador_Enumeradores),
    PodeSerNil(Enumeracao("TipoFavorecidoCIOT", "TipoFavorecidoCIOT", uri::Embarcador_Enumeradores)),
    PodeSerNil(Enumeracao("TipoPagamentoCIOT", "TipoPagamentoCIOT", uri::Embarcador_Enumeradores)),
    Enumeracao("TipoPessoa", "TipoPessoa", uri::Dominio_Enumeradores),
};

} // namespace torka::transport::Embarcador_Pessoas
