// The reading engine of the CNAB 240 payment returns. Every CNAB 240 bank reader
// is a profile: its segment layouts as data, how it turns the payment number
// into an item key, and its rules for the outcome, the screen's mode and the
// process button.
#pragma once

#include "finance/return_files/ReturnRun.h"

#include <array>
#include <span>

namespace torka::returns {

struct FieldPos {
    int pos = 0;
    int len = 0;
    bool trimmed = true;
    constexpr bool present() const { return len > 0; }
};

enum class KeyForm { Account, BarCode };

// Where one kind of detail segment keeps the columns of the return list.
struct SegmentLayout {
    char segment = ' ';
    FieldPos paymentNumber;
    FieldPos fornecedor;
    FieldPos banco;                // unused when bancoFromFile
    bool bancoFromFile = false;    // BANCO is the bank of the file (positions 1-3)
    FieldPos agencia, digitoAgencia, conta, digitoConta;
    // Segment O: branch and account are read only for payments of this bank;
    // for any other bank they stay empty and CAMPO_TOTAL takes the bar-code form.
    int accountOnlyForBank = 0;
    FieldPos vencimento;
    FieldPos pagamento;
    FieldPos valorDocumento;
    FieldPos valorPagamento;
    KeyForm key = KeyForm::Account;
};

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

    void setModo(int value) { modo = value; modoChanged = true; }
};

struct Cnab240Profile {
    std::span<const SegmentLayout> segments;
    J52Rule j52 = J52Rule::Taken;
    KeyRule key = KeyRule::DigitsOnly;
    ShownNumber shown = ShownNumber::Digits;
    // The payment number begins with the kind the writer put there ("D1234" a
    // title item, "T1234" a transfer item).
    bool kindInPaymentNumber = false;
    // Batches of service "50" are transfers, looked up by this field (HSBC).
    bool serviceTransferBatches = false;
    FieldPos transferNumber;
    bool serviceAsDocumentType = false;
    int occurrenceCount = 5;
    bool writesAgendamento = false;
    bool readsHeader = false;  // reads the file header before the second pass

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

ReturnResult readCnab240(const Cnab240Profile& profile, const ReturnFile& file, ItemLookup& lookup,
                         int modoRetorno, RowSink* sink);

} // namespace torka::returns
