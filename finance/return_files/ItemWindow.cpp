#include "finance/return_files/ItemWindow.h"

#include "platform/db/Dialect.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/values/Exceptions.h"

#include <algorithm>
#include <limits>

namespace torka::returns {

namespace {

// The payment look-up's items from a key on, in the order of their keys, through the index
// that holds the four columns. RETORNO comes as it is stored and is judged here.
const QString kPaymentItems = QStringLiteral(
    "Select sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno "
    "  from (select sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno "
    "          from torka_fin.item_pagamento_eletronico "
    "         where sequencial_item_pagamento >= :primeiro "
    "         order by sequencial_item_pagamento) "
    " where rownum <= :itens");

} // namespace

std::size_t PaymentItemWindow::seek(std::int64_t key) const
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, std::int64_t k) { return e.key < k; });
    return static_cast<std::size_t>(at - entries_.begin());
}

void PaymentItemWindow::readFrom(db::EngineSession& session, std::int64_t key)
{
    if (held_) {
        const auto read = static_cast<std::int64_t>(entries_.size());
        width_ = read <= 2 * answered_ ? std::min(width_ * 2, widest_) : std::max<std::int64_t>(width_ / 2, 1);
    }
    clear();
    if (sqliteText_.empty()) {
        const auto translation = session.translate(kPaymentItems);
        if (translation->run || !translation->returnsRows)
            throw Exception(QStringLiteral("O comando não é uma consulta: %1").arg(kPaymentItems));
        sqliteText_ = translation->sqliteText;
    }
    db::EngineStatement items(session, sqliteText_);
    db::bindParameters(items.handle(), {{QStringLiteral("primeiro"), Variant(key)}, {QStringLiteral("itens"), Variant(width_)}});
    // The keys it covers: up to the last item read when it read as many as it asked for, else
    // every key from the first on. Keys that are not numbers come after every number: the
    // first of them ends the numbers, and no whole number finds it.
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
    using Storage = db::EngineStatement::Storage;
    Storage classes[4];
    long long integers[4];
    // A title or modality: the whole number, 0 for a null (as a null reads), else the value
    // as the look-up reads it, aside.
    const auto number = [&](int column, std::int64_t& value, std::uint8_t other) -> std::uint8_t {
        value = integers[column];
        if (classes[column] == Storage::Integer || classes[column] == Storage::Null)
            return 0;
        value = static_cast<std::int64_t>(others_.size());
        others_.push_back(items.value(column));
        return other;
    };
    const auto fail = [this] {
        entries_.clear();
        others_.clear();
        throw Exception(QStringLiteral("Chave de item de pagamento que não é um número inteiro."));
    };
    while (items.step()) {
        items.readRow(4, classes, integers);
        if (classes[0] != Storage::Integer) {
            // Beyond the whole numbers (texts and bytes come after every number, as does a
            // fraction from 2^63 on): no key of a record finds these, nor any after them.
            if (classes[0] == Storage::Text || classes[0] == Storage::Blob ||
                (classes[0] == Storage::Real && items.real(0) >= 9223372036854775808.0))
                break;
            // A fraction among the keys is left to the look-ups one by one.
            fail();
        }
        const std::int64_t itemKey = integers[0];
        if (!entries_.empty() && itemKey <= entries_.back().key)
            fail();
        Entry& entry = entries_.emplace_back();
        entry.key = itemKey;
        // RETORNO other than "O", a null too, as the look-up's condition `retorno <> 'O' or retorno
        // is null` judges every stored value: only the text O itself is returned.
        entry.flags = classes[3] == Storage::Text && items.holdsText(3, "O") ? 0 : kWaiting;
        entry.flags |= number(1, entry.titulo, kTituloOther);
        entry.flags |= number(2, entry.modalidade, kModalidadeOther);
        if (static_cast<std::int64_t>(entries_.size()) == width_) {
            last = itemKey;
            break;
        }
    }
    held_ = true;
    first_ = key;
    last_ = last;
}

void PaymentItemWindow::clear()
{
    entries_.clear();
    others_.clear();
    held_ = false;
    answered_ = 0;
    next_ = 0;
}

} // namespace torka::returns
