// The texts of a printed cheque form: the amount in words spread over the cheque's
// two lines and closed with stars, the payee starred to its field, and the back
// side's list of the titles the cheque pays.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::treasury {

struct ExtensoCheque {
    QString linha1;
    QString linha2;
};

// The amount in words `palavras` (upper case) on the cheque's two lines. With
// `valorNoExtenso` the first line starts with the value in figures `valor`
// ("(1.234,56)(") and both lines give up its width; otherwise it starts with "(".
// Words that do not fit in the two lines are cut; what is left of a line after the
// words is filled with stars and closed with ")".
ExtensoCheque PreencheExtensoCheque(const QString& palavras, const QString& valor,
                                    bool valorNoExtenso);

// The payee followed by stars up to 55 characters (a longer name is kept whole).
QString NominalCheque(const QString& nominal);

// The back side's lines after "Este cheque destina-se ao pagamento de: ": the first
// 20 characters beside it, then up to five lines of 60; the rest is not printed.
QStringList LinhasVerso(const QString& texto);

}  // namespace torka::treasury
