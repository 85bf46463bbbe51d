// What the carrier's rows share inside this module: the emptiness the checks test, the refusals
// they build and the one-value lookups they run.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/values/Variant.h"

#include <initializer_list>
#include <utility>

namespace torka::registry::transportadoras {

inline bool Vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }
inline bool VazioOuZero(const Variant& v) { return Vazio(v) || v.AsString().trimmed() == u"0"; }

inline Recusa Aviso(const char* mensagem, const char* controle = "")
{
    return Recusa{QString::fromUtf8(mensagem), TipoMensagem::Aviso, QLatin1String(controle)};
}
inline Recusa Informacao(const char* mensagem, const char* controle = "")
{
    return Recusa{QString::fromUtf8(mensagem), TipoMensagem::Informacao, QLatin1String(controle)};
}

// The first row of the statement with its parameters, as values; empty when there is none.
inline QList<Variant> Linha(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    QList<Variant> linha;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            linha << q.Fields(i).Value();
    return linha;
}
// Its first column; Null when there is no row.
inline Variant Primeiro(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    const QList<Variant> linha = Linha(sql, parametros);
    return linha.isEmpty() ? Variant() : linha.first();
}

// Writes the column of the row, putting a browsed row into editing first (a search's answer).
inline void DefineEditando(db::Query& q, const char* coluna, const Variant& v)
{
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QLatin1String(coluna)).SetValue(v);
}

} // namespace torka::registry::transportadoras
