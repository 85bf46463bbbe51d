// What the CNAB 240 payment writers share besides the run: the batches of a
// payment (`Q_Lote`) with their items, the run's counters, and the few value
// rules every layout applies the same way.
#pragma once

#include "finance/file_layouts/RecordWriter.h"
#include "finance/payment_files/PaymentItem.h"
#include "finance/payment_files/PaymentRun.h"
#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace torka::payments {

namespace cnab240 {

// A column named by a text the caller holds (a table of columns): its Latin-1
// bytes are looked up without a QString. A literal name is TORKA_COLUMN's.
inline QLatin1StringView col(const char* column) { return QLatin1StringView(column); }

// A short code compared character by character: the codes are asked of every
// item, some ten times each.
template <std::size_t N>
bool isCode(const QString& text, const char (&code)[N])
{
    if (text.size() != static_cast<qsizetype>(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text[static_cast<qsizetype>(i)] != QLatin1Char(code[i]))
            return false;
    return true;
}

// Numbers a kept record again for its batch and place (`numero_lote`,
// `sequencial_registro`), as rewriteNumber does, the two fields of each record
// layout found once.
class RecordNumbering {
public:
    void setLote(layouts::WrittenRecord& record, long long lote) { write(record, &Places::lote, "numero_lote", lote); }
    void setSequence(layouts::WrittenRecord& record, long long sequence)
    {
        write(record, &Places::sequence, "sequencial_registro", sequence);
    }

private:
    struct Places {
        const layouts::RecordLayout* layout = nullptr;
        const layouts::Field* lote = nullptr;      // null: not one field of the name
        const layouts::Field* sequence = nullptr;
    };
    void write(layouts::WrittenRecord& record, const layouts::Field* Places::*field, std::string_view name, long long number);
    std::vector<Places> known_;
};

// "1" for a person ('F'), "2" for anyone else.
QString personCode(const QString& tipoPessoa);
// DDMMYYYY, or the empty text for an invalid date (a zero-filled N field).
QString ddmmyyyy(const QDate& date);
// The same digits as a number, for a numeric field of eight positions, whose
// zeros before give the day's own; -1 where ddmmyyyy gives no such digits
// (an invalid date, a year outside 1 to 9999).
long long ddmmyyyyNumber(const QDate& date);

// Whether every field of the name in a table is numeric and of the width: a
// number written there gets the zeros before that its text of that width has.
constexpr bool numericOfWidth(std::span<const layouts::Field> table, std::string_view name, int width)
{
    bool found = false;
    for (const layouts::Field& f : table)
        if (f.source == layouts::Source::Value && f.name == name) {
            if (!f.numeric() || f.width != width)
                return false;
            found = true;
        }
    return found;
}

// A whole number of up to 15 digits held as a number (item numbers): the
// number PaymentItem::text writes as its digits; nothing for anything else.
std::optional<long long> wholeNumber(const Variant& value);

// The character of a text at a place, trimmed: empty past the text's end or
// for a blank. An account's check digits are asked of every item; a printable
// ASCII character is a shared text of its own, made once.
QString characterAt(const QString& text, qsizetype at);

// A postal code's five digits and its complement, as FormataNumero8 gives
// them (the digits without leading zeros, filled to eight with zeros): every
// item has one, and the common code is read without the texts in between.
struct PostalCode {
    QString digits5;         // empty where number5 holds them
    QString complement;
    long long number5 = -1;  // the five digits as a number, when they are digits
};
PostalCode postalCodeOf(const QString& text);

// The detail records one batch takes: its record counter (sequencial_registro) has five
// positions. The items past it go into the next batch of the file, with its own header,
// trailer and counter; an item's records are never split between two batches.
constexpr std::size_t kRecordsPerBatch = 99999;

// Writes the items of one batch of the file as one or more batches numbered on from `first`:
// `open(numero)` writes a batch's header, `render(item, numero, sequence)` gives an item's
// records in batch `numero` numbered on from `sequence` (which it advances), `take(item,
// records)` writes them and `close(numero)` the batch's trailer. An item goes into the next
// batch when its records would pass the counter; near the end of a batch it is rendered
// once more from 0 to learn how far it advances the counter (no item has kNearTheEnd
// records), so a batch within the counter is written exactly as one batch always was.
// Returns the number of batches written (at least one).
inline constexpr std::size_t kNearTheEnd = 100;
template <class Open, class Render, class Take, class Close>
long long writeBatchParts(const std::vector<const PaymentItem*>& items, long long first, Open&& open, Render&& render,
                          Take&& take, Close&& close)
{
    long long numero = first;
    std::size_t next = 0;
    for (;;) {
        open(numero);
        int sequence = 0;
        for (; next < items.size(); ++next) {
            const PaymentItem& item = *items[next];
            if (sequence > 0 && static_cast<std::size_t>(sequence) + kNearTheEnd > kRecordsPerBatch) {
                int own = 0;
                render(item, numero, own);
                if (static_cast<std::size_t>(sequence) + static_cast<std::size_t>(own) > kRecordsPerBatch)
                    break;
            }
            take(item, render(item, numero, sequence));
        }
        close(numero);
        if (next == items.size())
            return numero - first + 1;
        ++numero;
    }
}

// One batch of the file: a row of `Q_Lote` and the run's items of its service
// and modality, in the order the run read them.
struct Batch {
    long long numero = 0;
    QString finalidade;
    QString modalidade;
    std::vector<const PaymentItem*> items;
};
// The payment's batches in the order of `Q_Lote`.
std::vector<Batch> readBatches(PaymentRun& run);

// The run's counters, handed to the password screen when the file is written.
struct Counters {
    double registros = 0;   // lines written
    double controle = 0;    // file and batch headers and trailers
    Currency written;       // amount the file pays
    void control() { ++registros; ++controle; }
    void store(PaymentRun& run) const;
};

// The run's part of a CNAB 240 writer: its statements' program tag, its bank
// for the file check (which then expects "CNAB 240" lines), its own checks of
// an item and its records.
PaymentLayout layoutOf(const QString& tag, int bank,
                       std::function<void(PaymentRun&, const PaymentItem&)> validate,
                       std::function<void(PaymentRun&)> write);

// The company's address in a batch header (record type 1): the five fields
// every CNAB 240 layout's batch header takes from the run's parameters.
void setBatchAddress(layouts::RecordWriter& header, const PaymentItem& parametro);

// Ends a batch header and writes it: the address set, the record written and
// counted among the file's control records, and `restart` called to start the
// batch's own counters (its records, its sums) again.
template <typename Restart>
void writeBatchHeader(PaymentRun& run, layouts::RecordWriter& header, Counters& counters, Restart&& restart)
{
    setBatchAddress(header, run.parametro());
    run.writeRecord(header);
    counters.control();
    restart();
}

// An item's records as the validation kept them (rendered for batch 1, numbered from 1),
// numbered again for `lote` and as the records after `sequence`; an item the validation
// did not keep is rendered, already numbered, by `render` into `rendered`.
template <typename Render>
std::span<const layouts::WrittenRecord> keptOrRendered(PaymentRun& run, RecordNumbering& numbering,
                                                       const PaymentItem& item, long long lote, int& sequence,
                                                       std::vector<layouts::WrittenRecord>& rendered, Render&& render)
{
    std::vector<layouts::WrittenRecord>* records = run.kept(item);
    if (!records) {
        rendered = render();
        return rendered;
    }
    for (layouts::WrittenRecord& record : *records) {
        numbering.setLote(record, lote);
        numbering.setSequence(record, ++sequence);
    }
    return *records;
}

// An item's records written as details of its batch: each counts among the run's
// details, the file's records and the batch's records.
inline void writeDetails(PaymentRun& run, Counters& counters, long long& batchRecords,
                         std::span<const layouts::WrittenRecord> records)
{
    for (const layouts::WrittenRecord& record : records) {
        run.writeRecord(record.line);
        ++run.QtdDetalhes;
        ++counters.registros;
        ++batchRecords;
    }
}

// The file trailer (record type 9), after the last batch: it counts as a
// header or trailer record and as one of all records, carries the number of
// batches and of all records (itself included), and the counters then go to
// the password screen for the file check. A layout whose positions 1-3 are a
// value gets the bank code given.
void writeFileTrailer(PaymentRun& run, Counters& counters, const layouts::RecordLayout& trailer, long long batches,
                      const QString& bank = QString());

// The amount the bank is asked to pay for an item: the item's VALOR_BRUTO,
// which is what the payment's total (VALOR_TOTAL) adds up and what the
// title's charges and deductions were already applied to.
Currency amountDue(const PaymentItem& item);
// Sum of VALOR_BRUTO of the run's items: the amount to pay.
Currency amountToPay(const std::vector<PaymentItem>& items);

// The boleto's 44-digit bar code from its parts; when the document value is 0
// it is rebuilt from the due date's factor and the amount due, with its general
// check digit computed.
QString boletoBarCode(const PaymentItem& item);

// The share of the gross revenue that the amount is, in hundredths of a per
// cent (4.5 % gives 450), rounded half to even; nothing for a zero revenue.
std::optional<long long> revenuePercent(const Currency& amount, const Currency& revenue);

} // namespace cnab240
} // namespace torka::payments
