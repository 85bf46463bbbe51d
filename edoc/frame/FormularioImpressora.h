// The print queues of the system, as the paper forms of continuous-form printing see them (the
// forms themselves are kept in the registry of edoc/frame/layout/FormulariosImpressora.h).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torka::edoc {

// What the forms ask of the system; the tests give their own.
struct SpoolerFormularios {
    std::function<QStringList()> filas;   // the installed queues
    std::function<QString()> filaPadrao;  // the default queue; empty when none
};
SpoolerFormularios SpoolerDoSistema();

} // namespace torka::edoc
