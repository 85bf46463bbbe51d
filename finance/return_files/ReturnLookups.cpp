#include "finance/return_files/ReturnLookups.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/FirstRowLookup.h"
#include "platform/db/Query.h"

#include <atomic>
#include <utility>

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
const QString kOcorrenciasDoBanco = QStringLiteral(
    "select digito_bancario from torka_fin.ocorrencia_retorno where codigo_banco = :codigo_banco");
const QString kOcorrencia = QStringLiteral(
    "select digito_bancario, descricao from torka_fin.ocorrencia_retorno "
    " where codigo_banco = :codigo_banco and digito_bancario = :digito_bancario");

// A database alias of this look-up's own, attached to the session it was given,
// so its queries run on that session (and its transaction) by name.
QString ownAlias()
{
    static std::atomic<unsigned> next{0};
    return QStringLiteral("TorkaRetornoLookup%1").arg(++next);
}

} // namespace

// The look-up queries, prepared once and run again with a new parameter value
// for each record.
struct DbItemLookup::Queries {
    explicit Queries(std::shared_ptr<db::EngineSession> session)
        : database(ownAlias()), paymentItem(kPaymentItem), transferItem(kTransferItem), trackingCode(kTrackingCode),
          localizaPagamento(kLocalizaPagamento)
    {
        database.SetHandle(std::move(session));
        for (auto [query, text] : {std::pair{&ocorrencia, &kOcorrencia}, {&ocorrenciasDoBanco, &kOcorrenciasDoBanco}}) {
            query->SetDatabaseName(database.DatabaseName());
            query->SQL().SetText(*text);
        }
    }

    db::Database database;  // declared first: the queries close before it goes
    // The look-ups of every record; the occurrence tables' queries run once per bank.
    db::FirstRowLookup paymentItem, transferItem, trackingCode, localizaPagamento;
    db::Query ocorrencia, ocorrenciasDoBanco;
};

namespace {

// Runs a query with its parameters and reads its first row, if any; the query
// is closed again however the reading ends, so no statement stays open between
// records.
template <typename Read>
auto firstRow(db::Query& query, std::initializer_list<std::pair<QString, Variant>> params, Read read)
    -> std::optional<decltype(read(query))>
{
    struct Closer {
        db::Query& q;
        ~Closer() { q.Close(); }
    } closer{query};
    query.Close();
    for (const auto& [name, value] : params)
        query.ParamByName(name).SetValue(value);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return read(query);
}

// The first row's integer column (0 for a null), nullopt without a row.
std::optional<std::int64_t> integerOf(const std::optional<std::vector<Variant>>& row, std::size_t column)
{
    return row ? std::optional<std::int64_t>(row->at(column).AsInt64()) : std::nullopt;
}

} // namespace

// One look-up, inside the run's read when there is one.
struct DbItemLookup::Lookup {
    explicit Lookup(DbItemLookup& l) : lookup(l) { lookup.beforeLookup(); }
    ~Lookup() { lookup.afterLookup(); }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    DbItemLookup& lookup;
};

DbItemLookup::DbItemLookup(std::shared_ptr<db::EngineSession> session)
    : queries_(std::make_unique<Queries>(session)), session_(std::move(session))
{
}

DbItemLookup::~DbItemLookup()
{
    endRead();
}

void DbItemLookup::startReading()
{
    reading_ = true;
    windowsOff_ = false;
    paymentItems_.clear();
    bankCodes_.clear();  // each run reads the tables as they are
}

void DbItemLookup::stopReading()
{
    reading_ = false;
    endRead();
    paymentItems_.clear();
}

void DbItemLookup::startRead()
{
    if (!session_ || session_->inTransaction())
        return;
    session_->exec("BEGIN");  // deferred: a read lock at the first statement, no write lock
    ownRead_ = true;
    lookupsInRead_ = 0;
}

void DbItemLookup::endRead()
{
    if (!ownRead_)
        return;
    ownRead_ = false;
    paymentItems_.clear();
    // Nothing was written: ending the read cannot lose anything, and a failure to
    // end it is the session's next statement's to report.
    try {
        session_->commit();
    } catch (const std::exception&) {
        try {
            session_->rollback();
        } catch (const std::exception&) {
        }
    }
    if (++readsSinceRelease_ >= kReadsPerRelease) {
        readsSinceRelease_ = 0;
        session_->releaseMappedPages();
    }
}

// One record's look-up of one value, inside the run's read when there is one.
std::optional<std::vector<Variant>> DbItemLookup::lookUp(db::FirstRowLookup& lookup, const QString& name,
                                                        const Variant& value)
{
    const Lookup one(*this);
    return lookup.run(queries_->database.session(), {{name, value}});
}

std::optional<PaymentItem> DbItemLookup::paymentItem(std::int64_t key)
{
    const Lookup one(*this);
    if (reading_ && !windowsOff_) {
        if (auto held = paymentItems_.find(key))
            return *held;
        try {
            paymentItems_.readFrom(queries_->database.session(), key);
            return *paymentItems_.find(key);
        } catch (const std::exception&) {
            // The look-up of the record alone says what is wrong, if anything is.
            windowsOff_ = true;
            paymentItems_.clear();
        }
    }
    return paymentItemAlone(key);
}

std::optional<PaymentItem> DbItemLookup::paymentItemAlone(std::int64_t key)
{
    const auto row = queries_->paymentItem.run(queries_->database.session(), {{QStringLiteral("sequencial"), Variant(key)}});
    if (!row)
        return std::nullopt;
    return PaymentItem{*integerOf(row, 0), *integerOf(row, 1)};
}

bool DbItemLookup::transferItem(std::int64_t key)
{
    return lookUp(queries_->transferItem, QStringLiteral("sequencial"), Variant(key)).has_value();
}

std::optional<std::int64_t> DbItemLookup::modalityByTrackingCode(const QString& code)
{
    return integerOf(lookUp(queries_->trackingCode, QStringLiteral("codigo_rastreamento"), Variant(code)), 0);
}

std::optional<std::int64_t> DbItemLookup::paymentItemOfModality(std::int64_t modality)
{
    return integerOf(lookUp(queries_->localizaPagamento, QStringLiteral("id_titulo_pagar_modalidade"), Variant(modality)), 0);
}

std::optional<bool> DbItemLookup::occurrenceKnown(std::int64_t bank, const QString& code)
{
    auto known = bankCodes_.find(bank);
    if (known == bankCodes_.end()) {
        QSet<QString> codes;
        {
            const Lookup one(*this);
            firstRow(queries_->ocorrenciasDoBanco, {{QStringLiteral("codigo_banco"), Variant(bank)}},
                     [&codes](db::Query& q) {
                         for (; !q.Eof(); q.Next())
                             codes.insert(q.Fields(0).Value().AsString().trimmed());
                         return true;
                     });
        }
        known = bankCodes_.emplace(bank, std::move(codes)).first;
    }
    if (known->second.isEmpty())
        return std::nullopt;
    return known->second.contains(code);
}

std::vector<DbItemLookup::Occurrence> DbItemLookup::occurrences(std::int64_t bank, const QStringList& codes)
{
    std::vector<Occurrence> out;
    for (const QString& code : codes) {
        firstRow(queries_->ocorrencia,
                 {{QStringLiteral("codigo_banco"), Variant(bank)}, {QStringLiteral("digito_bancario"), Variant(code)}},
                 [&out](db::Query& q) {
                     for (; !q.Eof(); q.Next())
                         out.push_back({q.Fields(0).Value().AsString(), q.Fields(1).Value().AsString()});
                     return true;
                 });
    }
    return out;
}

} // namespace torka::returns
