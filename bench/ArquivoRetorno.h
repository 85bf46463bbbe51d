// A CNAB 240 return file of segment-A payments for the return benchmarks: one batch,
// lines of 240 characters ended by CR LF; names, payment numbers and amounts vary per
// line. The payment numbers run from firstKey (1 unless told).
#pragma once

#include <QByteArray>

#include <cstdio>
#include <string>

namespace torka::bench {

inline QByteArray cnab240Return(int records, long long firstKey = 1)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(records + 4) * 242);
    auto line = [&out](std::string text) {
        text.resize(240, ' ');
        out.append(text).append("\r\n");
    };
    line("00100000         2012345678000199");
    line("00100011C2041");
    std::string detail;
    auto put = [&detail](int pos, const std::string& value) { detail.replace(pos - 1, value.size(), value); };
    char number[32];
    for (int i = 1; i <= records; ++i) {
        detail.assign(240, ' ');
        put(1, "0010001300001A000000341001234");
        put(30, "0000000056789");
        put(44, "FORNECEDOR " + std::to_string(i));
        put(74, "D" + std::to_string(firstKey - 1 + i));
        put(94, "10032024BRL");
        std::snprintf(number, sizeof number, "%015d", 12345 + i % 1000);
        put(120, number);
        put(155, "15032024");
        put(163, number);
        put(231, "00");
        out.append(detail).append("\r\n");
    }
    line("00100015");
    line("00199999");
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

// The sum of the amounts cnab240Return writes, to check that every row was read whole.
inline long long expectedCents(int records)
{
    long long sum = 0;
    for (int i = 1; i <= records; ++i)
        sum += 12345 + i % 1000;
    return sum;
}

} // namespace torka::bench
