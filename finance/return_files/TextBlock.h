// The texts of one row made in one allocation. Each text is a QString of its
// own, copied, changed and freed like any other (a change copies it out
// first); they share the block and its reference count, so a row's texts cost
// one allocation instead of one each. Texts of up to two characters take the
// program's shared ones and use no room.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace torka::returns {

class TextBlock {
public:
    // Room for `capacity` characters in at most `texts` texts.
    TextBlock(qsizetype capacity, int texts);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // A text of at most `size` characters that `write(QChar*)` writes, giving
    // how many it wrote.
    template <class Write>
    QString make(qsizetype size, Write&& write)
    {
        if (size + 1 > static_cast<qsizetype>(end_ - next_) || slotsLeft_ == 0) {
            QString own(size, Qt::Uninitialized);
            own.truncate(write(own.data()));
            return own;
        }
        return take(write(reinterpret_cast<QChar*>(next_)));
    }
    // The Windows-1252 bytes as text.
    QString decode(std::string_view bytes);
    // A whole number in decimal.
    QString number(std::int64_t value);

private:
    QString take(qsizetype written);

    QTypedArrayData<char16_t>* header_ = nullptr;
    char16_t* next_ = nullptr;
    char16_t* end_ = nullptr;
    int slotsLeft_ = 0;
};

} // namespace torka::returns
