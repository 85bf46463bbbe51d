#include "finance/payables/views/AberturaNotaEntrada.h"

namespace torka::payables::views {

TelaNotaEntrada& AbreNotaEntrada()
{
    static TelaNotaEntrada tela;
    return tela;
}

const char* const kNotaEntradaIndisponivel = "A tela de Notas de Entrada não está disponível nesta instalação.";

} // namespace torka::payables::views
