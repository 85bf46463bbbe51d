// The print of a correction letter (CC-e) drawn from its event XML alone: the note it corrects
// (its key as Code 128C, model, series, number and issuer read from the key), the event and its
// registration by the authority, the correction and the conditions of use.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace torka::edoc_kit {

struct DadosCCe {
    QString chave;  // the corrected note's 44 digits
    QHash<QString, QString> campos;
};

// Reads a letter: the procEventoNFe the kit keeps, or the signed evento alone (then without its
// registration). Anything else, or an event that is not a correction letter, raises ErroKit.
DadosCCe LeDadosCCe(const QByteArray& xml);

DanfeMontado MontaCCe(const DadosCCe& dados);

} // namespace torka::edoc_kit
