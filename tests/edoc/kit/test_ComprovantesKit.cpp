// The kit screen's own paper: the band rules as a table; two conference CT-e previewed from
// "Preview", each sheet "1/1" with its components, TARIFA and document lines, again "1/1" on a
// second preview, and a manual CT-e in a copy of its own; a cancelled note printed from
// "Imprime" with the "Cancelado" stamp and its installments above 0; a service invoice in typing
// previewed on its tab in the service copy; "Comprovantes" refusing a note in typing and
// printing nothing, then the receipt of 27 items on three pages and the stub list with the
// key's bar code; the printer choice and the print preferences read back by another connection.
// Every report is also written as PDF and read back by qpdf.
#include "KitServicosFixture.h"

#include "core/U_TORKA.h"
#include "edoc/frame/conferencia/ConferenciaCTe.h"
#include "edoc/frame/conferencia/ConferenciaNFe.h"
#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/kit/papel/ComprovantesKit.h"
#include "edoc/kit/papel/PreferenciasKit.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

// Must stand before the qpdf headers, which read the macro while they are being included.
#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace torka::edoc {
namespace {

using namespace torka::edoc::testing;
using namespace torka::report;

// Collects the texts in item order, one entry per printed occurrence. A band printed twice gives
// two entries and a missing item an empty list, so comparing with a one-element list also checks
// that the item is printed exactly once.
QStringList Textos(const PreparedPage& pagina, const QString& nome)
{
    QStringList t;
    for (const PreparedItem& i : pagina.Items)
        if (i.Name == nome)
            t << i.Text;
    return t;
}
// An item of that name whose picture is absent or null does not count. The pointer is tested
// before it is followed, since text items may carry no image.
bool TemImagem(const PreparedPage& pagina, const QString& nome)
{
    for (const PreparedItem& i : pagina.Items)
        if (i.Name == nome && i.Image && !i.Image->isNull())
            return true;
    return false;
}

TEST(RegrasConferencia, DocumentLinesTitlesAndSheetsPerDocument)
{
    const struct {
        const char* chave;
        bool descricao, comChave;
    } linhas[] = {{"", true, false}, {"   ", true, false}, {"35240112345678000195550010000001231000001234", false, true}};
    for (const auto& c : linhas) {
        const LinhaDocumentoDacte l = RegraLinhaDocumentoDacte(QString::fromLatin1(c.chave));
        EXPECT_EQ(l.descricao, c.descricao) << c.chave;
        EXPECT_EQ(l.chave, c.comChave) << c.chave;
    }
    // The title is three labels, joined here with a bar. For a cancelled document the middle one
    // is a single blank, so the list keeps its three entries and "Cancelado" stays in third place.
    EXPECT_EQ(TituloConferencia(false).join(u'|'), u"Documento|para|Conferência");
    EXPECT_EQ(TituloConferencia(true).join(u'|'), u"Documento| |Cancelado");

    // Pages of documents 7, 7, 8, 9, 9, 9: each counted within its own document.
    PreparedReport r;
    // Before numbering, the label's text is the document's id, which tells where one document ends
    // and the next begins.
    for (const char* id : {"7", "7", "8", "9", "9", "9"}) {
        PreparedPage p;
        PreparedItem i;
        i.Name = QStringLiteral("ppLabelPagina");
        i.Text = QString::fromLatin1(id);
        p.Items.push_back(i);
        r.Pages.push_back(p);
    }
    // Replaces those ids in place with sheet/total: the two pages of 7 become 1/2 and 2/2, the
    // lone page of 8 becomes 1/1, and the three of 9 run from 1/3 to 3/3.
    NumeraFolhasPorDocumento(r, QStringLiteral("ppLabelPagina"));
    QStringList folhas;
    for (const PreparedPage& p : r.Pages)
        folhas << Textos(p, QStringLiteral("ppLabelPagina"));
    EXPECT_EQ(folhas.join(u' '), u"1/2 2/2 1/1 1/3 2/3 3/3");
}

// Diverts both outputs of the kit's paper into guarda, so a test clicks the real buttons and then
// inspects the reports they produced.
class ComprovantesKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        // Tela() also creates the screen, which is why the tests can use the tela member directly.
        // The handlers belong to this screen's own output object; a screen created after a reset
        // does not have them.
        SaidaConferencia& s = Tela().comprovantes->saida;
        // The suffix records which output was chosen, so a test can tell a preview from a print of
        // the same report.
        s.visualiza = [this](Report& r) { guarda(r, QStringLiteral(":tela")); };
        s.imprime = [this](Report& r) { guarda(r, QStringLiteral(":impressora")); };
    }
    // The report's pages, and the report as a PDF file of its name read back by qpdf.
    void guarda(Report& r, const QString& saida)
    {
        // The name, the prepared pages and the PDF page count are appended together, so one index
        // means the same report in all three lists.
        nomes << r.Name + saida;
        paginas.push_back(r.Prepare());
        // The file carries just the report's name, so a second run of the same report uses the
        // same path; it is therefore read back at once.
        const QString arquivo = dir.filePath(r.Name + QStringLiteral(".pdf"));
        r.ExportPdf(arquivo);
        // Kept for a look when TORKA_SCREENSHOTS names a folder.
        if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
            QFile::copy(arquivo, QDir(pasta).filePath(QStringLiteral("%1-%2.pdf").arg(r.Name).arg(nomes.size())));
        // A PDF that qpdf cannot read is counted as 0 pages. The three lists stay in step, and the
        // test fails on its page count instead of an exception passing through the button's click.
        try {
            QPDF pdf;
            pdf.processFile(arquivo.toLocal8Bit().constData());
            paginasPdf << static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
        } catch (const std::exception&) {
            paginasPdf << 0;
        }
    }
    // Leaves one tab visible and current. The page matters because the same btnPreview yields CT-e
    // reports on one tab and a service copy on another.
    void MostraAba(QWidget* aba)
    {
        ui::PageControl* pc = tela->tela->PageControl1;
        for (int i = 0; i < pc->count(); ++i)
            pc->setTabVisible(i, pc->widget(i) == aba);
        pc->setCurrentWidget(aba);
    }
    // These lists keep growing from click to click; a test that clicks again and expects a fresh
    // result has to clear all three.
    QStringList nomes;
    std::vector<PreparedReport> paginas;
    QList<int> paginasPdf;
};

