// The DIFAL calculation form of an item (`RetornaFormaCalculoDifal`): the first
// of the entry-tax rules that matches the item (when automatic entry taxes are
// on), else the exception of the material's fiscal classification, else the
// supplier's form; "U" (single base) when none of them has a row.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace torka::purchasing::taxes {

// One row of TORKA_FIS.PARAMETRO_IMP_ENT_ICMS. A 0 (or "0" / empty code) in a
// criterion matches any item; a missing date bound is open.
struct RegraDifal {
    std::string DIFAL_FORMA_CALCULO;
    std::string UF_ORIGEM;
    std::string UF_DESTINO;
    double SEQUENCIAL_CATEGORIA_ENTRADA = 0;
    std::optional<int> DATA_INICIAL;  // days, compared only
    std::optional<int> DATA_FINAL;
    double NATUREZA_ESTABELECIMENTO = 0;
    double ENQUADRAMENTO_ESTABELECIMENTO = 0;
    double ID_CLASSIFICACAO_FISCAL = 0;
    double CODIGO_NATUREZA_OPERACAO = 0;
    std::string CODIGO_SITUACAO_TRIBUTARIA;
};

struct ItemFormaDifal {
    std::string codigoSituacao;
    std::string ufOrigem;
    std::string ufDestino;
    int dataEntrada = 0;
    double cfop = 0;
    double idClassificacaoFiscal = 0;
    double enquadramento = 0;
    double naturezaEstabelecimento = 0;
    double categoriaEntrada = 0;
};

struct FontesFormaDifal {
    // TORKA.CONFIG_TORKA
    std::string INICIO_IMPOSTO_ENTRADA_AUTO;
    double ATIVA_NOTA_ENTRADA_UNIFICADA = 0;
    std::span<const RegraDifal> regras;
    // The material's classification when its POSSUI_EXCECAO_REGRA_DIFAL is 1.
    std::optional<std::string> excecaoClassificacao;
    // The supplier's FORMA_CALCULO_DIFAL; none when the code matches no supplier.
    std::optional<std::string> formaFornecedor;
};

// The order of a matching rule: 0 when nature, establishment classification and
// fiscal classification are all set, down to 7 when none is.
int OrdemRegraDifal(const RegraDifal& regra);

std::string RetornaFormaCalculoDifal(const ItemFormaDifal& item, const FontesFormaDifal& fontes);

} // namespace torka::purchasing::taxes
