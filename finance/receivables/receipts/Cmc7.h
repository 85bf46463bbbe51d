// The CMC-7 line of a Brazilian cheque: 30 digits in three fields, each guarded by a
// module-10 check digit (weights 2 and 1 from the right, the digits of each product
// summed, the digit 10 minus the sum's remainder, 0 for a remainder of 0):
//
//   field 1, positions 1-8:   bank (1-3), agency (4-7), check digit of field 2 (8)
//   field 2, positions 9-18:  clearing code (9-11), cheque number (12-17), type (18)
//   field 3, positions 19-30: check digit of field 1 (19), account (20-29),
//                             check digit of field 3 (30)
//
// Field 1's digit checks positions 1-7, field 2's positions 9-18, field 3's
// positions 20-29. A reader frames the line with "<", ">" and ":" between the fields.
#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

namespace torka::receivables::receipts {

struct Cmc7 {
    QString linha;         // the 30 digits
    QString banco;         // 3 digits
    QString agencia;       // 4 digits
    QString compensacao;   // 3 digits
    QString numeroCheque;  // 6 digits
    QString tipificacao;   // 1 digit
    QString conta;         // the whole account field, without its leading zeros
};

// The module-10 check digit of a run of digits.
int DigitoModulo10(const QString& digitos);

// The line of a packet: the framing and separator characters ("!", ":", "<", ">",
// "?", "Ç", "ç") and blanks taken out.
QString LimpaCmc7(const QString& pacote);

// The cheque of a packet or a typed line; empty with the reason in erro when the line
// is not 30 digits or a check digit does not match.
std::optional<Cmc7> LeCmc7(const QString& pacote, QString* erro = nullptr);

} // namespace torka::receivables::receipts

Q_DECLARE_METATYPE(torka::receivables::receipts::Cmc7)