TEST_F(ComprovantesKitTest, TwoConferenceCTeFromPreviewAreEachOneOfOneWithTheirComponentsTariffAndDocuments)
{
    const QString chave = QStringLiteral("35240112345678000195550010000001231000001234");
    // CT-e 71 has everything the sheet can show, 72 has a layout row but no components or cargo,
    // and 73 is marked MANUAL. They cover the full sheet, the empty case and the separate copy.
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
                     "VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (71, 1, 401, '1', 'D', 1, 150)",
                     "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) "
                     "VALUES (72, 1, 402, '1', 'D', 1)",
                     "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, MANUAL) "
                     "VALUES (73, 1, 403, '1', 'D', 1, 1)",
                     "INSERT INTO TORKA_FIS.CTE_LEIAUTE (ID_CTE, EMITENTE_RAZAO_SOCIAL, ICMS_CST, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, "
                     "ICMS_VALOR, VALOR_TOTAL_CARGA) VALUES (71, 'TRANSPORTES DEMO', '00', '1234.5', '12', '148.14', '98765.4')",
                     "INSERT INTO TORKA_FIS.CTE_LEIAUTE (ID_CTE, EMITENTE_RAZAO_SOCIAL) VALUES (72, 'TRANSPORTES DEMO')",
                     "INSERT INTO TORKA_FIS.CTE_LEIAUTE_COMPLEMENTAR (ID_CTE, RETIRADA_CNPJ) VALUES (71, '11222333000144')",
                     "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (9101, 'FRETE PESO')",
                     "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (9102, 'PEDAGIO')",
                     "INSERT INTO TORKA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 9101)",
                     "INSERT INTO TORKA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (2, 9102)",
                     "INSERT INTO TORKA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, "
                     "VALOR) VALUES (1, 71, 1, 100)",
                     "INSERT INTO TORKA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, "
                     "VALOR) VALUES (2, 71, 2, 50)",
                     // 20,000 kg (20 t) and 10 t: 150 / 20 + 150 / 10; a row of units and one without
                     // quantity add nothing.
                     "INSERT INTO TORKA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (1, 71, '01', 20000)",
                     "INSERT INTO TORKA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (2, 71, '02', 10)",
                     "INSERT INTO TORKA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, QUANTIDADE) VALUES (3, 71, '03', 40)",
                     "INSERT INTO TORKA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA) VALUES (4, 71, '02')",
                     "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, SERIE, NUMERO) VALUES (1, 71, '1', '555')",
                     "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, NFE_CHAVE_ACESSO) VALUES (2, 71, "
                     "'35240112345678000195550010000001231000001234')"});
    MostraAba(tela->tela->TabSheetCTe);
    tela->Q_Cte.Close();
    // The constant SEL of 1 ticks all three rows, so a single click covers them; ORDER BY makes 71
    // the first sheet and 72 the second.
    tela->Q_Cte.SQL().SetText(QStringLiteral(
        "SELECT ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, 1 SEL FROM TORKA_FIS.CTE WHERE ID_CTE IN (71, 72, 73) ORDER BY ID_CTE"));
    tela->Q_Cte.Open();

    // The second pass shows that numbering starts afresh. The lists are emptied first because
    // guarda appends, and the name check would otherwise find four reports.
    for (int vez = 0; vez < 2; ++vez) {
        nomes.clear();
        paginas.clear();
        paginasPdf.clear();
        tela->tela->btnPreview->click();
        // The manual CT-e has its own copy (key 25).
        ASSERT_EQ(nomes, (QStringList{QStringLiteral("DacteConferencia:tela"), QStringLiteral("ppRCT:tela")}))
            << Log().join(u'\n').toStdString();
        EXPECT_EQ(Textos(paginas[1].Pages.at(0), QStringLiteral("txtNUMERO_DOCUMENTO")), QStringList{QStringLiteral("403")});
        const PreparedReport& r = paginas[0];
        // CT-e 71 and 72 share one report with a sheet each. The count is asserted before the loop
        // below indexes the pages.
        ASSERT_EQ(r.PageCount(), 2);
        // Counting across the whole report would print 1/2 and 2/2; counting within each document
        // gives 1/1 on both sheets.
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(Textos(r.Pages[p], QStringLiteral("ppLabelPagina")), QStringList{QStringLiteral("1/1")}) << vez << p;
        EXPECT_EQ(paginasPdf, (QList<int>{2, 1}));
    }
    // From here on the lists hold the second pass, and this is the sheet of CT-e 71.
    const PreparedPage& p = paginas[0].Pages[0];
    EXPECT_EQ(Textos(p, QStringLiteral("txtNUMERO_DOCUMENTO")), QStringList{QStringLiteral("401")});
    // TARIFA is printed as one more component line after the two stored ones.
    EXPECT_EQ(Textos(p, QStringLiteral("txtNOME")).join(u','), u"FRETE PESO,PEDAGIO,TARIFA");
    // The last amount is the tariff: 150 / 20 = 7.50 for the first cargo row plus 150 / 10 = 15.00
    // for the second, so 22,50. A blank joins the values because they contain commas themselves.
    EXPECT_EQ(Textos(p, QStringLiteral("txtVALOR")).join(u' '), u"100,00 50,00 22,50");
    EXPECT_EQ(Textos(p, QStringLiteral("txtICMS_BASE_CALCULO")), QStringList{QStringLiteral("1.234,50")});
    EXPECT_EQ(Textos(p, QStringLiteral("txtVALOR_TOTAL_CARGA")), QStringList{QStringLiteral("98.765,40")});
    // The document without key shows series/number and the issuer's document; the NF-e its key.
    EXPECT_EQ(Textos(p, QStringLiteral("ppDBDocumentoDescricao")), QStringList{QStringLiteral("1/555")});
    // The number comes from RETIRADA_CNPJ in the complementary layout row. One entry for two
    // documents means the line with a key does not print it.
    EXPECT_EQ(Textos(p, QStringLiteral("ppDBcpfEmitente")), QStringList{QStringLiteral("11222333000144")});
    // The note number is cut out of the key: after the model 55 and the series 001 come nine
    // digits, here 000000123, printed with their leading zeros.
    EXPECT_EQ(Textos(p, QStringLiteral("ppDBChave")), QStringList{QStringLiteral("CHAVE: ") + chave + QStringLiteral(" NF 000000123")});
    // The second CT-e has no components: its TARIFA is 0.
    EXPECT_EQ(Textos(paginas[0].Pages[1], QStringLiteral("txtVALOR")), QStringList{QStringLiteral("0,00")});
    // click() does nothing on a disabled button, so one left disabled after a preview would also
    // have stopped the second pass.
    EXPECT_TRUE(tela->tela->btnPreview->isEnabled());
    // The trip list shows its amounts as the CT-e list does.
    tela->Q_Viagem.Close();
    // A row of constants is enough, because the check is on how the field displays its value and
    // not on any stored trip.
    tela->Q_Viagem.SQL().SetText(QStringLiteral("SELECT 1234.5 VALOR_TOTAL_CARGA, 10 VALOR_PRESTACAO_SERVICO_TOTAL FROM DUAL"));
    tela->Q_Viagem.Open();
    EXPECT_EQ(tela->Q_Viagem.FieldByName(QStringLiteral("VALOR_TOTAL_CARGA")).DisplayText(), u"1.234,50");
}

