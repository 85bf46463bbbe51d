#include "finance/return_files/TextBlock.h"

#include "finance/return_files/ReturnFile.h"

namespace torka::returns {

// The block counts a reference for every text it may give before any text
// leaves it; a text given away takes one of these without touching the shared
// count, and the block gives back the ones not used when it goes (a block
// whose room was all given needs no atomic operation at all).
TextBlock::TextBlock(qsizetype capacity, int texts)
{
    if (texts <= 0)
        return;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(capacity + texts);
    if (!header)
        return;
    header_ = header;
    next_ = data;
    end_ = data + capacity + texts;
    slotsLeft_ = texts;
    header_->ref_.storeRelaxed(texts);
}

TextBlock::~TextBlock()
{
    if (!header_ || slotsLeft_ == 0)
        return;
    if (header_->ref_.fetchAndAddOrdered(-slotsLeft_) == slotsLeft_)
        QTypedArrayData<char16_t>::deallocate(header_);
}

QString TextBlock::take(qsizetype written)
{
    if (written == 0)
        return QStringLiteral("");
    next_[written] = 0;
    QString text(QString::DataPointer(header_, next_, written));
    next_ += written + 1;
    --slotsLeft_;
    return text;
}

QString TextBlock::decode(std::string_view bytes)
{
    if (bytes.size() <= 2)
        if (const QString* shared = sharedText(bytes))
            return *shared;
    return make(static_cast<qsizetype>(bytes.size()), [bytes](QChar* out) {
        decodeInto(bytes, out);
        return static_cast<qsizetype>(bytes.size());
    });
}

QString TextBlock::number(std::int64_t value)
{
    return make(20, [value](QChar* out) {
        char digits[24];
        char* end = digits + sizeof digits;
        char* p = end;
        std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (value < 0)
            *--p = '-';
        const qsizetype n = end - p;
        for (qsizetype i = 0; i < n; ++i)
            out[i] = QLatin1Char(p[i]);
        return n;
    });
}

} // namespace torka::returns
