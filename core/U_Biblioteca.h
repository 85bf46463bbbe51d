// The library's lifecycle: the start-up block that runs when the host loads the
// library, DBSync through which the host hands over its database session, and
// LibExit before the host unloads it; and MostraFormulario, the display road
// of the screen exports.
//
//   loaded (start-up forms and data module exist, Database1 unattached)
//     -> synchronised (DBSync: host's session attached, parameters from the
//        handshake rows, language set, exception handler installed)
//     -> released (LibExit: start-up forms and data module freed, variables nil)
//
// Everything runs on the host's thread; nothing here takes a lock.
//
// The grid pack's unit loader that the original initialised first and
// finalised last has no counterpart here: the Qt screens need no such step.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <functional>
#include <vector>

namespace torka::db {
class EngineSession;
}

namespace torka {

// One form that the start-up block creates, owned by the application object.
struct FormularioInicial {
    QString variavel;                    // the global variable, "F_PesquisaGlobal"
    std::function<void()> cria;          // creates the form into its variable
    std::function<void()> libera;        // takes it from the variable, sets nil, frees it
    std::function<bool()> criado;        // the variable holds a form
    // Freed by LibExit; false for the one the application object frees at unload.
    bool liberadoPorLibExit = true;
    // Run by DBSync before it touches the connection: the error form installs
    // its Translate as the application's exception handler here.
    std::function<void()> aoSincronizar;
    // Run by LibExit and at unload before any start-up form is freed: the error form takes its
    // handler out of the application object here.
    std::function<void()> aoLiberar;
};

// The entry of a start-up form of class T held in variable.
template <class T>
FormularioInicial FormularioInicialDe(const QString& nome, T*& variavel,
                                      bool liberadoPorLibExit = true,
                                      std::function<void()> aoSincronizar = {},
                                      std::function<void()> aoLiberar = {})
{
    FormularioInicial f;
    f.variavel = nome;
    f.cria = [&variavel] { ui::CreateForm(variavel); };
    f.libera = [&variavel] { ui::FreeAndNil(variavel); };
    f.criado = [&variavel] { return variavel != nullptr; };
    f.liberadoPorLibExit = liberadoPorLibExit;
    f.aoSincronizar = std::move(aoSincronizar);
    f.aoLiberar = std::move(aoLiberar);
    return f;
}

// Start-up block: creates the forms in the order given (the search dialogs
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
// F_PesquisaGlobal5Report, then F_Erro), then the data module
// DataModule_Library (Database1 not connected), and sets the short date
// format "dd/mm/yyyy". The list is kept for DBSync and LibExit.
void InicializaBiblioteca(std::vector<FormularioInicial> formularios);

// DBSync with the host's session (the handle the host passed):
// 1. makes sure the application object exists; 2. runs the start-up forms'
// synchronisation (the error form's exception handler); 3. closes the
// datasets and the connection of Database1; 4. attaches the handle;
// 5. reads and deletes the handshake rows (LeParametrosSessaoBDE); 6. detaches;
// 7. replaces Database1's parameters by those lines; 8. attaches again;
// 9. sets the language from "LANGUAGE" (1 for a missing or non-numeric value).
// The after-connect set-up does not run: attaching is not a connect. No step is
// guarded; an error leaves the steps already done as they are.
void DBSync(db::EngineSession* handle);

// LibExit: runs the start-up forms' release hooks (the error form's handler
// leaves the application object), then frees, in the start-up order, each form
// freed by LibExit and then the data module, each variable set to nil before
// its form is freed.
void LibExit();

// At unload: frees what LibExit leaves to the application object (a start-up
// form listed as not freed by LibExit) and anything the host did not release.
// At process exit after the application object is gone it frees nothing.
void FinalizaBiblioteca();

// Shows a newly created screen. The database time is read first (also when not
// used; a failure raises before anything is shown and the form stays).
// Not modal: shown without a modal loop; it stays open. Modal: when the
// database and local clocks differ by more than three hours the warning
// "Data/hora do servidor é muito diferente do computador local." is shown
// instead of the form; otherwise the form is shown modally. In both modal cases
// the form is freed and its global variable cleared.
void MostraFormulario(ui::Form* Form, bool Modal);

// The road of the screen exports: creates a new T (owner the application)
// into its global variable and hands it to MostraFormulario.
template <class T>
void ExportaTela(T*& variavel, bool modal)
{
    ui::CreateForm(variavel);
    MostraFormulario(variavel, modal);
}

// The local clock MostraFormulario compares with (DateTime::now unless a test
// sets another; an empty function restores it).
void DefineRelogioLocal(std::function<DateTime()> relogio);
DateTime RelogioLocal();

} // namespace torka
