// The FEBRABAN collection bar code of utility bills and tax guides (product 8):
// 44 digits, shown to people as four blocks of 11 digits, each followed by its own
// check digit (48 digits in all).
//
//   position 1      product ("8": collection)
//   position 2      segment ("6": the company is named by a CNPJ, positions 16-23)
//   position 3      value identifier: 6 amount in reais, 7 reference quantity, both
//                   checked by modulo 10; 8 amount, 9 reference quantity, modulo 11
//   position 4      general check digit, over the other 43 digits
//   positions 5-15  the value (cents for an amount)
//   positions 16-44 company and free field; the free field may start with the due
//                   date as yyyymmdd (positions 20-27, or 24-31 in segment 6)
//
// These are the pure rules behind the modality editor's tax pages: what the screen
// shows and which input gets the focus stay with the screen.
#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>

#include <array>

namespace torka::treasury {

// The code split into what the modality row takes from it.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    QDate DataVencimento;          // null: the code carries no due date
    Currency Valor;                // the amount; zero unless the code carries one
    // Identifiers 7 and 9 carry a quantity of a reference unit, not reais: it is kept
    // here (as the bare number of positions 5-15) and never taken for money.
    bool valorReferencia = false;
    qint64 quantidadeReferencia = 0;

    QString linhaDigitavel() const;  // the four blocks joined, 48 digits
};

inline const QString MsgQuantidadeDigitos =
    QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
inline const QString MsgDigitoGeral = QStringLiteral("Atenção! Dígito Verificador não confere!");
inline const QString MsgBlocoTamanho = QStringLiteral(
    "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
inline const QString MsgBloco1Primeiro = QStringLiteral(
    "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
    "verifique.");
inline const QString MsgDigitoBloco = QStringLiteral("Atenção! Dígito Verificardo não confere!");
inline const QString MsgNaoNumerico = QStringLiteral(
    "Atenção! O Código de Barra ou a Linha Digitável informada contém caracteres que não são "
    "dígitos. Por favor verifique.");
inline const QString MsgIdentificadorValor = QStringLiteral(
    "Atenção! O terceiro dígito do Código de Barra (identificador de valor) deve ser 6, 7, 8 "
    "ou 9!");

// The modulus of the code's check digits by its value identifier (third character):
// 10 for 6 and 7, 11 for 8 and 9; 0 for any other character, which the layout does
// not define (the code is refused).
int ModuloArrecadacao(const QString& codigoOuBloco1);

// The due date the code carries: the eight characters where its segment keeps it,
// read as yyyymmdd. Taken only when all eight are digits, they form a calendar date
// and the payable's issue date is known and not later; otherwise a null date.
QDate VencimentoCodBar(const QString& codigoBarra, const QDate& emissaoTitulo);

// True for a 44-character code that carries a due date (as above).
bool CodBarPossuiVencimento(const QString& codigoBarra, const QDate& emissaoTitulo);

struct Decomposicao {
    bool ok = false;
    QString mensagem;  // the refusal when not ok
    TCodBarFEBRABAN dados;
};

// Splits and checks a collection bar code. A code of more than 44 characters is
// refused by its length, then a code with any character but the ASCII digits 0-9
// (letters, blanks, other scripts' digits), then one whose value identifier is not
// 6-9; a shorter code of digits by its general check digit. On success every block
// carries its own check digit.
Decomposicao DecompoeCodBarFEBRABAN(const QString& codigoBarra, const QDate& emissaoTitulo);

// What leaving one of the four block inputs in "Linha Digitável" mode gives.
enum class ResultadoBloco {
    Vazio,          // nothing typed: nothing happens
    Tamanho,        // MsgBlocoTamanho, focus back to the block
    NaoDigitos,     // MsgNaoNumerico: a character but 0-9; focus back to the block
    SemBloco1,      // MsgBloco1Primeiro
    Identificador,  // MsgIdentificadorValor: block 1's third digit is not 6-9
    Digito,         // MsgDigitoBloco
    Conferido,      // the block is right; the line is not complete yet
    Completo,       // the four blocks make a whole line: see CodigoDosBlocos
};

// Checks block `indice` (0-3) of `blocos` as the user left it.
ResultadoBloco ConfereBloco(const std::array<QString, 4>& blocos, int indice);

// The 44-digit bar code of a whole line: the first 11 characters of each block.
QString CodigoDosBlocos(const std::array<QString, 4>& blocos);

}  // namespace torka::treasury
