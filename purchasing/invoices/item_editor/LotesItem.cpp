#include "purchasing/invoices/item_editor/LotesItem.h"

#include "finance/payables/children/ConsultaSql.h"
#include "purchasing/invoices/items/GravacaoLote.h"

namespace torka::purchasing::item_editor {

namespace {

const char* const kSqlLotes =
    "SELECT /*PRG# 6775*/ L.ID_LOTE_VALIDADE, L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_VALIDADE, "
    "L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, "
    "P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA FROM TORKA_MAT.LOTE_VALIDADE L "
    "LEFT JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
    "LEFT JOIN TORKA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA "
    "WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA T "
    "WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = :ITEM) "
    "UNION ALL SELECT L.ID_LOTE_VALIDADE, NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA), L.SEQUENCIAL_PRODUTO, "
    "T.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.ID_ITEM_COMPRA, "
    "L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO "
    "FROM TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA T JOIN TORKA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE "
    "LEFT JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
    "LEFT JOIN TORKA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA WHERE T.SEQUENCIAL_ITEM_ENTRADA = :ITEM";

} // namespace

LotesItem::LotesItem() : DS_LoteValidade(&Q_LoteValidade)
{
    Q_LoteValidade.Name = QStringLiteral("Q_LoteValidade");
    Q_LoteValidade.SQL().SetText(QString::fromUtf8(kSqlLotes));
    // The rows are edited in memory; each post is written by GravaAtual.
    Q_LoteValidade.SetLocalEdits(true);
}

void LotesItem::Abre(double itemEntrada)
{
    item_ = itemEntrada;
    Q_LoteValidade.Close();
    Q_LoteValidade.ParamByName(QStringLiteral("ITEM")).SetAsFloat(itemEntrada);
    Q_LoteValidade.Open();
}

double LotesItem::Total(double itemEntrada)
{
    return payables::ValorSql(
               QStringLiteral("SELECT /*PRG# 6775*/ NVL(SUM(Q), 0) FROM (SELECT "
                              "TORKA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, L.QUANTIDADE) Q "
                              "FROM TORKA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NOT EXISTS (SELECT 1 FROM "
                              "TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA T WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE "
                              "AND T.SEQUENCIAL_ITEM_ENTRADA = :ITEM) UNION ALL SELECT "
                              "TORKA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, T.QUANTIDADE) "
                              "FROM TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA T JOIN TORKA_MAT.LOTE_VALIDADE L "
                              "ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE WHERE T.SEQUENCIAL_ITEM_ENTRADA = :ITEM)"),
               {{"ITEM", itemEntrada}})
        .AsFloat();
}

bool LotesItem::GeraSeVazio(double itemEntrada, double material)
{
    Abre(itemEntrada);
    if (!Q_LoteValidade.IsEmpty())
        return true;
    if (abreTransacao)
        abreTransacao();
    // Without the package's own COMMIT: the lots stay in the item editor's transaction.
    payables::ExecutaSql(QStringLiteral("BEGIN torka_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item, :codigo_material); END;"),
                         {{"sequencial_item", itemEntrada}, {"codigo_material", material}});
    Abre(itemEntrada);
    return !Q_LoteValidade.IsEmpty();
}

void LotesItem::GravaAtual(bool origemRetorno)
{
    const auto campo = [this](const char* nome) -> db::Field& { return Q_LoteValidade.FieldByName(QLatin1String(nome)); };
    items::LoteGravado lote;
    lote.ID_LOTE_VALIDADE = campo("ID_LOTE_VALIDADE").AsFloat();
    lote.SEQUENCIAL_PRODUTO = campo("SEQUENCIAL_PRODUTO").AsFloat();
    lote.QUANTIDADE = campo("QUANTIDADE").AsFloat();
    if (!campo("DATA_VALIDADE").IsNull())
        lote.DATA_VALIDADE = campo("DATA_VALIDADE").AsDateTime();
    lote.NUMERO_LOTE_FABRICA = campo("NUMERO_LOTE_FABRICA").AsString();
    lote.DOCUMENTO = campo("DOCUMENTO").AsString();
    lote.REFERENCIA = campo("REFERENCIA").AsString();
    if (abreTransacao)
        abreTransacao();
    items::GravaLote(lote, item_, origemRetorno);
}

} // namespace torka::purchasing::item_editor
