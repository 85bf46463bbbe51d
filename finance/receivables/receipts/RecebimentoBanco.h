// The receipt of the settlement's titles through a current account: the write-off
// type's default account and bank history, the checks of account, history and
// document, and the confirmation that writes, as one unit, one bank movement per
// company of the titles (ORIGEM "R", the sum of its titles' net values) and one
// receipt row per title, each title settled.
#pragma once

#include "finance/receivables/receipts/Recebimento.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace torka::receivables::receipts {

// A current account accepted for the receipt.
struct ContaRecebimento {
    double sequencial = 0;
    QString numero, nome, nomeBanco, agencia, nomeAgencia;
    int banco = 0;
};

// The active account by number that the write-off type permits; with
// UTILIZA_EMPRESA_LOCAL 1 it must also belong to the local company or to one of the
// companies it is a branch of. Empty otherwise ("Número de Conta Corrente Inválido !").
std::optional<ContaRecebimento> ValidaConta(const QString& numero, int tipoBaixa, int empresaLocal);

// The write-off type's defaults for the bank receipt.
struct PadroesBanco {
    QString conta;
    bool alteraConta = false;
    QString historico;
    bool alteraHistorico = false;
};
PadroesBanco LePadroesBanco(int tipoBaixa);

// The history's description and movement species; empty when the code is unknown.
struct HistoricoBancario {
    QString descricao, especie;
    bool alteraEspecie = false;
};
std::optional<HistoricoBancario> LeHistorico(const QString& codigo);

// What the user confirms.
struct DadosRecebimentoBanco {
    QString conta, historico, especie, documento;
    QDate data;
    // The movement key taken when the screen showed (GERA_DOC_SEQUENCIAL_BANCARIO 1).
    std::optional<double> chaveAntecipada;
};

// The movement key taken in advance, when the configuration asks for it.
std::optional<double> ChaveAntecipada();

// Writes the receipt of the work rows. Refused, with nothing written: no title, an
// empty or invalid account ("Número de Conta Corrente Inválido !"), another missing
// field ("Falta Dados !"), an unknown history, a document already used for the account
// and species (GERA_DOC_SEQUENCIAL_BANCARIO 1), a slot without account, a title
// settled meanwhile. Returns the movement keys, one per company in company order. With
// sequential documents the first movement carries the document given and each further
// one its own key as its document, so no two share one.
std::vector<double> ConfirmaRecebimentoBanco(const DadosRecebimentoBanco& dados, int tipoBaixa, int empresaLocal,
                                             const PassoDeTeste& passo = {});

} // namespace torka::receivables::receipts
