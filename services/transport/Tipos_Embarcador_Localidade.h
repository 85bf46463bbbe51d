// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Localidade.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Localidade {

using namespace campos;

// CEP, telephone and coordinates are text, so leading zeros and formatting survive. Cidade is of
// type Localidade from the ObjetosDeValor namespace, not from this one. DDDTelefone sorts before
// DadosComplementares because capitals come first.
inline constexpr FieldInfo kEnderecoCampos[] = {
    Texto("Bairro"),
    Texto("CEP"),
    Texto("CEPSemFormato"),
    Objeto("Cidade", "Localidade", uri::ObjetosDeValor),
    Texto("CodigoIntegracao"),
    Texto("CodigoTelefonicoPais"),
    Texto("Complemento"),
    Texto("DDDTelefone"),
    Objeto("DadosComplementares", "EnderecoDadosComplementares", uri::Embarcador_Localidade),
    Texto("EnderecoConcatenado"),
    Texto("InscricaoEstadual"),
    Texto("Latitude"),
    Texto("Logradouro"),
    Texto("Longitude"),
    Texto("Numero"),
    Texto("Telefone"),
    Texto("Telefone2"),
    Texto("UF"),
};
// Bairro and Complemento also exist in Endereco, so a reader of the nested object must not mix up
// the two levels.
inline constexpr FieldInfo kEnderecoDadosComplementaresCampos[] = {
    Texto("Bairro"),
    Texto("Complemento"),
    Texto("Endereco"),
    Texto("NumeroLote"),
};
inline constexpr FieldInfo kPaisCampos[] = {
    Valor("CodigoPais", Kind::Int),
    Texto("NomePais"),
    Texto("SiglaPais"),
};
// The central town is given twice, by a text integration code and by an Int IBGE code.
inline constexpr FieldInfo kRegiaoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("CodigoIntegracaoLocalidadePolo"),
    Texto("Descricao"),
    Valor("IBGELocalidadePolo", Kind::Int),
};

} // namespace torka::transport::Embarcador_Localidade
