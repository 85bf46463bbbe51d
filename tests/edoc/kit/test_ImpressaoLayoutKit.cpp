// Invoices on pre-printed forms from the kit screen: "Imprime" prints the note of the NF-e page
// on its category's stored layout with its header and items after the number was confirmed,
// and marks it printed; a category without layout stops the run naming the category; a
// printed invoice is cancelled in the database and one in typing is refused.
#include "KitServicosFixture.h"

#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "edoc/kit/papel/ImpressaoLayoutKit.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

#include <QLineEdit>

namespace torka::edoc {
namespace {

using namespace torka::edoc::testing;
using namespace torka::report;

StoredBox caixa(StoredBoxKind tipo, const QString& nome, double esquerda, const QString& pipeline, const QString& campo)
{
    StoredBox b;
    b.Kind = tipo;
    b.Name = nome;
    b.Left = esquerda;
    b.Width = 40;
    b.Height = 6;
    b.Pipeline = pipeline;
    b.Field = campo;
    return b;
}

// The title: the note's number and category; one detail line an item: description and total.
StoredLayout layoutVenda()
{
    StoredLayout l;
    l.Name = QStringLiteral("LAYOUT VENDA");
    l.Page.Paper = PaperSize::Custom;
    l.Page.CustomWidth = l.Page.CustomHeight = 180;
    l.Pipeline = QStringLiteral("RBpp_ItemNota");
    StoredBand titulo{QStringLiteral("cabecalho"), BandKind::Title, 10};
    titulo.Boxes.push_back(caixa(StoredBoxKind::Field, QStringLiteral("txtNumero"), 0, QStringLiteral("RBpp_NotaFiscal"),
                                 QStringLiteral("numero_documento")));
    titulo.Boxes.push_back(caixa(StoredBoxKind::Field, QStringLiteral("txtCategoria"), 50, QStringLiteral("RBpp_NotaFiscal"),
                                 QStringLiteral("desc_categoria")));
    StoredBand item{QStringLiteral("itens"), BandKind::Detail, 6};
    item.Boxes.push_back(caixa(StoredBoxKind::Field, QStringLiteral("txtDescricao"), 0, QStringLiteral("RBpp_ItemNota"),
                               QStringLiteral("descricao")));
    item.Boxes.push_back(caixa(StoredBoxKind::Field, QStringLiteral("txtIva10"), 50, QStringLiteral("RBpp_ItemNota"),
                               QStringLiteral("base_iva_10")));
    l.Bands.push_back(titulo);
    l.Bands.push_back(item);
    return l;
}

class ImpressaoLayoutKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        // Note 7001 of a sales order (category 10, layout 1) with two items, note 7004 of a
        // category without layout; both in typing.
        ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (7001, 7004)",
                         "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) "
                         "VALUES (10, 'VENDA', 1)",
                         "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (11, 'BONIFICACAO')",
                         "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (801, 10)",
                         "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (804, 11)",
                         "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 801 WHERE ID_NOTA_FISCAL = 7001",
                         "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 804 WHERE ID_NOTA_FISCAL = 7004",
                         "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE, "
                         "VALOR_TOTAL, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS) VALUES (99001, 7001, 1, 'PICANHA', 2, 100, 10, 100, 10)",
                         "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE, "
                         "VALOR_TOTAL, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS) VALUES (99002, 7001, 2, 'ALCATRA', 1, 50, 10, 50, 5)"});
        db::Query q;
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
                                       "VALUES (1, 'LAYOUT VENDA', :layout)"));
        q.ParamByName(QStringLiteral("layout")).SetValue(Variant::blob(WriteStoredLayout(layoutVenda())));
        q.ExecSQL();

        ImpressaoLayoutKit& p = *Tela().impressaoLayout;
        p.atribuiPropriedadesImpressora = [this] { ++formularios; };
        p.imprime = [this](Report& r) {
            const PreparedReport paginas = r.Prepare();
            impressos << paginas.PageTexts(0).join(u' ');
            situacaoDuranteImpressao << Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001"));
        };
    }
    // The NF-e page showing that note.
    void MostraNota(int id)
    {
        ui::PageControl* pc = tela->tela->PageControl1;
        pc->setTabVisible(pc->indexOf(tela->tela->TabSheetNFe), true);
        pc->setCurrentWidget(tela->tela->TabSheetNFe);
        tela->Q_NFe.Close();
        tela->Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO "
                                                 "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                      .arg(id));
        tela->Q_NFe.Open();
    }
    void ConfirmaNumero(const QString& digitado)
    {
        dialogs.ExpectModal(QStringLiteral("F_eDocValidaNumeroNota"), [digitado](ui::Form& f) {
            auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
            d.Edit1->setText(digitado);
            d.btnOKClick();
        });
    }
    QString Situacao(int id) { return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)); }

    int formularios = 0;
    QStringList impressos, situacaoDuranteImpressao;
};

