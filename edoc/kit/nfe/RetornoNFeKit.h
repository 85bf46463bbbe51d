// The authority's per-document reply as the kit road keeps it: montarRetornoDocumento turns a
// reply read by the kit's readers (cStat in situacao, xMotivo in descricaoSituacao) into the
// document's outcome (the state letter, the code and reason, the key's parts, the EPEC mark);
// interpretarRetornoNFe adds the contingency registrations of the emission mode. The CT-e and
// MDF-e sends read their consults through the same montarRetornoDocumento.
#pragma once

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

// The reply of an NF-e sent in the mode Modo ("Normal", "EPEC", "FS-DA" ...): completed as
// above, the waiting advice after an EPEC note's 468, and a registration in contingency of
// the mode made "P" with its code. Errors are raised as "Atenção! O Manager eDoc encontrou
// problemas com esta NFe! Verifique! \r" + the cause.
RetornoKit interpretarRetornoNFe(qint64 IdNota, const RetornoKit& Entrada, const QString& Modo);

// The advice appended to the reason of an EPEC note refused with 468.
inline const QString kAvisoEpec468 = QStringLiteral(
    "Por Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente.");

} // namespace torka::edoc
