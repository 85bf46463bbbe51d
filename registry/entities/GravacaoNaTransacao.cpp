#include "registry/entities/GravacaoNaTransacao.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"

namespace torka::registry {

namespace {

// muda (post or delete; none: only the apply) and the apply with depois as one savepoint; on an error the savepoint
// is undone, desfaz puts the row back and the error is raised again.
void NaTransacao(CadastroEntidade& entidade, db::Query& q, void (db::Query::*muda)(),
                 const std::function<void()>& depois, const std::function<void()>& desfaz)
{
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    try {
        if (muda)
            (q.*muda)();
        q.ApplyUpdates();
        if (depois)
            depois();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        desfaz();
        throw;
    }
    q.CommitUpdates();
}

} // namespace

void GravaNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois)
{
    NaTransacao(entidade, q, &db::Query::Post, depois, [&q] {
        if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
            q.Edit();
    });
}

void ExcluiNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois)
{
    NaTransacao(entidade, q, &db::Query::Delete, depois, [&q] { q.CancelUpdates(); });
}

void AplicaNaTransacao(CadastroEntidade& entidade, db::Query& q)
{
    NaTransacao(entidade, q, nullptr, {}, [] {});
}

} // namespace torka::registry
