// ex_aprovacaotitulopagar through the loaded libtorka.so, as the host calls it:
// without the flag the worklist is shown and the call returns; with it the screen
// is modal and freed when it closes, unless the database clock is more than three
// hours away from the local one, when the warning is shown instead.
#include "AprovacaoFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "tests/library/ScreenExportFixture.h"
#include "tools/DemoUsers.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <map>
#include <QWidget>

namespace torka::payables::testing {
namespace {

class ExportAprovacao : public library::testing::ScreenExportFixture {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        session = ModeloAprovacao().openCopy(path);
        DefineValorAtualizado();
        db::oracle::OracleDialect::stateOf(*session)->user = "ALICE";
        CarregaBiblioteca("ex_aprovacaotitulopagar");
    }
    static QWidget* worklist() { return janela(QStringLiteral("F_AprovacaoTituloPagar")); }

    QString path;
};

TEST_F(ExportAprovacao, WithoutTheFlagTheScreenStaysOpen)
{
    tela(nullptr, false);
    QWidget* w = worklist();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Aprovação Financeiro"));
    EXPECT_TRUE(dialogs.modalForms.empty());
}

TEST_F(ExportAprovacao, WithTheFlagTheScreenIsModalAndFreed)
{
    QString titulo;
    dialogs.onModal = [&](ui::Form& form) { titulo = form.windowTitle(); };
    tela(nullptr, true);
    EXPECT_EQ(dialogs.modalForms, std::vector<QString>{QStringLiteral("F_AprovacaoTituloPagar")});
    EXPECT_EQ(titulo, QStringLiteral("Aprovação Financeiro"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(worklist(), nullptr);
}

// The database clock moved four hours from the local one, either way.
TEST_F(ExportAprovacao, ADistantServerClockShowsTheWarningInstead)
{
    ConfereAvisoDoRelogio(QStringLiteral("F_AprovacaoTituloPagar"));
}

// The demo database as the host opens it, its user TORKA an approver and the superior of
// the demo's creator and visa giver: the worklist opens on the visaed titles, the title
// of the closed January among them; TORKA_CAPTURA_TELAS names a folder for its picture.
TEST_F(ExportAprovacao, TheDemoDatabaseOpensOnTheVisaedTitles)
{
    DescarregaBiblioteca();
    session.reset();
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    session = db::createDatabase(demo, sourcePath("db/schema"));
    db::runSeedScripts(*session, sourcePath("db/demo"));
    CarregaBiblioteca("ex_aprovacaotitulopagar");
    ASSERT_FALSE(HasFatalFailure());

    QStringList linhas;
    dialogs.onModal = [&](ui::Form& form) {
        auto* view = form.findChild<ui::CxGridDBTableView*>(QStringLiteral("cxGridDBTableView1"));
        ASSERT_NE(view, nullptr);
        for (int r = 1; r <= view->Model()->rowCount(); ++r)
            linhas << view->RecordValue(r, QStringLiteral("TIPO")).AsString() + view->RecordValue(r, QStringLiteral("CHAVE")).AsString() +
                          QLatin1Char(':') + view->RecordValue(r, QStringLiteral("SITUACAO_FECHAMENTO")).AsString();
        form.resize(1280, 720);
        QCoreApplication::processEvents();
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty())
            form.grab().save(QDir(pasta).filePath(QStringLiteral("aprovacao_demo.png")));
    };
    tela(nullptr, true);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("T30008:S"), QStringLiteral("T30003:N"), QStringLiteral("T30004:N")}));
}

