// The host's CNPJ and CPF check components (`TCheckCGC`, `TCheckCPF`): the
// number is set as text (punctuation allowed) and `Valid` tells whether its
// two check digits agree (modulo 11) and it is not one digit repeated.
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
