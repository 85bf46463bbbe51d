// Text and check-digit routines of the boleto engine, used by the bar code, the bank
// rules, the slip layouts and the collection files.
//
// Check digits read every character of Valor as a decimal digit; any other character
// (a blank included) raises EConvertError. "From the right" means the weights start
// at the last character. The FEBRABAN modulo 10 and 11 and the bar code's general
// digit are the shared routines of core/U_Rotinas.h; the engine's names below keep
// the bank rules reading as their manuals do.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace torka::boletos {

// The FEBRABAN due-date factor as decimal text: days since 07/10/1997 up to
// 21/02/2025 (9999), then 1000 + days since 22/02/2025. The time of day is ignored.
QString FatorVencimento(DateTime DataVencimento);
// The same factor as a number.
long long FatorVencimentoNumero(DateTime DataVencimento);

// Upper-cased, trimmed, accents folded, any other sign outside the allowed set made
// a blank, then cut or filled to exactly Tamanho characters: left-aligned keeps the
// first characters and fills on the right, right-aligned keeps the last and fills on
// the left. A fill character that is not a digit or letter A-Z becomes a blank.
QString FormatarCampo(const QString& Texto, int Tamanho, bool AlinharEsquerda, QChar Preenchimento);

// Steps 1 to 3 of FormatarCampo without the cut or fill: upper-cased, trimmed of
// blanks and control characters, accents folded, other signs made blanks.
QString LimparCampo(const QString& Texto);

// Lays Texto into an edit mask ("#" a position, "\x" a literal, a leading "!" fills
// from the right, a ";0; " suffix: the text holds no literals, blanks for empty places).
QString FormatarMascara(const QString& Mascara, const QString& Texto);

// The text from its first "-" or digit 1-9 on; empty when there is none.
QString RemoverZerosEsquerda(const QString& Texto);

// The value of one decimal digit; any other character raises EConvertError.
int ValorDigito(QChar c);

// Weights 2,1,2,1... from the right, digits of the products summed; 10 - sum mod 10,
// and 0 instead of 10.
QString DigitoModulo10(const QString& Valor);
QString DigitoModulo10(QStringView Valor);
// Weights 2..Base from the right, cycling. With Resto: S mod 11 (0-10). Without:
// 11 - S mod 11, and 0 instead of 10 or 11.
QString DigitoModulo11(const QString& Valor, int Base, bool Resto);
QString DigitoModulo11(QStringView Valor, int Base, bool Resto);
QString DigitoModulo11Base9(const QString& Valor);
QString DigitoModulo11Base9(QStringView Valor);
// The i-th digit times the i-th digit of "019731973197319731973"; the sum mod 10.
// At most 21 digits.
QString DigitoModulo10Pesos(QStringView Valor);
// Weights as DigitoModulo11. With Resto: S mod 11. Without: remainder 0 gives 1,
// 1 gives 0, any other r gives 11 - r.
QString DigitoModulo11Alternativo(const QString& Valor, int Base, bool Resto);
QString DigitoModulo11Alternativo(QStringView Valor, int Base, bool Resto);

// The digits above as numbers (the remainder 0-10 with Resto), for the bar code's
// buffers: the same rules and errors, no text made.
int ValorModulo10(QStringView Valor);
int ValorModulo11(QStringView Valor, int Base, bool Resto);
int ValorModulo11Alternativo(QStringView Valor, int Base, bool Resto);
int ValorModulo10Pesos(QStringView Valor);

} // namespace torka::boletos
