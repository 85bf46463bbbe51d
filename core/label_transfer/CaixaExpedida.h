// The box of a shipped-label list and the database its order lives in, which the label
// transfer's routines (TransferenciaEtiquetas.h) and their statements (SqlEtiquetas.h) share.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

namespace torka::integrations {

// Where an order was found.
enum class BasePedido { Local, Remota };
// "LOCAL" or "REMOTO", as the box lists' column `tipo` reads.
QString TextoBase(BasePedido base);

// One row of a box list (the columns the grids show and the move reads).
struct CaixaExpedida {
    QString tipo;  // "LOCAL" / "REMOTO"
    double idItemPedidoLote = 0;
    double sequencialItemPedido = 0;
    QString numeroCaixa;
    double sequencialProduto = 0;
    QString produto;  // "00000012 - description"
    double peso = 0;
    Variant dataProducao;
    double quantidade = 0;
    double produtoPedido = 0;
    double produtoExpedido = 0;
    Variant codigoSif;
};

} // namespace torka::integrations
