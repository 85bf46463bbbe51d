// The e-document manager through the loaded libtorka.so on the demo database, as far as the
// library's own screens lead to it: the host loads the library and opens the approval
// worklist (ex_aprovacaotitulopagar); "&Nota Fiscal" of title 30003 opens its purchase
// invoice, whose list the worklist creates and never shows; that list's "e&Doc" is pressed
// (no user can reach it on screen: the library shows the list nowhere), and the factory the
// library installed at its start gives the server-mode manager, on the supplier's NF-e the
// demo imported, against the stand-in of the e-document server. TORKA_CAPTURAS names a
// folder for its picture.
#include "ServidorManagerTeste.h"

#include "platform/db/dialect/OracleSession.h"

#include "platform/db/DatabaseModel.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "tests/library/ScreenExportFixture.h"
#include "tools/DemoUsers.h"

#include <QApplication>
#include <QTabWidget>

namespace torka::edoc {
namespace {

class EdocBiblioteca : public library::testing::ScreenExportFixture {
protected:
    void SetUp() override
    {
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("chaves/segredos.chave")));
        session = test::demoSeedModel().openCopy(dir.filePath(QStringLiteral("demo.db")));
        demo::createDemoUsers(*session);
    }
    void TearDown() override
    {
        ScreenExportFixture::TearDown();
        system::DefineArquivoChaveSegredos(QString());
    }
    // The installation's server: its port and the password it sealed.
    void ApontaServidor(int porta)
    {
        session->execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_PORTA = %1, EDOC_SENHA = '%2' WHERE CODIGO_EMPRESA = 1")
                             .arg(porta)
                             .arg(system::SelaSegredo(QStringLiteral("demo-s3nha"), QStringLiteral("EDOC_SENHA"))));
    }
    static QWidget* Widget(const QString& nome)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == nome)
                return w;
        return nullptr;
    }
};

TEST_F(EdocBiblioteca, ThePurchaseInvoiceListsButtonOpensTheServerManagerOnTheImportedNFe)
{
    testing::ServidorManagerTeste servidor(
        QStringLiteral("ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGORIFICO&usuario=faturamento&senha=demo-s3nha;"));
    ApontaServidor(servidor.port());
    CarregaBiblioteca("ex_aprovacaotitulopagar");
    ASSERT_FALSE(HasFatalFailure());

    QString paginas, aba;
    QStringList botoes;
    bool falha = true;
    dialogs.onModal = [&](ui::Form& form) {
        if (form.objectName() == QLatin1String("F_eDoc")) {
            auto* pc = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_NE(pc, nullptr);
            for (int i = 0; i < pc->count(); ++i)
                if (pc->isTabVisible(i))
                    paginas += pc->widget(i)->objectName();
            aba = pc->tabText(pc->currentIndex());
            for (const char* nome : {"btnEnvia", "btnResolve", "btnCancela", "btnImprime", "btnPreview", "btnExporta"})
                if (QWidget* b = form.findChild<QWidget*>(QLatin1String(nome)); b && b->isVisibleTo(&form))
                    botoes << QLatin1String(nome);
            QWidget* painel = form.findChild<QWidget*>(QStringLiteral("pnlStatusComunicacaoManager"));
            falha = painel && painel->isVisibleTo(&form);
            const QString pasta = qEnvironmentVariable("TORKA_CAPTURAS");
            if (!pasta.isEmpty())
                form.grab().save(pasta + QStringLiteral("/edoc_biblioteca.png"));
            return;
        }
        if (form.objectName() == QLatin1String("F_NotasEntradaDetalhe")) {
            QWidget* lista = Widget(QStringLiteral("F_NotasEntrada"));
            ASSERT_NE(lista, nullptr) << "the worklist's invoice list holds the invoice";
            EXPECT_FALSE(lista->isVisible());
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
                                                        QStringLiteral("F_NotasEntradaDetalhe"), QStringLiteral("F_eDoc")}));
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? QString() : dialogs.messages.front()).toStdString();
    EXPECT_EQ(paginas, QLatin1String("TabSheetDFe"));
    EXPECT_EQ(aba, QLatin1String(" DFe "));
    EXPECT_EQ(botoes, (QStringList{"btnImprime", "btnPreview", "btnExporta"}));
    EXPECT_FALSE(falha) << "the server answered the current mode";
    QStringList pedidos;
    for (const test::RequisicaoRecebida& r : servidor.requests())
        pedidos << r.path + QLatin1Char('?') + r.rawQuery;
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("/ManagerAPIWeb/nfe/modo?getconfig")}) << "with the company's cookie";
}

} // namespace
} // namespace torka::edoc
