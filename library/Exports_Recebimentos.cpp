// The receipts' screen export of libtorka.so: the manual receipt of receivable titles
// ("Liquidação de Títulos") and the collection instructions of receivable titles ("Instruções")
// in standard mode, which the host's menu opens.
#include "library/Exports.h"

#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_recebimento_titulos(void*, bool modal)
{
    torka::ui::ShowUnownedForm(torka::ui::NewForm<torka::receivables::receipts::TF_Recebimento_Titulo>(), modal);
}

extern "C" TORKA_EXPORT void torka_instrucoes_cobranca(void*, bool modal)
{
    torka::ui::ShowUnownedForm(torka::ui::NewForm<torka::receivables::returns::TF_Instrucao_Titulo>(), modal);
}
