// One item of a payment batch as the writers read it: a row of `Q_Arquivo`
// (or of `Q_Lote`, `Q_Parametro`, `Q_Pagamento`) taken over once, its columns
// found by name without regard to case. The rows of one statement share their
// column index and one block of values.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QLatin1StringView>
#include <QString>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::payments {

// A column named at one place of a writer (TORKA_COLUMN("VALOR_BRUTO")): it
// remembers where the rows it was last asked of hold it, so the same place
// asking the same rows again, item after item, finds it without a look-up.
class ColumnKey {
public:
    explicit constexpr ColumnKey(const char* name) : name_(name, qsizetype(std::char_traits<char>::length(name))) {}
    QLatin1StringView name() const { return name_; }
    // The rows' number (PaymentItem::Rows::number) and the column + 1; 0: none yet.
    static constexpr int IndexBits = 24;
    mutable std::atomic<std::uint64_t> last{0};

private:
    QLatin1StringView name_;
};

// The key of a literal column name, one per place it is written at.
#define TORKA_COLUMN(name)                                                                 \
    ([]() -> const ::torka::payments::ColumnKey& {                                         \
        static constinit ::torka::payments::ColumnKey key(name);                           \
        return key;                                                                        \
    }())

// A column's name as the writers give it: a QString, or the Latin-1 text of a
// literal, which is looked up without building a QString (a writer names some
// sixty columns for each of a batch's thousands of items), or a ColumnKey.
class ColumnName {
public:
    ColumnName(const QString& name) : text_(&name) {}
    ColumnName(QLatin1StringView name) : latin1_(name) {}
    ColumnName(const char* name) : latin1_(name) {}
    ColumnName(const ColumnKey& key) : latin1_(key.name()), key_(&key) {}
    const QString* text() const { return text_; }
    const ColumnKey* key() const { return key_; }
    std::string_view latin1() const { return {latin1_.data(), static_cast<std::size_t>(latin1_.size())}; }
    QString toString() const { return text_ ? *text_ : QString(latin1_); }

private:
    const QString* text_ = nullptr;
    QLatin1StringView latin1_;
    const ColumnKey* key_ = nullptr;
};

class PaymentItem {
public:
    using Columns = QHash<QString, int>;  // upper-case name -> index

    // The rows of one statement: the column index and every row's values, the
    // values of a row as the dataset read them (taken over whole, so no value
    // is moved or copied on the way in).
    struct Rows {
        Rows();
        // Tells these rows from every other block made in the process (from 1),
        // for the ColumnKeys that remember where they found a column.
        std::uint64_t number;
        Columns columns;
        // The same index by the names' Latin-1 bytes, for ColumnName literals.
        struct NameHash {
            using is_transparent = void;
            // Column names are short words: mixed eight bytes at a time, which
            // costs a fraction of the standard hash of a string. The tail of a
            // name of eight bytes or more is its last eight bytes, read at once.
            std::size_t operator()(std::string_view name) const
            {
                std::uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
                const char* p = name.data();
                std::size_t n = name.size();
                for (; n >= 8; p += 8, n -= 8) {
                    std::uint64_t word;
                    std::memcpy(&word, p, 8);
                    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
                    h ^= h >> 32;
                }
                std::uint64_t tail = 0;
                if (n > 0 && name.size() >= 8)
                    std::memcpy(&tail, name.data() + name.size() - 8, 8);
                else
                    for (std::size_t k = 0; k < n; ++k)
                        tail |= std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
                h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
                return static_cast<std::size_t>(h ^ (h >> 29));
            }
        };
        // Open addressing over a power-of-two table: a look-up is one hash,
        // a mask and, mostly, one comparison. The first column of a name is kept.
        struct Latin1Index {
            std::vector<std::pair<std::string, int>> names;  // name, column
            std::vector<int> places;                         // into names; -1 free
            void add(std::string name, int column);
            int find(std::string_view name) const            // -1 when absent
            {
                if (places.empty())
                    return -1;
                const std::size_t mask = places.size() - 1;
                for (std::size_t at = NameHash()(name) & mask;; at = (at + 1) & mask) {
                    const int k = places[at];
                    if (k < 0)
                        return -1;
                    const std::string& candidate = names[static_cast<std::size_t>(k)].first;
                    if (candidate.size() == name.size() && std::memcmp(candidate.data(), name.data(), name.size()) == 0)
                        return names[static_cast<std::size_t>(k)].second;
                }
            }
        };
        Latin1Index byLatin1;
        // The statement's columns that were not read (upper case): asking
        // for one is a fault of the reader's column list, never a Null.
        QSet<QString> unread;
        void addColumn(const QString& upperName, int index);
        std::size_t width = 0;  // values per row
        std::size_t count = 0;  // rows
        std::vector<std::vector<Variant>> values;  // by row
        void append(std::vector<Variant>& row);  // takes the row's values; row is left empty
        const Variant& at(std::size_t row, std::size_t column) const { return values[row][column]; }
    };

