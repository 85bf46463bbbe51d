// The clients of an agent, without screen: his active or removed client links with a
// selection mark per row, removing the marked links (stamped with the database date and
// user) and bringing removed ones back (both stamps cleared), and his block history. A removal
// never deletes a link. Every change needs the user's agent-maintenance permission; the links
// are written by their id, at once, inside the entity editor's transaction.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace torka::registry {

class CadastroRepresentante;

class ClientesRepresentante {
public:
    explicit ClientesRepresentante(CadastroRepresentante& agente);

    // Opens the agent's active links ("Ativo") or his removed ones ("Excluído"); every mark
    // starts cleared. Also opens the block history.
    void Abre(bool removidos);
    bool Removidos() const { return removidos_; }

    // Marks every row (1), clears every mark (0) or inverts them (2).
    void MarcaClientes(int modo);

    // "Adiciona": the permission, then a pending agent is saved; true when the bulk
    // assignment may be opened (reopen the list after it with Abre).
    bool PodeAdicionar();
    // "Exclui": stamps the marked active links as removed after the question; the number of
    // links removed (0 also without permission or when not confirmed).
    int Exclui();
    // "Ativa": clears the removal of the marked removed links after the question.
    int Ativa();
    // "Ativa" is enabled only for removed links while the list has rows.
    bool AtivaHabilitado() const;

    // The link of a fetched row (0-based) is marked "not updated" (ATUALIZADO "1"): drawn in red.
    bool NaoAtualizado(int linha) const;

    // Asks a Yes/No question (true for Yes); the default is a confirmation box.
    std::function<bool(const QString&)> confirma;

    CadastroRepresentante& agente;
    db::Query qryClientes;
    db::DataSource dsClientes{&qryClientes};
    db::Query qryHistorico;
    db::DataSource dsHistorico{&qryHistorico};

private:
    bool permitido();
    int altera(const QString& pergunta, const QString& sql);

    bool removidos_ = false;
};

} // namespace torka::registry
