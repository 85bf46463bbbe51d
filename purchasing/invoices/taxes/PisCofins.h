// PIS/COFINS of an item: the credit boxes, the default rates a situation code
// brings (from the fiscal classification of the item's NCM and CFOP, or from the
// code and the company's incidence regime), the highlighted ICMS and the bases
// without the ICMS and the poverty fund under the invoice's court injunction.
#pragma once

#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include <optional>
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

// The code's exit after its check: a changed code releases the PIS and COFINS
// values; recomputes; then the classification row (when the NCM, the supplier
// and the row were found) or the code's own row with the company's regime gives
// the boxes, the exclusion flags and, for a changed code, the rates.
ResultadoTributos SaidaSituacaoPisCofins(const EntradaTributos& entrada, bool codigoMudou,
                                         const std::optional<ClassificacaoPisCofins>& classificacao);

// Under the court injunction, the highlighted ICMS and the poverty fund leave the
// PIS and COFINS bases by the item's flags (when it has its own) or the company's.
void CalculaBasePisCofinsLiminar(Calculo& calculo, Currency valorAjustado);

// Copies the ICMS value of a taxed, non-monophasic item into the highlighted
// ICMS and recomputes the PIS/COFINS values (and, under the injunction, bases).
ResultadoTributos AtualizaIcmsDestacado(const EntradaTributos& entrada, int V_CodigoTipoTributacao);

} // namespace torka::purchasing::taxes
