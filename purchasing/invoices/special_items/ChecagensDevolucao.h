// The checks of a customer-return item that the product items share (taxes/Validacoes): the
// item's situation codes against their registers with the rates and amounts they require and
// the state they give the rate and amount edits, the CFOP of an entry, the credit base and type
// the CFOP allows. The return item's values are handed to the shared routines and taken back;
// the registers are read here.
#pragma once

#include "purchasing/invoices/special_items/ItemDevolucao.h"
#include "platform/values/Variant.h"
#include "purchasing/invoices/taxes/Validacoes.h"

#include <QString>
#include <optional>

namespace torka::purchasing::special_items {

// The item's three codes (the COFINS code follows the PIS code).
struct CodigosDevolucao {
    QString icms, ipi, pisCofins;
};

// The rows of the three codes in their registers (a code without a row reads as not registered).
taxes::Situacoes LeSituacoes(const CodigosDevolucao& codigos);
// OPERACAO of the CFOP in TORKA_MAT.NATUREZA_OPERACAO, none without a row (or without a CFOP).
std::optional<char> LeOperacaoCfop(const Variant& cfop);
// The description of the credit base (or type) when the CFOP allows it; a missing code reads as 0.
std::optional<QString> LeBaseCreditoCfop(double cfop, const Variant& codigo);
std::optional<QString> LeTipoCreditoCfop(double cfop, const Variant& codigo);

// The invoice category's flags the ICMS check reads.
struct SinaisCategoria {
    int notaTransferenciaIcms = 0;
    int possuiRegimeEspecial = 0;
};

enum class CstDevolucao { Icms, Ipi, PisCofins };

// One situation check on the item: `valida` true for the save (the rate and amount
// refusals), false for a refresh of the screen. The rates and amounts it clears are cleared on
// the item; `tela` takes the state of the rate edits (ICMS, IPI) or of the four PIS/COFINS edits.
// The return form has no release boxes.
taxes::Validacao ValidaCstDevolucao(CstDevolucao cst, ItemDevolucao& item, const QString& codigoIcms,
                                    const taxes::Situacoes& situacoes, bool valida, SinaisCategoria sinais,
                                    taxes::EstadoTela& tela);

} // namespace torka::purchasing::special_items
