#pragma once

#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <utility>
#include <vector>

// The re-billing order's statements on the database, with their values bound by name, and the
// refusal of a check.
namespace torka::receivables::returns::consulta_pedido {

using Vinculos = std::vector<std::pair<const char*, Variant>>;

// One statement with its values bound by name; the query stays open for reading.
class ConsultaPedido {
public:
    ConsultaPedido(const QString& sql, const Vinculos& valores)
    {
        q_.SQL().SetText(sql);
        // A value the statement does not use (one branch of a check) is left out.
        for (const auto& [nome, valor] : valores)
            if (db::Param* p = q_.Params().FindParam(QString::fromLatin1(nome)))
                p->SetValue(valor);
    }
    db::Query& abre()
    {
        q_.Open();
        return q_;
    }
    void executa() { q_.ExecSQL(); }

private:
    db::Query q_{QStringLiteral("Data_Base")};
};

inline Variant valorPedido(const QString& sql, const Vinculos& valores)
{
    ConsultaPedido c(sql, valores);
    db::Query& q = c.abre();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

inline int contaPedido(const QString& sql, const Vinculos& valores) { return valorPedido(sql, valores).AsInteger(); }

inline void executaPedido(const QString& sql, const Vinculos& valores) { ConsultaPedido(sql, valores).executa(); }

inline Variant nuloSeZero(double v) { return v == 0 ? Variant() : Variant(v); }
inline Variant dataOuNulo(const QDate& d) { return d.isValid() ? Variant(DateTime::fromQDate(d)) : Variant(); }

[[noreturn]] inline void recusaPedido(const QString& texto, ui::MsgDlgType tipo) { throw ETituloRecusado(texto, tipo); }

inline QString aspasPedido(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace torka::receivables::returns::consulta_pedido
