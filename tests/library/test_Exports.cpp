// libtorka.so loaded as the host loads it: dlopen, the handshake rows, DBSync
// with the host's own session, LibExit, dlclose; and again in the same process.
// The library's main connection is seen through the platform's alias registry,
// which the library and this program share.
#include "library/ExportCatalog.h"
#include "library/Exports.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/Application.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/values/Exceptions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace torka;

namespace {

struct SessionRow {
    const char* name;
    const char* value;  // nullptr: Null
    int order;
};

class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        ASSERT_TRUE(dir.isValid());
        session = db::EngineSession::open(dir.filePath("host.db"));
        session->execute("CREATE TABLE TORKA.TORKA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), "
                         "N_VALUE NUMBER)");
        host = std::make_unique<db::Database>("Host_Base");
        host->SetHandle(session);
        handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dbSync = reinterpret_cast<library::DBSyncExport>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<library::LibExitExport>(dlsym(handle, "LibExit"));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
    }

    void TearDown() override
    {
        if (handle) {
            if (!released)
                libExit();
            dlclose(handle);
        }
        host.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
    }

    void WriteRows(std::initializer_list<SessionRow> rows)
    {
        for (const SessionRow& row : rows) {
            db::ParamList params;
            params.CreateParam(db::FieldType::String, "name").SetAsString(QString::fromUtf8(row.name));
            auto& value = params.CreateParam(db::FieldType::String, "c_value");
            if (row.value)
                value.SetAsString(QString::fromUtf8(row.value));
            else
                value.Clear();
            params.CreateParam(db::FieldType::Integer, "n_value").SetAsInteger(row.order);
            host->Execute("insert into torka.torka_session (name, c_value, n_value) values (:name, :c_value, :n_value)",
                          &params);
        }
    }

    int Count(const QString& sql)
    {
        db::Query q("Host_Base");
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    void Sync() { dbSync(nullptr, session.get(), nullptr); }
    QStringList MainParams() { return db::Database::ByName("data_base").Params().lines(); }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> host;
    void* handle = nullptr;
    library::DBSyncExport dbSync = nullptr;
    library::LibExitExport libExit = nullptr;
    bool released = false;
};

