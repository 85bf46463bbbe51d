// The shipped-label transfer between orders: the boxes of TORKA_VEN.ITEM_PEDIDO_LOTE
// that hang on the items of one sales order move to the items of another, and back.
// Either order lives in this database ("LOCAL") or in the master database reached by
// the database link MASTER ("REMOTO"); a box that crosses to the other database gets a
// new id there and leaves the first. One move is one transaction on the library's
// connection ("Data_Base"), the master's tables inside it through the link, so a
// failure half-way leaves both databases as they were. Each moved box is recorded in
// TORKA_VEN.CONTROLE_ETIQUETA; moved back to the order it came from, it loses its row.
//
// The screen (U_ExportacaoProdutosExpedidos) asks and confirms; these routines read
// and write.
#pragma once

#include "core/label_transfer/CaixaExpedida.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace torka::integrations {

// The database role that the installation grants to the users who may move boxes.
inline constexpr const char* kPapelTransferencia = "TORKA_EXPEDICAO";

struct PedidoEncontrado {
    QString razaoSocial;
    double empresa = 0;
    BasePedido base = BasePedido::Local;
};
// The order with its client, looked up here and then through the link; nullopt when
// neither has it. Invoiced orders ("F") count only with comFaturados, cancelled ones
// ("C") never when semCancelados.
std::optional<PedidoEncontrado> LocalizaPedido(double pedido, bool comFaturados, bool semCancelados);

// The boxes of the order's items in that database; codigoProduto filters on the
// product of the order item (0: every item).
std::vector<CaixaExpedida> CaixasDoPedido(double pedido, double codigoProduto, BasePedido base);

// An item of the order for a product code (0: any), looked up in that database.
struct ItemPedido {
    QString descricao;
    double sequencialItemPedido = 0;
};
std::optional<ItemPedido> ItemDoPedido(double pedido, double codigoProduto, BasePedido base);

// The composite test reads the first row of the order's products (ROMANEIO_COMPOSICAO or
// TORKA_MAT.COMPOSICAO_VIRTUAL equal to 1); the similar test any product of a
// TORKA_VEN.GRUPO_PRODUTO row, as itself or as the product it replaces.
bool PedidoTemComposto(double pedido, BasePedido base);
bool PedidoTemSimilar(double pedido, BasePedido base);

// Whether any box hangs on an item of the order in this database.
bool PedidoTemCaixas(double pedido);

// One move of boxes from the source order to the target order.
struct Transferencia {
    double pedidoOrigem = 0;   // the order the boxes leave
    double pedidoDestino = 0;  // the order they join
    BasePedido baseOrigem = BasePedido::Local;
    BasePedido baseDestino = BasePedido::Local;
    double itemDestino = 0;  // SEQUENCIAL_ITEM_PEDIDO of the target item; 0: any item for the box's product
    // The boxes to move, in the order chosen: their ids are what is read; the rest of
    // each box is read again from its database inside the transaction.
    std::vector<CaixaExpedida> caixas;
    // Driven by the merchandise return or an NF-e cancellation: the source's items
    // are not refreshed.
    bool devolucaoOuCancelamento = false;
    // Called after each box moved, inside the transaction (the tests stop a move there).
    std::function<void(int movidas)> depoisDeCadaCaixa;
};

struct ResultadoTransferencia {
    int movidas = 0;
    // The boxes no longer on the source order when the move read them (another
    // move took them first): left alone.
    int jaMovidas = 0;
    QStringList produtosFaltando;  // products the target order lacks, each run listed once
    // Empty, or the information text listing the missing products.
    QString mensagemFaltando() const;
};

// The move (the screen's checks come first). Refused with torka::Exception, before
// anything is written, for a user without kPapelTransferencia and for an invoiced
// source order, read in the source's own database, whatever the caller's mode. A
// database error undoes the whole move and is raised again with its text.
ResultadoTransferencia TransferirCaixas(const Transferencia& transferencia);

} // namespace torka::integrations
