// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Carga.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Carga {

using namespace campos;

// Gives constant field tables for loads and what surrounds them: drivers, vehicle models,
// containers, ports, ships and voyages. Tables refer to each other by type name and namespace URI,
// so declaration order is free; Carregamento names Motorista before it is declared. The deepest
// chain goes from Viagem through Schedule and TerminalPorto to Porto. Entries are sorted by
// character code, capitals first, and must stay so because that is the element order of a data
// contract. Lista repeats an object, while Inteiros and Textos, as in ProtocolosPedidos and
// CNPJsDaOperacao, repeat plain values.
inline constexpr FieldInfo kAgrupamentoCargaCampos[] = {
    Valor("ProtocoloCargaAgrupadora", Kind::Int),
    Inteiros("ProtocoloCargasAgrupadas"),
};
inline constexpr FieldInfo kAnexoCampos[] = {
    Texto("Arquivo"),
    Texto("Extensao"),
    Texto("Nome"),
};
inline constexpr FieldInfo kAverbacaoCampos[] = {
    Texto("CNPJResponsavel"),
    Texto("CNPJSeguradora"),
    Texto("NomeSeguradora"),
    Texto("NumeroApolice"),
    Texto("NumeroAverbacao"),
};
inline constexpr FieldInfo kBlocoCarregamentoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// Valor and ValorUnitario are independent Decimals, as are PesoUnitario and PesoTotalEmbalagem.
// The table computes nothing: a quantity of 3 at 2.50 does not turn into 7.50 unless the sender
// fills in Valor.
inline constexpr FieldInfo kCargaPedidoProdutoCampos[] = {
    Texto("NumeroLotePedidoProdutoLote"),
    Valor("PesoTotalEmbalagem", Kind::Decimal),
    Valor("PesoUnitario", Kind::Decimal),
    Texto("Produto"),
    Valor("Quantidade", Kind::Decimal),
    Valor("QuantidadePlanejada", Kind::Decimal),
    Valor("Valor", Kind::Decimal),
    Valor("ValorUnitario", Kind::Decimal),
};
// The related records are mostly referred to by code or number, but Motorista, Veiculo and
// Reboque1 are embedded as objects. ProtocoloPreCarga is text, unlike the Int fields
// ProtocoloCarregamento and ProtocoloIntegracaoCarga, so it must not be parsed on the assumption
// that it is numeric. Both vehicle fields share one type, and their role lies in the field name
// alone.
inline constexpr FieldInfo kCarregamentoCampos[] = {
    Lista("BlocosPedidosCarregamento", "BlocosPedidosCarregamento", uri::Embarcador_Pedido),
    Texto("CodigoIntegracaoFilial"),
    Texto("CodigoIntegracaoTipoCarga"),
    Texto("CodigoIntegracaoTipoOperacao"),
    Texto("CodigoModeloVeicular"),
    Objeto("Motorista", "Motorista", uri::Embarcador_Carga),
    Texto("NumeroCarregamento"),
    Texto("Observacao"),
    Valor("ProtocoloCarregamento", Kind::Int),
    Valor("ProtocoloIntegracaoCarga", Kind::Int),
    Texto("ProtocoloPreCarga"),
    Inteiros("ProtocolosPedidos"),
    Objeto("Reboque1", "Veiculo", uri::Embarcador_Frota),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
// Takes a list of Motoristas where Carregamento has one Motorista; moving data from here to there
// means choosing a single entry and deciding what an empty list gives.
inline constexpr FieldInfo kCarregamentoPreCargaCampos[] = {
    Lista("Motoristas", "Motorista", uri::Embarcador_Carga),
    Texto("NumeroPreCarga"),
    Objeto("Transportador", "Empresa", uri::Embarcador_Pessoas),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
inline constexpr FieldInfo kCentroCustoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// Tara is an Int here but a Decimal in TipoContainer, so copying 2200.5 from the type to the
// container loses the half. CodigoIntegracao is numeric as well, while types such as Doca and
// ModeloVeicular carry it as text; a shared helper for that field has to handle both kinds.
// DencidadeProduto is the wire spelling.
inline constexpr FieldInfo kContainerCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Valor("CodigoIntegracao", Kind::Int),
    Valor("DencidadeProduto", Kind::Decimal),
    Texto("Descricao"),
    Valor("InativarCadastro", Kind::Boolean),
    Texto("Lacre1"),
    Texto("Lacre2"),
    Texto("Lacre3"),
    Texto("Numero"),
    Valor("PesoLiquido", Kind::Decimal),
    Valor("Tara", Kind::Int),
    Objeto("TipoContainer", "TipoContainer", uri::Embarcador_Carga),
    Enumeracao("TipoPropriedade", "TipoPropriedadeContainer", uri::Embarcador_Enumeradores),
    Valor("Volume", Kind::Decimal),
};
inline constexpr FieldInfo kDistribuicaoCampos[] = {
    Objeto("TipoOperacao", "TipoOperacao", uri::Embarcador_Carga),
    Objeto("TransportadorDistribuidor", "Empresa", uri::Embarcador_Pessoas),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
// Coluna and Piso may be nil, which keeps a division without a position distinct from one at
// position 0. Capacidade is just a number; its unit is in the UnidadeDeMedida object and has to be
// read with it.
inline constexpr FieldInfo kDivisaoCapacidadeModeloVeicularCampos[] = {
    Valor("Capacidade", Kind::Decimal),
    Valor("Codigo", Kind::Int),
    PodeSerNil(Valor("Coluna", Kind::Int)),
    Texto("Descricao"),
    PodeSerNil(Valor("Piso", Kind::Int)),
    Objeto("UnidadeDeMedida", "UnidadeDeMedida", uri::Embarcador_Carga),
};
inline constexpr FieldInfo kDocaCampos[] = {
    Texto("CodigoIntegracao"),
};
// The EDI content travels as one text field, and DataCriacaoEDI is text too, so neither is parsed
// into typed fields by this table.
inline constexpr FieldInfo kEDINotfisCampos[] = {
    Texto("DataCriacaoEDI"),
    Texto("EDI"),
    Valor("ProtocoloCarga", Kind::Int),
};
inline constexpr FieldInfo kEmpresaResponsavelCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
inline constexpr FieldInfo kFaixaTemperaturaCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// Aprovadores is a list of its own small type, with names and CPF as text, so approvers are not
// linked to Funcionario records.
inline constexpr FieldInfo kFreteNegociadoCampos[] = {
    Lista("Aprovadores", "FreteNegociadoAprovador", uri::Embarcador_Carga),
    Texto("CPFOperador"),
    Texto("NomeOperador"),
};
inline constexpr FieldInfo kFreteNegociadoAprovadorCampos[] = {
    Texto("CPF"),
    Texto("Nome"),
};
inline constexpr FieldInfo kFuncionarioCampos[] = {
    Texto("CNPJ"),
    Texto("CPF"),
    Texto("CodigoIntegracao"),
    Texto("Email"),
    Texto("Login"),
    Texto("Nome"),
    Objeto("PerfilAcesso", "PerfilAcesso", uri::Embarcador_Usuarios),
    Texto("RG"),
    Texto("Telefone"),
    Enumeracao("TipoComercial", "TipoComercial", uri::Embarcador_Enumeradores),
};
// CodigoInterno is an Int and CodigoIntegracao is text, two separate identifiers that cannot stand
// in for each other. DivisaoCapacidade may hold several entries for one model.
inline constexpr FieldInfo kModeloVeicularCampos[] = {
    Texto("CodigoAgrupamentoCarga"),
    Texto("CodigoIntegracao"),
    Valor("CodigoInterno", Kind::Int),
    Texto("Descricao"),
    Lista("DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular", uri::Embarcador_Carga),
    Valor("QuantidadeExtraExcedenteTolerado", Kind::Decimal),
    Enumeracao("TipoModeloVeicular", "TipoModeloVeicularCarga", uri::Embarcador_Enumeradores),
};
// The dates are text and not DateTime, so an empty string is possible and the format must be
// agreed with the receiver. DadosBancarios occurs once as an object and again as
// ListaDadosBancarios with the same item type; the table sets no precedence between them.
// OrgaoEmissorRG takes its enumeration from the Enumerador URI, unlike the other enumerations
// here, which use Embarcador_Enumeradores. tipoMotorista starts in lower case and therefore sorts
// after Transportador; a capital T would be a different element name.
inline constexpr FieldInfo kMotoristaCampos[] = {
    PodeSerNil(Valor("Ativo", Kind::Boolean)),
    Texto("CPF"),
    Texto("CategoriaCNH"),
    Valor("Codigo", Kind::Int),
    Texto("CodigoIntegracao"),
    Objeto("DadosBancarios", "DadosBancarios", uri::Embarcador_Pessoas),
    Texto("DataAdmissao"),
    Texto("DataEmissaoRG"),
    Texto("DataHabilitacao"),
    Texto("DataNascimento"),
    Texto("DataSuspensaoFim"),
    Texto("DataSuspensaoInicio"),
    Texto("DataValidadeGR"),
    Texto("DataVencimentoHabilitacao"),
    Texto("Email"),
    Objeto("Endereco", "Endereco", uri::Embarcador_Localidade),
    PodeSerNil(Enumeracao("Escolaridade", "Escolaridade", uri::Embarcador_Enumeradores)),
    PodeSerNil(Enumeracao("EstadoCivil", "EstadoCivil", uri::Embarcador_Enumeradores)),
    Texto("EstadoRG"),
    Lista("ListaContatos", "MotoristaContato", uri::Embarcador_Carga),
    Lista("ListaDadosBancarios", "DadosBancarios", uri::Embarcador_Pessoas),
    Texto("MotivoBloqueio"),
    Texto("Nome"),
    Texto("NumeroCartao"),
    Texto("NumeroHabilitacao"),
    Texto("NumeroPISPASEP"),
    PodeSerNil(Enumeracao("OrgaoEmissorRG", "OrgaoEmissorRG", uri::Enumerador)),
    Texto("RG"),
    Objeto("Transportador", "Empresa", uri::Embarcador_Pessoas),
    Enumeracao("tipoMotorista", "TipoMotorista", uri::Embarcador_Enumeradores),
};
inline constexpr FieldInfo kMotoristaContatoCampos[] = {
    Texto("CPF"),
    Texto("DataNascimento"),
    Texto("Email"),
    Texto("Nome"),
    Texto("Telefone"),
    Enumeracao("TipoParentesco", "TipoParentesco", uri::Embarcador_Enumeradores),
};
inline constexpr FieldInfo kNavioCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Texto("CodigoDocumento"),
    Texto("CodigoEmbarcacao"),
    Texto("CodigoIMO"),
    Texto("CodigoIRIN"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("Descricao"),
    Valor("InativarCadastro", Kind::Boolean),
    Enumeracao("TipoEmbarcacao", "TipoEmbarcacao", uri::Embarcador_Enumeradores),
};
// Localidade is typed Endereco from Embarcador_Localidade, so the field name does not give the
// type; CTe has place fields that use a Localidade type from ObjetosDeValor instead. The day count
// may be nil, but QuantidadeHorasFaturamentoAutomatico may not, so there a zero cannot be told
// from a value nobody set.
inline constexpr FieldInfo kPortoCampos[] = {
    Valor("AtivarDespachanteComoConsignatario", Kind::Boolean),
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Texto("CodigoDocumento"),
    Texto("CodigoIATA"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("CodigoMercante"),
    Texto("Descricao"),
    PodeSerNil(Valor("DiasAntesDoPodParaEnvioDaDocumentacao", Kind::Int)),
    Objeto("Empresa", "Empresa", uri::Embarcador_Pessoas),
    Valor("InativarCadastro", Kind::Boolean),
    Objeto("Localidade", "Endereco", uri::Embarcador_Localidade),
    Valor("QuantidadeHorasFaturamentoAutomatico", Kind::Int),
};
inline constexpr FieldInfo kPropostaComercialCampos[] = {
    Valor("CodigoIntegracao", Kind::Int),
    Texto("Descricao"),
};
// All nine fields recur in Viagem with the same names and kinds. A change to one of them here
// normally has to be made there too.
inline constexpr FieldInfo kScheduleCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Texto("DataDeadLine"),
    Texto("DataPrevisaoChegadaNavio"),
    Texto("DataPrevisaoSaidaNavio"),
    Valor("ETAConfirmado", Kind::Boolean),
    Valor("ETSConfirmado", Kind::Boolean),
    Valor("InativarCadastro", Kind::Boolean),
    Objeto("PortoAtracacao", "Porto", uri::Embarcador_Carga),
    Objeto("TerminalAtracacao", "TerminalPorto", uri::Embarcador_Carga),
};
// Holds its Porto as a full object, and Terminal is a Pessoa, not another TerminalPorto, so the
// type does not nest in itself.
inline constexpr FieldInfo kTerminalPortoCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Texto("CodigoDocumento"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("CodigoMercante"),
    Texto("CodigoObservacaoContribuinte"),
    Texto("CodigoTerminal"),
    Texto("Descricao"),
    Valor("InativarCadastro", Kind::Boolean),
    Objeto("Porto", "Porto", uri::Embarcador_Carga),
    Valor("QuantidadeDiasEnvioDocumentacao", Kind::Int),
    Objeto("Terminal", "Pessoa", uri::Embarcador_Pessoas),
};
inline constexpr FieldInfo kTipoCargaEmbarcadorCampos[] = {
    Textos("CNPJsDoTipoCargaNoEmbarcador"),
    Texto("ClasseONU"),
    Texto("CodigoIntegracao"),
    Texto("CodigoPSNONU"),
    Texto("Descricao"),
    Texto("ObservacaoONU"),
    Texto("SequenciaONU"),
};
// TEU and FFE are text although the measures beside them are Decimal, so they need parsing before
// any sum.
inline constexpr FieldInfo kTipoContainerCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Texto("CodigoDocumento"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("Descricao"),
    Texto("FFE"),
    Valor("InativarCadastro", Kind::Boolean),
    Valor("MetrosCubicos", Kind::Decimal),
    Valor("PesoLiquido", Kind::Decimal),
    Valor("PesoMaximo", Kind::Decimal),
    Texto("TEU"),
    Valor("Tara", Kind::Decimal),
    Valor("Valor", Kind::Decimal),
};
inline constexpr FieldInfo kTipoDetalheCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// The two CNPJ lists are plain texts, which keeps leading zeros. The Bloquear flags and
// CNPJsDestinatariosNaoAutorizados are separate entries, and the table does not say that one
// depends on the other.
inline constexpr FieldInfo kTipoOperacaoCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("BloquearEmissaoDeEntidadeSemCadastro", Kind::Boolean),
    Valor("BloquearEmissaoDosDestinatario", Kind::Boolean),
    Textos("CNPJsDaOperacao"),
    Textos("CNPJsDestinatariosNaoAutorizados"),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Enumeracao("ModalPropostaMultimodal", "ModalPropostaMultimodal", uri::Embarcador_Enumeradores),
    Enumeracao("TipoCobrancaMultimodal", "TipoCobrancaMultimodal", uri::Embarcador_Enumeradores),
    Enumeracao("TipoPropostaMultimodal", "TipoPropostaMultimodal", uri::Embarcador_Enumeradores),
    Enumeracao("TipoServicoMultimodal", "TipoServicoMultimodal", uri::Embarcador_Enumeradores),
};
// A port can arrive twice, as Porto and again inside Terminal, because TerminalPorto has its own
// Porto; the table does not require the two to match. Sequencia gives an explicit order, so
// readers need not rely on list position.
inline constexpr FieldInfo kTransbordoCampos[] = {
    Valor("CodigoIntegracao", Kind::Int),
    Objeto("Navio", "Navio", uri::Embarcador_Carga),
    Objeto("Porto", "Porto", uri::Embarcador_Carga),
    Valor("Sequencia", Kind::Int),
    Objeto("Terminal", "TerminalPorto", uri::Embarcador_Carga),
    Objeto("Viagem", "Viagem", uri::Embarcador_Carga),
};
// Wraps the UnidadeMedida enumeration from Dominio_Enumeradores with a number and a description.
// It is a different type from UnidadeMedida in the Embarcador.CTe namespace, which has no
// enumeration field.
inline constexpr FieldInfo kUnidadeDeMedidaCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("Descricao"),
    Enumeracao("UnidadeMedida", "UnidadeMedida", uri::Dominio_Enumeradores),
};
// Carries one port call directly and further ones in Schedules, whose items repeat nine of these
// fields. The table gives neither place priority, so code reading a voyage must decide which it
// trusts. Dates are text, as in Schedule, and ETAConfirmado and ETSConfirmado are separate flags
// beside them.
inline constexpr FieldInfo kViagemCampos[] = {
    Valor("Atualizar", Kind::Boolean),
    Valor("Codigo", Kind::Int),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("DataDeadLine"),
    Texto("DataPrevisaoChegadaNavio"),
    Texto("DataPrevisaoSaidaNavio"),
    Texto("Descricao"),
    Enumeracao("Direcao", "DirecaoViagemMultimodal", uri::Embarcador_Enumeradores),
    Valor("ETAConfirmado", Kind::Boolean),
    Valor("ETSConfirmado", Kind::Boolean),
    Valor("InativarCadastro", Kind::Boolean),
    Objeto("Navio", "Navio", uri::Embarcador_Carga),
    Valor("NumeroViagem", Kind::Int),
    Objeto("PortoAtracacao", "Porto", uri::Embarcador_Carga),
    Lista("Schedules", "Schedule", uri::Embarcador_Carga),
    Objeto("TerminalAtracacao", "TerminalPorto", uri::Embarcador_Carga),
};

} // namespace torka::transport::Embarcador_Carga
