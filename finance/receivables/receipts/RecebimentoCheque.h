// The receipt of the settlement's titles by post-dated cheques. The cheques typed or
// read for the settlement are held here until the user confirms; the confirmation
// writes, as one unit, the cheques (TORKA_FIN.CHEQUE_PRE), one cheque receipt per title
// and one link per title and cheque, each title settled. Cancelling the screen
// writes nothing, so no cheque of an abandoned settlement is left behind.
#pragma once

#include "finance/receivables/receipts/Recebimento.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace torka::receivables::receipts {

struct ChequeRecebido {
    Variant banco;                 // CODIGO_BANCO
    QString agencia, conta, numero;
    QString codigoBarra;           // the CMC-7 line, 30 digits, when read
    QString especie;               // title species code
    std::optional<QDate> vencimentoOriginal, vencimento;
    QString portador;
    Currency valor;
    Variant cliente, empenho, representante;
};

class RecebimentoCheque {
public:
    // Reads the work rows of the settlement; the cheques go to the account of the
    // given number, which must pass the account check.
    RecebimentoCheque(int tipoBaixa, int empresaLiquidacao, const QDate& dataBase);

    const std::vector<LinhaRecebimento>& Titulos() const { return titulos_; }
    const std::vector<ChequeRecebido>& Cheques() const { return cheques_; }
    Currency TotalTitulos() const;
    Currency TotalCheques() const;

    // A new cheque with its defaults: the first takes the titles' net total; client,
    // commitment and representative of the current title; the species of the
    // company's parameters.
    ChequeRecebido NovoCheque(size_t tituloCorrente = 0) const;
    // When two or more titles are settled together only one cheque may be entered.
    bool PodeAdicionar() const;
    // Adds a cheque (refused past the one-cheque rule or with a due date before today).
    void Adiciona(const ChequeRecebido& cheque, const QDate& hoje);
    void Altera(size_t indice, const ChequeRecebido& cheque);
    void Exclui(size_t indice);

    // Writes the settlement. Refused, with nothing written: no title or no cheque, the
    // totals differ (compared to the cent), an invalid account, a slot without its
    // account, a title settled meanwhile. Returns the cheque receipt keys.
    std::vector<double> Confirma(const QString& numeroConta, const PassoDeTeste& passo = {});

private:
    int tipoBaixa_;
    int empresa_;
    QDate dataBase_;
    std::vector<LinhaRecebimento> titulos_;
    std::vector<ChequeRecebido> cheques_;
};

// The totals message that stops a confirmation.
QString MensagemTotaisCheque();

} // namespace torka::receivables::receipts
