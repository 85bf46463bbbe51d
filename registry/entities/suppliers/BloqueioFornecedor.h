// The purchase block of a supplier (TORKA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR): the history in
// its order and the latest entry, which tells whether purchases are blocked. A new entry is the
// opposite of the latest ("B" blocks, "D" unblocks), with the reason typed; it is written at
// once on the entity editor's connection, inside its transaction (one savepoint), and committed
// with the rest when the entity editor commits.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QString>

namespace torka::registry {

class CadastroEntidade;

class BloqueioFornecedor {
public:
    explicit BloqueioFornecedor(CadastroEntidade& entidade);

    // Reads the supplier's history and its latest entry.
    void Abre(double codigoFornecedor);
    // Whether the latest entry blocks.
    bool Bloqueado() const { return bloqueado_; }
    // "Des&bloquear Compra" while blocked, "&Bloquear Compra" otherwise.
    QString Legenda() const;
    // Adds the entry opposite to the latest one with the reason, and reads the history again.
    void Alterna(const QString& motivo);

    db::Query qryBloqueio;
    db::DataSource dsBloqueio{&qryBloqueio};

private:
    CadastroEntidade& entidade_;
    double fornecedor_ = 0;
    bool bloqueado_ = false;
};

} // namespace torka::registry
