// The paper form of the current print queue, which the e-document managers set before they
// print invoices on continuous forms (a form of 18 by 18 centimetres named "Custom").
//
// On the system's spooler (CUPS) a form is the queue's default media in the user's printing
// options: "Custom.<width>x<height>mm" is a size of its own, which every later job of the
// user to that queue takes, the library's and other programs' alike. The current queue is the
// system's default one, else the first installed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torka::edoc {

// What the routine asks of the system; the tests give their own.
struct SpoolerFormularios {
    std::function<QStringList()> filas;        // the installed queues
    std::function<QString()> filaPadrao;       // the default queue; empty when none
    // Runs lpoptions with the arguments; the program's error text, empty when it worked.
    std::function<QString(const QStringList& argumentos)> lpoptions;
};
SpoolerFormularios SpoolerDoSistema();

// Defines the form FormName of ax by ay centimetres on the current queue and makes it the
// queue's form; a form of that name set before is replaced. Without any queue nothing
// happens. A refusal of the spooler raises Exception with its text.
void SetCustomForm(const QString& FormName, int ax, int ay, const SpoolerFormularios& spooler = SpoolerDoSistema());

} // namespace torka::edoc
