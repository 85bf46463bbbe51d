// The library's lifecycle in process: the start-up block with its forms,
// DBSync, the data module's own connect, MostraFormulario and LibExit.
#include "CoreFixture.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;
using namespace torka::testing;

namespace {

std::vector<QString> journal;

class TF_Primeiro : public ui::Form {
public:
    explicit TF_Primeiro(QWidget* owner) : ui::Form(owner)
    {
        setObjectName("F_Primeiro");
        OnCreate = [](QObject*) { journal.push_back("cria F_Primeiro"); };
        OnDestroy = [](QObject*) { journal.push_back("libera F_Primeiro"); };
    }
};
class TF_Relatorio : public ui::Form {
public:
    explicit TF_Relatorio(QWidget* owner) : ui::Form(owner)
    {
        OnCreate = [](QObject*) { journal.push_back("cria F_Relatorio"); };
        OnDestroy = [](QObject*) { journal.push_back("libera F_Relatorio"); };
    }
};
class TF_Ultimo : public ui::Form {
public:
    explicit TF_Ultimo(QWidget* owner) : ui::Form(owner)
    {
        OnCreate = [](QObject*) { journal.push_back("cria F_Ultimo"); };
        OnDestroy = [](QObject*) { journal.push_back("libera F_Ultimo"); };
    }
};
class TF_Tela : public ui::Form {
public:
    explicit TF_Tela(QWidget* owner) : ui::Form(owner) { setObjectName("F_Tela"); }
};

TF_Primeiro* F_Primeiro = nullptr;
TF_Relatorio* F_Relatorio = nullptr;
TF_Ultimo* F_Ultimo = nullptr;
TF_Tela* F_Tela = nullptr;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ASSERT_TRUE(dir.isValid());
        DefineArquivoConfiguracaoInstalacao(dir.filePath("torka.ini"));
        formatSettings().shortDateFormat = "yyyy-mm-dd";
        InicializaBiblioteca({
            FormularioInicialDe("F_Primeiro", F_Primeiro),
            FormularioInicialDe("F_Relatorio", F_Relatorio, false),
            FormularioInicialDe("F_Ultimo", F_Ultimo, true, [] { journal.push_back("sincroniza F_Ultimo"); }),
        });
        session = OpenCoreDatabase(dir.filePath("host.db"));
    }
    void TearDown() override
    {
        DefineRelogioLocal({});
        FinalizaBiblioteca();
        DefineArquivoConfiguracaoInstalacao({});
        db::oracle::PackageRegistry::instance().resetTestHooks();
    }

    void WriteRow(const QString& name, const Variant& value, int order)
    {
        Exec(*session, "INSERT INTO TORKA.TORKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)",
            {{"n", name}, {"v", value}, {"o", order}});
    }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
};

TEST_F(Lifecycle, StartUpCreatesTheFormsThenTheDataModule)
{
    EXPECT_EQ(journal, (std::vector<QString>{"cria F_Primeiro", "cria F_Relatorio", "cria F_Ultimo"}));
    ASSERT_NE(F_Primeiro, nullptr);
    EXPECT_FALSE(F_Primeiro->isVisible());
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(db::Database::Find("DATA_BASE"), &DataModule_Library->Database1);
    EXPECT_FALSE(DataModule_Library->Database1.Connected());
    EXPECT_EQ(formatSettings().shortDateFormat, "dd/mm/yyyy");
}

