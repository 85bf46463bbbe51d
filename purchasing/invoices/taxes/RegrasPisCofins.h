// The PIS/COFINS rules the recalculation and the editor's exits share: the
// classification table of a supplier and its row, the credit boxes a situation
// code gives, and the bases without the highlighted ICMS and the poverty fund
// under the invoice's court injunction.
#pragma once

#include "purchasing/invoices/taxes/Calculo.h"

#include <string_view>

namespace torka::purchasing::taxes {

// The classification table of a supplier: legal entities ("J") read
// CLASSIFICACAO_FISCAL_PC, everyone else CLASSIFICACAO_FISCAL_PC_FISICA.
const char* TabelaClassificacaoPisCofins(std::string_view tipoEntidade);

// The classification row for (classification, CFOP, code), with the type and
// INCIDE_CUSTO_MEDIO of its situation code.
struct ClassificacaoPisCofins {
    int CODIGO_TIPO_TRIBUTACAO = 0;
    int INCIDE_CUSTO_MEDIO = 0;
    double ALIQUOTA_PIS = 0;
    double ALIQUOTA_COFINS = 0;
};

// "PIS(-)" and "COFINS(-)" are checked exactly when the type is 1 and
// INCIDE_CUSTO_MEDIO is 1, and are then disabled (unless desabilita is false).
void RegraCaixasCredito(Calculo& calculo, int tipoTributacao, int incideCustoMedio, bool desabilita = true);

// Under the court injunction, the highlighted ICMS and the poverty fund leave the
// PIS and COFINS bases by the item's flags (when it has its own) or the company's.
void CalculaBasePisCofinsLiminar(Calculo& calculo, Currency valorAjustado);

} // namespace torka::purchasing::taxes
