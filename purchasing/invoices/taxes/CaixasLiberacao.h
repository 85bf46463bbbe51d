// The twelve release boxes of the item taxes as a table: each box's column, the
// value edit it unlocks, its box on the screen and its hint; and what code does to
// a box (clears it, opens or closes it, gives its edit the released look).
//
// A box is released by clearing it: its column becomes 0 and its value edit takes
// the locked look.
#pragma once

#include "purchasing/invoices/taxes/Calculo.h"

#include <span>

namespace torka::purchasing::taxes {

struct DescricaoLiberacao {
    Liberacao liberacao;
    const char* coluna;     // the item's 0/1 column
    Controle campo;         // the value edit it unlocks
    Caixa caixa;            // the box on the screen
    const char* dica;       // the box's hint
};

// The table of the twelve boxes, in the order of Liberacao.
std::span<const DescricaoLiberacao> Liberacoes();
const DescricaoLiberacao& Descricao(Liberacao liberacao);

// Clears one box as code does: the column 0, the box clear and the edit locked.
void SoltaLiberacao(Calculo& calculo, Liberacao liberacao);
// A box the item's code or values open or close: a closed box is cleared; its
// value edit is highlighted only when the box is open and checked.
void AbreCaixa(Calculo& calculo, Liberacao liberacao, bool aberta);

// The release look of an edit from its box.
void AplicaLiberacaoCampo(Calculo& calculo, Liberacao caixa);
// The ISS look: the box is open only while base and rate are above 0.
void AplicaLiberacaoValor(Calculo& calculo);

} // namespace torka::purchasing::taxes
