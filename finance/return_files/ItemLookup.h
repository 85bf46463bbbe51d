// The look-ups a return reader makes in the payment tables. A reader only reads:
// it finds the payment item or transfer item that a record answers and writes
// no table. An implementation raises an exception when the look-up itself fails
// (the database errs); "not found" is an empty result.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace torka::returns {

struct PaymentItem {
    std::int64_t sequencialTituloPagar = 0;
    std::int64_t idTituloPagarModalidade = 0;
};

class ItemLookup {
public:
    virtual ~ItemLookup() = default;
    // Payment item of a title by SEQUENCIAL_ITEM_PAGAMENTO, not yet returned
    // (RETORNO other than "O").
    virtual std::optional<PaymentItem> paymentItem(std::int64_t sequencialItemPagamento) = 0;
    // Transfer item by ID_ITEM_PAGAMENTO_TRANSF, not yet returned.
    virtual bool transferItem(std::int64_t idItemPagamentoTransf) = 0;
    // Modality of a payable by the bank's tracking code (returned or not).
    virtual std::optional<std::int64_t> modalityByTrackingCode(const QString& code) = 0;
    // SEQUENCIAL_ITEM_PAGAMENTO of the payment item of a modality.
    virtual std::optional<std::int64_t> paymentItemOfModality(std::int64_t idTituloPagarModalidade) = 0;
    // Whether the bank's table of occurrence codes has this code; nothing when
    // the system holds no table for the bank (its codes are not checked).
    virtual std::optional<bool> occurrenceKnown(std::int64_t /*bank*/, const QString& /*code*/) { return std::nullopt; }

    // A run reads its file between these two: nothing but the run's look-ups uses
    // the connection meanwhile, so a look-up on a database may keep its reads open
    // from one record to the next.
    virtual void startReading() {}
    virtual void stopReading() {}
};

// startReading and stopReading around a scope.
class ReadingScope {
public:
    explicit ReadingScope(ItemLookup& lookup) : lookup_(lookup) { lookup_.startReading(); }
    ~ReadingScope() { lookup_.stopReading(); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    ItemLookup& lookup_;
};

} // namespace torka::returns
