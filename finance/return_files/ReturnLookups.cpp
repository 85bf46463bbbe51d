#include "finance/return_files/ReturnLookups.h"

#include "platform/db/EngineSession.h"

#include <sqlite3.h>

namespace torka::returns {

namespace {

const QString kPaymentItem = QStringLiteral(
    "Select /*PRG #8027*/ sequencial_titulo_pagar, id_titulo_pagar_modalidade "
    "from torka_fin.item_pagamento_eletronico "
    " where sequencial_item_pagamento = :sequencial "
    "   and (retorno <> 'O' or retorno is null) ");
const QString kTransferItem = QStringLiteral(
    "Select /*PRG# 7328*/ id_item_pagamento_transf from torka_fin.item_pagamento_transferencia "
    " where id_item_pagamento_transf = :sequencial "
    "   and (retorno <> 'O' or retorno is null) ");
const QString kTrackingCode = QStringLiteral(
    "Select /*PRG# 7327*/ id_titulo_pagar_modalidade from torka_fin.titulo_pagar_modalidade "
    " where codigo_rastreamento = :codigo_rastreamento ");
// The return screen's own query `Q_LocalizaPagamento`.
const QString kLocalizaPagamento = QStringLiteral(
    "select i.sequencial_item_pagamento "
    " from torka_fin.item_pagamento_eletronico i "
    "where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade");
const QString kOcorrencia = QStringLiteral(
    "select digito_bancario, descricao from torka_fin.ocorrencia_retorno "
    " where codigo_banco = :codigo_banco and digito_bancario = :digito_bancario");

// One run of a statement with its parameters, the statement given back to the
// session's cache however the run ends.
class Statement {
public:
    Statement(db::EngineSession& session, const QString& text, const db::ParameterValues& params)
        : session_(session)
    {
        const auto translation = session.translate(text);
        statement_ = session.acquireStatement(translation->sqliteText);
        db::bindParameters(statement_, params);
    }
    ~Statement() { session_.releaseStatement(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool next()
    {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            session_.raiseEngineError(rc);
        return false;
    }
    Variant value(int column) const { return db::columnValue(statement_, column); }

private:
    db::EngineSession& session_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace

DbItemLookup::DbItemLookup(std::shared_ptr<db::EngineSession> session) : session_(std::move(session)) {}

std::optional<PaymentItem> DbItemLookup::paymentItem(std::int64_t key)
{
    Statement s(*session_, kPaymentItem, {{QStringLiteral("sequencial"), Variant(key)}});
    if (!s.next())
        return std::nullopt;
    return PaymentItem{s.value(0).AsInt64(), s.value(1).AsInt64()};
}

bool DbItemLookup::transferItem(std::int64_t key)
{
    Statement s(*session_, kTransferItem, {{QStringLiteral("sequencial"), Variant(key)}});
    return s.next();
}

std::optional<std::int64_t> DbItemLookup::modalityByTrackingCode(const QString& code)
{
    Statement s(*session_, kTrackingCode, {{QStringLiteral("codigo_rastreamento"), Variant(code)}});
    if (!s.next())
        return std::nullopt;
    return s.value(0).AsInt64();
}

std::optional<std::int64_t> DbItemLookup::paymentItemOfModality(std::int64_t modality)
{
    Statement s(*session_, kLocalizaPagamento, {{QStringLiteral("id_titulo_pagar_modalidade"), Variant(modality)}});
    if (!s.next())
        return std::nullopt;
    return s.value(0).AsInt64();
}

std::vector<DbItemLookup::Occurrence> DbItemLookup::occurrences(std::int64_t bank, const QStringList& codes)
{
    std::vector<Occurrence> out;
    for (const QString& code : codes) {
        Statement s(*session_, kOcorrencia,
                    {{QStringLiteral("codigo_banco"), Variant(bank)}, {QStringLiteral("digito_bancario"), Variant(code)}});
        while (s.next())
            out.push_back({s.value(0).AsString(), s.value(1).AsString()});
    }
    return out;
}

} // namespace torka::returns
