// The reads of the label transfer: orders, items, box lists and the product checks, each
// written once with "{L}" where a table is read through the link in the remote form.
#include "core/label_transfer/TransferenciaEtiquetas.h"
#include "core/label_transfer/SqlEtiquetas.h"

#include "platform/db/Query.h"

namespace torka::integrations {

QString TextoBase(BasePedido base) { return base == BasePedido::Local ? QStringLiteral("LOCAL") : QStringLiteral("REMOTO"); }

namespace etiquetas {

QString NaBase(QString sql, BasePedido base)
{
    return sql.replace(QLatin1String("{L}"), base == BasePedido::Local ? QString() : QStringLiteral("@MASTER"));
}

std::unique_ptr<db::Query> Consulta(const QString& sql, BasePedido base)
{
    auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->SQL().SetText(NaBase(sql, base));
    return q;
}

} // namespace etiquetas

using etiquetas::Consulta;

std::optional<PedidoEncontrado> LocalizaPedido(double pedido, bool comFaturados, bool semCancelados)
{
    QString sql = QStringLiteral("SELECT c.razao_social, p.codigo_empresa\n"
                                 "FROM torka_ven.pedido{L} p, torka_fin.cliente{L} c\n"
                                 "WHERE p.codigo_cliente = c.codigo_cliente\n"
                                 "AND p.sequencial_pedido = :sequencial_pedido");
    if (!comFaturados)
        sql += QStringLiteral("\nAND p.situacao <> 'F'");
    if (semCancelados)
        sql += QStringLiteral("\nAND p.situacao <> 'C'");
    for (BasePedido base : {BasePedido::Local, BasePedido::Remota}) {
        auto q = Consulta(sql, base);
        q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
        q->Open();
        if (!q->IsEmpty())
            return PedidoEncontrado{q->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                    q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(), base};
    }
    return std::nullopt;
}

namespace etiquetas {

QString SqlListaCaixas(BasePedido base)
{
    // The SIF of a box's lot is read here even for a remote box: production is local.
    return NaBase(QStringLiteral(
                      "SELECT /*PRG #6174*/ '%1' tipo, l.id_item_pedido_lote, l.sequencial_item_pedido,\n"
                      "  l.numero_caixa, l.sequencial_produto,\n"
                      "  substr(TO_CHAR(pr.codigo_produto,'00000000') ||' - ' || pr.descricao, 0, 250) produto,\n"
                      "  l.peso, l.data_producao, l.quantidade, p.sequencial_produto produto_pedido,\n"
                      "  pr.sequencial_produto produto_expedido,\n"
                      "  (SELECT MAX(nvl(it.sif,le.codigo_sif)) FROM torka_pcp.lote_entrada le\n"
                      "     LEFT JOIN torka_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
                      "    WHERE le.numero_caixa = l.numero_caixa) codigo_SIF\n"
                      "FROM torka_ven.item_pedido_lote{L} l\n"
                      "JOIN torka_ven.item_pedido{L} i ON i.sequencial_item_pedido = l.sequencial_item_pedido\n"
                      "JOIN torka_ven.produto{L} p ON p.sequencial_produto = i.sequencial_produto\n"
                      "JOIN torka_ven.produto{L} pr ON pr.sequencial_produto = l.sequencial_produto\n"
                      "WHERE i.sequencial_pedido = :sequencial_pedido\n"
                      "AND TO_NUMBER(p.codigo_produto) = decode(:codigo_produto,0, TO_NUMBER(p.codigo_produto), :codigo_produto)\n"
                      "ORDER BY l.id_item_pedido_lote")
                      .arg(TextoBase(base)),
                  base);
}

CaixaExpedida CaixaDaLinha(db::Dataset& q)
{
    auto campo = [&](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    CaixaExpedida c;
    c.tipo = campo("TIPO").AsString();
    c.idItemPedidoLote = campo("ID_ITEM_PEDIDO_LOTE").AsFloat();
    c.sequencialItemPedido = campo("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    c.numeroCaixa = campo("NUMERO_CAIXA").AsString();
    c.sequencialProduto = campo("SEQUENCIAL_PRODUTO").AsFloat();
    c.produto = campo("PRODUTO").AsString();
    c.peso = campo("PESO").AsFloat();
    c.dataProducao = campo("DATA_PRODUCAO").Value();
    c.quantidade = campo("QUANTIDADE").AsFloat();
    c.produtoPedido = campo("PRODUTO_PEDIDO").AsFloat();
    c.produtoExpedido = campo("PRODUTO_EXPEDIDO").AsFloat();
    c.codigoSif = campo("CODIGO_SIF").Value();
    return c;
}

} // namespace etiquetas

std::vector<CaixaExpedida> CaixasDoPedido(double pedido, double codigoProduto, BasePedido base)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(etiquetas::SqlListaCaixas(base));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q.ParamByName(QStringLiteral("codigo_produto")).SetAsFloat(codigoProduto);
    q.Open();
    std::vector<CaixaExpedida> caixas;
    for (; !q.Eof(); q.Next())
        caixas.push_back(etiquetas::CaixaDaLinha(q));
    return caixas;
}

std::optional<ItemPedido> ItemDoPedido(double pedido, double codigoProduto, BasePedido base)
{
    auto q = Consulta(QStringLiteral("SELECT pr.descricao, i.sequencial_item_pedido\n"
                                     "FROM torka_ven.item_pedido{L} i, torka_ven.produto{L} pr\n"
                                     "WHERE i.sequencial_produto = pr.sequencial_produto\n"
                                     "AND i.sequencial_pedido = :sequencial_pedido\n"
                                     "AND TO_NUMBER(pr.codigo_produto) = decode(:codigo_produto,0,TO_NUMBER(pr.codigo_produto),:codigo_produto)\n"
                                     "ORDER BY i.sequencial_item_pedido"),
                      base);
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("codigo_produto")).SetAsFloat(codigoProduto);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return ItemPedido{q->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                      q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat()};
}

bool PedidoTemComposto(double pedido, BasePedido base)
{
    auto q = Consulta(QStringLiteral("SELECT pr.sequencial_produto, pr.romaneio_composicao,\n"
                                     "  TORKA_MAT.COMPOSICAO_VIRTUAL(pr.codigo_material) composicao_virtual\n"
                                     "FROM torka_ven.item_pedido{L} i, torka_ven.produto{L} pr\n"
                                     "WHERE i.sequencial_produto = pr.sequencial_produto\n"
                                     "AND i.sequencial_pedido = :sequencial_pedido"),
                      base);
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty())
        return false;
    return q->FieldByName(QStringLiteral("ROMANEIO_COMPOSICAO")).AsFloat() == 1 ||
           q->FieldByName(QStringLiteral("COMPOSICAO_VIRTUAL")).AsFloat() == 1;
}

