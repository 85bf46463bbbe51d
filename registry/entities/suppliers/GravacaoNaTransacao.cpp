#include "registry/entities/suppliers/GravacaoNaTransacao.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"

namespace torka::registry {

void GravaNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois)
{
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    try {
        q.Post();
        q.ApplyUpdates();
        if (depois)
            depois();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
            q.Edit();
        throw;
    }
    q.CommitUpdates();
}

void ExcluiNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois)
{
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    try {
        q.Delete();
        q.ApplyUpdates();
        if (depois)
            depois();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
}

} // namespace torka::registry
