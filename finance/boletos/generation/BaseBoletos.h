#pragma once

#include "finance/boletos/generation/LinhaTitulo.h"
#include "platform/db/Query.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The database the boleto run reads and writes, and the first row of a statement on it.
namespace torka::boletos::geracao::base_boletos {

inline const QString banco = QStringLiteral("Data_Base");

// The first row of a statement with its parameters, or nothing.
inline std::optional<LinhaTitulo> primeiraLinha(const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query q(banco);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    std::optional<LinhaTitulo> linha;
    if (!q.Eof())
        linha = LinhaTitulo::DoRegistro(q);
    q.Close();
    return linha;
}

} // namespace torka::boletos::geracao::base_boletos