TEST_F(Lifecycle, LibExitFreesInOrderAndLeavesTheGlobalsNil)
{
    journal.clear();
    LibExit();
    EXPECT_EQ(journal, (std::vector<QString>{"libera F_Primeiro", "libera F_Ultimo"}));
    EXPECT_EQ(F_Primeiro, nullptr);
    EXPECT_EQ(F_Ultimo, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(db::Database::Find("Data_Base"), nullptr);
    // The multi-select dialog's kind is left to the application object at unload.
    ASSERT_NE(F_Relatorio, nullptr);
    FinalizaBiblioteca();
    EXPECT_EQ(F_Relatorio, nullptr);
    EXPECT_EQ(journal.back(), "libera F_Relatorio");
}

TEST_F(Lifecycle, DBSyncRunsTheFormsSynchronisationAndTakesTheParameters)
{
    WriteRow("*BDE*USER NAME", "ANA", 2);
    WriteRow("*BDE*LANGUAGE", "2", 3);
    WriteRow("*BDE*DEFAULT COMPANY", "4", 1);
    DBSync(session.get());
    EXPECT_EQ(journal.back(), "sincroniza F_Ultimo");
    EXPECT_EQ(DataModule_Library->Database1.Params().lines(),
              QStringList({"DEFAULT COMPANY=4", "USER NAME=ANA", "LANGUAGE=2"}));
    EXPECT_EQ(ui::LanguageDispatcher::Instance().ActiveLanguage(), 2);
    // Attached, not connected by itself: the session keeps the host's company.
    EXPECT_EQ(OracleState(*session).company, 1);
    ui::LanguageDispatcher::Instance().SetActiveLanguage(1);
}

TEST_F(Lifecycle, DBSyncFailureKeepsTheStepsDone)
{
    Exec(*session, "DROP TABLE TORKA.TORKA_SESSION");
    EXPECT_THROW(DBSync(session.get()), db::DatabaseError);
    // The design-time parameters were not replaced yet.
    EXPECT_EQ(DataModule_Library->Database1.Params().Values("DEFAULT COMPANY"), "1");
}

// Database1 connecting by itself from its parameters runs the session set-up.
class OwnConnect : public Lifecycle {
protected:
    void Connect(const QString& company, const QString& password)
    {
        QFile ini(dir.filePath("torka.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Banco]\nSenhaPapel=" + password.toUtf8() + "\n");
        ini.close();
        db::Database& database = DataModule_Library->Database1;
        database.Params().Clear();
        database.Params().Add("SERVER NAME=" + dir.filePath("host.db"));
        if (!company.isNull())
            database.Params().Add("DEFAULT COMPANY=" + company);
        database.Open();
    }
    db::oracle::OracleSession& MainState()
    {
        return OracleState(*DataModule_Library->Database1.Handle());
    }
};

TEST_F(OwnConnect, SetsRoleNlsAndCompany)
{
    db::oracle::createRole(*session, "TORKA_USER", "Segredo42");
    db::oracle::grantRole(*session, "TORKA", "TORKA_USER");
    struct {
        const char* company;
        double expected;
    } cases[] = {{"3", 3}, {"abc", 1}, {nullptr, 1}, {"", 1}};
    for (const auto& c : cases) {
        DataModule_Library->Database1.Close();
        Connect(c.company ? QString::fromUtf8(c.company) : QString(), "Segredo42");
        EXPECT_EQ(MainState().company, c.expected) << (c.company ? c.company : "(none)");
        EXPECT_TRUE(MainState().enabledRoles.count("TORKA_USER"));
    }
}

TEST_F(OwnConnect, AWrongRolePasswordStopsTheConnectWithoutShowingIt)
{
    db::oracle::createRole(*session, "TORKA_USER", "Segredo42");
    db::oracle::grantRole(*session, "TORKA", "TORKA_USER");
    try {
        Connect("2", "Errada77");
        FAIL() << "connected";
    } catch (const torka::Exception& e) {
        EXPECT_FALSE(e.Message().contains("Errada77")) << e.Message().toStdString();
    }
    EXPECT_FALSE(DataModule_Library->Database1.Connected());
}

TEST_F(OwnConnect, ARolePasswordWithOtherCharactersIsRefused)
{
    try {
        Connect("2", "abc' OR 1=1");
        FAIL() << "connected";
    } catch (const torka::Exception& e) {
        EXPECT_FALSE(e.Message().contains("OR 1=1"));
    }
}

// MostraFormulario with the database clock fixed and the local clock moved.
class Display : public Lifecycle {
protected:
    void SetUp() override
    {
        Lifecycle::SetUp();
        DBSync(session.get());
        OracleState(*session).fixedClock = "2026-12-15 10:00:00";
        servidor = DateTime::fromParts({2026, 12, 15, 10, 0, 0});
    }
    void LocalAhead(double minutes)
    {
        const DateTime local = servidor + minutes / (24.0 * 60.0);
        DefineRelogioLocal([local] { return local; });
    }
    DateTime servidor;
};

TEST_F(Display, ModalWithinThreeHoursIsShownAndFreed)
{
    for (double minutes : {0.0, 180.0, -180.0, 179.0}) {
        LocalAhead(minutes);
        ui::ScriptedDialogs dialogs;
        ui::DialogServiceScope scope(dialogs);
        bool shown = false;
        dialogs.ExpectModal("F_Tela", [&](ui::Form& form) {
            shown = form.isVisible();
            form.SetModalResult(ui::mrOk);
        });
        ExportaTela(F_Tela, true);
        EXPECT_TRUE(shown) << minutes;
        EXPECT_EQ(F_Tela, nullptr) << minutes;
        EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join("; ").toStdString();
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << minutes;
    }
}

TEST_F(Display, ModalBeyondThreeHoursWarnsAndFreesTheForm)
{
    for (double minutes : {181.0, -181.0, 240.0}) {
        LocalAhead(minutes);
        ui::ScriptedDialogs dialogs;
        ui::DialogServiceScope scope(dialogs);
        dialogs.ExpectMessage(QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
        ExportaTela(F_Tela, true);
        ASSERT_EQ(dialogs.Calls().size(), 1u) << minutes;  // no modal screen
        EXPECT_EQ(dialogs.Calls()[0].kind, ui::DialogKind::Message);
        EXPECT_EQ(dialogs.Calls()[0].type, ui::MsgDlgType::Warning);
        EXPECT_EQ(dialogs.Calls()[0].buttons, ui::mbOK);
        EXPECT_EQ(F_Tela, nullptr) << minutes;
        EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join("; ").toStdString();
    }
}

TEST_F(Display, NotModalIsShownAndStaysOpenWhateverTheClock)
{
    LocalAhead(600);
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    ExportaTela(F_Tela, false);
    TF_Tela* first = F_Tela;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    ExportaTela(F_Tela, false);  // a second call opens a second screen
    EXPECT_NE(F_Tela, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(dialogs.Calls().empty());
    ui::FreeAndNil(F_Tela);
    first->Free();
}

TEST_F(Display, AClockFailureRaisesBeforeAnythingIsShown)
{
    db::Database& database = DataModule_Library->Database1;
    database.SetHandle(nullptr);
    database.Params().Clear();  // nothing to connect by itself with
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    ui::CreateForm(F_Tela);
    EXPECT_THROW(MostraFormulario(F_Tela, true), torka::Exception);
    ASSERT_NE(F_Tela, nullptr);  // not freed by the routine
    EXPECT_FALSE(F_Tela->isVisible());
    EXPECT_TRUE(dialogs.Calls().empty());
    ui::FreeAndNil(F_Tela);
}

} // namespace
