// The PIX key of a payment ("45" transfer to a key, "47" QR code): the key types and the
// typing and exit rules of the key field, shared by the payment modality and the supplier's
// payment data (the modality's posting rules on the key: finance/treasury/modalities/RegrasPix.h).
//
// A key is checked by the form of its type in the central bank's directory (DICT):
//   "01" phone     "+55", area code and number: "+55" and 10 or 11 digits (E.164)
//   "02" e-mail    an address of at most 77 characters; the directory takes it in
//                  lower case only, so it is stored in lower case
//   "03" CPF/CNPJ  11 or 14 characters with their check digits (the CNPJ may be
//                  alphanumeric), stored without the mask
//   "04" random    the directory's UUID, 8-4-4-4-12 hexadecimal digits, stored in
//                  lower case as the directory writes it
//   "05" bank data (Banrisul) no key
// Other texts are upper-cased as typed.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace torka::modalidades {

namespace tipo_chave {
inline const QString Telefone = QStringLiteral("01");
inline const QString Email = QStringLiteral("02");
inline const QString CpfCnpj = QStringLiteral("03");
inline const QString Aleatoria = QStringLiteral("04");
inline const QString DadosBancarios = QStringLiteral("05");
} // namespace tipo_chave

// The radio item (0 to 4) of a key type and back; -1 and empty for none.
int IndiceTipoChave(const QString& tipo);
QString TipoChaveDoIndice(int indice);

// Maximum key length: phone 14, e-mail 77, CPF/CNPJ 14, any other type 40.
int TamanhoMaximoChave(const QString& tipo);

// Whether a key typed into the field of this type is kept: phone keys take digits,
// CPF/CNPJ keys digits and letters (the alphanumeric CNPJ); backspace always.
bool TeclaAceita(const QString& tipo, QChar tecla);
// The field's text after a key was typed: a phone key of exactly one digit becomes
// "+55" and that digit (the caret goes to the end).
QString TextoAposTecla(const QString& tipo, const QString& texto);

// The exit of the key field: an empty key passes (posting asks for it); otherwise the
// key must have its type's form, and the error message says which form it lacks.
std::optional<QString> ConfereChave(const QString& tipo, const QString& chave);
// The key as it is stored for its type (see above).
QString NormalizaChave(const QString& tipo, const QString& chave);

} // namespace torka::modalidades
