// The cattle-species item of a purchase invoice (TORKA_PEC.ITEM_ESPECIE_NOTA): its tax rule
// `verifica_situacao` over the item total, and the flags each trigger of the record form runs it
// with. Head count and prices are fixed; the rule works on the item's fiscal data.
//
// Opening an item shows its stored taxes: the show sets the edits' states only. A PIS base
// typed by hand is kept by the later runs of the rule, which then compute PIS and COFINS over it.
#pragma once

#include "purchasing/invoices/taxes/EstadoTela.h"

#include <functional>

namespace torka::purchasing::special_items {

using torka::Currency;

// Quantities and rates double; prices, bases and amounts Currency.
struct ItemEspecie {
    double QUANTIDADE = 0;
    Currency VALOR_UNITARIO, VALOR_TOTAL;
    double ALIQUOTA_ICMS = 0, REDUCAO_BASE_ICMS = 0, ICMS_DIFERIDO = 0;
    Currency BASE_CALCULO_ICMS, VALOR_ICMS_NFE;
    double ALIQUOTA_IPI_NFE = 0;
    Currency BASE_CALCULO_IPI, VALOR_IPI_NFE;
    double ALIQUOTA_PERCENTUAL_PIS = 0, ALIQUOTA_PERCENTUAL_COFINS = 0, CRED_PRESUMIDO_PISCOFINS = 0;
    Currency BASE_CALCULO_PIS, VALOR_PIS_NFE, VALOR_COFINS_NFE;
};

// What the registers give for the item's three codes (0 when a code has no row).
struct SituacoesEspecie {
    int tipoIcms = 0, tipoReducao = 0, diferimento = 0;
    int tipoIpi = 0;
    int tipoPisCofins = 0;
};

enum class GatilhoEspecie {
    Mostra,            // the form shows
    QuantidadePreco,   // quantity or unit price left with a change of the total
    CstIcms,           // ICMS code left, other than at opening
    CstIpi,            // IPI code left and found
    CstPisCofins,      // PIS/COFINS code left, other than at opening, its defaults found
    AliquotaIcms,      // ICMS rate or base reduction left changed
    IcmsDiferido,      // deferred share left
    PisCofins,         // PIS rate or COFINS rate left changed
    BasePis,           // PIS base left changed: typed by hand
};

struct OpcoesEspecie {
    bool pergunta = false, atualiza = false;
    bool atualizaBaseIpi = true, atualizaValorIpi = true, atualizaPisCofins = true;
    bool somenteTela = false;     // the edits' states only, no value changes
    bool basePisDigitada = false; // PIS/COFINS over the base as it stands
};

// The flags of a trigger; `basePisDigitada`: the user typed the PIS base in this opening.
OpcoesEspecie OpcoesDoGatilho(GatilhoEspecie gatilho, bool basePisDigitada);

// Runs the rule. `confirma` asks the reprocessing question (Yes: true); it is asked only with
// `pergunta` on an item that already has an ICMS base.
void VerificaSituacaoEspecie(ItemEspecie& item, const SituacoesEspecie& s, const OpcoesEspecie& o,
                             const std::function<bool()>& confirma, taxes::EstadoTela& tela);

// The question the rule asks.
inline constexpr const char* PerguntaReprocessaIcms =
    "Este item sofreu alterações que poderão refletir nos campos Base de Cálculo de ICMS e Valor Imposto! "
    "Deseja reprocessar o valor destes campos? ";

} // namespace torka::purchasing::special_items
