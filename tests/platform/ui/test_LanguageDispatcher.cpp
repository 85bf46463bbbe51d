#include "ScreenTest.h"
#include "TestForms.h"

#include "platform/ui/LanguageDispatcher.h"

#include <QFile>
#include <QLibraryInfo>

namespace torka::ui::testing {
namespace {

class LanguageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LanguageDispatcher::Instance().AddCatalogDirectory(UI_TEST_CATALOGS);
    }
    void TearDown() override {
        LanguageDispatcher::Instance().SetActiveLanguage(LanguageDispatcher::Portuguese);
        ScreenTest::TearDown();
    }
};

TEST_F(LanguageTest, OpenScreensSwitchLanguageAndUntranslatedTextsStayPortuguese) {
    struct Case {
        int language;
        int active;
        QString caption, sair, titulo;
    };
    const Case cases[] = {
        {2, 2, "Registro de Prueba", "&Salir", "Desea borrar el registro?"},
        {3, 3, "Test Record", "E&xit", "Do you delete record?"},
        {1, 1, "Cadastro de Teste", "&Sair", "Deseja excluir registro?"},
        {3, 3, "Test Record", "E&xit", "Do you delete record?"},
        {7, 1, "Cadastro de Teste", "&Sair", "Deseja excluir registro?"},  // outside 1..3
    };
    CreateForm(F_Teste);
    F_Teste->Show();
    TF_Teste* hidden = nullptr;
    CreateForm(hidden);  // never shown: follows as well
    EXPECT_EQ(F_Teste->B_Sair->text(), "&Sair");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageDispatcher::Instance().SetActiveLanguage(c.language);
        EXPECT_EQ(LanguageDispatcher::Instance().ActiveLanguage(), c.active);
        for (TF_Teste* form : {F_Teste, hidden}) {
            EXPECT_EQ(form->Caption(), c.caption);
            EXPECT_EQ(form->B_Sair->text(), c.sair);
            EXPECT_EQ(form->L_Titulo->text(), c.titulo);
            EXPECT_EQ(form->L_Observacao->text(), "Observação do lançamento");
        }
    }
    FreeAndNil(hidden);
}

TEST_F(LanguageTest, FormCreatedInALanguageStartsInIt) {
    LanguageDispatcher::Instance().SetActiveLanguage(LanguageDispatcher::Spanish);
    CreateForm(F_Teste);
    EXPECT_EQ(F_Teste->B_Novo->text(), "&Nuevo");
}

TEST_F(LanguageTest, LibraryCatalogsAreFoundNextToTheLibraries) {
    LanguageDispatcher::Instance().SetActiveLanguage(LanguageDispatcher::English);
    const QStringList loaded = LanguageDispatcher::Instance().LoadedCatalogs();
    EXPECT_TRUE(loaded.filter("torka_platform_en.qm").size() == 1) << loaded.join(", ").toStdString();
    dialogs.ExpectMessage("Data inválida");
    MessageDlg("Data inválida", MsgDlgType::Warning, mbOK);
    EXPECT_EQ(dialogs.Calls().back().caption, "Warning");
}

TEST_F(LanguageTest, QtsOwnDialogButtonsFollowTheLanguage) {
    struct Case {
        int language;
        QString yes;
    };
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_es.qm"))
        GTEST_SKIP() << "Qt's own catalogs are not installed (qt6-translations-l10n)";
    const Case cases[] = {{2, "&Sí"}, {1, "&Sim"}, {3, "&Yes"}};
    for (const Case& c : cases) {
        LanguageDispatcher::Instance().SetActiveLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), c.yes) << c.language;
    }
}

TEST_F(LanguageTest, DispatcherAnnouncesTheChange) {
    int announced = 0;
    auto connection = QObject::connect(&LanguageDispatcher::Instance(), &LanguageDispatcher::LanguageChanged,
                                       [&](int language) { announced = language; });
    LanguageDispatcher::Instance().SetActiveLanguage(LanguageDispatcher::English);
    QObject::disconnect(connection);
    EXPECT_EQ(announced, LanguageDispatcher::English);
    EXPECT_EQ(LanguageDispatcher::LanguageNames(), QStringList({"Portuguese", "Spanish", "English"}));
}

} // namespace
} // namespace torka::ui::testing
