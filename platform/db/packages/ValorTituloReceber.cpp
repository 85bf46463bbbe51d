#include "platform/db/packages/ValorTituloReceber.h"

#include "platform/db/EngineStatement.h"

#include <QString>
#include <algorithm>

namespace torka::receber {

ValorNaData CalculaValorNaData(const DadosValorTitulo& t, const QDate& data)
{
    ValorNaData v;
    v.aberto = std::max(Currency(), (t.valor - t.pago).roundTo(2));
    if (!t.vencimento.isValid() || !data.isValid() || data <= t.vencimento || v.aberto <= Currency())
        return v;
    v.diasAtraso = static_cast<int>(t.vencimento.daysTo(data));
    v.multa = (t.valor * t.multaPercentual / Currency::fromInt(100)).roundTo(2);
    v.mora = (t.moraDiaria * static_cast<std::int64_t>(v.diasAtraso)).roundTo(2);
    return v;
}

DadosValorTitulo LeValorTitulo(const db::EngineStatement& l, int c)
{
    DadosValorTitulo t;
    t.valor = Currency::fromDouble(l.real(c));
    t.pago = Currency::fromDouble(l.real(c + 1));
    t.moraDiaria = Currency::fromDouble(l.real(c + 2));
    t.multaPercentual = Currency::fromDouble(l.real(c + 3));
    t.vencimento = QDate::fromString(QString::fromStdString(l.text(c + 4)).left(10), QStringLiteral("yyyy-MM-dd"));
    return t;
}

} // namespace torka::receber
