// The checks a title passes before a slip is drawn or a remittance written: what the
// bank needs to register it and what a payer needs to pay it. A failed check raises
// a message naming the title (its place and nosso número) and the field, so nothing
// incomplete or implausible reaches a file or a slip.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"

#include <QHash>
#include <QString>

#include <exception>
#include <utility>
#include <vector>

namespace torka::boletos {

// What a title must hold:
//   ValorDocumento above zero, no other amount below zero, and no discount, rebate, nor
//   the two added, above ValorDocumento; a payer's and a beneficiary's name; for a payer
//   of kind tiPessoaFisica or tiPessoaJuridica a document that is not empty nor only
//   zeros; the payer's document and a beneficiary's document given (but of kind tiOutro)
//   a CPF or CNPJ of digits 0-9 whose check digits agree; an account digit of one digit
//   or letter, or none; a due date, not
//   before the document's date and within the bar code's due-date factor (the
//   factor of 07/10/1997 up to the last four-digit factor, 9999); a state that is
//   one of the 27 UFs and a postal code of 8 digits ("01310100" or "01310-100").
// For a remittance (ParaRemessa) the state and the postal code are required; on a
// slip only a state or postal code given is checked.
// Rotulo names the title in the message ("Título 2").
void ConfereTitulo(const TgbTitulo& Titulo, const QString& Rotulo, bool ParaRemessa);

// Why the title's portfolio (Carteira) is not one its bank's collection manual lists, for
// the banks whose manual lists them (Itaú, 341); empty when it is, or when the bank lists
// none. The title JSON refuses such a title (gbTituloJson.h); the titles of the database
// keep the portfolio codes their accounts were set up with.
QString MotivoCarteira(const TgbTitulo& Titulo);

// What of the beneficiary code the slip's box "Agência/Código Beneficiário" lacks: nothing, the
// code (empty, or zeros only) or its check digit. The slip is drawn all the same; the roads
// that draw it warn.
enum class FaltaBeneficiario { Nada, Codigo, Digito };
FaltaBeneficiario FaltaNoCodigoBeneficiario(const TgbTitulo& Titulo);

// Every title of the remittance as above, then the file as a whole: no nosso número
// twice, and every title of the first title's account (agency, account and
// beneficiary code).
void ConfereTitulosRemessa(const TgbCobranca& Cobranca);

// The same checks a title at a time, for titles that are read one by one and not held:
// each refusal is kept, not raised, and Conclui raises the one ConfereTitulosRemessa
// would (a title's own fault first, then the account, then a repeated number).
class ConferenciaRemessa {
public:
    // Room for the numbers of Quantidade titles, made once instead of grown as they come.
    void Reserva(int Quantidade) { fPrimeiroComNumeroCompacto.Reserva(Quantidade); }
    // Title Indice (0-based) of the remittance, in order from the first.
    void Titulo(int Indice, const TgbTitulo& Titulo);
    // Whether a title checked so far was refused: Conclui will raise.
    bool Recusada() const { return fRecusaTitulo || fRecusaConta || fRecusaNumero; }
    void Conclui() const;

private:
    std::exception_ptr fRecusaTitulo, fRecusaConta, fRecusaNumero;
    QString fBancoPrimeiro, fAgenciaPrimeiro, fContaPrimeiro, fCedentePrimeiro, fTextoContaPrimeiro;
    struct ContaEscrita {
        QString agencia, conta, cedente;
    };
    ContaEscrita fContaComoEscrita;  // the first title's agency, account and beneficiary code
    // The numbers seen and the first title with each: the keys of up to twelve ASCII
    // letters and digits (nearly all) packed in 64 bits in an open table of their own,
    // with no text nor node a title; any other key in the hash of texts.
    class NumerosCompactos {
    public:
        // The index kept for Chave (not 0); when there is none, keeps Indice and gives -1.
        int PrimeiroOuGuarda(quint64 Chave, int Indice);
        void Reserva(int Quantidade);

    private:
        std::vector<std::pair<quint64, int>> fLugares;  // a key of 0 marks a free place
        std::size_t fUsados = 0;
    };
    NumerosCompactos fPrimeiroComNumeroCompacto;
    QHash<QString, int> fPrimeiroComNumero;
};

// The postal code's 8 digits, without the hyphen or dots; empty when it is not 8 digits.
QString DigitosCEP(const QString& CEP);

} // namespace torka::boletos
