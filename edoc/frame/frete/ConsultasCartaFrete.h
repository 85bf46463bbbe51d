// The statements of the freight letters and the trips' fuelling orders, over the CT-e the
// manager selected (TORKA.CLAUSULA_IN key 1).
#pragma once

#include <QString>

namespace torka::edoc::frete {

// Q_CTeCartaFrete: the selected CT-e with what the freight-letter print decides on: SITUACAO,
// FORMA_EMISSAO, NUMERO_DOCUMENTO, ID_CTE, EMITENTE_ID_ENTIDADE and IMPRESSA (1 when the
// CT-e's letter has a print register row).
QString SqlCTeCartaFrete();
// Q_CartaFrete (:chave 6, letters not printed yet) and Q_CartaFreteImpressa (:chave 5, letters
// printed before): one row per letter of the selected CT-e under that key, the letters of
// trips subcontracted to the company's own fleet left out.
QString SqlCartaFrete();
// The register row of one print (:ID, :SEQUENCIAL_CARTA_FRETE) by the database user at the
// database's time; SqlPrimeiraEmissao writes it only while the letter has no row at all.
QString SqlRegistraEmissao();
QString SqlPrimeiraEmissao();
// Q_CTE_Viagem_Abastecimento: the fuelling orders still open (not cancelled, not invoiced)
// of the trips of the CT-e under key 5, CT-e of hand-made document categories left out,
// ordered by the order's code; PAG_PAR_IMPAR is 1 on the first, third, fifth... order.
QString SqlViagemAbastecimento();

} // namespace torka::edoc::frete
