// The ten return-file exports of libtorka.so. Each takes the address of the
// host's variable that refers to its return screen (as a
// torka::returns::ReturnScreen*), runs the bank's reader and returns when the
// file has been read; nothing is caught, errors reach the host.
#include "finance/return_files/ReturnExports.h"
#include "finance/return_files/ReturnReaders.h"

#define TORKA_RETURN_EXPORT(name, routine)                                                          \
    extern "C" __attribute__((visibility("default"))) void name(torka::returns::ReturnScreen** form) \
    {                                                                                               \
        torka::returns::RunReturnExport(torka::returns::routine, form);                             \
    }

TORKA_RETURN_EXPORT(ex_processar_retorno_bradesco, ProcessarRetornoBradesco)
TORKA_RETURN_EXPORT(ex_processar_retorno_bradescocnab240, ProcessarRetornoBradescoCNAB240)
TORKA_RETURN_EXPORT(ex_processar_retorno_cnab240, ProcessarRetornoCNAB240)
TORKA_RETURN_EXPORT(ex_processar_retorno_brasil, ProcessarRetornoBrasil)
TORKA_RETURN_EXPORT(ex_processar_retorno_hsbc, ProcessarRetornoHSBC)
TORKA_RETURN_EXPORT(ex_processar_retorno_itau, ProcessarRetornoItau)
TORKA_RETURN_EXPORT(ex_processar_retorno_real, ProcessarRetornoReal)
TORKA_RETURN_EXPORT(ex_processar_retorno_unibanco, ProcessarRetornoUnibanco)
TORKA_RETURN_EXPORT(ex_processar_retorno_santander, ProcessarRetornoSantander)
TORKA_RETURN_EXPORT(ex_processar_retorno_safra, ProcessarRetornoSafra)
