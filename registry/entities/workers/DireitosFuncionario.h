// The user rights kept in a worker row (TORKA_RH.FUNCIONARIO): every rights column with its
// default for a new worker, the sub-tab of the rights editor that shows it and its caption,
// and the rules that tie some rights together at save.
#pragma once

#include "platform/db/Dataset.h"

#include <QString>

#include <optional>
#include <span>

namespace torka::registry {

// One rights column. A flag (1 allowed, 0 not) or a numeric mode has padraoTexto null and
// its default in padrao; a text mode ("N", "I") has its default in padraoTexto. aba is empty
// for rights kept in the row without a control of the editor.
struct Direito {
    const char* aba;
    const char* coluna;
    int padrao;
    const char* padraoTexto;
    const char* rotulo;
};

// Every rights column once, by sub-tab in the editor's order.
std::span<const Direito> Direitos();

// The rights an outside worker starts without (0), which an employee starts with.
std::span<const char* const> DireitosNegadosTerceiro();

// Writes the defaults of every right into the current row of a worker dataset.
void AplicaPadroesDireitos(db::Dataset& funcionario);

// The clean-ups at save, in their order: a dependent right (or mode) is reset when the right it
// depends on is off. pagamentoOrcamento is the "Pagamento Orçamento" box (not a column).
void LimpaDireitosDependentes(db::Dataset& funcionario, bool pagamentoOrcamento);

// A right whose control follows another's box: enabled only while that one is ticked
// (unticking it clears the dependent; limpaAoMarcar clears it on ticking too), or shown only
// while it is ticked (aoMostrar: the mode chosen when it appears holding "N"; aoOcultar: the
// value it takes when hidden).
enum class Dependencia { Habilita, Mostra };
struct DireitoDependente {
    const char* mestre;
    const char* dependente;
    Dependencia tipo;
    bool limpaAoMarcar = false;
    const char* aoMostrar = nullptr;
    const char* aoOcultar = nullptr;
};
std::span<const DireitoDependente> DependenciasDireitos();

// The rights kept as a choice of a radio group: its captions and the values they store.
struct ModoDireito {
    const char* coluna;
    const char* itens;    // captions separated by "|"
    const char* valores;  // the values stored, in the same order
};
std::span<const ModoDireito> ModosDireitos();
const ModoDireito* ModoDoDireito(const QString& coluna);

// The user ticked or unticked mestre's box: the values of the rights that follow it.
void AoMarcarDireito(db::Dataset& funcionario, const QString& mestre, bool marcado);

// The caption of the integrated-load right for the company: "Permite alterar Romaneio já
// Integrado" and the route planner of its sales parameters' export layout (1 Roteirizador,
// 2 Visilog, 3 Pathfind; empty read as 0, another value names none). Without a parameters row,
// nothing: the caption stays as designed.
std::optional<QString> LegendaRomaneioIntegrado(int codigoEmpresa);

} // namespace torka::registry
