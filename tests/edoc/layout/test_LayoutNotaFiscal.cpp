// The invoice layouts' list and its record editor, driven as the user does: a layout typed in
// lower case is kept in upper case with the next key of its sequence, renamed and deleted (each
// read by another connection); "Abrir arquivo" saves the record being typed before the designer
// opens on it, and a record without a description does not open it.
#include "../EdocFixture.h"

#include "core/reports/U_GeradorRelatorios.h"
#include "edoc/frame/layout/U_LayoutNotaFiscal.h"
#include "edoc/frame/layout/U_LayoutNotaFiscalDetalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QTest>

namespace torka::edoc::testing {
namespace {

class LayoutNotaFiscalTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (5, 'NF VENDA')"));
        lista = ui::NewForm<TF_LayoutNotaFiscal>();
        lista->Show();
    }
    void TearDown() override
    {
        lista->Free();
        EdocTest::TearDown();
    }
    // The stored layouts as another workstation reads them: "key:description" in key order.
    QString Layouts()
    {
        auto outraSessao = db::EngineSession::open(path);
        db::Database outra(QStringLiteral("Outra_Base"));
        outra.SetHandle(outraSessao);
        db::Query q(QStringLiteral("Outra_Base"));
        q.SQL().SetText(QStringLiteral(
            "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM TORKA_FIS.LAYOUT_NOTA_FISCAL ORDER BY ID_LAYOUT_NOTA_FISCAL"));
        QStringList linhas;
        for (q.Open(); !q.Eof(); q.Next())
            linhas << q.Fields(0).AsString() + QLatin1Char(':') + q.Fields(1).AsString();
        return linhas.join(QLatin1Char(','));
    }

    TF_LayoutNotaFiscal* lista = nullptr;
};

TEST_F(LayoutNotaFiscalTest, ALayoutIsAddedRenamedAndDeletedThroughTheEditor)
{
    EXPECT_EQ(lista->Caption(), QStringLiteral("Layout Nota Fiscal"));
    EXPECT_FALSE(lista->B_Print->isVisible());
    EXPECT_FALSE(lista->B_Localiza->isVisible());
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);

    dialogs.ExpectModal(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_LayoutNotaFiscalDetalhe&>(f);
        EXPECT_EQ(editor.DBTextCodigo->text(), QStringLiteral("1")) << "the key is the sequence's next value";
        QTest::keyClicks(editor.DBEditDescricao, QStringLiteral("nf remessa"));
        editor.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Layouts(), QStringLiteral("1:NF REMESSA,5:NF VENDA"));

    dialogs.ExpectModal(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_LayoutNotaFiscalDetalhe&>(f);
        EXPECT_EQ(editor.DBEditDescricao->text(), QStringLiteral("NF VENDA"));
        editor.DBEditDescricao->selectAll();
        QTest::keyClicks(editor.DBEditDescricao, QStringLiteral("nf venda 2"));
        editor.B_Grava->Click();
    });
    // A double click on the second row (the list is in key order).
    QTest::mouseDClick(lista->G_Layout->viewport(), Qt::LeftButton, {},
                       lista->G_Layout->visualRect(lista->G_Layout->model()->index(1, 1)).center());
    EXPECT_EQ(Layouts(), QStringLiteral("1:NF REMESSA,5:NF VENDA 2"));

    ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), {Variant(1)}));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
    lista->B_Exclui->Click();
    EXPECT_EQ(Layouts(), QStringLiteral("1:NF REMESSA,5:NF VENDA 2")) << "a No keeps the row";
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    lista->B_Exclui->Click();
    EXPECT_EQ(Layouts(), QStringLiteral("5:NF VENDA 2"));
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
}

TEST_F(LayoutNotaFiscalTest, TheDesignerOpensOnTheRecordSavedFirst)
{
    dialogs.ExpectModal(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_LayoutNotaFiscalDetalhe&>(f);
        dialogs.ExpectMessage(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"));
        editor.B_AbrirArquivo->Click();

        dialogs.ExpectModal(QStringLiteral("F_GeradorRelatorios"), [&](ui::Form& g) {
            EXPECT_EQ(static_cast<reports::TF_GeradorRelatorios&>(g).Layout().Name, QStringLiteral("NF DEVOLUCAO"));
            EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                          "SELECT COUNT(*) FROM TORKA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = 'NF DEVOLUCAO'")),
                      QStringLiteral("1"))
                << "the record is stored before the designer opens";
            g.Close();
        });
        QTest::keyClicks(editor.DBEditDescricao, QStringLiteral("nf devolucao"));
        editor.B_AbrirArquivo->Click();
        EXPECT_EQ(lista->MainTable.State(), db::DataSetState::Edit) << "the record is edited again";
        editor.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.LAYOUT_NOTA_FISCAL")), QStringLiteral("2"))
        << "the row stored by the first click is the one named";
}

} // namespace
} // namespace torka::edoc::testing
