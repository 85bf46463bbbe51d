// The opening of the purchase invoice's screen, which the approval worklist's openings
// (AberturasAprovacao.h) and the converted titles' screen offer.
#pragma once

#include "platform/values/Variant.h"

#include <functional>

class QWidget;

namespace torka::payables::views {

// The purchase invoice's screen (owner, the invoice's company, book date and key), installed by
// the module that has it. Until one is, the buttons that open an invoice stay disabled with
// kNotaEntradaIndisponivel as their hint. A function's own static, so that an install made while
// the library loads is never undone by a later initialisation of the variable.
using TelaNotaEntrada = std::function<void(QWidget*, int, const Variant&, double)>;
TelaNotaEntrada& AbreNotaEntrada();
extern const char* const kNotaEntradaIndisponivel;

} // namespace torka::payables::views
