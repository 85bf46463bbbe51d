#include "finance/payment_files/Cnab240Writing.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentRun.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA_Verificacoes.h"
#include "finance/file_layouts/RecordWriter.h"

#include <QByteArray>
#include <algorithm>
#include <functional>
#include <optional>

namespace torka::payments::cnab240 {

QString personCode(const QString& tipoPessoa)
{
    return tipoPessoa.trimmed() == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// Written digit by digit: QDate::toString goes through the locale and the
// calendar for every item's dates.
QString ddmmyyyy(const QDate& d)
{
    if (!d.isValid())
        return QString();
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return d.toString(QStringLiteral("ddMMyyyy"));
    QChar digits[8];
    auto put = [&digits](int at, int value, int width) {
        for (int k = width - 1; k >= 0; --k, value /= 10)
            digits[at + k] = QChar(u'0' + value % 10);
    };
    put(0, day, 2);
    put(2, month, 2);
    put(4, year, 4);
    return QString(digits, 8);
}

std::vector<Batch> batchesOf(const PaymentRun& run)
{
    // The batches' service and modality, blanks aside, from the items with a
    // service; a batch's items mostly follow one another, so an item is first
    // compared with the batch of the item before.
    struct Key {
        QString finalidade;
        QString modalidade;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    std::vector<std::size_t> keyOfItem;  // by item; keys.size() for none yet
    keyOfItem.reserve(run.items().size());
    std::size_t last = 0;
    auto keyIndex = [&](const Key& key, bool add) {
        if (last < keys.size() && keys[last] == key)
            return last;
        const std::size_t found = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        if (found == keys.size() && add)
            keys.push_back(key);
        if (found < keys.size())
            last = found;
        return found;
    };
    for (const PaymentItem& item : run.items()) {
        const Key key{item.trimmed(TORKA_COLUMN("FINALIDADE_DOC")), item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"))};
        keyOfItem.push_back(keyIndex(key, !item.value(TORKA_COLUMN("FINALIDADE_DOC")).isNull()));
    }
    // An item without a service joins the batch of its blank service, if any.
    for (std::size_t i = 0; i < keyOfItem.size(); ++i)
        if (keyOfItem[i] >= keys.size()) {
            const PaymentItem& item = run.items()[i];
            keyOfItem[i] = keyIndex({item.trimmed(TORKA_COLUMN("FINALIDADE_DOC")), item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"))}, false);
        }
    // Numbered in the order of the two texts as the database orders them: by
    // their UTF-8 bytes.
    std::vector<std::size_t> order(keys.size());
    std::vector<std::pair<QByteArray, QByteArray>> bytes;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        order[k] = k;
        bytes.emplace_back(keys[k].finalidade.toUtf8(), keys[k].modalidade.toUtf8());
    }
    std::sort(order.begin(), order.end(), [&bytes](std::size_t a, std::size_t b) { return bytes[a] < bytes[b]; });
    std::vector<std::size_t> batchOfKey(keys.size());
    std::vector<Batch> batches(keys.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        batchOfKey[order[n]] = n;
        batches[n].numero = static_cast<long long>(n) + 1;
        batches[n].finalidade = keys[order[n]].finalidade;
        batches[n].modalidade = keys[order[n]].modalidade;
    }
    for (std::size_t i = 0; i < keyOfItem.size(); ++i)
        if (keyOfItem[i] < keys.size())
            batches[batchOfKey[keyOfItem[i]]].items.push_back(&run.items()[i]);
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
        known_.push_back({record.layout, layouts::onlyValueField(*record.layout, "numero_lote"),
                          layouts::onlyValueField(*record.layout, "sequencial_registro")});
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
    return item.amount(col("VALOR_BRUTO"));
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
    const QString freeField = CompletaEspacosDireita(MaiusculasAZ(RemoveAcentos(item.text(col("CAMPO_LIVRE")))), 25);
    const QString bank = CompletaZerosEsquerda(item.trimmed(col("CODIGO_BANCO_FORNECEDOR")), 3);
    const Currency documento = item.amount(col("VALOR_DOCUMENTO"));
    if (documento != Currency()) {
        return bank + u'9' + item.text(col("DIGITO_CODIGO_BARRA")).left(1) +
               CompletaZerosEsquerda(item.trimmed(col("FATOR_VENCIMENTO")), 4) +
               CompletaZerosEsquerda(layouts::centsText(documento), 10) + freeField;
    }
    QString code = bank + QStringLiteral("90") +
                   CompletaZerosEsquerda(QString::number(fatorVencimento(item.date(col("DATA_VENCIMENTO_SEM_FORMATO")))), 4) +
                   CompletaZerosEsquerda(layouts::centsText(item.amount(col("VALOR_BRUTO"))), 10) + freeField;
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
