// The host's CNPJ and CPF check components (`TCheckCGC`, `TCheckCPF`): the
// number is set as text (punctuation allowed) and `Valid` tells whether its
// two check digits agree (modulo 11) and it is not one character repeated. A
// CNPJ may be alphanumeric (Receita Federal, from July 2026): its first twelve
// characters 0-9 or A-Z (either case), each valued by its code minus 48, so
// "12.ABC.345/01DE-35" is valid; the two check digits are digits.
#pragma once

#include <QString>

namespace torka::host {

bool CnpjValido(const QString& cnpj);
bool CpfValido(const QString& cpf);

class TCheckCGC {
public:
    void SetCGC(const QString& cgc) { valid_ = CnpjValido(cgc); }
    bool Valid() const { return valid_; }

private:
    bool valid_ = false;
};

class TCheckCPF {
public:
    void SetCPF(const QString& cpf) { valid_ = CpfValido(cpf); }
    bool Valid() const { return valid_; }

private:
    bool valid_ = false;
};

} // namespace torka::host
