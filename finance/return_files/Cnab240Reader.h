// The reading engine of the CNAB 240 payment returns. Every CNAB 240 bank reader
// is a profile: its segment layouts as data, how it turns the payment number
// into an item key, and its rules for the outcome, the screen's mode and the
// process button.
#pragma once

#include "finance/return_files/ReturnLayout.h"
#include "finance/return_files/ReturnRun.h"

#include <array>
#include <span>

namespace torka::returns {

enum class KeyForm { Account, BarCode };

struct Cnab240State;

// One kind of detail segment: its reading table (fields named by the columns of
// the return list: NUMERO_PAGAMENTO, FORNECEDOR, BANCO, AGENCIA, DIGITO_AGENCIA,
// CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, DATA_VENCIMENTO, DATA_PAGAMENTO,
// VALOR_DOCUMENTO, VALOR_PAGAMENTO; a column without a field stays empty) and
// how its row is keyed.
struct SegmentRule {
    char segment = ' ';
    layouts::RecordLayout layout;
    bool bancoFromFile = false;    // BANCO is the bank of the file (positions 1-3)
    // Segment O: branch and account are read only for payments of this bank;
    // for any other bank they stay empty and CAMPO_TOTAL takes the bar-code form.
    int accountOnlyForBank = 0;
    KeyForm key = KeyForm::Account;
    // Where one segment letter has several forms: whether this form is the
    // record's (the first rule of the letter that applies reads it). A record
    // whose letter has rules of which none applies cannot be read; the
    // positions that tell the forms apart are named in the refusal.
    bool (*applies)(const RecordLine& line, const Cnab240State& state) = nullptr;
    int formPos = 0, formWidth = 0;
    // A record of the item that is not a payment of its own (PIX's segment J
    // after its A): recognised and passed over.
    bool payment = true;
    // Reads the forms of its letter that no rule before it applies to, each with a
    // notice naming the form (formPos, formWidth), instead of refusing the file.
    bool otherForms = false;
};

// The records every CNAB 240 file shares, as far as the readers read them.
extern const layouts::RecordLayout kCnab240Detail;       // record type, segment, occurrence codes
extern const layouts::RecordLayout kCnab240BatchHeader;  // record type, service, payment form
inline constexpr int kCnab240Length = 240;
// Batch trailer: records of the batch (18-23) and their total (24-41); file
// trailer: batches (18-23) and records (24-29).
inline constexpr layouts::Field kCnab240BatchTotal = fields::amount("VALOR_TOTAL", 24, 18);

enum class J52Rule {
    Taken,            // looked up like any J (its payment number is usually not a number)
    SkipBlank15And52, // skipped when position 15 is blank and 18-19 hold "52"
    Skip52            // skipped whenever 18-19 hold "52"
};

enum class KeyRule {
    DigitsOnly,      // the digits of the field; none: not found
    WholeNumber,     // the trimmed field as a number; not a number: not found
    DigitsAsNumber   // the digits of the field, 0 when there are none
};

enum class ShownNumber { Digits, Trimmed, Number };

struct Cnab240State {
    ReturnRun& run;
    int modo = 0;
    std::optional<QString> caption;
    std::optional<QString> refusal;
    bool modoChanged = false;
    bool paidCode = false;     // a taken segment carried "00"
    bool rejected = false;     // a row came out rejected
    bool processEnabled = true;
    std::optional<std::int64_t> batchForm;     // positions 12-13 of the batch header
    std::optional<std::int64_t> batchService;  // positions 10-11 of the batch header
    QString batchKind;                         // "T" transfer batch, "D" otherwise
    bool taxBatch = false;                     // the batch carries segments N

    void setModo(int value) { modo = value; modoChanged = true; }
};

struct Cnab240Profile {
    const char* name = "";                // the layout, for the refusal of a file of another bank
    std::span<const int> banks;           // banks whose files it reads (positions 1-3); empty: any
    std::span<const SegmentRule> segments;
    // Segments that complete a payment (favoured party, further data,
    // authentication): passed over; any other letter without a rule is refused.
    std::string_view complements = "BCWZ";
    J52Rule j52 = J52Rule::Taken;
    KeyRule key = KeyRule::DigitsOnly;
    ShownNumber shown = ShownNumber::Digits;
    // The payment number begins with the kind the writer put there ("D1234" a
    // title item, "T1234" a transfer item).
    bool kindInPaymentNumber = false;
    // Batches of service "50" are transfers, looked up by this field (HSBC).
    bool serviceTransferBatches = false;
    const layouts::Field* transferNumber = nullptr;
    bool serviceAsDocumentType = false;
    int occurrenceCount = 5;
    bool writesAgendamento = false;
    bool readsHeader = false;  // reads the file header before the second pass
    // The batch trailer's total (24-41 in FEBRABAN); a batch of segments N may
    // carry it elsewhere (its own field, or none: null).
    const layouts::Field* batchTotal = &kCnab240BatchTotal;
    const layouts::Field* taxBatchTotal = &kCnab240BatchTotal;

    // Before the second pass (header is null unless readsHeader).
    void (*start)(Cnab240State& state, const RecordLine* header) = nullptr;
    // For every taken segment, before its look-up.
    void (*beforeLookup)(Cnab240State& state, const OccurrenceCodes& codes) = nullptr;
    // Outcome of a found segment whose payment date is not zeros.
    Outcome (*outcome)(Cnab240State& state, const OccurrenceCodes& codes) = nullptr;
    // After the last line.
    void (*finish)(Cnab240State& state) = nullptr;
};

// Rules several banks share.
// Before the second pass: a payment confirmation (ModoRetorno 0, its caption).
void startPaymentConfirmation(Cnab240State& state, const RecordLine* header);
// "00" paid and "BD" scheduled in the first code alone; anything else rejected.
Outcome firstCodeOutcome(Cnab240State& state, const OccurrenceCodes& codes);
// "00" among the five codes paid, else "BD" among them scheduled, else rejected
// (noting the rejection).
Outcome anyCodeOutcome(Cnab240State& state, const OccurrenceCodes& codes);
// A segment carrying "00" makes the file a payment confirmation.
void notePaidCode(Cnab240State& state, const OccurrenceCodes& codes);
void enableProcessing(Cnab240State& state);
// A batch of PIX, by key (45) or by QR code (47): the item's segment J (and
// J-52) carries no bar code and repeats the amount of its segment A, which is
// the payment.
bool inPixBatch(const RecordLine& line, const Cnab240State& state);

ReturnResult readCnab240(const Cnab240Profile& profile, const ReturnFile& file, ItemLookup& lookup,
                         int modoRetorno, RowSink* sink);

} // namespace torka::returns
