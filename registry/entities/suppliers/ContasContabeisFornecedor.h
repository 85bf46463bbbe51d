// The supplier's ledger account in each company (TORKA_FIS.PARAMETRO_FORNECEDOR): the user
// gives the company and the account number, and each row is checked and written as soon as it
// is saved or deleted, on the entity editor's connection and inside its transaction. The number
// must name an active, last-level supplier account of the row's own company: a number that only
// another company has is refused rather than leaving the row on the account it had.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/EntidadeRegras.h"

#include <optional>

namespace torka::registry {

class CadastroEntidade;

class ContasContabeisFornecedor {
public:
    explicit ContasContabeisFornecedor(CadastroEntidade& entidade);

    void Abre(int codigoFornecedor);
    // A new row: the next key and the supplier; the only way a row is added.
    void Novo();
    // The company column's exit: the company must exist and have a chart of accounts.
    std::optional<Recusa> DefineEmpresa(const QString& codigoEmpresa);
    // The checks of the row being edited, filling the account's description and key.
    std::optional<Recusa> Confere();
    // Checks, posts and writes the row; a refusal or an error leaves it in editing. An empty
    // company or account drops the row.
    std::optional<Recusa> Grava();
    void Exclui();

    // Whether there is any active last-level supplier account (of the company when it is not
    // 0); without one the user is told to set up the entities' accounts.
    static bool HaContasFornecedor(int empresa);
    // The grid's searches: the companies that own accounts ("Código", "Razão Social"), and the
    // last-level supplier accounts of the row's company ("Código", "Classificação", "Descrição").
    static QString PesquisaEmpresas();
    QString PesquisaContas() const;
    int EmpresaDaLinha() const;

    db::Query Q_ParametroConta;
    db::DataSource DS_ParametroConta{&Q_ParametroConta};
    db::UpdateSQL Upd_ParametroConta;

    // The supplier's account per entry category (TORKA_MAT.CONTA_CATEGORIA), edited in its own
    // editor: the list, and the deletion of its current row (one savepoint).
    void AbreCategorias();
    void ExcluiCategoria();
    db::Query qryContaCategoria;
    db::DataSource dsContaCategoria{&qryContaCategoria};

private:
    CadastroEntidade& entidade_;
    int codigoFornecedor_ = 0;
    bool insercaoPermitida_ = false;
};

// The save check of the supplier's own account: an empty number clears the key; otherwise the
// last-level account with that number gives it ("Conta Contábil não cadastrada!" when there is
// none, "Conta Contábil informada está desativada!" when it is off). Returns the key or the
// refusal.
struct ContaPropria {
    std::optional<Recusa> recusa;
    Variant codigo;
};
ContaPropria ConfereContaPropria(const QString& conta);

} // namespace torka::registry
