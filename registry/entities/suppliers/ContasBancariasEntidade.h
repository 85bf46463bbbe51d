// The bank accounts and PIX keys of an entity (TORKA_FIN.CONTA_CORRENTE_ENTIDADE), each
// optionally paying another supplier (the beneficiary) or a third party. A row is checked and
// written as soon as it is saved or deleted, on the entity editor's connection and inside its
// transaction, as one savepoint with an audit row in TORKA.LOG_TORKA (who, when, the old and the
// new values) for every account added, changed or removed.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/EntidadeRegras.h"

#include <optional>

namespace torka::registry {

class CadastroEntidade;

class ContasBancariasEntidade {
public:
    explicit ContasBancariasEntidade(CadastroEntidade& entidade);

    // The entity's accounts: active first, then the newest first.
    void Abre();
    // A new row with its defaults: the next key, holder = the supplier's name, active, current
    // account, the entity's document and person type as the beneficiary's, no third party.
    void Novo(const QString& razaoSocial);
    // The beneficiary given by its supplier code (the exit of the beneficiary edit): an empty
    // code or 0 clears it; an active supplier fills the row from its payment data; any other is
    // refused with the row's beneficiary and bank data cleared.
    std::optional<Recusa> DefineFavorecido(const QString& codigoFornecedor);
    // The bank's name beside its code (the exit of the bank edit): cleared when the code is empty
    // or names no bank.
    void AtualizaNomeBanco();
    // The checks of the row being edited, with the clears they make.
    std::optional<Recusa> Confere();
    // Checks, posts and writes the row being edited; a refusal or an error leaves it in editing.
    std::optional<Recusa> Grava();
    // Deletes the current row at once.
    void Exclui();

    db::Query Q_ContaCorrenteEntidade;
    db::DataSource DS_ContaCorrenteEntidade{&Q_ContaCorrenteEntidade};
    db::UpdateSQL UPD_ContaCorrenteEntidade;

private:
    void audita(const QString& acao, const QString& antes, const QString& depois);
    QString descreve(bool antigos) const;

    CadastroEntidade& entidade_;
};

} // namespace torka::registry