TEST_F(ComprovantesKitTest, ACancelledNotePrintedFromImprimeGetsTheCanceladoStampWithItsInstallmentsAboveZero)
{
    // Company 1 gets NFE_TARJA_CANCELADA set to 1, and the note two installments: 11/1 of 120 and
    // 11/2 of 0. The second is there to be left out of the printed sheet.
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'C', FORMA_EMISSAO = 1, RAZAO_SOCIAL = 'CLIENTE GAMA', "
                     "VALOR_TOTAL = 120 WHERE ID_NOTA_FISCAL = 9002",
                     "INSERT INTO TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC (CODIGO_EMPRESA, NFE_TARJA_CANCELADA, IMPRIME_DOCUMENTO_PDF) "
                     "VALUES (1, 1, 0)",
                     "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, CODIGO_PRODUTO, DESCRICAO, "
                     "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (91001, 9002, 1, 'P1', 'COSTELA', 4, 30, 120)",
                     "INSERT INTO TORKA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, NUMERO_FATURA, VALOR) "
                     "VALUES (1, 9002, '11/1', 120)",
                     "INSERT INTO TORKA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, NUMERO_FATURA, VALOR) "
                     "VALUES (2, 9002, '11/2', 0)"});
    MostraAba(tela->tela->TabSheetNFe);
    tela->Q_NFe.Close();
    // This list has no SEL column, unlike the preview tests; the note is printed as the list's
    // single row, without a tick.
    tela->Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, ORIGEM "
                                             "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9002"));
    tela->Q_NFe.Open();
    // The message appears while click() is still running, so it has to be announced beforehand. An
    // empty Pending() afterwards proves that it really was shown.
    dialogs.ExpectMessage(QStringLiteral("Documentos impressos na impressora padrão!"));
    tela->tela->btnImprime->click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    ASSERT_EQ(nomes, QStringList{QStringLiteral("Relatorio:impressora")}) << Log().join(u'\n').toStdString();
    EXPECT_EQ(paginasPdf, QList<int>{1});
    const PreparedPage& p = paginas[0].Pages.at(0);
    EXPECT_EQ(Textos(p, QStringLiteral("ppLabel75")), QStringList{QStringLiteral("Documento")});
    // Together with ppLabel75 this is the cancelled form of the title, where an uncancelled
    // document would read "Conferência".
    EXPECT_EQ(Textos(p, QStringLiteral("ppLabel77")), QStringList{QStringLiteral("Cancelado")});
    // A single entry shows that the installment of 0 was dropped; otherwise 11/2 would follow.
    EXPECT_EQ(Textos(p, QStringLiteral("txtNUMERO_FATURA")), QStringList{QStringLiteral("11/1")});
    EXPECT_EQ(Textos(p, QStringLiteral("txtDESCRICAO")), QStringList{QStringLiteral("COSTELA")});
    EXPECT_EQ(Textos(p, QStringLiteral("txtRAZAO_SOCIAL")), QStringList{QStringLiteral("CLIENTE GAMA")});
}

