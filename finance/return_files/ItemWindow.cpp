#include "finance/return_files/ItemWindow.h"

#include "platform/db/Dialect.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/values/Exceptions.h"

#include <algorithm>
#include <limits>

namespace torka::returns {

namespace {

// The payment look-up's items and its condition, over a range of keys.
const QString kPaymentItems = QStringLiteral(
    "Select sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, "
    "       case when (retorno <> 'O' or retorno is null) then 1 else 0 end "
    "  from torka_fin.item_pagamento_eletronico "
    " where sequencial_item_pagamento between :primeiro and :ultimo "
    " order by sequencial_item_pagamento");

} // namespace

std::optional<std::optional<PaymentItem>> PaymentItemWindow::find(std::int64_t key)
{
    if (!held_ || key < first_ || key > last_)
        return std::nullopt;
    ++answered_;
    // A return asks the keys mostly in order: the entry after the last one found first.
    auto at = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, entries_.size()));
    if (at == entries_.end() || at->key != key)
        at = std::lower_bound(entries_.begin(), entries_.end(), key,
                              [](const Entry& e, std::int64_t k) { return e.key < k; });
    next_ = static_cast<std::size_t>(at - entries_.begin()) + 1;
    std::optional<std::optional<PaymentItem>> answer(std::in_place);
    if (at != entries_.end() && at->key == key && at->waiting)
        answer->emplace(PaymentItem{at->titulo.asInt64(), at->modalidade.asInt64()});
    return answer;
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
    const std::int64_t last =
        key > std::numeric_limits<std::int64_t>::max() - (width_ - 1) ? std::numeric_limits<std::int64_t>::max()
                                                                       : key + (width_ - 1);
    db::EngineStatement items(session, sqliteText_);
    db::bindParameters(items.handle(), {{QStringLiteral("primeiro"), Variant(key)}, {QStringLiteral("ultimo"), Variant(last)}});
    const auto number = [&items](int column) {
        Number n;
        if (items.isInteger(column))
            n.integer = items.integer(column);
        else
            n.other = items.value(column);
        return n;
    };
    while (items.step()) {
        // A key stored as other than a whole number is left to the look-ups one by one.
        if (!items.isInteger(0)) {
            entries_.clear();
            throw Exception(QStringLiteral("Chave de item de pagamento que não é um número inteiro."));
        }
        entries_.push_back({items.integer(0), number(1), number(2), items.integer(3) == 1});
    }
    if (!std::is_sorted(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; }))
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    held_ = true;
    first_ = key;
    last_ = last;
}

void PaymentItemWindow::clear()
{
    entries_.clear();
    held_ = false;
    answered_ = 0;
    next_ = 0;
}

} // namespace torka::returns
