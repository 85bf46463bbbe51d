#include "edoc/frame/auxiliares/CancelamentoPedidos.h"

#include "platform/db/Query.h"

#include <initializer_list>
#include <utility>

namespace torka::edoc {

namespace {

QString Numero(double n) { return QString::number(n, 'f', 0); }

} // namespace

PedidoDestino LePedidoDestino(double pedido, double empresa)
{
    auto valor = [](const QString& sql, std::initializer_list<std::pair<const char*, double>> parametros, int coluna = 0) {
        db::Query q;
        q.SQL().SetText(sql);
        for (const auto& [nome, v] : parametros)
            q.ParamByName(QString::fromLatin1(nome)).SetAsFloat(v);
        q.Open();
        return q.IsEmpty() ? 0.0 : q.Fields(coluna).AsFloat();
    };
    const QString pedidoSql = QStringLiteral(
        "SELECT COUNT(*), MAX(R.EXPEDIDO), MAX(P.SEQUENCIAL_ROMANEIO) FROM TORKA_VEN.PEDIDO P JOIN TORKA_VEN.ROMANEIO R "
        "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL "
        "AND P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    PedidoDestino d;
    d.total = static_cast<int>(valor(pedidoSql, {{"PEDIDO", pedido}, {"CODIGO_EMPRESA", empresa}}));
    if (d.total == 0)
        return d;
    d.expedido = static_cast<int>(valor(pedidoSql, {{"PEDIDO", pedido}, {"CODIGO_EMPRESA", empresa}}, 1));
    const double romaneio = valor(pedidoSql, {{"PEDIDO", pedido}, {"CODIGO_EMPRESA", empresa}}, 2);
    d.expedidoPedido = static_cast<int>(valor(
        QStringLiteral("SELECT MAX(LOTES) FROM (SELECT COUNT(*) AS LOTES FROM TORKA_VEN.PEDIDO O JOIN TORKA_VEN.ITEM_PEDIDO I "
                       "ON I.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO JOIN TORKA_VEN.ITEM_PEDIDO_LOTE L "
                       "ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO WHERE O.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                       "AND O.SEQUENCIAL_PEDIDO <> :PEDIDO GROUP BY O.SEQUENCIAL_PEDIDO)"),
        {{"ROMANEIO", romaneio}, {"PEDIDO", pedido}}));
    d.expedidoPedidoAtual = static_cast<int>(
        valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO_LOTE L JOIN TORKA_VEN.ITEM_PEDIDO I "
                             "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"),
              {{"PEDIDO", pedido}}));
    return d;
}

bool PedidoComSimilares(double pedido)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND EXISTS (SELECT 1 FROM "
        "TORKA_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = "
        "I.SEQUENCIAL_PRODUTO)"));
    q.ParamByName(QStringLiteral("PEDIDO")).SetAsFloat(pedido);
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

bool PedidoComComposicao(double pedido)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(P.ROMANEIO_COMPOSICAO, 0) AS ROMANEIO_COMPOSICAO, "
        "NVL(TORKA_MAT.COMPOSICAO_VIRTUAL(P.CODIGO_MATERIAL), 0) AS COMPOSICAO_VIRTUAL "
        "FROM TORKA_VEN.ITEM_PEDIDO I JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"));
    q.ParamByName(QStringLiteral("PEDIDO")).SetAsFloat(pedido);
    q.Open();
    // The first item row decides, as the check always read it.
    return !q.IsEmpty() && (q.Fields(0).AsFloat() == 1 || q.Fields(1).AsFloat() == 1);
}

QString SqlPesquisaRecepcaoFisica(double sequencialNota, double empresa)
{
    return QStringLiteral(
               "SELECT RP.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", RP.DATA_RECEPCAO \"Data Recepção\" "
               "FROM TORKA_VEN.RECEPCAO_PRODUTO RP WHERE RP.TIPO_RECEPCAO = 'N' AND RP.DATA_ENCERRAMENTO IS NOT NULL "
               "AND RP.CODIGO_EMPRESA = %1 AND EXISTS (SELECT 1 FROM TORKA_VEN.ITEM_RECEPCAO_PRODUTO I "
               "WHERE I.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO) AND EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_SAIDA N "
               "WHERE N.SEQUENCIAL_NOTA_SAIDA = RP.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_NOTA_SAIDA = %2 AND EXISTS "
               "(SELECT 1 FROM TORKA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
               "AND IP.MODO_EMBARQUE = 'L')) ORDER BY RP.ID_RECEPCAO_PRODUTO DESC")
        .arg(Numero(empresa), Numero(sequencialNota));
}

QString SqlPesquisaPedidoDestino(double empresa)
{
    return QStringLiteral(
               "SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\", E.FANTASIA \"Nome Fantasia\", "
               "P.DATA_EMISSAO \"Data Emissao\" FROM TORKA_VEN.PEDIDO P LEFT JOIN TORKA_VEN.ENTIDADE E "
               "ON E.CODIGO_ENTIDADE = P.CODIGO_CLIENTE WHERE P.SITUACAO = 'A' AND P.CODIGO_EMPRESA = %1 "
               "AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TORKA_VEN.ITEM_PEDIDO I "
               "JOIN TORKA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
               "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ORDER BY P.SEQUENCIAL_PEDIDO DESC")
        .arg(Numero(empresa));
}

} // namespace torka::edoc