TEST_F(ComprovantesKitTest, AServiceInvoiceInTypingPreviewedOnItsTabGetsTheServiceCopyWithTheApproximateTaxes)
{
    // The total of 1000 is the base for the tax amount checked at the end: 175,90 is 17.59 % of
    // it.
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1, VALOR_TOTAL = 1000 WHERE ID_NOTA_FISCAL = 9002"});
    MostraAba(tela->tela->TabSheetNFSe);
    tela->Q_NFSe.Close();
    // The list reads the same table and the same note as the cancelled-note test, yet on this tab
    // the report expected is RelatorioNFSe and not Relatorio.
    tela->Q_NFSe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, 1 SEL "
                                              "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9002"));
    tela->Q_NFSe.Open();
    tela->tela->btnPreview->click();
    ASSERT_EQ(nomes, QStringList{QStringLiteral("RelatorioNFSe:tela")}) << Log().join(u'\n').toStdString();
    const PreparedPage& p = paginas[0].Pages.at(0);
    // The middle title word is "para" because the note is in typing; a cancelled one would have a
    // blank here.
    EXPECT_EQ(Textos(p, QStringLiteral("ppLabel76")), QStringList{QStringLiteral("para")});
    EXPECT_EQ(Textos(p, QStringLiteral("txtVALOR_APROX_TRIBUTOS")), QStringList{QStringLiteral("175,90")});
}

