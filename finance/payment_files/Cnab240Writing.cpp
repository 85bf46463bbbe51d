#include "finance/payment_files/Cnab240Writing.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentRun.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA_Verificacoes.h"
#include "finance/file_layouts/RecordWriter.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace torka::payments::cnab240 {

QString personCode(const QString& tipoPessoa)
{
    return tipoPessoa.trimmed() == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// The day, month and year of the proleptic Gregorian calendar QDate keeps,
// from the day number (days counted from 0000-03-01, in eras of 400 years):
// QDate::getDate and toString go through the calendar (and the locale) for
// every item's dates. False outside the years 1 to 9999.
namespace {

bool dayMonthYear(const QDate& d, int& day, int& month, int& year)
{
    if (!d.isValid())
        return false;
    const qint64 days = d.toJulianDay() - 2440588 + 719468;
    if (days < 0 || days > 4000000)
        return false;
    const qint64 era = days / 146097;
    const qint64 ofEra = days - era * 146097;
    const qint64 yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const qint64 dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return year >= 1 && year <= 9999;
}

} // namespace

QString ddmmyyyy(const QDate& d)
{
    if (!d.isValid())
        return QString();
    int day = 0, month = 0, year = 0;
    if (!dayMonthYear(d, day, month, year))
        return d.toString(QStringLiteral("ddMMyyyy"));
    const char16_t digits[8] = {
        char16_t(u'0' + day / 10),          char16_t(u'0' + day % 10),
        char16_t(u'0' + month / 10),        char16_t(u'0' + month % 10),
        char16_t(u'0' + year / 1000),       char16_t(u'0' + year / 100 % 10),
        char16_t(u'0' + year / 10 % 10),    char16_t(u'0' + year % 10),
    };
    return QString(reinterpret_cast<const QChar*>(digits), 8);
}

long long ddmmyyyyNumber(const QDate& d)
{
    int day = 0, month = 0, year = 0;
    if (!dayMonthYear(d, day, month, year))
        return -1;
    return day * 1000000LL + month * 10000LL + year;
}

PostalCode postalCodeOf(const QString& text)
{
    char16_t cep[64];
    if (text.size() > qsizetype(std::size(cep)) - 8) {
        const QString formatted = FormataNumero8(text);
        return {formatted.mid(0, 5), formatted.mid(5, 3)};
    }
    qsizetype n = 8;  // the digits go after room for the zeros that fill to eight
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9' && (n > 8 || c != u'0'))
            cep[n++] = c.unicode();
    const qsizetype start = std::min<qsizetype>(n - 8, 8);
    std::fill(cep + start, cep + 8, u'0');
    long long number5 = 0;
    for (int k = 0; k < 5; ++k)
        number5 = number5 * 10 + (cep[start + k] - u'0');
    // The complement's three digits, one of a thousand texts made once and shared.
    static const std::vector<QString> complements = [] {
        std::vector<QString> made;
        made.reserve(1000);
        for (int n = 0; n < 1000; ++n)
            made.push_back(QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')));
        return made;
    }();
    const int complement = (cep[start + 5] - u'0') * 100 + (cep[start + 6] - u'0') * 10 + (cep[start + 7] - u'0');
    return {QString(), complements[static_cast<std::size_t>(complement)], number5};
}

std::optional<long long> wholeNumber(const Variant& v)
{
    if (v.type() != VarType::Double)
        return std::nullopt;
    const double number = v.AsFloat();
    if (number >= 1.0 && number < 1e15 && number == std::floor(number))
        return static_cast<long long>(number);
    return std::nullopt;
}

QString characterAt(const QString& text, qsizetype at)
{
    if (at >= text.size())
        return QString();
    const char16_t u = text[at].unicode();
    if (u > 0x20 && u < 0x7F) {
        static const std::vector<QString> printable = [] {
            std::vector<QString> made(0x7F);
            for (char16_t c = 0x21; c < 0x7F; ++c)
                made[c] = QString(QChar(c));
            return made;
        }();
        return printable[u];
    }
    return text.mid(at, 1).trimmed();
}

std::vector<Batch> readBatches(PaymentRun& run)
{
    db::Query& q = run.sending().Q_Lote();
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(run.sequencialPagamento());
    q.Open();
    std::vector<Batch> batches;
    for (const PaymentItem& row : allRows(q)) {
        Batch b;
        b.numero = row.integer(TORKA_COLUMN("NUMERO_LOTE"));
        b.finalidade = row.trimmed(TORKA_COLUMN("FINALIDADE_DOC"));
        b.modalidade = row.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
        // An item is in the batch whose texts equal its own, blanks included, as the
        // statement's own equality takes them: two rows whose texts differ only by a
        // blank are two batches, each with its own items, and no item is paid twice.
        // Two equal values (same type and value) have equal texts: told at once.
        const QString finalidade = row.text(TORKA_COLUMN("FINALIDADE_DOC"));
        const QString modalidade = row.text(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
        const Variant& finalidadeValue = row.value(TORKA_COLUMN("FINALIDADE_DOC"));
        const Variant& modalidadeValue = row.value(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
        for (const PaymentItem& item : run.items())
            if ((item.value(TORKA_COLUMN("FINALIDADE_DOC")) == finalidadeValue ||
                 item.text(TORKA_COLUMN("FINALIDADE_DOC")) == finalidade) &&
                (item.value(TORKA_COLUMN("MODALIDADE_PAGAMENTO")) == modalidadeValue ||
                 item.text(TORKA_COLUMN("MODALIDADE_PAGAMENTO")) == modalidade))
                b.items.push_back(&item);
        batches.push_back(std::move(b));
    }
    q.Close();
    return batches;
}

void RecordNumbering::write(layouts::WrittenRecord& record, const layouts::Field* Places::*field, std::string_view name,
                            long long number)
{
    const Places* places = nullptr;
    for (const Places& p : known_)
        if (p.layout == record.layout)
            places = &p;
    if (!places) {
        known_.push_back({record.layout, layouts::onlyFieldNamed(*record.layout, "numero_lote"),
                          layouts::onlyFieldNamed(*record.layout, "sequencial_registro")});
        places = &known_.back();
    }
    if (const layouts::Field* f = places->*field)
        layouts::rewriteNumber(record, *f, number);
    else
        layouts::rewriteNumber(record, name, number);
}

void Counters::store(PaymentRun& run) const
{
    run.password().SetQtdRegistros(registros);
    run.password().SetQtdRegistrosControle(controle);
    run.password().SetTotalGerado(written.toDouble());
}

PaymentLayout layoutOf(const QString& tag, int bank,
                       std::function<void(PaymentRun&, const PaymentItem&)> validate,
                       std::function<void(PaymentRun&)> write)
{
    PaymentLayout p;
    p.tag = tag;
    p.bank = bank;
    p.leiaute = QStringLiteral("CNAB 240");
    p.validate = std::move(validate);
    p.write = std::move(write);
    return p;
}

void setBatchAddress(layouts::RecordWriter& header, const PaymentItem& parametro)
{
    header.set("endereco", parametro.text(TORKA_COLUMN("ENDERECO")))
        .set("cidade", parametro.text(TORKA_COLUMN("CIDADE")))
        .set("cep", parametro.trimmed(TORKA_COLUMN("CEP")))
        .set("complemento_cep", parametro.trimmed(TORKA_COLUMN("COMPLEMENTO_CEP")))
        .set("uf", parametro.text(TORKA_COLUMN("UF")));
}

void writeFileTrailer(PaymentRun& run, Counters& counters, const layouts::RecordLayout& trailer, long long batches,
                      const QString& bank)
{
    counters.control();
    layouts::RecordWriter ft(trailer);
    if (!bank.isEmpty())
        ft.set("codigo_banco", bank);
    ft.set("quantidade_lotes", batches).set("quantidade_registros", static_cast<long long>(counters.registros));
    run.writeRecord(ft);
    counters.store(run);
}

Currency amountDue(const PaymentItem& item)
{
    return item.amount(TORKA_COLUMN("VALOR_BRUTO"));
}

Currency amountToPay(const std::vector<PaymentItem>& items)
{
    Currency sum;
    for (const PaymentItem& item : items)
        sum += amountDue(item);
    return sum;
}

QString boletoBarCode(const PaymentItem& item)
{
    const QString freeField = CompletaEspacosDireita(MaiusculasAZ(RemoveAcentos(item.text(TORKA_COLUMN("CAMPO_LIVRE")))), 25);
    const QString bank = CompletaZerosEsquerda(item.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")), 3);
    const Currency documento = item.amount(TORKA_COLUMN("VALOR_DOCUMENTO"));
    if (documento != Currency()) {
        return bank + u'9' + item.text(TORKA_COLUMN("DIGITO_CODIGO_BARRA")).left(1) +
               CompletaZerosEsquerda(item.trimmed(TORKA_COLUMN("FATOR_VENCIMENTO")), 4) +
               CompletaZerosEsquerda(layouts::centsText(documento), 10) + freeField;
    }
    QString code = bank + QStringLiteral("90") +
                   CompletaZerosEsquerda(QString::number(fatorVencimento(item.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO")))), 4) +
                   CompletaZerosEsquerda(layouts::centsText(item.amount(TORKA_COLUMN("VALOR_BRUTO"))), 10) + freeField;
    code[4] = QChar(u'0' + CalculaDigitoCodigoBarras(code));
    return code;
}

std::optional<long long> revenuePercent(const Currency& amount, const Currency& revenue)
{
    if (revenue.raw() == 0)
        return std::nullopt;
    // Whole ten-thousandths of the two amounts: the quotient times 10000 is
    // exact in integers, so the half is found without a floating error.
    const long long num = amount.raw() * 10000;
    const long long den = revenue.raw();
    long long q = num / den;
    long long r = num % den;
    if (r < 0) { r = -r; }
    const long long twice = 2 * r;
    const long long absDen = den < 0 ? -den : den;
    const bool negative = (num < 0) != (den < 0);
    if (twice > absDen || (twice == absDen && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

} // namespace torka::payments::cnab240
