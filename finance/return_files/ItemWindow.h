// The payment items of a range of keys, read with one statement instead of one look-up per
// record. A return lists its payments in about the order of their items, so the items of
// the keys that follow a record answer the records after it: a look-up of a key the window
// holds costs no statement. The window only answers inside the run's read it was taken in
// (the caller clears it when that read ends), so it sees what the look-ups one by one would.
// It reads a number of items from a key on, and covers the keys up to the last one read (to
// the end of the keys when it read fewer). Its width follows how well the last one served:
// it doubles while the items read answer at least half as many look-ups, and halves when
// they answer fewer, down to one item; a key below or beyond it starts a new one there.
#pragma once

#include "finance/return_files/ItemLookup.h"
#include "platform/values/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torka::db {
class EngineSession;
}

namespace torka::returns {

class PaymentItemWindow {
public:
    // At most `widest` items a window (the look-ups a read holds: a wider one would end
    // with its read before it is used).
    explicit PaymentItemWindow(std::int64_t widest) : widest_(widest) {}

    // The item of a key the window holds, or none when it holds the key and the key has no
    // item waiting for its return; nothing at all when the key lies outside the window.
    std::optional<std::optional<PaymentItem>> find(std::int64_t key)
    {
        if (!held_ || key < first_ || key > last_)
            return std::nullopt;
        ++answered_;
        // A return asks the keys mostly in order: the entry after the last one found first.
        const std::size_t at = next_ < entries_.size() && entries_[next_].key == key ? next_ : seek(key);
        next_ = at + 1;
        std::optional<std::optional<PaymentItem>> answer(std::in_place);
        if (at < entries_.size() && entries_[at].key == key && (entries_[at].flags & kWaiting)) {
            const Entry& e = entries_[at];
            answer->emplace(PaymentItem{number(e.titulo, e.flags & kTituloOther),
                                        number(e.modalidade, e.flags & kModalidadeOther)});
        }
        return answer;
    }
    // Reads the window that begins at key. Raises what the engine raises; the window is
    // then empty.
    void readFrom(db::EngineSession& session, std::int64_t key);
    // The read the window was taken in ended.
    void clear();

private:
    // An item as read: its title and modality as the whole numbers they mostly are, or, with
    // their flag, the place in others_ of the value as the look-up reads it (a text or a
    // fraction, converted when it is asked, so it raises where the look-up alone raises).
    enum Flags : std::uint8_t { kWaiting = 1, kTituloOther = 2, kModalidadeOther = 4 };
    struct Entry {
        std::int64_t key;
        std::int64_t titulo, modalidade;
        std::uint8_t flags;
    };
    std::int64_t number(std::int64_t held, bool other) const
    {
        return other ? others_[static_cast<std::size_t>(held)].AsInt64() : held;
    }
    // The first entry of a key not below `key`.
    std::size_t seek(std::int64_t key) const;

    std::vector<Entry> entries_;
    std::vector<Variant> others_;
    bool held_ = false;
    std::int64_t first_ = 0, last_ = 0;  // the keys it covers, when held
    std::int64_t width_ = 8, widest_;
    std::int64_t answered_ = 0;          // look-ups it answered
    std::size_t next_ = 0;               // the entry after the one the last look-up found
    std::string sqliteText_;
};

} // namespace torka::returns
