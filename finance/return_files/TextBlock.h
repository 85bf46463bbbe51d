// The texts of a row, or of a run of rows, made in one allocation. Each text
// is a QString of its own, copied, changed and freed like any other (a change
// copies it out first); they share the block and its reference count, so the
// texts cost one allocation instead of one each. Texts of up to two characters take the
// program's shared ones and use no room.
//
// A reader whose rows are passed on as they are made (to a sink that takes each row
// during its call) makes them with UntilNextRow instead: the texts are written in one
// buffer, reused row after row, and only point into it (as QString::fromRawData), so
// they cost no allocation and no reference count at all; they hold until the next
// reserve(), and a text kept longer must be copied out whole.
#pragma once

#include "finance/return_files/ReturnFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>

namespace torka::returns {

// A whole number in decimal, written into `out` (room for 20 characters);
// gives how many it wrote.
qsizetype writeDecimal(std::int64_t value, QChar* out);

class TextBlock {
public:
    enum Life { Owned, UntilNextRow };

    // No room yet: texts are allocated one by one until reserve().
    explicit TextBlock(Life life = Owned) : passing_(life == UntilNextRow) {}
    // Room for `capacity` characters in at most `texts` texts.
    TextBlock(qsizetype capacity, int texts);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // A text of at most `size` characters that `write(QChar*)` writes, giving
    // how many it wrote.
    template <class Write>
    [[gnu::always_inline]] QString make(qsizetype size, Write&& write)
    {
        if (size + 1 > static_cast<qsizetype>(end_ - next_) || slotsLeft_ == 0) {
            QString own(size, Qt::Uninitialized);
            own.truncate(write(own.data()));
            return own;
        }
        return take(write(reinterpret_cast<QChar*>(next_)));
    }
    // Makes sure there is room for `capacity` characters in `texts` texts;
    // when there is not, the block is left to the texts it gave and a new one
    // with room for `times` such sets is taken. Several rows then share one
    // allocation: a block is freed with the last of its texts.
    // UntilNextRow: the buffer is taken again from its start, and the texts it gave before
    // end.
    void reserve(qsizetype capacity, int texts, int times)
    {
        if (passing_) {
            if (capacity + texts > bufferSize_)
                grow(capacity + texts);
            next_ = buffer_.get();
            end_ = next_ + bufferSize_;
            slotsLeft_ = texts;
        } else if (capacity + texts > static_cast<qsizetype>(end_ - next_) || texts > slotsLeft_)
            renew(capacity * times, texts * times);
    }
    // The Windows-1252 bytes as text.
    [[gnu::always_inline]] QString decode(std::string_view bytes)
    {
        if (bytes.size() <= 2)
            if (const QString* shared = sharedText(bytes))
                return *shared;
        return make(static_cast<qsizetype>(bytes.size()), [bytes](QChar* out) {
            decodeInto(bytes, out);
            return static_cast<qsizetype>(bytes.size());
        });
    }
    // A whole number in decimal.
    QString number(std::int64_t value);

private:
    // (Inline, as make() and decode(): the readers make several texts a row.)
    QString take(qsizetype written)
    {
        if (written == 0)
            return QStringLiteral("");
        next_[written] = 0;
        // (Without a block, UntilNextRow, the text only points at its characters.)
        QString text(QString::DataPointer(header_, next_, written));
        next_ += written + 1;
        --slotsLeft_;
        return text;
    }
    void allocate(qsizetype capacity, int texts);
    void release();
    void renew(qsizetype capacity, int texts);
    void grow(qsizetype size);

    bool passing_ = false;
    std::unique_ptr<char16_t[]> buffer_;  // UntilNextRow: the texts' room
    qsizetype bufferSize_ = 0;
    QTypedArrayData<char16_t>* header_ = nullptr;  // Owned: the block's
    char16_t* next_ = nullptr;
    char16_t* end_ = nullptr;
    int slotsLeft_ = 0;
};

} // namespace torka::returns