bool PedidoTemSimilar(double pedido, BasePedido base)
{
    auto q = Consulta(QStringLiteral("SELECT i.sequencial_item_pedido FROM torka_ven.item_pedido{L} i\n"
                                     "WHERE i.sequencial_pedido = :sequencial_pedido\n"
                                     "AND i.sequencial_produto IN (SELECT g.sequencial_produto FROM torka_ven.grupo_produto{L} g)\n"
                                     "UNION\n"
                                     "SELECT i.sequencial_item_pedido FROM torka_ven.item_pedido{L} i\n"
                                     "WHERE i.sequencial_pedido = :sequencial_pedido\n"
                                     "AND i.sequencial_produto IN (SELECT g.produto_substituido FROM torka_ven.grupo_produto{L} g)"),
                      base);
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->Open();
    return !q->IsEmpty();
}

bool PedidoTemCaixas(double pedido)
{
    auto q = Consulta(QStringLiteral("SELECT 1 FROM torka_ven.item_pedido_lote l, torka_ven.item_pedido i\n"
                                     "WHERE l.sequencial_item_pedido = i.sequencial_item_pedido\n"
                                     "AND i.sequencial_pedido = :sequencial_pedido"),
                      BasePedido::Local);
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->Open();
    return !q->IsEmpty();
}

} // namespace torka::integrations
