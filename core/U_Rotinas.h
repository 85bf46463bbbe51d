// Routine unit of check digits and text helpers shared by the bank files, the
// boletos, the payment modalities, the prints and the e-document modules:
// padding and trimming, accent stripping, numbers for fixed-width files, month
// names, the FEBRABAN check digits of bar codes and digitable lines, modulo 10
// and 11, SHA-1 and the product's six-bit text encoding.
//
// Plain functions without state; nothing here touches the database or a screen.
// Texts are QString (16-bit units); positions are counted from 1, as the callers
// count the columns of their layouts.
//
// Conversion errors: the check-digit routines read their digits as the callers
// expect them to be digits; a non-digit where a digit is read raises
// torka::EConvertError, which the caller lets propagate.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>

namespace torka {

// ---- Text routines (each returns a new text) -------------------------------

QString SomenteNumeros(const QString& texto);           // only the characters 0-9, in order
QString RemoveEspacosEsquerda(const QString& texto);    // without all leading blanks
QString RemoveEspacosDireita(const QString& texto);     // without all trailing blanks
QString RemoveEspacos(const QString& texto);            // both ends
QString ReplicaCaractere(QChar caractere, int quantidade);  // empty for 0 or less
QString ReplicaTexto(const QString& texto, int quantidade); // empty for 0 or less
QString Espacos(int quantidade);                        // that many blanks; empty for 0 or less

// The trimmed text filled on the left up to Tamanho characters. A longer text is
// returned whole: a fixed-width field never loses digits to the filling.
QString AlinhaDireita(const QString& texto, int tamanho);  // filled with blanks
QString ZerosEsquerda(const QString& texto, int tamanho);  // filled with "0"

QString SubstituiCaractere(const QString& texto, QChar antigo, QChar novo);
// Removes Quantidade characters from Posicao (1-based) on; nothing when Posicao
// is outside the text; the count stops at the end of the text.
QString ApagaTexto(const QString& texto, int posicao, int quantidade);

// Accented and special characters of the Windows-1252 range mapped to plain
// letters, digits or a blank (banks accept only those in names and addresses).
// Characters not in the table (ü, Ü, ×, ð, other scripts) are kept. An empty
// text gives an empty text.
QString RemoveAcentos(const QString& texto);

// Upper case of the letters a to z only: accented letters stay as they are
// ("ação" gives "AçãO"), as the original's UpperCase. Used where the stored or
// compared text was made that way (company names, station names).
QString MaiusculasAZ(const QString& texto);
// Upper case of every letter, accented ones included ("ação" gives "AÇÃO").
QString MaiusculasTodas(const QString& texto);

// ---- Text of bank files -----------------------------------------------------
// Bank files are Windows-1252. Every text a file field takes goes through
// TextoArquivo; fields that take plain capitals (names, addresses, cities) go
// through MaiusculasArquivo instead.

// The text with each character a bank file cannot carry replaced by its plain
// equivalent: typographic quotes, apostrophes and dashes by the ASCII ones
// (“ ” „ -> ", ‘ ’ -> ', – — -> -), control characters (tab, line breaks) by a
// blank, and a letter outside Windows-1252 by its base letter (Unicode
// decomposition without the marks: ź -> z, ș -> s; Ł -> L, đ -> d by table).
// A character with no such equivalent is kept: PrimeiroCaractereSemEquivalente
// finds it, so that the caller refuses the text rather than write a "?".
QString TextoArquivo(const QString& texto);
// Accent-free capitals: TextoArquivo, RemoveAcentos, the remaining accented
// letters by their base letter, then upper case. Every character of the result
// is printable ASCII but those that have no plain equivalent (kept, as above).
QString MaiusculasArquivo(const QString& texto);
// The first character that a bank file cannot carry: outside Windows-1252 or a
// control character, or, when somenteAscii, anything but printable ASCII (a
// surrogate pair is one character). Empty when every character fits.
QString PrimeiroCaractereSemEquivalente(const QString& texto, bool somenteAscii);

// ---- CNPJ and CPF ---------------------------------------------------------------
// The CNPJ of the Receita Federal is alphanumeric from July 2026: twelve
// characters 0-9 or A-Z and two check digits. Numbers stored with their mask
// ("12.ABC.345/01DE-35") or in lower case are read the same.

// The characters of a CNPJ or CPF without its mask: the dots, slashes, hyphens
// and blanks dropped, letters in upper case; any other character is kept, so
// that a check or a numeric field refuses it.
QString DocumentoSemMascara(const QString& documento);
// Whether the number, without its mask, holds a letter.
bool DocumentoAlfanumerico(const QString& documento);
// Check digit of a CNPJ base (12 or 13 characters 0-9, A-Z): each character
// valued by its code minus 48, weights 2 to 9 from the right, cycling, modulo
// 11; 0 for the remainders 0 and 1, else 11 - r. -1 for a character outside
// 0-9 and A-Z.
int DigitoCnpj(QStringView base);
// Whether the CNPJ (mask allowed) has 14 characters, its two check digits agree
// and it is not one character repeated. "12.ABC.345/01DE-35" is valid.
bool ValidaCnpj(const QString& cnpj);
// Check digit of a CPF base (9 or 10 digits 0-9): weights from 10 (or 11) down to 2 from
// the left, modulo 11; 0 for the remainders 0 and 1, else 11 - r. -1 for a character
// outside 0-9.
int DigitoCpf(QStringView base);
// Whether the CPF (mask allowed) has 11 digits 0-9, its two modulo-11 check digits
// agree and it is not one digit repeated.
bool ValidaCpf(const QString& cpf);
// A CNPJ edit mask that takes the alphanumeric CNPJ: its first twelve character slots take a
// letter or a digit (letters as capitals), the two check digits stay digits; the literals and
// the mask's other parts as given. An empty mask stays empty.
QString MascaraCnpjAlfanumerica(const QString& mascara);
// The CNPJ under its mask "AA.AAA.AAA/AAAA-DD"; a number that is not 14
// characters without its mask is returned as it stands.
QString FormataCnpj(const QString& cnpj);
// The CPF under its mask "999.999.999-99"; a number that is not 11 characters
// without its mask is returned as it stands.
QString FormataCpf(const QString& cpf);

// "Janeiro" ... "Dezembro" for 1 to 12; an empty text for any other month.
QString MesExtenso(int mes);

// The digits of the text read as a whole number and written with at least 15
// (8) digits, zero-filled on the left; all zeros when the text has no digit.
// Leading zeros beyond the width are dropped, as the number is read.
QString FormataNumero15(const QString& texto);
QString FormataNumero8(const QString& texto);

// The number written with "," as the decimal separator and "." as thousands mark
// ("1.234,56" gives 1234.56); Padrao when the text cannot be read.
double TextoParaValor(const QString& texto, double padrao);

struct PartesDataHora {
    std::uint16_t ano = 0, mes = 0, dia = 0;
    std::uint16_t hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
    bool operator==(const PartesDataHora&) const = default;
};
PartesDataHora DecompoeDataHora(DateTime dataHora);

// The full path of the module file (shared object) that holds the library's code.
QString NomeModulo();
// The folder of that module file, with a trailing "/".
QString PastaModulo();

// ---- Check digits ---------------------------------------------------------------

// General check digit of a 44-digit boleto bar code (FEBRABAN modulo 11, weights
// 2 to 9 from the right, position 5 left out; 1 for the remainders 0, 1 and 10).
// Reads the first 44 characters; raises EConvertError on a non-digit or a
// shorter text.
int DigitoGeralCodigoBarras(const QString& codigoBarras);
// Whether position 5 of the bar code holds its general check digit.
bool ValidaCodigoBarras(const QString& codigoBarras);

// Whether the three field check digits (positions 10, 21 and 32) of a 47-digit
// boleto digitable line are right (FEBRABAN modulo 10). Positions 33 to 47 are
// not checked. Raises EConvertError on a non-digit in positions 1 to 32 or a
// line shorter than 32 characters.
bool ValidaLinhaDigitavel(const QString& linha);

// Check digit of a number of up to 7 digits: weights 2,7,6,5,4,3,2 from the left
// over the number zero-filled to 7; 0 for the remainders 0 and 1, else 11 - r.
QString CalculaDigito7(const QString& numero);

// Modulo 11 with weights 2 .. PesoMaximo from the rightmost digit, cycling. The
// check digit 11 - r (0 for the remainders 0 and 1), or the remainder r itself
// when RetornaResto is true. The NF-e access key uses (43 digits, 9, false).
QString Modulo11(const QString& numero, int pesoMaximo, bool retornaResto);

// Modulo 10 (weights 2,1 from the right, a two-digit product counts as the sum
// of its digits) or modulo 11 (weights 2 to 9 from the right). Non-digits are
// skipped and take no weight. 0 when r is 0; modulo 10: 10 - r; modulo 11: 0
// when r is 1, else 11 - r. Any other modulus gives 0.
int CalculaModulo(const QString& numero, int modulo);

// ---- Check digits over views, as numbers -------------------------------------
// The same rules as above on a view of the digits, giving the number: callers that
// build their fields in buffers (the boleto bar code) make no text for them.

// As DigitoGeralCodigoBarras above.
int DigitoGeralCodigoBarras(QStringView codigoBarras);
// As CalculaModulo above.
int CalculaModulo(QStringView numero, int modulo);
// S mod 11 of Modulo11 (weights 2 .. PesoMaximo from the right); a non-digit raises
// EConvertError as Modulo11 does.
int RestoModulo11(QStringView numero, int pesoMaximo);

// ---- SHA-1 (FIPS 180-4) ------------------------------------------------------

// Context owned by the caller; fields in the order the routines keep them.
struct Sha1Contexto {
    std::uint32_t estado[5];          // H0 .. H4
    std::uint32_t comprimentoAlto;    // message length in bits, high word
    std::uint32_t comprimentoBaixo;   // low word (carries into the high word)
    std::uint32_t bytesNoBuffer;      // 0 .. 63
    std::uint8_t buffer[64];
};
using Sha1Digest = std::array<std::uint8_t, 20>;

void Sha1Inicializa(Sha1Contexto& contexto);
void Sha1Atualiza(Sha1Contexto& contexto, const void* bytes, std::size_t comprimento);
// Compresses the buffered block, then wipes the message schedule and the buffer.
void Sha1ProcessaBloco(Sha1Contexto& contexto);
// Pads, compresses the last block(s), writes the digest and wipes the context.
void Sha1Finaliza(Sha1Contexto& contexto, Sha1Digest& digest);
// Digest of the text's characters, one byte per character (codes 0 to 255; a
// character of a higher code counts as "?", outside the routine's use).
void Sha1Texto(const QString& texto, Sha1Digest& digest);
// 40 lower-case hexadecimal digits.
QString Sha1Hex(const Sha1Digest& digest);

// The product's six-bit encoding (NOT RFC 4648 Base64): alphabet
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/", eight bits
// per character in, the last bits zero-filled on the right, no padding
// ("abc" gives "OM9Z"). Characters above 255 count as "?", as in Sha1Texto.
QString CodificaBase64(const QString& texto);

} // namespace torka
