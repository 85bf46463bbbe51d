#include "core/U_Biblioteca.h"

#include "core/U_DataModule_Library.h"
#include "core/U_TORKA.h"
#include "platform/db/EngineSession.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QPointer>

#include <new>

namespace torka {

namespace {

using ListaFormularios = std::vector<FormularioInicial>;

// The list lives in storage of its own that nothing destroys: the library's
// unload (FinalizaBiblioteca, a destructor function) runs after its static
// objects are gone, and must find the list whole. FinalizaBiblioteca empties it
// and gives its memory back, so an unloaded library leaves nothing behind.
ListaFormularios& formularios()
{
    alignas(ListaFormularios) static unsigned char storage[sizeof(ListaFormularios)];
    static ListaFormularios* const list = new (storage) ListaFormularios;
    return *list;
}

std::function<DateTime()>& relogioLocal()
{
    static std::function<DateTime()> clock;
    return clock;
}

TDataModule_Library& dataModule()
{
    if (!DataModule_Library)
        throw Exception(QStringLiteral(
            "A biblioteca foi liberada (LibExit) ou não foi iniciada: o módulo de dados não existe."));
    return *DataModule_Library;
}

// What the start-up forms put into the application object leaves before any of
// them goes.
void executaAoLiberar()
{
    for (FormularioInicial& f : formularios())
        if (f.aoLiberar)
            f.aoLiberar();
}

void liberaDataModule()
{
    ui::FreeAndNil(DataModule_Library);
}

} // namespace

void InicializaBiblioteca(std::vector<FormularioInicial> lista)
{
    // The application object first: the forms need a QApplication.
    ui::Application::Instance();
    formularios() = std::move(lista);
    for (FormularioInicial& f : formularios())
        f.cria();
    ui::CreateForm(DataModule_Library);
    // The settings outlive the library (they are the platform's): a text of its
    // own, not one that points into the library's constants.
    formatSettings().shortDateFormat = QString::fromLatin1("dd/mm/yyyy");
}

void DBSync(db::EngineSession* handle)
{
    ui::Application::Instance();
    for (FormularioInicial& f : formularios())
        if (f.aoSincronizar && f.criado())
            f.aoSincronizar();

    // The host keeps its session; Database1 only uses it.
    const std::shared_ptr<db::EngineSession> sessao(std::shared_ptr<db::EngineSession>(), handle);
    db::Database& database = dataModule().Database1;
    database.CloseDataSets();
    database.Close();
    database.SetHandle(sessao);
    const QString linhas = LeParametrosSessaoBDE();
    database.SetHandle(nullptr);
    database.Params().SetText(linhas);
    database.SetHandle(sessao);

    ui::LanguageDispatcher::Instance().SetActiveLanguage(
        IdiomaDoParametro(database.Params().Values(QStringLiteral("LANGUAGE"))));
}

void LibExit()
{
    executaAoLiberar();
    for (FormularioInicial& f : formularios())
        if (f.liberadoPorLibExit)
            f.libera();
    liberaDataModule();
}

void FinalizaBiblioteca()
{
    // A library still loaded when the process exits (a program with no host
    // that never unloaded it) goes after the platform's static objects: the
    // application object, the registry of databases. Nothing of the platform
    // is touched then; the system takes the memory back.
    if (!ui::Application::Existing()) {
        ListaFormularios().swap(formularios());
        return;
    }
    executaAoLiberar();
    // Widgets can only be freed while the QApplication lives; at process exit
    // after it is gone the system takes the memory back.
    if (QCoreApplication::instance()) {
        for (FormularioInicial& f : formularios())
            if (f.criado())
                f.libera();
        ui::Application::Instance().FreeForms();
    }
    ListaFormularios().swap(formularios());
    liberaDataModule();
}

void MostraFormulario(ui::Form* Form, bool Modal)
{
    const DateTime servidor = DataServidor();
    const DateTime local = RelogioLocal();
    if (!Modal) {
        Form->Show();
        return;
    }
    // ShowModal may free a form whose close action is free; only a form still
    // alive is freed here, on every way out.
    QPointer<ui::Form> form(Form);
    auto liberaForm = [&form] {
        if (form)
            form->Free();
    };
    try {
        if (RelogioServidorDivergente(servidor, local))
            ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                           ui::MsgDlgType::Warning, ui::mbOK);
        else
            form->ShowModal();
    } catch (...) {
        liberaForm();
        throw;
    }
    liberaForm();
}

void DefineRelogioLocal(std::function<DateTime()> relogio) { relogioLocal() = std::move(relogio); }

DateTime RelogioLocal()
{
    return relogioLocal() ? relogioLocal()() : DateTime::now();
}

} // namespace torka
