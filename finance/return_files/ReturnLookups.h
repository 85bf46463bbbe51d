// The return readers' look-ups on the database: the payment tables of
// TORKA_FIN through the session of the library's main connection, and the
// occurrence texts the return screen shows. Every look-up is a db::Query on the
// session given (in the library's SQL, through the session's dialect).
#pragma once

#include "finance/return_files/ItemLookup.h"

#include <QString>
#include <memory>
#include <vector>

namespace torka::db {
class EngineSession;
}

namespace torka::returns {

class DbItemLookup : public ItemLookup {
public:
    explicit DbItemLookup(std::shared_ptr<db::EngineSession> session);
    ~DbItemLookup() override;

    std::optional<PaymentItem> paymentItem(std::int64_t sequencialItemPagamento) override;
    bool transferItem(std::int64_t idItemPagamentoTransf) override;
    std::optional<std::int64_t> modalityByTrackingCode(const QString& code) override;
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t idTituloPagarModalidade) override;

    struct Occurrence {
        QString code;
        QString description;
    };
    // DIGITO_BANCARIO and DESCRICAO of TORKA_FIN.OCORRENCIA_RETORNO for each code of the bank.
    std::vector<Occurrence> occurrences(std::int64_t bank, const QStringList& codes);

private:
    struct Queries;
    std::unique_ptr<Queries> queries_;
};

} // namespace torka::returns
