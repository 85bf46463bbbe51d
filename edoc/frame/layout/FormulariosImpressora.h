// Paper forms of the print queues, kept in a registry of the library's own: per queue, the
// forms defined on it (name and size) and the one selected. A print job to a queue takes the
// selected form as its own paper size (the job's media, through Qt's print support and CUPS);
// nothing is changed on the queue itself, so other programs and other users are not affected.
//
// The registry is the user's file "torka/formularios-impressora.ini" in the configuration
// folder (a test names its own). The current queue is the system's default one, else the first
// installed.
#pragma once

#include "edoc/frame/FormularioImpressora.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class QPrinter;

namespace torka::report {
class Report;
}

namespace torka::edoc {

struct FormularioPapel {
    QString nome;
    QSizeF tamanhoMm;
    bool operator==(const FormularioPapel&) const = default;
};

class RegistroFormularios {
public:
    explicit RegistroFormularios(QString arquivo = ArquivoPadrao());
    static QString ArquivoPadrao();

    QList<FormularioPapel> Formularios(const QString& fila) const;
    // Adds the form to the queue; one of the same name (letter case ignored) is replaced.
    void Define(const QString& fila, const FormularioPapel& formulario);
    // Makes the form the queue's selected one; a form the queue lacks raises.
    void Seleciona(const QString& fila, const QString& nome);
    std::optional<FormularioPapel> Selecionado(const QString& fila) const;
    // Gives the printer of that queue the queue's selected form as the paper of its jobs; a
    // queue with no form selected keeps its own paper. A printer that refuses the size raises.
    void Aplica(QPrinter& printer, const QString& fila) const;

private:
    QString arquivo_;
};

// The current queue: the default one, else the first installed; empty when there is none.
QString FilaAtual(const SpoolerFormularios& spooler);
// The queue a print goes to: the printer named (the user's preference), else the current one.
QString FilaDaImpressao(const QString& impressora, const SpoolerFormularios& spooler);

// Defines the form FormName of ax by ay centimetres on the queue (empty: the current one) and
// selects it; a form of that name is replaced. Without any queue nothing happens.
void DefineFormularioPersonalizado(const QString& FormName, int ax, int ay, RegistroFormularios& registro,
                                   const SpoolerFormularios& spooler = SpoolerDoSistema(), const QString& fila = {});
// Makes FormName the selected form of the current queue.
void DefineFormularioDaImpressora(const QString& FormName, RegistroFormularios& registro,
                                  const SpoolerFormularios& spooler = SpoolerDoSistema());

// Prints the report without a dialog on the queue of that printer (empty: the current one),
// the job on the paper of the queue's selected form; a queue's own settings and the user's
// default queue are not changed. No queue, a paper the printer refuses or a report that did
// not print raises.
void ImprimeNoFormulario(report::Report& relatorio, const QString& impressora, const RegistroFormularios& registro,
                         const SpoolerFormularios& spooler = SpoolerDoSistema());
// The same on a printer the caller made (a test's writes a PDF file), named as the queue fila.
void ImprimeNoFormulario(report::Report& relatorio, QPrinter& printer, const QString& fila, const RegistroFormularios& registro);

} // namespace torka::edoc
