#include "registry/entities/GravacaoPapel.h"

#include "platform/db/Field.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

namespace torka::registry {

bool GravaPapel(CadastroEntidade& entidade, db::Query& linha, Papel papel, TEntidade& dados)
{
    if (linha.State() == db::DataSetState::Insert)
        entidade.PegaDadosEntidade(dados);
    dados.ID = entidade.IdEntidade();
    if (linha.State() != db::DataSetState::Browse)
        linha.FieldByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(dados.ID);
    try {
        linha.CheckBrowseMode();
    } catch (const EAbort&) {
        return false;
    }
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    try {
        linha.ApplyUpdates();
        entidade.GravaRelacionamento(papel);
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        if (linha.Active() && !linha.IsEmpty() && linha.State() == db::DataSetState::Browse)
            linha.Edit();
        throw;
    }
    linha.CommitUpdates();
    return true;
}

} // namespace torka::registry
