// A bank's answer to a payment file we wrote, the way the bank answers it:
// the remittance's records kept, the return's own fields filled (the kind of
// file, the occurrence codes, the effective date and amount of a credit).
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

namespace torka::returns::testing {

using Lines = std::vector<std::string>;

inline void put(std::string& line, int pos, std::string_view text)
{
    line.replace(static_cast<std::size_t>(pos - 1), text.size(), text);
}
inline std::string at(const std::string& line, int pos, int len)
{
    return line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}
inline bool zeros(const std::string& text)
{
    return text.find_first_not_of('0') == std::string::npos;
}

inline QByteArray joined(const Lines& lines)
{
    QByteArray out;
    for (const std::string& l : lines)
        out += QByteArray::fromStdString(l) + "\r\n";
    return out;
}

// CNAB 240 (FEBRABAN and the banks' versions of it): the header says
// "retorno" (143), every detail carries "00" (231-240), and a credit its
// effective date and amount (155-162, 163-177) where the remittance left them
// zero. `headerFlag` is a bank's own kind of return in the file header.
inline QByteArray cnab240Answer(Lines lines, int flagPos = 0, char flag = ' ')
{
    for (std::string& line : lines) {
        if (line[7] == '0') {
            put(line, 143, "2");
            if (flagPos)
                line[static_cast<std::size_t>(flagPos - 1)] = flag;
        }
        if (line[7] == '3') {
            if (line[13] == 'A') {
                if (zeros(at(line, 155, 8)) || at(line, 155, 8) == "        ")
                    put(line, 155, at(line, 94, 8));
                if (zeros(at(line, 163, 15)) || at(line, 163, 15) == std::string(15, ' '))
                    put(line, 163, at(line, 120, 15));
            }
            put(line, 231, "00        ");
        }
    }
    return joined(lines);
}

// Bradesco 500 positions: header 68 "2" payment confirmation, 106 no longer
// "0"; every detail paid ("BW") on its date of effective payment.
inline QByteArray bradesco500Answer(Lines lines)
{
    for (std::string& line : lines) {
        if (line[0] == '0') {
            put(line, 68, "2");
            put(line, 106, "1");
        } else if (line[0] == '1') {
            put(line, 279, "BW        ");
        }
    }
    return joined(lines);
}

// Safra 400 positions: the return keeps the remittance's positions 1-107 (the
// payment's own number, the payee's tax number, the title) and gives from 108
// on the bank's record of a settled payment: "L", occurrence "00", the
// transfer's number (121-135), due date (147-152), amounts (153-165, 218-230),
// the payee's bank, branch and account (247-269), name (296-325) and the date
// of payment (385-390), each taken from where the remittance has it.
inline QByteArray safraAnswer(Lines lines)
{
    for (std::string& line : lines) {
        if (line[0] == '0') {
            put(line, 2, "2");
            continue;
        }
        if (line[0] != '1')
            continue;
        const std::string sent = line;
        std::string back = sent.substr(0, 107) + std::string(293, ' ');
        put(back, 108, "L00");
        put(back, 121, at(sent, 48, 15));
        put(back, 147, at(sent, 121, 6));
        put(back, 153, at(sent, 127, 13));
        put(back, 218, at(sent, 367, 13));
        put(back, 247, at(sent, 143, 3) + at(sent, 146, 7) + "   " + at(sent, 156, 10));
        put(back, 296, at(sent, 264, 30));
        put(back, 385, at(sent, 361, 6));
        put(back, 395, at(sent, 395, 6));
        line = back;
    }
    return joined(lines);
}

} // namespace torka::returns::testing
