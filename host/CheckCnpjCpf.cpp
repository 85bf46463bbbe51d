#include "host/CheckCnpjCpf.h"

#include <vector>

namespace torka::host {

namespace {

std::vector<int> digitsOf(const QString& text)
{
    std::vector<int> digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits.push_back(c.digitValue());
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return {};
    }
    return digits;
}

bool allSame(const std::vector<int>& d)
{
    for (int x : d)
        if (x != d.front())
            return false;
    return true;
}

// Modulo-11 check digit over the first n digits with the given weights.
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
    const std::vector<int> d = digitsOf(cnpj);
    if (d.size() != 14 || allSame(d))
        return false;
    const std::vector<int> first{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> second{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[12] && checkDigit(d, second) == d[13];
}

bool CpfValido(const QString& cpf)
{
    const std::vector<int> d = digitsOf(cpf);
    if (d.size() != 11 || allSame(d))
        return false;
    const std::vector<int> first{10, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> second{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, first) == d[9] && checkDigit(d, second) == d[10];
}

} // namespace torka::host
