#include "finance/receivables/returns/QuantidadesExpedidas.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::receivables::returns {

std::vector<double> QuantidadesExpedidas::PedidosDaDevolucao()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO FROM TORKA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO IN "
                                   "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY P.SEQUENCIAL_PEDIDO"));
    q.Open();
    std::vector<double> out;
    for (; !q.Eof(); q.Next())
        out.push_back(q.Fields(0).AsFloat());
    return out;
}

void QuantidadesExpedidas::Mostra()
{
    const std::vector<double> pedidos = PedidosDaDevolucao();
    if (pedidos.empty()) {
        pedido_ = 0;
        cliente_ = QStringLiteral("-");
        return;
    }
    CarregaPedido(pedidos.front());
}

bool QuantidadesExpedidas::CarregaPedido(double pedido)
{
    if (pedido <= 0)
        return false;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT C.RAZAO_SOCIAL FROM TORKA_VEN.PEDIDO P JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                                   "WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SEQUENCIAL_PEDIDO IN "
                                   "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)"));
    q.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido);
    q.Open();
    if (q.IsEmpty())
        return false;
    pedido_ = pedido;
    cliente_ = q.Fields(0).AsString();
    return true;
}

std::vector<ItemExpedido> QuantidadesExpedidas::Itens() const
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_PRODUTO, P.DESCRICAO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, "
                                   "I.QUANTIDADE_FATURAR FROM TORKA_VEN.ITEM_PEDIDO I JOIN TORKA_VEN.PRODUTO P "
                                   "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY P.CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido_);
    q.Open();
    std::vector<ItemExpedido> out;
    for (; !q.Eof(); q.Next()) {
        ItemExpedido i;
        i.sequencialItemPedido = q.Fields(0).AsFloat();
        i.codigoProduto = q.Fields(1).AsString();
        i.descricao = q.Fields(2).AsString();
        i.quantidadeExpedido = q.Fields(3).AsFloat();
        i.quantidadePeso = q.Fields(4).AsFloat();
        i.quantidadeFaturar = q.Fields(5).AsFloat();
        out.push_back(i);
    }
    return out;
}

void QuantidadesExpedidas::Grava(double sequencialItemPedido, double quantidade, double peso)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE, QUANTIDADE_PESO = :PESO, "
                                   "QUANTIDADE_FATURAR = :QUANTIDADE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM AND SEQUENCIAL_PEDIDO = :PEDIDO"));
    q.ParamByName(QStringLiteral("QUANTIDADE")).SetValue(quantidade);
    q.ParamByName(QStringLiteral("PESO")).SetValue(peso);
    q.ParamByName(QStringLiteral("ITEM")).SetValue(sequencialItemPedido);
    q.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido_);
    q.ExecSQL();
}

} // namespace torka::receivables::returns