TEST_F(ImpressaoLayoutKitTest, ImprimePrintsTheNoteOnItsCategorysLayoutAfterTheNumberAndMarksItPrinted)
{
    MostraNota(7001);
    ConfirmaNumero(QStringLiteral("1"));
    tela->tela->btnImprimeNota->click();
    EXPECT_EQ(formularios, 1);
    // The header, then each item with its own base at rate 10.
    EXPECT_EQ(impressos, QStringList{QStringLiteral("1 VENDA PICANHA 100 ALCATRA 50")});
    // Claimed while it printed: another workstation sees it "A" only after the print.
    EXPECT_EQ(situacaoDuranteImpressao, QStringList{QStringLiteral("D")});
    EXPECT_EQ(Situacao(7001), QStringLiteral("A"));
    // The list was opened again and shows the printed state.
    EXPECT_EQ(tela->Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("A"));

    // Printed once: a second press is refused before the number is asked.
    dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
    tela->tela->btnImprimeNota->click();
    EXPECT_EQ(impressos.size(), 1);
}

TEST_F(ImpressaoLayoutKitTest, ACategoryWithoutLayoutStopsTheRunNamingTheCategoryAndPrintsNothing)
{
    MostraNota(7004);
    ConfirmaNumero(QStringLiteral("4"));
    dialogs.ExpectMessage(QStringLiteral("Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!"));
    tela->tela->btnImprimeNota->click();
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(Situacao(7004), QStringLiteral("D"));
}

TEST_F(ImpressaoLayoutKitTest, AFailedPrintLeavesTheNoteInTypingAndSaysWhy)
{
    tela->impressaoLayout->imprime = [](Report&) { throw Exception(QStringLiteral("A impressora recusou o trabalho.")); };
    MostraNota(7001);
    ConfirmaNumero(QStringLiteral("1"));
    dialogs.ExpectMessage(QStringLiteral("Não foi possível imprimir a nota 1: A impressora recusou o trabalho."));
    tela->tela->btnImprimeNota->click();
    EXPECT_EQ(Situacao(7001), QStringLiteral("D"));
}

// The cancellation manager of a company without NF-e hands each note to the database
// cancellation of printed invoices.
TEST_F(ImpressaoLayoutKitTest, APrintedNoteIsCancelledInTheDatabaseAndOneInTypingIsRefused)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7001"));
    GerenciadoresKit& g = Tela().acoes->gerenciadores;
    g.cancelarNFeBanco(7001);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7001")), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001")),
              QStringLiteral("Erro na Digitação da Nota Fiscal"));

    dialogs.ExpectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"));
    g.cancelarNFeBanco(7004);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7004")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(JUSTIFICATIVA_CANCELAMENTO, '-') FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7004")),
              QStringLiteral("-"));
}

// "Integral" and the documents and receipts follow habilitar; "Formulário" only on the load
// page; after an error the documents and receipts come back.
TEST_F(ImpressaoLayoutKitTest, ThePrintControlsFollowThePageAndTheRunsEnd)
{
    Ui::TF_eDoc_Nativo& u = *Tela().tela;
    ImpressaoLayoutKit& p = *tela->impressaoLayout;
    const auto estado = [&u] {
        return QString::fromLatin1("%1%2%3%4")
            .arg(int(u.BtnCancelaIntegral->isEnabled()))
            .arg(int(u.BtnCancelaFormulario->isEnabled()))
            .arg(int(u.btnDocumentosPy->isEnabled()))
            .arg(int(u.btnComprovantePy->isEnabled()));
    };
    ui::PageControl* pc = u.PageControl1;
    pc->setTabVisible(pc->indexOf(u.TabSheetNFe), true);
    pc->setTabVisible(pc->indexOf(u.TabSheetRomaneio), true);
    pc->setCurrentWidget(u.TabSheetNFe);
    p.habilitaControlesImpressao(true, false);
    EXPECT_EQ(estado(), QStringLiteral("1011"));
    p.habilitaControlesImpressao(false, true);
    EXPECT_EQ(estado(), QStringLiteral("0011"));
    p.habilitaControlesImpressao(false, false);
    EXPECT_EQ(estado(), QStringLiteral("0000"));
    pc->setCurrentWidget(u.TabSheetRomaneio);
    p.habilitaControlesImpressao(true, false);
    EXPECT_EQ(estado(), QStringLiteral("1111"));
}

} // namespace
} // namespace torka::edoc
