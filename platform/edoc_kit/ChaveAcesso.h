// The 44-digit access key of NF-e, NFC-e, CT-e and MDF-e: state (2), year and
// month (4), issuer's CNPJ or CPF (14), model (2), series (3), number (9),
// emission type (1), numeric code (8) and the mod-11 check digit (1).
#pragma once

#include <QString>

namespace torka::edoc_kit {

// The check digit of the first 43 digits: weights 2 to 9 from the right,
// 11 minus the remainder, 0 when that is 10 or 11.
int DigitoChaveAcesso(const QString& digitos43);

// The key with emission type tpEmis (digit 35) and its check digit; a key that is not 44 digits,
// or a type outside 1 to 9, as it is.
QString ChaveNaForma(const QString& chave, int tpEmis);

// The CT-e's emission type (tpEmis, the key's digit 35) of a CT-e emission mode as the screens
// number them: EPEC, mode 2, is tpEmis 4 ("EPEC pela SVC"); the others are their own number.
inline int TipoEmissaoCTe(int formaEmissao) { return formaEmissao == 2 ? 4 : formaEmissao; }

struct PartesChave {
    QString cUF, aamm, documento, modelo, serie, numero, tpEmis, codigo, dv;
};

// Compares a key with the document's fields (empty fields are not compared);
// returns an empty text when they agree, else what disagrees.
QString ConfereChaveAcesso(const QString& chave, const PartesChave& partes);

} // namespace torka::edoc_kit
