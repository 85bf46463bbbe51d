// The searches of the carrier row's code edits, as one table: F3 in the edit (or its button,
// while enabled) opens the search dialog over the statement; the chosen value goes into the
// row's column, the row put into editing, and the edit's exit then shows the description. The
// older dialog (TF_PesquisaGlobal) binds the typed text to :WordSearch; the newer one
// (TF_PesquisaGlobal5) wraps the statement and filters by the column the user picks.
#pragma once

#include <span>

namespace torka::registry {

struct PesquisaTransportadora {
    const char* controle; // the code edit
    const char* botao;    // its search button
    const char* coluna;   // the column the chosen value goes into
    bool antiga;          // TF_PesquisaGlobal (else TF_PesquisaGlobal5)
    const char* sql;
    int resultado;        // the column returned, from 1
    bool inteiro;         // the value written as an integer
    int colunaPadrao = 2; // TF_PesquisaGlobal5: the column offered first
    int operador = 3;     // TF_PesquisaGlobal5: 1 "Iniciado", 2 "Finalizado", 3 "Contendo"
    const char* ordem = "";
};

std::span<const PesquisaTransportadora> PesquisasTransportadora();
// The search of an edit; null when it has none.
const PesquisaTransportadora* PesquisaDoControle(const char* controle);

} // namespace torka::registry
