// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Frota.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Frota {

using namespace campos;

// Marca and Modelo are plain text here, whereas Veiculo refers to a Modelo object. CentroResultado
// exists in two namespaces with different fields; the Financeiro URI selects the one with Codigo
// and Descricao. The spelling Renavan is this message's own, as Veiculo has Renavam.
inline constexpr FieldInfo kEquipamentoCampos[] = {
    Valor("AnoFabricacao", Kind::Int),
    Valor("AnoModelo", Kind::Int),
    Valor("Ativo", Kind::Boolean),
    Valor("CapacidadeTanque", Kind::Decimal),
    Objeto("CentroResultado", "CentroResultado", uri::Embarcador_Financeiro),
    Texto("Chassi"),
    Valor("Codigo", Kind::Int),
    Texto("Cor"),
    Texto("DataAquisicao"),
    Texto("Descricao"),
    Valor("Hodometro", Kind::Decimal),
    Valor("Horimetro", Kind::Decimal),
    Texto("Marca"),
    Texto("Modelo"),
    Texto("Numero"),
    Texto("Renavan"),
    Texto("Segmento"),
};
// Veiculo has no Marca object of its own; the brand is reached through its Modelo.
inline constexpr FieldInfo kMarcaCampos[] = {
    Valor("Ativo", Kind::Boolean),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Enumeracao("TipoVeiculo", "TipoVeiculo", uri::Embarcador_Enumeradores),
};
// Refers to Marca by type name and namespace URI instead of by its array, so the order of the
// tables in the header does not matter.
inline constexpr FieldInfo kModeloCampos[] = {
    Valor("Ativo", Kind::Boolean),
    Texto("CodigoFIPE"),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Marca", "Marca", uri::Embarcador_Frota),
    Valor("NumeroEixos", Kind::Int),
    Valor("PossuiArla32", Kind::Boolean),
};
// Two objects are of type Pessoa, while TransportadorTerceiro is an Empresa from the same
// namespace. TipoTACVeiculo takes its enumeration from Dominio_Enumeradores, not from the
// Embarcador_Enumeradores used by the other enumerations here, so the URI must not be made
// uniform.
inline constexpr FieldInfo kProprietarioCampos[] = {
    Texto("CIOT"),
    Objeto("FornecedorValePedagio", "Pessoa", uri::Embarcador_Pessoas),
    Texto("NumeroCompraValePedagio"),
    Objeto("ResponsavelValePedagio", "Pessoa", uri::Embarcador_Pessoas),
    Enumeracao("TipoTACVeiculo", "TipoProprietarioVeiculo", uri::Dominio_Enumeradores),
    Objeto("TransportadorTerceiro", "Empresa", uri::Embarcador_Pessoas),
    Valor("ValorValePedagio", Kind::Decimal),
};
inline constexpr FieldInfo kSegmentoVeiculoCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("Descricao"),
};
// Carries two codes: CodigoIntegracao as text and CodigoInterno as Int.
inline constexpr FieldInfo kTecnologiaRastreadorCampos[] = {
    Texto("CodigoIntegracao"),
    Valor("CodigoInterno", Kind::Int),
    Texto("Descricao"),
};
// Text only, without the CodigoInterno that TecnologiaRastreador has.
inline constexpr FieldInfo kTipoComunicacaoRastreadorCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// The type refers to itself: Reboques is a list of Veiculo, so a tractor holds its trailers as
// full vehicles and code that walks the message must handle nesting. The two fields in PodeSerNil,
// PossuiTagValePedagio and TipoTagValePedagio, can be nil, which is different from false or from
// the first entry. Ordinal order places CapacidadeM3 before CapacidadeMaximaTanque, and RNTC
// before Reboques. Weights and KilometragemAtual are Int and hold no fraction, unlike the Decimal
// Hodometro of Equipamento.
inline constexpr FieldInfo kVeiculoCampos[] = {
    Lista("Anexos", "Anexo", uri::Embarcador_Carga),
    Valor("AnoFabricacao", Kind::Int),
    Valor("AnoModelo", Kind::Int),
    Valor("Ativo", Kind::Boolean),
    Valor("CapacidadeKG", Kind::Int),
    Valor("CapacidadeM3", Kind::Int),
    Valor("CapacidadeMaximaTanque", Kind::Decimal),
    Objeto("CentroResultado", "CentroResultado", uri::Embarcador_Financeiro),
    Valor("Codigo", Kind::Int),
    Texto("Cor"),
    Texto("DataAquisicao"),
    Texto("DataRetiradaCtrn"),
    Texto("DataSuspensaoFim"),
    Texto("DataSuspensaoInicio"),
    Texto("DataValidadeGR"),
    Texto("DescricaoMarcaVeiculo"),
    Texto("DescricaoModeloVeiculo"),
    Lista("Equipamentos", "Equipamento", uri::Embarcador_Frota),
    Objeto("GrupoPessoaSegmento", "GrupoPessoa", uri::Embarcador_Pessoas),
    Valor("KilometragemAtual", Kind::Int),
    Valor("MaxGross", Kind::Int),
    Objeto("Modelo", "Modelo", uri::Embarcador_Frota),
    Objeto("ModeloVeicular", "ModeloVeicular", uri::Embarcador_Carga),
    Texto("MotivoBloqueio"),
    Lista("Motoristas", "Motorista", uri::Embarcador_Carga),
    Texto("NumeroCartaoValePedagio"),
    Texto("NumeroChassi"),
    Texto("NumeroContainer"),
    Texto("NumeroEquipamentoRastreador"),
    Texto("NumeroFrota"),
    Texto("NumeroMotor"),
    Valor("OrdemReboque", Kind::Int),
    Texto("Placa"),
    Valor("PossuiRastreador", Kind::Boolean),
    PodeSerNil(Valor("PossuiTagValePedagio", Kind::Boolean)),
    Objeto("Proprietario", "Proprietario", uri::Embarcador_Frota),
    Texto("RNTC"),
    Lista("Reboques", "Veiculo", uri::Embarcador_Frota),
    Texto("Renavam"),
    Objeto("SegmentoVeiculo", "SegmentoVeiculo", uri::Embarcador_Frota),
    Valor("Tara", Kind::Int),
    Valor("TaraContainer", Kind::Int),
    Objeto("TecnologiaRastreador", "TecnologiaRastreador", uri::Embarcador_Frota),
    Enumeracao("TipoCarroceria", "TipoCarroceria", uri::Embarcador_Enumeradores),
    Objeto("TipoComunicacaoRastreador", "TipoComunicacaoRastreador", uri::Embarcador_Frota),
    Enumeracao("TipoPropriedadeVeiculo", "TipoPropriedadeVeiculo", uri::Embarcador_Enumeradores),
    Enumeracao("TipoRodado", "TipoRodado", uri::Embarcador_Enumeradores),
    PodeSerNil(Enumeracao("TipoTagValePedagio", "ModoCompraValePedagioTarget", uri::Embarcador_Enumeradores)),
    Enumeracao("TipoVeiculo", "TipoVeiculo", uri::Embarcador_Enumeradores),
    Objeto("Transportador", "Empresa", uri::Embarcador_Pessoas),
    Texto("UF"),
    Valor("ValorContainerAverbacao", Kind::Decimal),
    Texto("XCampo"),
    Texto("XTexto"),
};

} // namespace torka::transport::Embarcador_Frota
