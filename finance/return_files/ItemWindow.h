// The payment items of a range of keys, read with one statement instead of one look-up per
// record. A return lists its payments in about the order of their items, so the items of
// the keys that follow a record answer the records after it: a look-up of a key the window
// holds costs no statement. The window only answers inside the run's read it was taken in
// (the caller clears it when that read ends), so it sees what the look-ups one by one would.
// Its width follows how well the last one served: it doubles while the items read answer
// at least half as many look-ups, and halves when they answer fewer, down to one key (a
// look-up of its own); a key below or beyond it starts a new one there.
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
    // At most `widest` keys a window (the look-ups a read holds: a wider one would end
    // with its read before it is used).
    explicit PaymentItemWindow(std::int64_t widest) : widest_(widest) {}

    // The item of a key the window holds, or none when it holds the key and the key has no
    // item waiting for its return; nothing at all when the key lies outside the window.
    std::optional<std::optional<PaymentItem>> find(std::int64_t key);
    // Reads the window that begins at key. Raises what the engine raises; the window is
    // then empty.
    void readFrom(db::EngineSession& session, std::int64_t key);
    // The read the window was taken in ended.
    void clear();

private:
    // A column of an item: the whole number it mostly holds, or the value as the look-up
    // reads it (a null raises when it is asked).
    struct Number {
        std::int64_t integer = 0;
        std::optional<Variant> other;
        std::int64_t asInt64() const { return other ? other->AsInt64() : integer; }
    };
    struct Entry {
        std::int64_t key;
        Number titulo, modalidade;
        bool waiting;  // RETORNO other than "O"
    };
    std::vector<Entry> entries_;
    bool held_ = false;
    std::int64_t first_ = 0, last_ = 0;  // the keys it covers, when held
    std::int64_t width_ = 8, widest_;
    std::int64_t answered_ = 0;          // look-ups it answered
    std::size_t next_ = 0;               // the entry after the one the last look-up found
    std::string sqliteText_;
};

} // namespace torka::returns