TEST_F(LoadedLibrary, StartUpCreatesTheMainConnectionUnattached)
{
    db::Database* main = db::Database::Find("Data_Base");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Connected());
    EXPECT_EQ(main->Params().Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(main->Params().Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
}

TEST_F(LoadedLibrary, DBSyncReplacesTheParametersInOrderAndDeletesTheRows)
{
    WriteRows({
        {"*BDE*LANGUAGE", "3", 50},
        {"*BDE*USER NAME", "ANA", 10},
        {"*BDE*SERVER*BDE* NAME", "base-demo", 20},
        {"*BDE*USER NAME", "BIA", 30},
        {"*BDE*DEFAULT COMPANY", "2", 40},
        {"HOST_OWN_ROW", "stays", 5},
    });
    Sync();
    EXPECT_EQ(MainParams(), QStringList({"USER NAME=ANA", "SERVER NAME=base-demo", "USER NAME=BIA",
                                         "DEFAULT COMPANY=2", "LANGUAGE=3"}));
    db::Database& main = db::Database::ByName("Data_Base");
    EXPECT_EQ(main.Params().Values("USER NAME"), "ANA");  // the first of the two
    EXPECT_EQ(main.Handle().get(), session.get());       // the host's own session
    EXPECT_EQ(ui::LanguageDispatcher::Instance().ActiveLanguage(), ui::LanguageDispatcher::English);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.TORKA_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.TORKA_SESSION"), 1);
}

TEST_F(LoadedLibrary, LanguageFromTheHandshake)
{
    struct {
        const char* value;
        int language;
    } cases[] = {{"3", 3}, {"2", 2}, {"1", 1}, {"Inglês", 1}, {"", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        ui::LanguageDispatcher::Instance().SetActiveLanguage(2);
        WriteRows({{"*BDE*LANGUAGE", c.value, 1}});
        Sync();
        EXPECT_EQ(ui::LanguageDispatcher::Instance().ActiveLanguage(), c.language)
            << (c.value ? c.value : "(null)");
    }
}

TEST_F(LoadedLibrary, DBSyncWithoutRowsLeavesAnEmptyParameterList)
{
    WriteRows({{"*BDE*USER NAME", "ANA", 1}});
    Sync();
    EXPECT_EQ(MainParams().size(), 1);
    Sync();  // the rows were consumed by the first call
    EXPECT_TRUE(MainParams().isEmpty());
    EXPECT_EQ(db::Database::ByName("Data_Base").Params().Values("PASSWORD"), "");
    EXPECT_EQ(ui::LanguageDispatcher::Instance().ActiveLanguage(), 1);
}

TEST_F(LoadedLibrary, AttachingDoesNotRunTheConnectionSetUp)
{
    auto& packages = db::oracle::PackageRegistry::instance();
    packages.setAnswer("TORKA.SET_NLS_PARAMETERS", db::oracle::SqlValue::null());
    WriteRows({{"*BDE*DEFAULT COMPANY", "7", 1}});
    Sync();
    EXPECT_TRUE(packages.calls("TORKA.SET_NLS_PARAMETERS").empty());
}

TEST_F(LoadedLibrary, ErrorsOfAnExportReachTheHost)
{
    session->execute("DROP TABLE TORKA.TORKA_SESSION");
    EXPECT_THROW(Sync(), torka::Exception);
    libExit();
    released = true;
    // After LibExit no export may be called: the library says so.
    EXPECT_THROW(Sync(), torka::Exception);
}

TEST_F(LoadedLibrary, LibExitReleasesTheDataModule)
{
    Sync();
    libExit();
    released = true;
    EXPECT_EQ(db::Database::Find("Data_Base"), nullptr);
}

TEST_F(LoadedLibrary, LibExitFreesEverySearchDialogOfTheStartUp)
{
    // The dialogs live in the application object, which the host shares with the library.
    const auto searchDialogs = [] {
        QStringList names;
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName().startsWith("F_PesquisaGlobal"))
                names << widget->objectName();
        names.sort();
        return names;
    };
    EXPECT_EQ(searchDialogs(),
              QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report"}));
    Sync();
    libExit();
    released = true;
    // Nothing of the library's is left on the host's session once LibExit returns.
    EXPECT_TRUE(searchDialogs().isEmpty());
}

TEST_F(LoadedLibrary, ExportsOfTheCatalogue)
{
    for (const library::ExportEntry& entry : library::kExports) {
        const std::string_view name = entry.name;
        const bool paymentBuilt = name == "ex_gera_pagamento_eletronico_brasil" ||
                                  name == "ex_gera_pagamento_eletronico_citibank" ||
                                  name == "ex_gera_pagamento_eletronico_bradesco" ||
                                  name == "ex_gera_pagamento_eletronico_bradesco_v2" ||
                                  name == "ex_gera_pagamento_eletronico_hsbc" ||
                                  name == "ex_gera_pagamento_eletronico_itau" ||
                                  name == "ex_gera_pagamento_eletronico_real" ||
                                  name == "ex_gera_pagamento_eletronico_santander" ||
                                  name == "ex_gera_pagamento_eletronico_safra" ||
                                  // FEBRABAN CNAB 240
                                  name == "ex_gera_pagamento_eletronico_cnab240" ||
                                  name == "ex_gera_pagamento_eletronico_bradescocnab240" ||
                                  // Unibanco, 320 positions
                                  name == "ex_gera_pagamento_eletronico_unibanco";
        const bool built = entry.kind == library::ExportKind::DBSync ||
                           entry.kind == library::ExportKind::LibExit ||
                           entry.kind == library::ExportKind::ReturnFile ||
                           entry.kind == library::ExportKind::Collection ||
                           entry.kind == library::ExportKind::BoletoPdf ||
                           entry.kind == library::ExportKind::BoletoRun ||
                           entry.kind == library::ExportKind::Boleto ||
                           entry.kind == library::ExportKind::Duplicata || paymentBuilt ||
                           name == "ex_aprovacaotitulopagar" || name == "ex_impressao_cheque_morvial" ||
                           name == "torka_titulos_pagar" || name == "torka_titulos_receber" ||
                           name == "torka_movimento_bancario" || name == "torka_cadastro_bancos" || name == "torka_entidades" ||
                           name == "torka_notas_entrada" ||
                           name == "torka_recebimento_titulos" || name == "torka_instrucoes_cobranca" ||
                           name == "torka_devolucao_mercadoria" || name == "torka_monitoramento_viagem" ||
                           name == "torka_roteirizacao_ravex";
        EXPECT_EQ(dlsym(handle, std::string(entry.name).c_str()) != nullptr, built) << entry.name;
    }
    // Nothing of the library's inside leaks out as a symbol.
    EXPECT_EQ(dlsym(handle, "_ZN5torka6DBSyncEPNS_2db13EngineSessionE"), nullptr);
}

// The duplicata prints an e-document manager's configuration names are exported under those
// names, with the duplicata exports' argument, and refuse a missing screen as they do.
TEST_F(LoadedLibrary, TheDuplicataPrintsUnderTheirConfiguredNames)
{
    for (const char* name : {"EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE", "EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA",
                             "EX_IMPRESSAO_DUPLICATA_GRANDVELLE"}) {
        SCOPED_TRACE(name);
        auto print = reinterpret_cast<library::DuplicataExport>(dlsym(handle, name));
        ASSERT_NE(print, nullptr);
        try {
            print(nullptr);
            ADD_FAILURE() << "no screen accepted";
        } catch (const torka::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Informe a tela de impressão das duplicatas."));
        }
    }
}

TEST_F(LoadedLibrary, TheModulesPackageFunctionsAnswerWhileTheLibraryIsLoaded)
{
    // The purchase-invoice item's rate differential, single base: 1000 x 6 / 100.
    const QString difal = QStringLiteral(
        "SELECT TORKA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('U', 1000, 1000, 6, 18, 12) FROM DUAL");
    db::Query q("Host_Base");
    q.SQL().SetText(difal);
    q.Open();
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 60.0);
    q.Close();

    libExit();
    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    released = true;
    // Unloaded: the functions went with the library's code.
    db::Query after("Host_Base");
    after.SQL().SetText(difal);
    EXPECT_ANY_THROW(after.Open());
}

TEST_F(LoadedLibrary, StartsAgainAfterLibExitAndUnload)
{
    WriteRows({{"*BDE*USER NAME", "ANA", 1}});
    Sync();
    libExit();
    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    // Unloaded for good: the next load runs the start-up block again.
    EXPECT_EQ(dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(db::Database::Find("Data_Base"), nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dbSync = reinterpret_cast<library::DBSyncExport>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<library::LibExitExport>(dlsym(handle, "LibExit"));
        ASSERT_NE(db::Database::Find("Data_Base"), nullptr);
        WriteRows({{"*BDE*USER NAME", "BIA", 1}, {"*BDE*LANGUAGE", "2", 2}});
        Sync();
        EXPECT_EQ(MainParams(), QStringList({"USER NAME=BIA", "LANGUAGE=2"}));
        EXPECT_EQ(db::Database::ByName("Data_Base").Handle().get(), session.get());
        libExit();
        ASSERT_EQ(dlclose(handle), 0);
        handle = nullptr;
    }
    released = true;
}

} // namespace
