// The receipt of the settlement's titles (one client) by their conversion into new
// titles, normally promissory notes (species "NPR"). The new titles are held here
// until the user confirms; the confirmation writes, as one unit, the new titles, the
// conversion with its origin and destination items, and the origin titles' receipts
// (RECEBIMENTO_FATURA, marked with the conversion), each origin title settled.
// Cancelling the screen writes nothing.
#pragma once

#include "finance/receivables/receipts/Recebimento.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace torka::receivables::receipts {

struct NovoTitulo {
    double chave = 0;          // drawn from TORKA_FIN.SQ_TITULO_RECEBER when the title is made
    Currency valor;
    // The due date; a new title's due date is its original one unless changed.
    std::optional<QDate> vencimento, vencimentoOriginal;
    QString numero;            // its own key as text unless changed; empty: the key
    QString numeroBanco = QStringLiteral(".");
    double multa = 0, moraDiaria = 0, desconto = 0;  // desconto: a percentage
    std::optional<QDate> dataDesconto;
    Currency despesas;
    QString especie;           // title species code ("NPR" by default when it exists)
    Variant empenho, representante, especieCobranca, banco, indice;
    QString observacao;
    int empresa = 0, empresaLocal = 0;
    Variant cliente;
    std::optional<QDate> emissao;
};

class ConversaoTitulos {
public:
    ConversaoTitulos();

    const std::vector<LinhaRecebimento>& Origens() const { return origens_; }
    const std::vector<NovoTitulo>& Novos() const { return novos_; }
    // The gross total of the origin titles (the conversion compares gross values).
    Currency TotalOrigem() const;
    Currency TotalNovos() const;

    // A new title with its defaults: its key, drawn now from the titles' sequence (a
    // title never added leaves a gap), and its number, that key as text; what is still
    // uncovered (never below 0), the company, client, commitment, representative,
    // index and collection species of the first origin title, issued on its receipt
    // date, species "NPR" when the registry has it.
    NovoTitulo Novo() const;
    void Adiciona(const NovoTitulo& titulo) { novos_.push_back(titulo); }
    void Altera(size_t indice, const NovoTitulo& titulo) { novos_.at(indice) = titulo; }
    void Exclui(size_t indice) { novos_.erase(novos_.begin() + static_cast<long>(indice)); }
    // Takes an origin title out of the settlement (and out of the work rows).
    void ExcluiOrigem(size_t indice);

    // Writes the conversion. Refused, with nothing written: nothing to convert ("Dados
    // inválidos ! Processo Cancelado."), the totals differ, a new title without a
    // revenue commitment, an origin title settled meanwhile. Returns the conversion key;
    // NovasChaves() gives the new titles' keys.
    double Confirma(const PassoDeTeste& passo = {});
    const std::vector<double>& NovasChaves() const { return chaves_; }

private:
    std::vector<LinhaRecebimento> origens_;
    std::vector<NovoTitulo> novos_;
    std::vector<double> chaves_;
};

QString MensagemTotaisConversao();

} // namespace torka::receivables::receipts
