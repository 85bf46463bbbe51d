// TDataModule_Library: the library's one data module (instance
// DataModule_Library, created by the start-up block, freed by LibExit). It owns
// the main connection Database1 (alias "Data_Base"), through which every query
// of the library runs, and names the screens' language dispatcher.
//
// The original's image lists and grid style repository are read by nothing in
// the library and have no counterpart; the grid pack's localizer (cxLocalizer)
// keeps the texts of "traducaodevexpress.ini" for the grid stand-ins.
#pragma once

#include "platform/db/Database.h"
#include "platform/ui/DataModule.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace torka::ui {
class LanguageDispatcher;
}

namespace torka {

// The grid pack's localizer: the texts of its translation file by section and
// key, for the language the file is set to.
class TextLocalizer {
public:
    // Loads an INI-style file; false (and nothing loaded) when it is missing.
    bool LoadFromFile(const QString& path);
    bool Active() const { return active_; }
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index) { languageIndex_ = index; }
    void SetActive(bool active) { active_ = active; }
    // The text of key, or the empty text.
    QString Text(const QString& key) const;
    int Count() const { return static_cast<int>(texts_.size()); }

private:
    std::map<QString, QString> texts_;
    int languageIndex_ = 0;
    bool active_ = false;
};

class TDataModule_Library : public ui::DataModule {
    Q_OBJECT
public:
    // owner nullptr: the application object owns the module (CreateForm).
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    // The main connection, alias "Data_Base".
    db::Database Database1;
    // The screens' language dispatcher (1 Portuguese, 2 Spanish, 3 English).
    ui::LanguageDispatcher& siLangDispatcher_Main();
    TextLocalizer cxLocalizer;

    // OnCreate: loads the grid translation file next to the host executable; a
    // missing file is silent.
    void DataModuleCreate(QObject* Sender);
    // The session set-up when Database1 connects by itself from its parameters:
    // the role TORKA_USER (password from the installation settings, never
    // logged), TORKA.SET_NLS_PARAMETERS, and the company of "DEFAULT COMPANY"
    // (1 when missing or not a number). A failing statement aborts the connect.
    void Database1AfterConnect(QObject* Sender);
    // Makes CodigoEmpresa the session's company (TORKA.PKG_TORKA.SET_EMPRESA).
    void SetEmpresa(double CodigoEmpresa);

    // The design-time parameters of Database1 (the login values are
    // installation settings the host supplies at run time).
    static QStringList ParametrosProjeto();
};

// The global instance; nil before the start-up block and after LibExit.
extern TDataModule_Library* DataModule_Library;

} // namespace torka
