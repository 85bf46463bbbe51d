/*
 * Checks a return's header, trailers and payment lines against what the reader expects or has
 * added up. A wrong bank or an unreadable record goes to the line's `fail`, while a count, total
 * or paid amount that disagrees goes to the run's `warn`. The messages share two helpers that
 * write column positions and amounts in Brazilian form.
 */
#include "finance/return_files/ReturnChecks.h"

#include <algorithm>

namespace torka::returns {

namespace {

// Both ends are inclusive, hence the minus one: pos 77 with width 3 gives "posições 77 a 79".
QString positions(int pos, int width)
{
    return width <= 1 ? QStringLiteral("posição %1").arg(pos)
                      : QStringLiteral("posições %1 a %2").arg(pos).arg(pos + width - 1);
}

// The sign is written apart from the digits, because whole units alone would lose it: -50 cents
// divides to 0 and still gives "-0,50".
QString money(Currency value)
{
    const std::int64_t cents = value.cents();
    QString whole = QString::number(std::abs(cents / 100));
    // Going from right to left keeps the places still to come valid: 1234567 gets a dot at 4, then
    // at 1, giving 1.234.567. The signed index skips numbers of three digits or fewer.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(static_cast<int>(std::abs(cents % 100)), 2, 10, QLatin1Char('0'));
}

} // namespace

// An empty `banks` accepts every file. A code that does not parse is refused like a wrong one.
void requireBank(const RecordLine& header, int pos, int width, std::span<const int> banks, const QString& layoutName)
{
    if (banks.empty())
        return;
    const std::string_view code = header.piece(pos, width);
    const auto bank = parseWholeNumber(code);
    if (bank && std::find(banks.begin(), banks.end(), *bank) != banks.end())
        return;
    QStringList expected;
    for (int b : banks)
        expected << QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
    header.fail(QStringLiteral("o arquivo é do banco '%1' (%2), e este é o leitor do retorno %3 (banco %4); "
                               "escolha o leitor do banco que enviou o arquivo.")
                    .arg(decodeText(code), positions(pos, width), layoutName, expected.join(QStringLiteral(" ou "))));
}

void refuseUnreadable(const RecordLine& line, const QString& what)
{
    line.fail(QStringLiteral("%1; o registro não pode ser lido e o arquivo não foi processado. Confira o "
                             "arquivo com o banco.")
                  .arg(what));
}

// A count that does not parse is warned about too, so it is quoted as text rather than as a
// number.
void checkTrailerCount(ReturnRun& run, const RecordLine& trailer, int pos, int width, std::int64_t counted,
                       const QString& what)
{
    const std::string_view stated = trailer.piece(pos, width);
    const auto value = parseWholeNumber(stated);
    if (value && *value == counted)
        return;
    run.warn(trailer, QStringLiteral("%1 (%2) diz '%3', e os registros contados são %4; confira o arquivo antes "
                                     "de processar.")
                          .arg(what, positions(pos, width), decodeText(stated))
                          .arg(counted));
}

// An empty or zero total is not compared. Otherwise it may match either the sent or the paid sum,
// though the warning quotes only the sent one.
void checkTrailerTotal(ReturnRun& run, const RecordLine& trailer, int pos, int width, const Tally& counted,
                       const QString& what)
{
    const std::string_view stated = trailer.piece(pos, width);
    const auto cents = parseWholeNumber(stated);
    if (stated.empty() || (cents && *cents == 0))
        return;
    // Only a total that an amount can hold is worked with; any other is
    // quoted as the file gives it.
    const bool amount = cents && *cents > 0 && *cents <= INT64_MAX / 100;
    if (amount) {
        const Currency value = Currency::fromCents(*cents);
        if (value == counted.sent || value == counted.paid)
            return;
    }
    run.warn(trailer, QStringLiteral("%1 (%2) diz %3 e os registros somam %4; confira o arquivo antes de processar.")
                          .arg(what, positions(pos, width),
                               amount ? money(Currency::fromCents(*cents)) : QStringLiteral("'%1'").arg(decodeText(stated)),
                               money(counted.sent)));
}

// A paid amount equal to `Currency()` raises no warning, whatever was sent.
void checkPaidAmount(ReturnRun& run, const RecordLine& line, const layouts::Field& sentField, Currency sent,
                     const layouts::Field& paidField, Currency paid)
{
    if (paid == sent || paid == Currency())
        return;
    run.warn(line, QStringLiteral("o valor efetivado (%1) diz %2 e o valor enviado (%3) diz %4; confira o pagamento "
                                  "antes de processar.")
                       .arg(positions(paidField.pos, paidField.width), money(paid),
                            positions(sentField.pos, sentField.width), money(sent)));
}

} // namespace torka::returns
