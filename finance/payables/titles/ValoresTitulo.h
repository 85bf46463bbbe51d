// The values the payable editor computes from a title's own fields, apart from any screen or
// query: the net value of the title on a day, rounding to cents and the cleaning of a typed
// title number.
//
// Dates are whole days (QDate); an invalid date is an empty field. Amounts are doubles as the
// fields hold them; the net value is not rounded here, callers that need cents pass it through
// ArredondaValor.
#pragma once

#include <QDate>
#include <QString>

namespace torka::payables {

// The fields of a title that its net value reads.
struct CamposValorLiquido {
    double valor = 0;
    double abatimento = 0;
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    bool descontoPercentual = false;  // DESC_TIPO_DESCONTO "%"
    double descontoDiario = 0;
    double taxaBoleto = 0;
    QDate vencimentoOriginal;
    QDate dataDesconto;
    QDate dataBaixa;
};

// The net value of the title on the day hoje:
// - a settled title (dataBaixa set) is worth 0;
// - base: the value less the abatement when there is one;
// - past the reference date (the original due date; on a Monday a due date of the Saturday
//   or Sunday before counts as that Monday, as a bank pays it then) the fine and the daily
//   interest of each day late are added, and the fixed interest always;
// - the discount (an amount, or a percentage of the value) is taken while its date is today
//   or later; the daily discount for each day before the original due date;
// - an abated title takes the discount or, without one, the daily discount, never both;
// - the boleto fee is added; expenses do not enter.
// A title without an original due date has no reference date: no fine, interest or daily
// discount is counted for it.
double ValorLiquidoCalculado(const CamposValorLiquido& titulo, const QDate& hoje);

// The value rounded to casas decimal places, halves to the even digit (banker's rounding):
// 0.125 gives 0.12, 0.135 gives 0.14. The value is first taken to the nearest multiple of
// 10^-9 of a unit of the last place, so that an amount such as 2.675 (stored as
// 2.67499999...) rounds as the decimal it stands for.
double ArredondaValor(int casas, double valor);

// A typed title number as stored: "$", "@", "^", "`", "~", "ª", "´" and "º" become ".",
// the accented vowels (grave, acute, circumflex, tilde, diaeresis) become their plain vowel of
// the same case; every other character ("Ç", "ç", "Ñ", "ñ" included) stays.
QString LimpaNumeroTitulo(const QString& digitado);

} // namespace torka::payables
