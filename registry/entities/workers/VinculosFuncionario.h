// The lists that hang off a worker row by CODIGO_FUNCIONARIO, without screen: the companies it
// may work in (TORKA_RH.FUNCIONARIO_EMPRESA), its subordinates (TORKA_RH.FUNCIONARIO_SUBORDINADO,
// the hierarchy of the payables approval) and the cost objects it may use
// (TORKA_GER.OBJETO_CUSTO_FUNCIONARIO). Each change is written at once as a savepoint of the
// entity editor's transaction, which the entity editor commits with the rest.
#pragma once

#include "registry/entities/workers/CadastroFuncionario.h"

#include "platform/db/Query.h"

#include <optional>

namespace torka::registry {

class VinculosFuncionario {
public:
    explicit VinculosFuncionario(CadastroFuncionario& funcionario);

    // Opens the three lists for the shown worker.
    void Abre();

    // A company the worker may work in. The employee's row needs its own company first
    // ("Preencha o campo código da empresa."); the worker row is saved first; a company
    // already listed is refused ("Esta empresa já está cadastrada.").
    std::optional<Recusa> AdicionaEmpresa(int codigoEmpresa);
    void ExcluiEmpresa(int sequencial);

    // A subordinate (another worker's code); aprovacaoTitulo: the worker approves its payables.
    // The worker row is saved first; a subordinate already listed is refused ("Este subordinado
    // já está cadastrado."), the worker himself too. Only the administration role writes the
    // link: another user's attempt is refused ("Somente o administrador pode definir os
    // subordinados do funcionário!") and writes nothing; so is his removal of one (raised).
    std::optional<Recusa> AdicionaSubordinado(int codigoSubordinado, bool aprovacaoTitulo);
    // A subordinate is removed only while the list has rows, the entity is active and the
    // worker is not dismissed.
    bool PodeExcluirSubordinado() const;
    bool ExcluiSubordinado(int codigoSubordinado);

    // Ticks (permitido) or unticks a cost object for the worker, saving the worker row first.
    std::optional<Recusa> MarcaObjetoCusto(int codigoObjetoCusto, bool permitido);
    // Over the whole list, without saving the worker row first: tick every unticked one,
    // untick every ticked one, or flip each.
    void SelecionaTodos();
    void DesmarcaTodos();
    void InverteSelecao();

    db::Query qryFuncEmpresa;
    db::Query qryFuncSubordinado;
    // Every active cost object by classification, PERMITIDO 1 where the worker has its link,
    // DESCRICAO indented four blanks a level.
    db::Query qryFuncObjCusto;

private:
    enum class Modo { Marca, Desmarca, Inverte };
    void percorre(Modo modo);
    void grava(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params);
    void liga(int codigoObjetoCusto, bool permitido);

    CadastroFuncionario& funcionario_;
};

} // namespace torka::registry
