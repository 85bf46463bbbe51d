#include "purchasing/invoices/items/GravacaoLote.h"

#include "platform/db/Query.h"
#include "platform/values/Variant.h"

#include <initializer_list>
#include <utility>

namespace torka::purchasing::items {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, Variant>>;

void Executa(const QString& sql, Parametros parametros, Parametros mais = {})
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const Parametros& lista : {parametros, mais})
        for (const auto& [nome, valor] : lista)
            q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.ExecSQL();
}

Variant Data(const std::optional<DateTime>& data) { return data ? Variant(*data) : Variant(); }
Variant Texto(const QString& texto) { return texto.isEmpty() ? Variant() : Variant(texto); }

bool Transferido(double lote, double item)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ 1 FROM TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA "
                                   "WHERE ID_LOTE_VALIDADE = :LOTE AND SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    q.ParamByName(QStringLiteral("LOTE")).SetAsFloat(lote);
    q.ParamByName(QStringLiteral("ITEM")).SetAsFloat(item);
    q.Open();
    return !q.Eof();
}

} // namespace

void GravaLote(const LoteGravado& lote, double itemEntrada, bool origemRetorno)
{
    if (origemRetorno) {
        Executa(QStringLiteral("UPDATE /*PRG# 6775*/ TORKA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE "
                               "WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"),
                {{"DATA_VALIDADE", Data(lote.DATA_VALIDADE)}, {"OLD_ID_LOTE_VALIDADE", lote.ID_LOTE_VALIDADE}});
        return;
    }
    const Variant chave = lote.ID_LOTE_VALIDADE;
    const QString campos = QStringLiteral("SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, DATA_VALIDADE = :DATA_VALIDADE, "
                                          "NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, DOCUMENTO = :DOCUMENTO, "
                                          "REFERENCIA = :REFERENCIA");
    const auto dados = {std::pair<const char*, Variant>{"SEQUENCIAL_PRODUTO", lote.SEQUENCIAL_PRODUTO},
                        {"DATA_VALIDADE", Data(lote.DATA_VALIDADE)},
                        {"NUMERO_LOTE_FABRICA", Texto(lote.NUMERO_LOTE_FABRICA)},
                        {"DOCUMENTO", Texto(lote.DOCUMENTO)},
                        {"REFERENCIA", Texto(lote.REFERENCIA)},
                        {"OLD_ID_LOTE_VALIDADE", chave}};
    if (Transferido(lote.ID_LOTE_VALIDADE, itemEntrada)) {
        Executa(QStringLiteral("UPDATE /*PRG# 6775*/ TORKA_MAT.LOTE_VALIDADE SET ") + campos +
                    QStringLiteral(" WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"),
                dados);
        Executa(QStringLiteral("UPDATE /*PRG# 6775*/ TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA SET QUANTIDADE = :QUANTIDADE "
                               "WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE AND SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                {{"QUANTIDADE", lote.QUANTIDADE}, {"OLD_ID_LOTE_VALIDADE", chave}, {"ITEM", itemEntrada}});
        return;
    }
    Executa(QStringLiteral("UPDATE /*PRG# 6775*/ TORKA_MAT.LOTE_VALIDADE SET QUANTIDADE = :QUANTIDADE, ") + campos +
                QStringLiteral(" WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"),
            dados, {{"QUANTIDADE", lote.QUANTIDADE}});
}

void RemoveLotesZerados(double itemEntrada)
{
    Executa(QStringLiteral("DELETE /*PRG# 6775*/ FROM TORKA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM "
                           "AND QUANTIDADE = 0"),
            {{"ITEM", itemEntrada}});
}

} // namespace torka::purchasing::items
