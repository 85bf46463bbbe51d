// The exits of the item fields that feed its taxes: the line discount percentage, the line
// value ("Valor Total") and the ICMS base. A changed value resets the value boxes it feeds (a
// checked box is cleared; either way the box's own rule runs) and recomputes the taxes the
// boxes leave free; an unchanged value only recomputes what no box holds.
//
// Each exit compares with its snapshot and moves the snapshot to the value it handled, so a
// later exit without a new change keeps the boxes the user ticked since.
#pragma once

#include "purchasing/invoices/taxes/VerificaSituacao.h"

namespace torka::purchasing::items {

// The values the exits compare with, taken when the screen opens.
struct SnapshotsItem {
    double desconto = 0;    // PERCENTUAL_DESCONTO_ITEM
    double valorTotal = 0;  // VALOR_MERCADORIA
    double base = 0;        // BASE_CALCULO_ICMS
};

enum class SaidaValor { PercentualDesconto, ValorMercadoria, BaseIcms };

// `novo` is the field as left (0 when empty); the result's screen state holds every control
// one of the steps touched, the last step's word winning.
taxes::ResultadoTributos SaiDoValor(const taxes::EntradaTributos& entrada, SaidaValor saida, double novo,
                                    SnapshotsItem& snapshots);

} // namespace torka::purchasing::items
