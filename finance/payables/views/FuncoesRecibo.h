// The database routines the payment receipts read, as stand-ins in the package registry:
// TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO,
// CONCATENA_DATA_VENCIMENTO and CONCATENA_OBS_TITULO_RECIBO (creditor, date): one text per
// creditor listing the titles of the receipt's selection (TORKA.CLAUSULA_IN key 0) whose
// creditor (the client when the title has one, else the supplier) is the one given, and with
// a date only those paid on it; TORKA_FIN.VALOR_LIQUIDO_PAGAR (title): the title's value less
// its abatement; TORKA.FORMATA_RG_INSCRICAO (text): a state registration in groups of three
// digits. The library defines them at load and removes them at unload.
#pragma once

namespace torka::payables::views {

void RegistraFuncoesRecibo();
void RemoveFuncoesRecibo();

} // namespace torka::payables::views
