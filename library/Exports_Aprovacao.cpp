// The financial approval worklist: created into F_AprovacaoTituloPagar and shown
// through MostraFormulario (without the flag not modal, the call returns at once;
// with it the clock check first, then modal and freed when it closes).
#include "library/Exports.h"

#include "core/U_Biblioteca.h"
#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"

extern "C" void ex_aprovacaotitulopagar(void*, bool modal)
{
    torka::ExportaTela(torka::payables::F_AprovacaoTituloPagar, modal);
}
