// The client's point-of-sale export switch and its CNAE codes: once a point of sale integrated
// the client the export can no longer be switched off; switching it off cancels the pending
// point-of-sale rows; the CNAE codes decide whether the client is a final consumer when the
// installation asks for it. Every write runs inside the entity editor's transaction and the
// client row keeps the user's unsaved edits.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

namespace torka::registry {

class CadastroCliente;

// Whether the point-of-sale option may be changed; switching it off for a client not yet
// integrated cancels its point-of-sale rows at once. The refusal shows its warning.
bool PermiteDesabilitarECF(CadastroCliente& cliente);
// The discount's state with the option ticked or not: unticked during an edit (not an
// insert) sets the discount to 0. Answers whether the discount may be typed.
bool HabilitaDesabilitaECF(CadastroCliente& cliente, bool habilitar);
// The keys the days-of-month edit accepts: digits, the comma, backspace and Enter.
bool AceitaTeclaDiasPermitidos(QChar tecla);

class CnaesCliente {
public:
    explicit CnaesCliente(CadastroCliente& cliente);

    // The codes the search offers: those the client does not have yet.
    QString Pesquisa() const;
    // Adds the code (refused when it does not exist) and brings the final-consumer flag in line.
    void Adiciona(const QString& codigoCnae);
    // Deletes the current code after the question, and brings the flag in line.
    void Exclui();
    // With ATUALIZA_CONSUMIDOR_FINAL 1: the client is a final consumer when it has codes and
    // none is a resale activity. The client row takes the value too, its other edits kept.
    void AtualizaConsumidorFinal();

    CadastroCliente& cliente;
    FilhaCliente lista;
};

} // namespace torka::registry
