// The first column of the first row of a query with named parameters; Null without a row.
#pragma once

#include "platform/db/Query.h"
#include "platform/values/Variant.h"

#include <initializer_list>
#include <utility>

namespace torka::payables {

inline Variant PrimeiroValor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros = {})
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

} // namespace torka::payables
