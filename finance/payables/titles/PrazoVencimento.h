// The minimum due term the payable editor's close holds a changed title to: the days from
// issue to due date against the collection place's minimum, or against the smallest minimum
// of the budget items of the title's stored cost lines when the title's company has one for
// them. A title made by a conversion, or released from the term for its supplier and number,
// is not held.
#pragma once

#include "platform/values/Variant.h"

#include <QDate>
#include <QString>
#include <optional>

namespace torka::payables {

struct PrazoDoTitulo {
    double chave = 0;
    int empresa = 0;
    Variant empresaLocal;  // CODIGO_EMPRESA_LOCAL
    QDate emissao, vencimento;
    QString numero;
    double fornecedor = 0;
};

// The days of the refusal, or nothing when the title may close.
std::optional<int> PrazoMinimoNoFechamento(const PrazoDoTitulo& titulo);

} // namespace torka::payables
