// The kit-mode manager through the loaded libtorka.so on the demo database: the demo company
// set to work through the kit (MENSAGEIRO "N"), the approval worklist's "&Nota Fiscal" of title
// 30003 opens its purchase invoice, whose list's "e&Doc" asks the factory the library installed
// at its start, which gives TF_eDoc_Nativo on the supplier's NF-e the demo imported. The kit's
// screen settings go to a configuration folder of the test's own. TORKA_CAPTURAS names a folder
// for its picture.
#include "platform/db/dialect/OracleSession.h"

#include "platform/db/DatabaseModel.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "tests/library/ScreenExportFixture.h"
#include "tools/DemoUsers.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>

#include <cstdlib>

namespace torka::edoc {
namespace {

class KitBiblioteca : public library::testing::ScreenExportFixture {
protected:
    void SetUp() override
    {
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("chaves/segredos.chave")));
        configuracao_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        session = test::demoSeedModel().openCopy(dir.filePath(QStringLiteral("demo.db")));
        demo::createDemoUsers(*session);
        session->execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1"));
    }
    void TearDown() override
    {
        ScreenExportFixture::TearDown();
        if (configuracao_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configuracao_);
        system::DefineArquivoChaveSegredos(QString());
    }
    static QWidget* Widget(const QString& nome)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == nome)
                return w;
        return nullptr;
    }
    QByteArray configuracao_;
};

TEST_F(KitBiblioteca, ThePurchaseInvoiceListsButtonOpensTheKitManagerOnTheImportedNFe)
{
    CarregaBiblioteca("ex_aprovacaotitulopagar");
    ASSERT_FALSE(HasFatalFailure());

    QString paginas, aba;
    QStringList botoes;
    dialogs.onModal = [&](ui::Form& form) {
        if (form.objectName() == QLatin1String("F_eDoc_Nativo")) {
            auto* pc = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_NE(pc, nullptr);
            for (int i = 0; i < pc->count(); ++i)
                if (pc->isTabVisible(i))
                    paginas += pc->widget(i)->objectName();
            aba = pc->tabText(pc->currentIndex());
            for (const char* nome : {"btnEnvia", "btnResolve", "btnCancela", "btnImprime", "btnPreview", "btnExporta"})
                if (QWidget* b = form.findChild<QWidget*>(QLatin1String(nome)); b && b->isVisibleTo(&form))
                    botoes << QLatin1String(nome);
            const QString pasta = qEnvironmentVariable("TORKA_CAPTURAS");
            if (!pasta.isEmpty())
                form.grab().save(pasta + QStringLiteral("/edoc_kit_biblioteca.png"));
            return;
        }
        if (form.objectName() == QLatin1String("F_NotasEntradaDetalhe")) {
            QWidget* lista = Widget(QStringLiteral("F_NotasEntrada"));
            ASSERT_NE(lista, nullptr);
            auto* edoc = lista->findChild<ui::SpeedButton*>(QStringLiteral("B_eDoc"));
            ASSERT_NE(edoc, nullptr);
            edoc->Click();
            return;
        }
        auto* view = form.findChild<ui::CxGridDBTableView*>(QStringLiteral("cxGridDBTableView1"));
        auto* nota = form.findChild<ui::SpeedButton*>(QStringLiteral("b_Nota"));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(nota, nullptr);
        ASSERT_TRUE(view->DataSource()->DataSet()->Locate(QStringLiteral("CHAVE"), Variant(30003.0)));
        nota->Click();
    };
    tela(nullptr, true);

    EXPECT_EQ(dialogs.modalForms, (std::vector<QString>{QStringLiteral("F_AprovacaoTituloPagar"),
                                                        QStringLiteral("F_NotasEntradaDetalhe"),
                                                        QStringLiteral("F_eDoc_Nativo")}));
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? QString() : dialogs.messages.front()).toStdString();
    EXPECT_EQ(paginas, QLatin1String("TabSheetDFe"));
    EXPECT_EQ(aba, QLatin1String(" DFe "));
    EXPECT_EQ(botoes, (QStringList{"btnImprime", "btnPreview", "btnExporta"}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("config/torka/nfeConfig.ini"))))
        << "the batch settings were written to the configuration folder";
}

} // namespace
} // namespace torka::edoc