TEST_F(ComprovantesKitTest, ComprovantesRefusesANoteInTypingThenPrintsTheReceiptPagesAndTheStubList)
{
    // Notes 7001 (processing) and 7002 (authorised, 27 items) of load 500, both ticked.
    QStringList itens;
    auto dono = db::EngineSession::open(path);
    dono->startTransaction();
    // The first arg fills the id and the second fills all three %2 places: i = 27 gives id 92027,
    // code P27 and description "Item 27", which is looked for on the last page.
    for (int i = 1; i <= 27; ++i)
        dono->execute(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, CODIGO_PRODUTO, "
                                     "DESCRICAO, QUANTIDADE, VALOR_TOTAL) VALUES (%1, 7002, %2, 'P%2', 'Item %2', 1, 10)")
                          .arg(92000 + i)
                          .arg(i));
    // Note 7001 gets an access key as well, so its refusal below cannot be due to a missing one.
    dono->execute(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1, CHAVE_ACESSO = "
                                 "'35240112345678000195550010000070021000070020' WHERE ID_NOTA_FISCAL IN (7001, 7002)"));
    // Committed before the screen's list is opened, since the screen reads through another session
    // and would not see pending rows.
    dono->commit();
    MostraAba(tela->tela->TabSheetOrdemCompra);
    // Reopens the list with other notes, each ticked by the constant SEL, so that the same button
    // can be tried on a different selection.
    const auto lista = [this](const char* ids) {
        tela->Q_OrdemCompra.Close();
        tela->Q_OrdemCompra.SQL().SetText(
            QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, 1 SEL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (%1)")
                .arg(QString::fromLatin1(ids)));
        tela->Q_OrdemCompra.Open();
    };
    lista("7001, 7002");
    const QString numero7001 = Valor(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001"));
    dialogs.ExpectMessage(QStringLiteral("Os Documentos ") + numero7001 +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"));
    tela->tela->btnComprovante->click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // One note that may not be printed stops the whole click: 7002 is authorised and ticked too,
    // but no report is produced for it either.
    EXPECT_TRUE(paginas.empty());

    lista("7002");
    // Runs inside the button's click and calls the dialog's preview handler directly, with its own
    // button as the sender.
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        d.B_VisualizaClick(d.B_Visualiza);
    });
    tela->tela->btnComprovante->click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // One preview yields two reports in this order, so index 0 below is the receipt and index 1
    // the stub list.
    ASSERT_EQ(nomes, (QStringList{QStringLiteral("ppComprovante:tela"), QStringLiteral("ppCanhotos:tela")}))
        << Log().join(u'\n').toStdString();
    ASSERT_EQ(paginas[0].PageCount(), 3);
    EXPECT_EQ(paginasPdf, (QList<int>{3, 1}));
    // ppLabel368 carries the current page and ppLabel415 the total, so the sheets read 1, 2 and 3
    // of 3.
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Textos(paginas[0].Pages[p], QStringLiteral("ppLabel368")), QStringList{QString::number(p + 1)});
        EXPECT_EQ(Textos(paginas[0].Pages[p], QStringLiteral("ppLabel415")), QStringList{QStringLiteral("3")});
    }
    // The last page holds just item 27, so the first 26 items fill the two pages before it.
    EXPECT_EQ(Textos(paginas[0].Pages[2], QStringLiteral("txtDESCRICAO")), QStringList{QStringLiteral("Item 27")});
    const PreparedPage& canhoto = paginas[1].Pages.at(0);
    const QString numero7002 = Valor(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7002"));
    EXPECT_EQ(Textos(canhoto, QStringLiteral("txtTEXTO_NUMERO")), QStringList{QStringLiteral("No. ") + numero7002});
    EXPECT_EQ(Textos(canhoto, QStringLiteral("txtSEQUENCIAL_ROMANEIO")), QStringList{QStringLiteral("500")});
    // The bar code is a picture without text to compare, so the test checks that an image was
    // drawn, not what it encodes.
    EXPECT_TRUE(TemImagem(canhoto, QStringLiteral("ppDBBarCodeChave")));
}

