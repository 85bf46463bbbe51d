#include "finance/payables/titles/ValoresTitulo.h"

#include <cmath>

namespace torka::payables {

namespace {

// The day the title falls due for the fine and interest: on a Monday, a due date on the
// weekend before moves to that Monday.
QDate DataReferencia(const QDate& vencimento, const QDate& hoje)
{
    if (hoje.dayOfWeek() == Qt::Monday) {
        if (vencimento.dayOfWeek() == Qt::Saturday)
            return vencimento.addDays(2);
        if (vencimento.dayOfWeek() == Qt::Sunday)
            return vencimento.addDays(1);
    }
    return vencimento;
}

} // namespace

double ValorLiquidoCalculado(const CamposValorLiquido& t, const QDate& hoje)
{
    if (t.dataBaixa.isValid())
        return 0;
    const bool abatido = t.abatimento > 0;
    const double base = abatido ? t.valor - t.abatimento : t.valor;

    double multa = 0, mora = 0, descontoDiario = 0;
    if (t.vencimentoOriginal.isValid()) {
        const QDate referencia = DataReferencia(t.vencimentoOriginal, hoje);
        if (hoje > referencia) {
            if (t.multa > 0)
                multa = t.multa;
            if (t.moraDiaria > 0)
                mora = static_cast<double>(referencia.daysTo(hoje)) * t.moraDiaria;
        }
        if (t.vencimentoOriginal > hoje && t.descontoDiario > 0)
            descontoDiario = t.descontoDiario * static_cast<double>(hoje.daysTo(t.vencimentoOriginal));
    }
    const double juros = t.valorJuros > 0 ? t.valorJuros : 0;

    double desconto = 0;
    if (t.dataDesconto.isValid() && t.dataDesconto >= hoje && t.desconto > 0)
        desconto = t.descontoPercentual ? t.desconto / 100.0 * t.valor : t.desconto;

    const double bruto = base + multa + mora + juros;
    double liquido;
    if (!abatido)
        liquido = bruto - desconto - descontoDiario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - descontoDiario;
    return liquido + t.taxaBoleto;
}

double ArredondaValor(int casas, double valor)
{
    const double escala = std::pow(10.0, casas);
    // The scaled value as the decimal it stands for, then halves to even.
    const double escalado = std::round(valor * escala * 1e9) / 1e9;
    return std::nearbyint(escalado) / escala;
}

QString LimpaNumeroTitulo(const QString& digitado)
{
    struct Troca {
        char16_t de, ate;
        char16_t por;
    };
    static const Troca kTrocas[] = {
        {u'$', u'$', u'.'}, {u'@', u'@', u'.'}, {u'^', u'^', u'.'}, {u'`', u'`', u'.'},
        {u'~', u'~', u'.'}, {u'ª', u'ª', u'.'}, {u'´', u'´', u'.'}, {u'º', u'º', u'.'},
        {u'À', u'Ä', u'A'}, {u'È', u'Ë', u'E'}, {u'Ì', u'Ï', u'I'}, {u'Ò', u'Ö', u'O'}, {u'Ù', u'Ü', u'U'},
        {u'à', u'ä', u'a'}, {u'è', u'ë', u'e'}, {u'ì', u'ï', u'i'}, {u'ò', u'ö', u'o'}, {u'ù', u'ü', u'u'},
    };
    QString limpo = digitado;
    for (QChar& c : limpo) {
        for (const Troca& t : kTrocas) {
            if (c.unicode() >= t.de && c.unicode() <= t.ate) {
                c = QChar(t.por);
                break;
            }
        }
    }
    return limpo;
}

} // namespace torka::payables