    PaymentItem() = default;
    PaymentItem(std::shared_ptr<const Rows> rows, std::size_t row) : rows_(std::move(rows)), row_(row) {}
    // A row of its own.
    PaymentItem(std::shared_ptr<const Columns> columns, std::vector<Variant> values);

    bool has(ColumnName column) const;
    // Null when the row has no such column. Asked some forty times of every
    // item: the place's remembered column is read in line.
    [[gnu::always_inline]] const Variant& value(ColumnName column) const
    {
        if (rows_ && column.key()) {
            // Where this place found its column in these same rows before.
            constexpr std::uint64_t mask = (std::uint64_t{1} << ColumnKey::IndexBits) - 1;
            const std::uint64_t last = column.key()->last.load(std::memory_order_relaxed);
            if (last >> ColumnKey::IndexBits == rows_->number && (last & mask) != 0)
                return rows_->at(row_, static_cast<std::size_t>((last & mask) - 1));
        }
        return valueByName(column);
    }
    QString text(ColumnName column) const;        // the empty text for Null
    QString trimmed(ColumnName column) const
    {
        // Most values have no blank at either end: kept as they are, without
        // the trimming call (at() reads the shared text without a copy of its own).
        QString t = text(column);
        if (t.isEmpty() || (!t.at(0).isSpace() && !t.at(t.size() - 1).isSpace()))
            return t;
        return std::move(t).trimmed();
    }
    bool blank(ColumnName column) const { return trimmed(column).isEmpty(); }
    Currency amount(ColumnName column) const;     // 0 for Null
    double number(ColumnName column) const;       // 0 for Null
    long long integer(ColumnName column) const;   // 0 for Null
    QDate date(ColumnName column) const;          // invalid for Null

    // Title item ('D') or transfer ('T').
    bool isTitle() const
    {
        // The statement's own 'D' is told without a text of its own.
        const Variant& v = value(TORKA_COLUMN("TIPO"));
        if (const QString* held = v.stringIf(); held && held->size() == 1 && held->front() == u'D')
            return true;
        const QString tipo = trimmed(TORKA_COLUMN("TIPO"));
        return tipo.size() != 1 || tipo[0] != u'T';
    }

private:
    int indexOf(ColumnName column) const;  // -1 when the row has no such column
    int readIndexOf(ColumnName column) const;  // indexOf; raises for a column left unread
    const Variant& lookedUp(ColumnName column) const;  // value() by indexOf
    const Variant& valueByName(ColumnName column) const;  // value() found by the name
    std::shared_ptr<const Rows> rows_;
    std::size_t row_ = 0;
};

// The current row of an open dataset.
PaymentItem currentRow(db::Dataset& dataset);
// Every row of an open dataset, from its first; the dataset is closed.
std::vector<PaymentItem> allRows(db::Dataset& dataset);

} // namespace torka::payments
