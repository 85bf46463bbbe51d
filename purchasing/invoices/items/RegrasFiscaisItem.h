// The fiscal entries' rules of a purchase-invoice item that need no register: the CFOP's kind
// against the states of company and partner, the guard that keeps monophasic fuel ICMS codes
// apart, and the DIEF operation codes the "Operação DIEF" list offers and the item takes.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace torka::purchasing::items {

// The kind of CFOP the partner's state calls for: "DE" within the state, "EI" for a partner
// abroad ("EX"), "FE" from another state.
QString TipoNaturezaDosEstados(const QString& ufEmpresa, const QString& ufParceiro);

// The refusal of a CFOP of kind `tipoNatureza` for the states, none when it fits; a freight
// invoice takes any kind.
std::optional<QString> ChecaCfopEstados(bool notaFrete, const QString& ufEmpresa, const QString& ufParceiro,
                                        const QString& tipoNatureza);

// "002", "015", "053" and "061".
bool SituacaoMonofasica(const QString& codigo);

// The refusal (an information dialog) of changing the item's ICMS code to `novo`, none when
// allowed: a monophasic code stays monophasic and an ordinary one ordinary, and "015", which
// reflects in the invoice total, is neither left nor entered from another monophasic code.
// `anteriorMonofasica`: the code before was monophasic; `codigoAbertura`: the code the item
// had when the screen opened.
std::optional<QString> VerificaTrocaSituacaoMonofasica(bool anteriorMonofasica, const QString& codigoAbertura,
                                                       const QString& novo);

// The codes of TORKA_FIS.V_OP_ST_DIEF_ENTRADA the DIEF list offers after its empty first row
// (which it shows only for the operation "E"); none for another operation or kind.
std::span<const int> CodigosDief(const QString& operacao, const QString& tipo, double valorImposto);

// The CFOP's DIEF code for the item: the code without ST when neither ST value is above 0.
int OperacaoDiefCfop(int operacaoSemSt, int operacaoComSt, double valorIcmsSt, double valorIcmsStRetido);

} // namespace torka::purchasing::items
