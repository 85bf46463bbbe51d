// Builders of small return files for the tests, placing values at the 1-based
// positions of the layouts, and a look-up over a few payment items in memory.
#pragma once

#include "finance/return_files/ItemLookup.h"
#include "finance/return_files/ReturnFile.h"

#include <QByteArray>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace torka::returns::testing {

class Line {
public:
    explicit Line(int width) : text_(static_cast<std::size_t>(width), ' ') {}
    // Places the text as it stands from pos on.
    Line& at(int pos, std::string_view value)
    {
        if (pos - 1 + static_cast<int>(value.size()) > static_cast<int>(text_.size()))
            throw std::logic_error("sample field beyond the line");
        text_.replace(static_cast<std::size_t>(pos - 1), value.size(), value);
        return *this;
    }
    // A numeric field: zero-filled on the left to len.
    Line& num(int pos, int len, long long value)
    {
        std::string digits = std::to_string(value);
        return at(pos, std::string(static_cast<std::size_t>(len) - digits.size(), '0') + digits);
    }
    // An alphanumeric field: blank-filled on the right to len.
    Line& alpha(int pos, int len, std::string_view value)
    {
        std::string padded(value);
        padded.resize(static_cast<std::size_t>(len), ' ');
        return at(pos, padded);
    }
    Line& truncate(int width)
    {
        text_.resize(static_cast<std::size_t>(width));
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// The counts a bank states in its trailers, where a sample leaves them blank:
// CNAB 240 batch trailers (records of the batch, 18-23) and file trailer
// (batches 18-23, records 24-29); the 500-position trailer (records, 2-7).
inline std::vector<Line> withTrailerCounts(std::vector<Line> lines)
{
    const auto blank = [](const Line& l, int pos, int len) {
        return l.str().substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len))
               == std::string(static_cast<std::size_t>(len), ' ');
    };
    long long batchRecords = 0, batches = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        const bool last = i + 1 == lines.size();
        if (l.str().size() == 240) {
            const char type = l.str()[7];
            ++batchRecords;
            if (type == '1') {
                batchRecords = 1;
                ++batches;
            } else if (type == '5' && blank(l, 18, 6)) {
                l.num(18, 6, batchRecords);
            } else if (type == '9' && last) {
                if (blank(l, 18, 6))
                    l.num(18, 6, batches);
                if (blank(l, 24, 6))
                    l.num(24, 6, static_cast<long long>(lines.size()));
            }
        } else if (l.str().size() == 500 && last && l.str()[0] == '9' && blank(l, 2, 6)) {
            l.num(2, 6, static_cast<long long>(lines.size()));
        }
    }
    return lines;
}

inline ReturnFile fileOf(const std::vector<Line>& given, const char* name = "retorno.ret")
{
    const std::vector<Line> lines = withTrailerCounts(given);
    QByteArray bytes;
    for (const Line& l : lines) {
        bytes.append(l.str().data(), static_cast<qsizetype>(l.str().size()));
        bytes.append("\r\n");
    }
    return ReturnFile::fromBytes(bytes, QString::fromLatin1(name));
}

// The file as a transfer that cuts the trailing blanks of every line gives it.
inline ReturnFile withoutTrailingBlanks(const ReturnFile& file)
{
    QByteArray bytes;
    for (int i = 0; i < file.lineCount(); ++i) {
        std::string_view line = file.line(i).bytes();
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n");
    }
    return ReturnFile::fromBytes(bytes, file.name());
}

// CNAB 240 records of a bank.
struct Cnab240 {
    int bank = 1;
    Line header() const { return Line(240).num(1, 3, bank).at(4, "0000").at(8, "0"); }
    Line batch(int form, int service = 20) const
    {
        return Line(240).num(1, 3, bank).num(4, 4, 1).at(8, "1").at(9, "C").num(10, 2, service).num(12, 2, form);
    }
    Line detail(char segment) const
    {
        std::string seg(1, segment);
        return Line(240).num(1, 3, bank).num(4, 4, 1).at(8, "3").num(9, 5, 1).at(14, seg);
    }
    Line batchTrailer() const { return Line(240).num(1, 3, bank).num(4, 4, 1).at(8, "5"); }
    Line fileTrailer() const { return Line(240).num(1, 3, bank).at(4, "9999").at(8, "9"); }
};

class FakeLookup : public ItemLookup {
public:
    std::map<std::int64_t, PaymentItem> items;
    std::set<std::int64_t> transfers;
    std::map<QString, std::int64_t> trackingCodes;
    std::map<std::int64_t, std::int64_t> itemOfModality;
    std::set<std::int64_t> failing;  // keys whose look-up raises
    std::vector<std::int64_t> asked;
    std::map<std::int64_t, std::set<QString>> occurrenceTables;  // the banks' code tables held

    std::optional<PaymentItem> paymentItem(std::int64_t key) override
    {
        asked.push_back(key);
        if (failing.count(key))
            throw std::runtime_error("ORA-03113: end-of-file on communication channel");
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional<PaymentItem>(it->second);
    }
    bool transferItem(std::int64_t key) override
    {
        asked.push_back(-key);
        return transfers.count(key) > 0;
    }
    std::optional<std::int64_t> modalityByTrackingCode(const QString& code) override
    {
        auto it = trackingCodes.find(code);
        return it == trackingCodes.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t modality) override
    {
        auto it = itemOfModality.find(modality);
        return it == itemOfModality.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }
    std::optional<bool> occurrenceKnown(std::int64_t bank, const QString& code) override
    {
        auto it = occurrenceTables.find(bank);
        return it == occurrenceTables.end() ? std::nullopt : std::optional<bool>(it->second.count(code) > 0);
    }
};

} // namespace torka::returns::testing
