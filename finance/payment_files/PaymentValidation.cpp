/*
 * Item checks for a layout's validation, plus a modality test. Problems go to the run's log rather
 * than to the caller, so the functions return nothing about them. refuseIncompleteCredit does not
 * look at the modality: the caller decides, for instance with creditsAnAccount, which items it
 * applies to.
 */
#include "finance/payment_files/PaymentValidation.h"

#include "finance/file_layouts/RecordWriter.h"
#include "finance/payment_files/PaymentItem.h"
#include "finance/payment_files/PaymentRun.h"

#include <algorithm>
#include <QStringList>

namespace torka::payments {

namespace {

// Empty, or zeros only: what a numeric field would write as "nothing given".
bool missing(const PaymentItem& item, ColumnName column)
{
    const QString t = item.trimmed(column);
    // all_of is true on an empty range, so a blank column counts as missing just as "000" does.
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0'; });
}

} // namespace

void refuseUnfitCompany(PaymentRun& run, const PaymentItem& item, const layouts::RecordLayout& header)
{
    // The company's values are the same for the whole run, so one item carries their problems. The
    // match is by address: a copy of the first item would skip the check.
    if (run.items().empty() || &item != &run.items().front())
        return;
    const PaymentItem& p = run.parametro();
    for (const char* name : {"cnpj_empresa", "razao_social_empresa"}) {
        const layouts::Field* field = header.find(name);
        if (!field || field->source != layouts::Source::Value)
            continue;
        // One call per field, so a refused CNPJ does not hide a refused name.
        run.refuseUnfit(item, [&] { layouts::checkValue(header, name, p.text(QString::fromLatin1(name).toUpper())); });
    }
}

bool creditsAnAccount(const QString& modality)
{
    // 01 current account, 03 DOC/TED, 05 savings, 06 and 07 same-holder
    // credit and DOC, 41 and 43 TED to another or the same holder.
    const QStringView code = QStringView(modality).trimmed();
    // Keeps code[1] in range; "1" is not taken for "01".
    if (code.size() != 2)
        return false;
    const char16_t tens = code[0].unicode(), units = code[1].unicode();
    if (tens == u'0')
        return units == u'1' || units == u'3' || units == u'5' || units == u'6' || units == u'7';
    return tens == u'4' && (units == u'1' || units == u'3');
}

void refuseIncompleteCredit(PaymentRun& run, const PaymentItem& item, bool withAgency)
{
    QStringList absent;
    if (missing(item, TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        absent << QStringLiteral("o banco");
    if (withAgency && missing(item, TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
        absent << QStringLiteral("a agência");
    if (missing(item, TORKA_COLUMN("CONTA_CORRENTE")))
        absent << QStringLiteral("a conta");
    if (absent.isEmpty())
        return;
    // With all three absent: "o banco, a agência e a conta".
    const QString last = absent.takeLast();
    const QString what = absent.isEmpty() ? last : absent.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    run.log(item, QStringLiteral("Pagamento %1: o crédito em conta não tem %2 do favorecido!")
                      .arg(item.trimmed(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")), what));
}

} // namespace torka::payments
