// The database routines of a purchase invoice's financial distribution, as this library's
// stand-ins answer them, and the cent arithmetic they share:
// - TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(table, invoice) spreads what the
//   invoice still has to distribute (its total less its rows) over the table's commitments and
//   cost objects by their percentages, as rows of ORIGEM 'T'; under the unified chart a row's
//   account is the one numbered as its commitment. A table of 100 % leaves nothing to distribute.
//   Refused for a table without items and for an invoice with nothing left.
// - TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS(invoice) spreads the header's discount
//   over the product items by their merchandise value (ITEM_ENTRADA.DESCONTO_NOTA).
// Neither commits: each writes inside its caller's transaction.
#pragma once

#include <vector>

namespace torka::purchasing::distribution {

// The value in cents split by percentages: each part rounded to the cent; when the percentages
// add up to 100 the last part takes what the others leave, so the parts add up to the value.
std::vector<double> PartesPorPercentual(double valor, const std::vector<double>& percentuais);
// The value in cents split in proportion to the weights, the last part taking the remainder
// (all parts 0 when the weights add up to 0).
std::vector<double> PartesProporcionais(double valor, const std::vector<double>& pesos);

void DefinePkgDistribuicao();
void RemovePkgDistribuicao();

} // namespace torka::purchasing::distribution
