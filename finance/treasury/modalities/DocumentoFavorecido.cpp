#include "finance/treasury/modalities/DocumentoFavorecido.h"

#include "core/U_Rotinas.h"

namespace torka::modalidades {

namespace {
int DigitoCpf(QStringView digitos, int pesoInicial)
{
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += (digitos[i].unicode() - u'0') * (pesoInicial - i);
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}
} // namespace

bool ValidaCpf(const QString& cpf)
{
    const QString d = DocumentoSemMascara(cpf);
    if (d.size() != 11)
        return false;
    for (QChar c : d)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    if (d.count(d[0]) == d.size())
        return false;
    return DigitoCpf(QStringView(d).left(9), 10) == d[9].unicode() - u'0'
           && DigitoCpf(QStringView(d).left(10), 11) == d[10].unicode() - u'0';
}

bool ValidaCnpjFavorecido(const QString& cnpj) { return ValidaCnpj(cnpj); }

bool ValidaCpfOuCnpj(const QString& documento)
{
    const QString d = DocumentoSemMascara(documento);
    if (d.size() == 11)
        return ValidaCpf(d);
    return d.size() == 14 && ValidaCnpj(d);
}

} // namespace torka::modalidades
