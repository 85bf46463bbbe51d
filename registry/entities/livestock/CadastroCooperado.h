// The cooperative-member row of an entity (TORKA_COOP.COOPERADO), without screen, saved
// inside the entity editor's transaction with its link row. An entity without a member row
// shows an empty row; the first change starts a new one with its defaults. The typed ledger
// account number must be an account of the last level; no number, or none that matches, leaves
// the member without a ledger account.
#pragma once

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EntidadeRegras.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>
#include <optional>

namespace torka::registry {

// What the editor's header shows: always the entity being edited.
struct CabecalhoCooperado {
    QString codigo;
    QString nome;
    QString cpf;
    QString inscricao;
};

class CadastroCooperado {
public:
    explicit CadastroCooperado(CadastroEntidade& entidade);
    CadastroCooperado(const CadastroCooperado&) = delete;
    CadastroCooperado& operator=(const CadastroCooperado&) = delete;

    void Abre();
    // The first change: edits the member row, or begins a new one when the entity has none.
    void Edita();
    // Posts (the ledger-account check), writes the row and the link row in one savepoint;
    // false when the check refused (Aviso has shown it).
    bool GravaDados();
    // The payment form's rule: bank data only for a bank deposit ("B") or "N"; any other form
    // clears them while editing. Returns whether the bank controls are shown.
    bool AplicaFormaPagamento();
    CabecalhoCooperado Cabecalho() const;

    std::function<void(const Recusa&)> Aviso;
    std::optional<Recusa> recusa;

    db::Query QryCooperado;
    db::DataSource DsqryCooperado{&QryCooperado};
    db::UpdateSQL UpdQryCooperado;

private:
    void aoInserir();
    void antesGravar();

    CadastroEntidade& entidade_;
    TEntidade dados_;
};

} // namespace torka::registry
