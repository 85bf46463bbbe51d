// The client's credit situation the re-billing order shows ("Situação do Cliente"): the
// granted limit, what the client owes (open receivables and post-dated cheques still open
// today), the limit of one order, the client's situation, what its other pending orders hold
// and the balance left. Display only: the query reads and nothing is written.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::receivables::returns {

class CreditoCliente {
public:
    CreditoCliente();

    // Q_Credito_Cliente (:CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO): LIMITE_CREDITO
    // (0 when empty), LIMITE_DEBITO, LIMITE_PEDIDO, DESCRICAO (the situation),
    // PEDIDOS_PENDENTES and SALDO = LIMITE_CREDITO - LIMITE_DEBITO - PEDIDOS_PENDENTES, the
    // amounts shown "#,###,###,##0.00". No row for an unknown client.
    db::Query Q_Credito_Cliente;
    db::DataSource DS_Credito_Cliente{&Q_Credito_Cliente};

    void Abre(double codigoCliente, double codigoEmpresa, double sequencialPedido);
    double Valor(const char* campo) const;
};

} // namespace torka::receivables::returns
