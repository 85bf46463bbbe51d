// The routines behind the routine exports, by the signature the exports call
// them with. Each export passes its host object on unchanged; the routine
// returns nothing and whatever it raises reaches the host. A group of exports
// gets its line here when its routines are built.
#pragma once

namespace torka::returns {
class ItemLookup;
class ReturnScreen;
}

namespace torka {

// Bank return files (finance/return_files/ReturnReaders.h: ProcessarRetornoBradesco
// ... ProcessarRetornoSafra): one run of the bank's reader on the return screen,
// with the item look-ups of the library's main connection. Each empties the
// screen's list and fills it with one row per payment; a remittance file is
// refused with "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!".
using ReturnFileRoutine = void (*)(returns::ReturnScreen& screen, returns::ItemLookup& lookup);

} // namespace torka
