// The authority's per-document reply as the kit road keeps it: montarRetornoDocumento turns a
// reply read by the kit's readers (cStat in situacao, xMotivo in descricaoSituacao) into the
// document's outcome (the state letter, the code and reason, the key's parts, the EPEC mark);
// interpretarRetornoDocumento adds the contingency registrations of the emission mode. The NF-e,
// CT-e and MDF-e sends and consults of the kit read their replies through these two.
#pragma once

#include "edoc/server/nfe/RetornoNFe.h"
#include "platform/edoc_kit/RetornosSefaz.h"

#include <QString>

namespace torka::edoc {

using RetornoKit = edoc_kit::TRetornoManager;

// The reply completed for a document: the key's digit, model, series, number and emission
// digit; the EPEC mark (model 55 and " EPEC " in the reason or emission digit 4); the cStat
// as codigoRetorno and the xMotivo as descricaoRetorno; the letter of the cStat with its
// description; the reply's XML as xmlDestinatario. A cStat that is not a number raises
// "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r" + the cause.
RetornoKit montarRetornoDocumento(const RetornoKit& Entrada, qint64 IdDocumento);

// The reply of a document sent in the mode Modo ("Normal", "EPEC", "FS-DA", "CONTINGENCIA" ...):
// completed as above, the waiting advice after an EPEC note's 468, and a registration in
// contingency of the mode made "P" with its code ("999" or "124") and its text ("MDFe emitido
// em Contingência" in the MDF-e's mode, else "NFe emitida em Contingência " + Modo), the same
// rule as the server-mode screens'. The outcome in the record the CT-e and MDF-e roads keep.
TRetornoManager interpretarRetornoDocumento(qint64 IdDocumento, const RetornoKit& Entrada, const QString& Modo);

// The kit's outcome in that record, field by field.
TRetornoManager paraRetornoManager(const RetornoKit& r);

// The reply of an NF-e sent in the mode Modo ("Normal", "EPEC", "FS-DA" ...): completed as
// above, by the same rule as interpretarRetornoDocumento. Errors are raised as "Atenção! O Manager eDoc encontrou
// problemas com esta NFe! Verifique! \r" + the cause.
RetornoKit interpretarRetornoNFe(qint64 IdNota, const RetornoKit& Entrada, const QString& Modo);

} // namespace torka::edoc
