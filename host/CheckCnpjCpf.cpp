#include "host/CheckCnpjCpf.h"

#include <vector>

namespace torka::host {

namespace {

// The characters of the number without its punctuation, each valued by its
// code minus 48 ('0'-'9' give 0-9, 'A'-'Z' give 17-42); empty when a character
// is neither a digit, a letter nor punctuation, or when letters are not allowed.
std::vector<int> valuesOf(const QString& text, bool letters)
{
    std::vector<int> values;
    for (QChar c : text) {
        const QChar u = c.toUpper();
        if (u >= u'0' && u <= u'9')
            values.push_back(u.unicode() - 48);
        else if (letters && u >= u'A' && u <= u'Z')
            values.push_back(u.unicode() - 48);
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return {};
    }
    return values;
}

bool allSame(const std::vector<int>& d)
{
    for (int x : d)
        if (x != d.front())
            return false;
    return true;
}

// Modulo-11 check digit over the first n values with the given weights.
int checkDigit(const std::vector<int>& d, const std::vector<int>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += d[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool CnpjValido(const QString& cnpj)
{
    // The base may hold letters (the alphanumeric CNPJ); the check digits are digits.
    const std::vector<int> d = valuesOf(cnpj, true);
    if (d.size() != 14 || allSame(d) || d[12] > 9 || d[13] > 9)
        return false;
    const std::vector<int> first{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> second{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[12] && checkDigit(d, second) == d[13];
}

bool CpfValido(const QString& cpf)
{
    const std::vector<int> d = valuesOf(cpf, false);
    if (d.size() != 11 || allSame(d))
        return false;
    const std::vector<int> first{10, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> second{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[9] && checkDigit(d, second) == d[10];
}

} // namespace torka::host
