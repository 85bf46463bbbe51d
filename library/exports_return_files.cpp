// The ten return-file exports of libtorka.so. Each takes the address of the
// host's variable that refers to its return screen (as a
// torka::returns::ReturnScreen*), runs the bank's reader and returns when the
// file has been read; nothing is caught, errors reach the host.
#include "finance/return_files/ReturnExports.h"
#include "finance/return_files/ReturnReaders.h"

#define TORKA_RETURN_EXPORT extern "C" __attribute__((visibility("default"))) void

using torka::returns::ReturnScreen;
using torka::returns::RunReturnExport;

TORKA_RETURN_EXPORT ex_processar_retorno_bradesco(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoBradesco, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_bradescocnab240(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoBradescoCNAB240, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_cnab240(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoCNAB240, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_brasil(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoBrasil, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_hsbc(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoHSBC, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_itau(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoItau, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_real(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoReal, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_unibanco(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoUnibanco, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_santander(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoSantander, form);
}
TORKA_RETURN_EXPORT ex_processar_retorno_safra(ReturnScreen** form)
{
    RunReturnExport(torka::returns::ProcessarRetornoSafra, form);
}