// The worklist's "&Nota Fiscal" on the demo database through the loaded library: the invoice
// behind the focused title opens read only with the tabs of its category and origin, typing
// into it is dropped, and the database is the same before and after.
TEST_F(ExportAprovacao, TheInvoiceButtonOpensTheDemoInvoiceReadOnlyAndWritesNothing)
{
    DescarregaBiblioteca();
    session.reset();
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    session = db::createDatabase(demo, sourcePath("db/schema"));
    db::runSeedScripts(*session, sourcePath("db/demo"));
    // The demo's users, as the demo tool makes them: TORKA works in every company.
    demo::createDemoUsers(*session);
    CarregaBiblioteca("ex_aprovacaotitulopagar");
    ASSERT_FALSE(HasFatalFailure());
    const auto arquivo = [&demo] {
        QFile f(demo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    struct Aberta {
        QString abas;
        bool somenteLeitura = false;
        bool gravaDesligado = false;
        QString uf;
    };
    std::map<double, Aberta> abertas;
    double titulo = 0;
    dialogs.onModal = [&](ui::Form& form) {
        if (form.objectName() == QLatin1String("F_NotasEntradaDetalhe")) {
            Aberta& a = abertas[titulo];
            for (const char* nome : {"TabSheet1", "TabSheet2", "TabSheet10", "TabSheet7", "TabSheet8", "TabSheet4", "TabSheet3"}) {
                auto* aba = form.findChild<ui::TabSheet*>(QLatin1String(nome));
                ASSERT_NE(aba, nullptr) << nome;
                if (aba->TabVisible())
                    a.abas += (a.abas.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(nome);
            }
            auto* numero = form.findChild<ui::DBEdit*>(QStringLiteral("DBEdit4"));
            a.somenteLeitura = numero && numero->isReadOnly();
            auto* uf = form.findChild<QComboBox*>(QStringLiteral("cbUF"));
            a.uf = uf ? uf->currentText() : QString();
            auto* grava = form.findChild<QWidget*>(QStringLiteral("B_Grava"));
            a.gravaDesligado = grava && !grava->isEnabled();
            if (numero && numero->Field())
                numero->Field()->SetAsInteger(99999);
            const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
            if (!pasta.isEmpty()) {
                form.resize(900, 640);
                QCoreApplication::processEvents();
                form.grab().save(QDir(pasta).filePath(QStringLiteral("nota_entrada_%1.png").arg(titulo)));
            }
            return;
        }
        auto* view = form.findChild<ui::CxGridDBTableView*>(QStringLiteral("cxGridDBTableView1"));
        auto* nota = form.findChild<ui::SpeedButton*>(QStringLiteral("b_Nota"));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(nota, nullptr);
        db::Dataset* linhas = view->DataSource()->DataSet();
        for (double chave : {30003.0, 30004.0, 30008.0}) {
            ASSERT_TRUE(linhas->Locate(QStringLiteral("CHAVE"), Variant(chave))) << chave;
            ASSERT_TRUE(nota->isEnabled()) << chave << " " << nota->toolTip().toStdString();
            titulo = chave;
            const QByteArray antes = arquivo();
            const long long mudancas = session->totalChanges();
            nota->Click();
            EXPECT_EQ(session->totalChanges(), mudancas) << chave;
            EXPECT_EQ(arquivo(), antes) << chave;
        }
    };
    tela(nullptr, true);
    EXPECT_EQ(dialogs.modalForms, (std::vector<QString>{QStringLiteral("F_AprovacaoTituloPagar"), QStringLiteral("F_NotasEntradaDetalhe"),
                                                        QStringLiteral("F_NotasEntradaDetalhe"), QStringLiteral("F_NotasEntradaDetalhe")}));
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? QString() : dialogs.messages.front()).toStdString();
    EXPECT_EQ(abertas[30003].abas, QStringLiteral("TabSheet1 TabSheet2 TabSheet3")) << "packaging into stock";
    EXPECT_EQ(abertas[30004].abas, QStringLiteral("TabSheet1 TabSheet10 TabSheet3")) << "a service";
    EXPECT_EQ(abertas[30008].abas, QStringLiteral("TabSheet1 TabSheet7 TabSheet3")) << "a producer's free-description items";
    for (const auto& [chave, a] : abertas) {
        EXPECT_TRUE(a.somenteLeitura) << chave;
        EXPECT_TRUE(a.gravaDesligado) << chave;
        EXPECT_EQ(a.uf, QStringLiteral("SP")) << chave;
    }
}

} // namespace
} // namespace torka::payables::testing
