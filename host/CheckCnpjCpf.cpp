#include "host/CheckCnpjCpf.h"

#include <array>
#include <cstddef>

namespace torka::host {

namespace {

// The characters of the number without its punctuation, each valued by its
// code minus 48 ('0'-'9' give 0-9, 'A'-'Z' give 17-42), the first `room` of
// them into `out`: their count, or -1 when a character is neither a digit, a
// letter nor punctuation, or when letters are not allowed. Every item of a
// payment batch has its payee's number checked: no list is made for it.
int valuesOf(const QString& text, bool letters, int* out, int room)
{
    int count = 0;
    for (QChar c : text) {
        const QChar u = c.toUpper();
        int value = 0;
        if (u >= u'0' && u <= u'9')
            value = u.unicode() - 48;
        else if (letters && u >= u'A' && u <= u'Z')
            value = u.unicode() - 48;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return -1;
        else
            continue;
        if (count < room)
            out[count] = value;
        ++count;
    }
    return count;
}

template <std::size_t N>
bool allSame(const std::array<int, N>& d)
{
    for (int x : d)
        if (x != d.front())
            return false;
    return true;
}

// Modulo-11 check digit over the first values, one weight each.
template <std::size_t N, std::size_t W>
int checkDigit(const std::array<int, N>& d, const std::array<int, W>& weights)
{
    static_assert(W <= N);
    int sum = 0;
    for (std::size_t i = 0; i < W; ++i)
        sum += d[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool CnpjValido(const QString& cnpj)
{
    // The base may hold letters (the alphanumeric CNPJ); the check digits are digits.
    std::array<int, 14> d{};
    if (valuesOf(cnpj, true, d.data(), int(d.size())) != int(d.size()) || allSame(d) || d[12] > 9 || d[13] > 9)
        return false;
    constexpr std::array<int, 12> first{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    constexpr std::array<int, 13> second{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[12] && checkDigit(d, second) == d[13];
}

bool CpfValido(const QString& cpf)
{
    std::array<int, 11> d{};
    if (valuesOf(cpf, false, d.data(), int(d.size())) != int(d.size()) || allSame(d))
        return false;
    constexpr std::array<int, 9> first{10, 9, 8, 7, 6, 5, 4, 3, 2};
    constexpr std::array<int, 10> second{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[9] && checkDigit(d, second) == d[10];
}

} // namespace torka::host
