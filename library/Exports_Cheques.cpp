// The customer cheque printing: created into F_Impressao_Cheque_Morvial and shown
// through MostraFormulario (without the flag not modal, the call returns at once;
// with it the clock check first, then modal and freed when it closes).
#include "library/Exports.h"

#include "core/U_Biblioteca.h"
#include "finance/treasury/U_Impressao_Cheque_Morvial.h"

extern "C" void ex_impressao_cheque_morvial(void*, bool modal)
{
    torka::ExportaTela(torka::treasury::F_Impressao_Cheque_Morvial, modal);
}