TEST_F(ComprovantesKitTest, ThePrinterChoiceAndThePrintPreferencesAreReadBackElsewhere)
{
    QComboBox* combo = tela->tela->cmbImpressoras;
    combo->addItem(QStringLiteral("Expedicao"));
    combo->setCurrentIndex(combo->count() - 1);
    // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the signal is
    // raised by hand to run the screen's handler.
    emit combo->activated(combo->currentIndex());
    // Destroying the screen makes the next Tela() build a new one, which can know the printer only
    // from what was stored.
    tela.reset();
    EXPECT_EQ(Tela().FNomeImpressora, u"Expedicao");

    // ANA (entity 77) has no row yet: the first save inserts it, the second updates it.
    PreferenciasKit& p = *tela->preferencias;
    p.carregarPreferenciasUsuario();
    EXPECT_FALSE(p.preferencia.existe);
    p.gravar(true, QStringLiteral("Faturamento"));
    // Packs row count, flag and printer into one value, so "1:1/Faturamento" is one row, flag 1
    // and that printer. A save that inserted again would show as a count of 2.
    const QString sql = QStringLiteral("SELECT COUNT(*) || ':' || MAX(UTILIZA_IMPRESSAO_EDOC) || '/' || MAX(IMPRESSORA) "
                                       "FROM TORKA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 77");
    EXPECT_EQ(Valor(sql), u"1:1/Faturamento");
    // A second object with its own load shows that the values come from the database and not from
    // the memory of the first.
    PreferenciasKit outra;
    outra.carregarPreferenciasUsuario();
    EXPECT_TRUE(outra.preferencia.existe);
    EXPECT_EQ(outra.preferencia.impressora, u"Faturamento");
    // This object found a row when it loaded, so its save updates: the count stays 1, the flag
    // becomes 0 and nothing follows the slash.
    outra.gravar(false, QString());
    EXPECT_EQ(Valor(sql), u"1:0/");
}

} // namespace
} // namespace torka::edoc
