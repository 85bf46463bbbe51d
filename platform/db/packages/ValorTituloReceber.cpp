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
    const Currency multa = t.multaEmValor ? t.multaPercentual : t.valor * t.multaPercentual / Currency::fromInt(100);
    const Currency mora = t.moraDiaria * static_cast<std::int64_t>(v.diasAtraso);
    // The open part's share: the whole of both while nothing was received.
    if (t.valor > Currency() && v.aberto < t.valor) {
        v.multa = (multa * v.aberto / t.valor).roundTo(2);
        v.mora = (mora * v.aberto / t.valor).roundTo(2);
    } else {
        v.multa = multa.roundTo(2);
        v.mora = mora.roundTo(2);
    }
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
