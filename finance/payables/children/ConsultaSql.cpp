#include "finance/payables/children/ConsultaSql.h"

#include "platform/db/Query.h"

namespace torka::payables {

namespace {

void Prepara(db::Query& q, const QString& sql, ParametrosSql parametros)
{
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    // A statement whose optional part is left out does not name its parameter: it is skipped.
    for (const auto& [nome, valor] : parametros)
        if (db::Param* p = q.Params().FindParam(QLatin1String(nome)))
            p->SetValue(valor);
}

} // namespace

Variant ValorSql(const QString& sql, ParametrosSql parametros)
{
    db::Query q;
    Prepara(q, sql, parametros);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

bool ExisteSql(const QString& sql, ParametrosSql parametros)
{
    db::Query q;
    Prepara(q, sql, parametros);
    q.Open();
    return !q.Eof();
}

void ExecutaSql(const QString& sql, ParametrosSql parametros)
{
    db::Query q;
    Prepara(q, sql, parametros);
    q.ExecSQL();
}

} // namespace torka::payables
