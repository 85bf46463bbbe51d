// The statements of the purchase-invoice list and editor: the list's invoices (the union of
// the ordinary invoices and the customer returns over TORKA_MAT.V_NOTA_ENTRADA, with the
// columns the list and the editor compute) and the invoice row's save statement.
#pragma once

namespace torka::purchasing {

// Parameters CODIGO_EMPRESA (0: every permitted company), DATA_INICIAL, DATA_FINAL (book date),
// CHAVE (0: every invoice), FECHADA, CANCELADA, DENEGADA ("S" keeps that situation).
extern const char* const kSqlNotaEntrada;
// The invoice row's update (key: the old SEQUENCIAL_NOTA_ENTRADA).
extern const char* const kSqlGravaNotaEntrada;
// The companies of the combo: "<Todas>" (0) and the permitted companies.
extern const char* const kSqlEmpresasNota;

} // namespace torka::purchasing
