// Invoices on pre-printed forms from the server manager: a layout drawn in the designer over the
// invoice's own fields, printed by "Imprime" on the form's paper (the PDF read back); "Integral"
// and "Formulário" cancelling printed invoices through the reason dialog; two runs at once print
// each invoice once, and a run killed in the middle of a print leaves that invoice to print.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"
#include "../../platform/report/PdfTools.h"

#include "core/reports/U_GeradorRelatorios.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/auxiliares/U_eDocCancelamento.h"
#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"
#include "edoc/frame/layout/DadosNotaFormulario.h"
#include "platform/db/DatabaseError.h"
#include "edoc/frame/layout/EditorLayoutNotaFiscal.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/formulario/FormularioManager.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include "ui_U_eDoc.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTableWidget>

#include <cstdio>

namespace torka::edoc::testing {
namespace {

using namespace torka::report;

// Invoices 7001..7006 in typing, of a sales order whose category prints on layout 5; invoice
// 7001 with two items at 10 %.
constexpr std::initializer_list<const char*> kDados = {
    "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CNPJ_CPF_DESTINATARIO = '12345678000195', VALOR_PRODUTOS = 1234.5, "
    "NATUREZA_OPERACAO = '5101VENDA DE PRODUCAO' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7006",
    "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) VALUES (10, 'VENDA', 5)",
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (801, 4321, 10)",
    "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 801 WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7006",
    "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_TOTAL, "
    "ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS) VALUES (99001, 7001, 1, 'PICANHA', 'KG', 2, 100, 10, 100, 10)",
    "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_TOTAL, "
    "ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS) VALUES (99002, 7001, 2, 'ALCATRA', 'KG', 1, 50, 10, 50, 5)",
    "INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (5, 'NF VENDA')",
};

// The layout the tests' runs print: the invoice's number alone.
QByteArray layoutDoNumero()
{
    // Built in code instead of the designer, so the run tests depend on the stored format and not
    // on the screen.
    StoredLayout l;
    l.Name = QStringLiteral("NF VENDA");
    // The band's height of 10 leaves room for the box of height 6 below.
    StoredBand b{QStringLiteral("cabecalho"), BandKind::Title, 10};
    StoredBox numero;
    numero.Kind = StoredBoxKind::Field;
    numero.Name = QStringLiteral("txtNumero");
    numero.Width = 40;
    numero.Height = 6;
    // The pipeline name has to be one of the keys that criarPipelines returns, otherwise the box
    // has no data to read.
    numero.Pipeline = QStringLiteral("RBpp_NotaFiscal");
    numero.Field = QStringLiteral("numero_documento");
    // push_back copies the box, so it must be complete by now; the same holds for the band on the
    // next line.
    b.Boxes.push_back(numero);
    l.Bands.push_back(b);
    return WriteStoredLayout(l);
}

// Fixture for the manager tests: it seeds the invoices on the test database, can store a layout
// without the designer, puts a manager form on one chosen invoice and reads statuses back through
// a separate connection.
class ImpressaoFormularioManagerTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // These statements update invoices 7001 to 7006 and their exit notes in place, so the base
        // data must already hold them.
        ExecutaComoDono(kDados);
    }
    void GravaLayout(const QByteArray& layout)
    {
        auto dono = db::EngineSession::open(path);
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :layout WHERE ID_LAYOUT_NOTA_FISCAL = 5"));
        // The layout travels as a blob parameter, so its quotes and markup never become part of
        // the SQL text.
        q.ParamByName(QStringLiteral("layout")).SetValue(Variant::blob(layout));
        q.ExecSQL();
    }
    // The manager of a company without NF-e, connected, on its NF-e page showing that note.
    void NaPaginaNFe(TF_eDoc& t, int nota)
    {
        LigaTelasAuxiliares(t);
        // The paper forms go to a file in the test's own directory, so a run neither reads nor
        // changes the forms registered on the machine.
        t.formularios = RegistroFormularios(dir.filePath(QStringLiteral("formularios.ini")));
        // One queue and no default: the form can only land on "Matricial", which is the name the
        // print test looks up later.
        t.spooler.filas = [] { return QStringList{QStringLiteral("Matricial")}; };
        t.spooler.filaPadrao = [] { return QString(); };
        ui::PageControl* paginas = t.tela->PageControl1;
        for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                           static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
            paginas->setTabVisible(paginas->indexOf(p), false);
        // Selected after the hiding, because hiding the tab that is showing makes the tab widget
        // move to another page.
        paginas->setCurrentWidget(t.tela->TabSheetNFe);
        t.Q_ParametrosVendas.Close();
        // A literal row from DUAL replaces the parameters query, so no parameter table has to be
        // filled for the company.
        t.Q_ParametrosVendas.SQL().SetText(QStringLiteral("SELECT 0 AS UTILIZA_NFE FROM DUAL"));
        t.Q_ParametrosVendas.Open();
        t.Q_NFe.Close();
        // Narrowed to one invoice, so the query's current row is the one the buttons act on.
        // Calling this method again moves the same form to another invoice.
        t.Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO FROM TORKA_NFE.NOTA_FISCAL "
                                             "WHERE ID_NOTA_FISCAL = %1")
                                  .arg(nota));
        t.Q_NFe.Open();
    }
    // Read through another connection, so a status change that is not yet committed still shows
    // the old letter. The check made during printing depends on this.
    QString Situacao(int id) { return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)); }
    ManagerEmProcesso manager;
};

// The whole path in one test: six boxes are drawn and saved in the designer, then the manager
// prints invoice 7001 with that saved layout and the PDF is read back. The preview shows invoice
// number 6 and the print number 1, so a value carried over from the design data would be noticed.
TEST_F(ImpressaoFormularioManagerTest, ALayoutDrawnOverTheInvoiceFieldsPrintsOnTheFormsPaper)
{
    // The designer shows the last invoice of the layout's category while the layout is drawn.
    DadosNotaFormulario desenho;
    dialogs.ExpectModal(QStringLiteral("F_GeradorRelatorios"), [&](ui::Form& f) {
        auto& g = static_cast<reports::TF_GeradorRelatorios&>(f);
        g.NovaBanda();  // a title band, tall enough for one line a field
        // The last of the six boxes starts at 5 * 12 = 60, so a height of 80 holds them all.
        g.gridBandas->item(0, 2)->setText(QStringLiteral("80"));
        const struct {
            const char* pipeline;
            const char* campo;
        } caixas[] = {{"RBpp_NotaFiscal", "numero_documento"}, {"RBpp_NotaFiscal", "cnpj_cpf_dest"},
                      {"RBpp_NotaFiscal", "desc_categoria"},   {"RBpp_NotaFiscal", "codigo_natureza_operacao"},
                      {"RBpp_NotaFiscal", "rodape"},           {"RBpp_ItemNota", "total_iva_10"}};
        // NovaCaixa appends one grid row per pass, so row i exists only after the call and belongs
        // to entry i of the table.
        for (int i = 0; i < int(std::size(caixas)); ++i) {
            g.NovaCaixa();
            g.gridCaixas->item(i, 0)->setText(QStringLiteral("Campo"));
            g.gridCaixas->item(i, 3)->setText(QString::number(i * 12));  // top: one line each
            g.gridCaixas->item(i, 4)->setText(QStringLiteral("120"));
            g.gridCaixas->item(i, 7)->setText(QLatin1String(caixas[i].pipeline));
            g.gridCaixas->item(i, 8)->setText(QLatin1String(caixas[i].campo));
        }
        // The texts follow the order of the boxes. The tax number 12345678000195 comes out with a
        // hyphen before its last digit, and 5101 is the leading code of '5101VENDA DE PRODUCAO'.
        // The last text is empty because only invoice 7001 was given items.
        EXPECT_EQ(g.Visualizacao->Pages().PageTexts(0),
                  (QStringList{QStringLiteral("6"), QStringLiteral("1234567800019-5"), QStringLiteral("VENDA"), QStringLiteral("5101"),
                               QStringLiteral("EMBARQUE No.: 500 Pedido: 4321 NF: 6"), QString()}))
            << g.lblSituacao->text().toStdString();
        // Queued inside the handler, just before Close, because closing with unsaved changes is
        // what raises the question.
        dialogs.ExpectMessage(QStringLiteral("Deseja salvar as alterações?"), ui::mrYes);
        g.Close();
    });
    // An assert: without a saved layout the printing below would have nothing to draw.
    ASSERT_TRUE(AbreGeradorLayoutNotaFiscal(QStringLiteral("NF VENDA"), desenho.pipelinesDoDesenho(5)));

    // "Imprime" on invoice 7001: the number confirmed, the page on the 18 x 18 cm form.
    TF_eDoc t(nullptr, manager.Transporte());
    NaPaginaNFe(t, 7001);
    auto* impressao = t.findChild<ImpressaoFormularioManager*>(QStringLiteral("ImpressaoFormulario"));
    // findChild returns null when no object has that name and type, and the pointer is
    // dereferenced a few lines down.
    ASSERT_NE(impressao, nullptr);
    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    QString situacaoDuranteImpressao;
    // Only the output is replaced: the report goes to a PDF file, while ImprimeNoFormulario still
    // looks up the form registered for the queue and applies it to the printer.
    impressao->imprime = [&](Report& r) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ImprimeNoFormulario(r, printer, QStringLiteral("Matricial"), t.formularios);
        // Taken when the page is already out but the callback has not returned, the moment at
        // which a crash would matter most.
        situacaoDuranteImpressao = Situacao(7001);
    };
    // The user's part of the number check: 1 is the number of invoice 7001.
    dialogs.ExpectModal(QStringLiteral("F_eDocValidaNumeroNota"), [](ui::Form& f) {
        auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
        d.Edit1->setText(QStringLiteral("1"));
        d.btnOKClick();
    });
    // The click runs the confirmation, the print and the status change before it returns, so the
    // results can be checked on the next lines.
    t.tela->btnImprimeNota->Click();
    // Every queued dialog must have been used; one left over means that a step was skipped, and
    // its text is shown.
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // Still 'D' during the print and 'A' afterwards: the status changes only once the print
    // callback has returned, so an interrupted print leaves the invoice printable.
    EXPECT_EQ(situacaoDuranteImpressao, QStringLiteral("D"));
    EXPECT_EQ(Situacao(7001), QStringLiteral("A"));
    // simplified() folds line breaks and runs of blanks into single spaces, so the comparison does
    // not depend on how the PDF text is split into lines.
    const QString texto = torka::testing::PdfText(pdf).simplified();
    // The values are now those of invoice 7001: number 1, and an IVA total of 150, which is 100 +
    // 50 from its two items at 10 %.
    EXPECT_EQ(texto, QStringLiteral("1 1234567800019-5 VENDA 5101 EMBARQUE No.: 500 Pedido: 4321 NF: 1 150")) << texto.toStdString();
    const QSizeF pagina = torka::testing::PdfPageSize(pdf, 1);
    // PDF sizes are in points: 180 / 25.4 * 72 = 510.24. The half point allows for rounding.
    EXPECT_NEAR(pagina.width(), 510.24, 0.5);  // 180 mm
    EXPECT_NEAR(pagina.height(), 510.24, 0.5);
    // The user's default queue was not touched: the form is in the library's own registry.
    EXPECT_EQ(t.formularios.Selecionado(QStringLiteral("Matricial"))->tamanhoMm, QSizeF(180, 180));

    // Printed once: a second press is refused before anything is asked.
    dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
    // The status is 'A' by now. Only the message is queued, with no number dialog, so the refusal
    // has to come first.
    t.tela->btnImprimeNota->Click();
}

TEST_F(ImpressaoFormularioManagerTest, IntegralAndFormularioCancelAPrintedInvoiceWithTheirReprint)
{
    // The invoices are marked as printed directly, so this test does not depend on a layout or a
    // printer.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (7001, 7003)"));
    TF_eDoc t(nullptr, manager.Transporte());
    // Each button is paired with the REIMPRIME_NOTA it must store: 0 for "Integral" and 1 for
    // "Formulário".
    const struct {
        int nota;
        const char* botao;
        const char* reimprime;
    } casos[] = {{7001, "BtnCancelaIntegral", "0"}, {7003, "BtnCancelaFormulario", "1"}};
    for (const auto& c : casos) {
        // The same manager form serves both cases, so the second one also shows that the first
        // cancelling left it usable.
        NaPaginaNFe(t, c.nota);
        // The confirmation comes first and the reason dialog second, and the two are queued in
        // that order.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes);
        dialogs.ExpectModal(QStringLiteral("F_eDocCancelamento"), [](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Formulário rasgado na impressora"));
            d.btnOKClick();
        });
        // Looked up by object name, so both buttons go through the same loop body.
        t.findChild<ui::SpeedButton*>(QLatin1String(c.botao))->Click();
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << c.botao << dialogs.Pending().join(u'\n').toStdString();
        // Both columns are joined into one value, so a single query checks the typed reason and
        // the reprint flag together.
        EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || REIMPRIME_NOTA FROM "
                                                     "TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                          .arg(c.nota)),
                  QStringLiteral("Formulário rasgado na impressora|") + QLatin1String(c.reimprime))
            << c.botao;
        // The controls come back; "Formulário" only on the load page.
        EXPECT_TRUE(t.tela->BtnCancelaIntegral->isEnabled());
        EXPECT_FALSE(t.tela->BtnCancelaFormulario->isEnabled());
        // The manager form is never shown here, so isVisible() would be false for all its
        // children; isVisibleTo asks whether the group would show if the form did.
        EXPECT_TRUE(t.tela->GroupCancelamento->isVisibleTo(&t));
    }
}

// The statements' values as a layout reads them: an exit invoice through its exit note and
// order, an entry invoice through its entry note's category and its return report's order; the
// items weighed in KG, their bases by IVA rate and the invoice's totals.
TEST_F(ImpressaoFormularioManagerTest, TheInvoiceStatementsGiveExitAndEntryInvoicesTheirCategorysLayout)
{
    // Invoice 7005 becomes an entry invoice and loses its exit note, so its category and layout 6
    // can only come from entry note 900. Two return reports name that note, for orders 801 and
    // 802, to show which one counts. Invoice 7001 gains a third item, in UN at 5 % and without a
    // BASE_ICMS.
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 7005",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE ID_NOTA_FISCAL = 7005",
                     "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) "
                     "VALUES (40, 'DEVOLUCAO', 6)",
                     "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_CATEGORIA, ID_NOTA_FISCAL, PESO_BRUTO) "
                     "VALUES (900, 40, 7005, 12.5)",
                     "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                     "SEQUENCIAL_PEDIDO) VALUES (3, 900, 801)",
                     "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                     "SEQUENCIAL_PEDIDO) VALUES (4, 900, 802)",
                     "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, UNIDADE, QUANTIDADE, "
                     "VALOR_TOTAL, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (99003, 7001, 3, 'CAIXA', 'UN', 4, 20, 5, 1)"});
    DadosNotaFormulario dados;
    // Gives one string for each row of a pipeline, with the asked fields joined by '|'. The
    // pipelines are created anew on every call, so data changed between two calls is seen by the
    // second.
    const auto campos = [&dados](double id, const QString& pipeline, const QStringList& nomes) {
        NamedPipelines p = dados.criarPipelines(id);
        DataPipeline& d = *p.value(pipeline);
        QStringList linhas;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList valores;
            for (const QString& n : nomes)
                valores << d.Value(d.FieldIndex(n)).AsString();
            linhas << valores.join(u'|');
        }
        return linhas;
    };
    // The order's payment condition: its term is its largest number of days.
    ExecutaComoDono({"UPDATE TORKA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 77 WHERE NUMERO_PEDIDO = 4321",
                     "INSERT INTO TORKA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (77, 30)",
                     "INSERT INTO TORKA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (77, 90)",
                     "INSERT INTO TORKA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (77, 60)",
                     "INSERT INTO TORKA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO) VALUES (77, 'A VISTA', 0)",
                     // The order's export sales orders: the first, with its first invoice, is printed.
                     "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, SEQUENCIAL_PEDIDO, NUMERO_REFERENCIA_FRIGORIFICO, "
                     "DESCRICAO) VALUES (62, 801, 'FRG-62', 'OV HONG KONG')",
                     "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, SEQUENCIAL_PEDIDO, NUMERO_REFERENCIA_FRIGORIFICO, "
                     "DESCRICAO, NOME_NAVIO, NUMERO_CONTAINER, CODIGO_INCOTERMS, VALOR_ADIANTAMENTO) "
                     "VALUES (61, 801, 'FRG-61', 'OV XANGAI', 'MSC ANTONELLA', 'MSKU7781234', 'CFR', 400.25)",
                     "INSERT INTO TORKA_VEN.INCOTERMS (CODIGO_INCOTERMS, DESCRICAO) VALUES ('CFR', 'Cost and Freight')",
                     "INSERT INTO TORKA_VEN.INCOTERMS (CODIGO_INCOTERMS, DESCRICAO) VALUES ('FOB', 'Free on Board')",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1500.75 WHERE ID_NOTA_FISCAL IN (7001, 7002)",
                     "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (6, 61, 'INV-2')",
                     "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (5, 61, 'INV-1')",
                     "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (4, 62, 'INV-0')",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 7001",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'C', FORMA_EMISSAO = NULL WHERE ID_NOTA_FISCAL = 7005"});
    // The expected strings below list their values in exactly this order, so a field added here
    // needs a value at the same place there.
    const QStringList cabecalho{QStringLiteral("tipo"), QStringLiteral("entrada"), QStringLiteral("saida"),
                                QStringLiteral("id_layout_nota_fiscal"), QStringLiteral("desc_categoria"),
                                QStringLiteral("numero_pedido"), QStringLiteral("peso_bruto"), QStringLiteral("valor_iva"),
                                QStringLiteral("situacao_nota"), QStringLiteral("modo"), QStringLiteral("prazo"),
                                QStringLiteral("condicao_venda"), QStringLiteral("numero_referencia_frigorifico"),
                                QStringLiteral("desc_ordem_venda"), QStringLiteral("numero_invoice")};
    // The IVA value of 16 is the sum over the three items, 10 + 5 + 1. Status 'A' reads as
    // Autorizada and emission form 5 as Contingência FS-DA; the term is 90 and condition type 0
    // gives CONTADO, whatever the condition's own description says.
    EXPECT_EQ(campos(7001, QStringLiteral("RBpp_NotaFiscal"), cabecalho),
              QStringList{QStringLiteral("Saída| |X|5|VENDA|4321|0,00|16|Autorizada|Contingência FS-DA|90|CONTADO|FRG-61|OV XANGAI|INV-1")});
    // The first of the entry's return reports gives the order.
    EXPECT_EQ(campos(7005, QStringLiteral("RBpp_NotaFiscal"), cabecalho),
              QStringList{QStringLiteral("Entrada|X| |6|DEVOLUCAO|4321|12,50|0|Cancelada|Normal|90|CONTADO|FRG-61|OV XANGAI|INV-1")});
    // Any other type of condition, or none, is a sale on credit; an order without export
    // sales orders prints none.
    ExecutaComoDono({"UPDATE TORKA_VEN.CONDICAO_PAGAMENTO SET TIPO = 1 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 77",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (803, 4323, 10)",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 803 WHERE ID_NOTA_FISCAL = 7002"});
    const QStringList venda{QStringLiteral("numero_pedido"), QStringLiteral("condicao_venda"), QStringLiteral("desc_ordem_venda"),
                            QStringLiteral("numero_invoice")};
    // Only the condition changes for invoice 7001; its export sales order and first invoice stay
    // as before.
    EXPECT_EQ(campos(7001, QStringLiteral("RBpp_NotaFiscal"), venda), QStringList{QStringLiteral("4321|CREDITO|OV XANGAI|INV-1")});
    // The two separators at the end stand for an empty sales order and an empty invoice number;
    // the invoice still gives its one row.
    EXPECT_EQ(campos(7002, QStringLiteral("RBpp_NotaFiscal"), venda), QStringList{QStringLiteral("4323|CREDITO||")});
    // The export sales order's shipment: ship, container, trade term with its description, the
    // advance and the total less it; without an export order the whole total is net.
    const QStringList embarque{QStringLiteral("nome_navio"), QStringLiteral("numero_container"),
                               QStringLiteral("codigo_incoterms"), QStringLiteral("desc_incoterms"),
                               QStringLiteral("valor_adiantamento"), QStringLiteral("valor_liquido")};
    // The net value is 1500.75 - 400.25 = 1100.5, printed without a trailing zero.
    EXPECT_EQ(campos(7001, QStringLiteral("RBpp_NotaFiscal"), embarque),
              QStringList{QStringLiteral("MSC ANTONELLA|MSKU7781234|CFR|Cost and Freight|400,25|1100,5")});
    // Invoice 7002 has the same total but no advance. A missing advance has to count as zero,
    // otherwise the subtraction would give null instead of 1500,75.
    EXPECT_EQ(campos(7002, QStringLiteral("RBpp_NotaFiscal"), embarque), QStringList{QStringLiteral("|||||1500,75")});
    // The load's driver (an employee, the entity's registration and address) and vehicle; an
    // entry invoice has none.
    ExecutaComoDono({"INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_MOTORISTA, CODIGO_VEICULO) "
                     "VALUES (950, 1, 31, 41)",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 950 WHERE ID_NOTA_FISCAL = 7001",
                     "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, RG_INSCRICAO, ENDERECO, NUMERO, CIDADE) "
                     "VALUES (931, 931, 'JOAO MOTORISTA', '12.345.678-9', 'RUA DAS FLORES', '10', 'MARILIA')",
                     "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (31, 'JOAO MOTORISTA', 931)",
                     "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (41, 'VOLVO FH 540', 'FRG7C89')"});
    const QStringList transporte{QStringLiteral("nome_motorista"), QStringLiteral("rg_motorista"), QStringLiteral("endereco_motorista"),
                                 QStringLiteral("desc_marca_veiculo")};
    // The address is put together from street, number and city, and the vehicle shows its
    // description without the plate.
    EXPECT_EQ(campos(7001, QStringLiteral("RBpp_NotaFiscal"), transporte),
              QStringList{QStringLiteral("JOAO MOTORISTA|12.345.678-9|RUA DAS FLORES, 10 - MARILIA|VOLVO FH 540")});
    // Three separators around nothing: four empty fields in a row that still exists.
    EXPECT_EQ(campos(7005, QStringLiteral("RBpp_NotaFiscal"), transporte), QStringList{QStringLiteral("|||")});
    // An item in KG fills the weight and leaves the quantity empty, and the item in UN does the
    // opposite. The bases belong to each row, with 20 taken from the item's total as its base was
    // not given. The totals repeat on every row: 100 + 50 = 150 at 10 %, and a weight of 2 + 1 =
    // 3.
    EXPECT_EQ(campos(7001, QStringLiteral("RBpp_ItemNota"),
                     {QStringLiteral("quantidade"), QStringLiteral("peso"), QStringLiteral("desc_item"), QStringLiteral("base_iva_5"),
                      QStringLiteral("base_iva_10"), QStringLiteral("total_iva_10"), QStringLiteral("peso_total")}),
              (QStringList{QStringLiteral("|2|2 UNID. PICANHA 2,00 KG.|0|100|150|3"),
                           QStringLiteral("|1|1 UNID. ALCATRA 1,00 KG.|0|50|150|3"),
                           QStringLiteral("4||4 UNID. CAIXA 0,00 KG.|20|0|150|3")}));
    // The three pipelines a layout may name, the IVA retention receipt's without rows; the
    // designer's data are the same three.
    for (int desenho = 0; desenho < 2; ++desenho) {
        // The first pass takes the pipelines of a real invoice and the second those of the
        // designer, so a layout drawn on one finds the same names on the other.
        const NamedPipelines p = desenho ? dados.pipelinesDoDesenho(5) : dados.criarPipelines(7001);
        EXPECT_EQ(p.keys().size(), 3);
        DataPipeline* retencao = p.value(QStringLiteral("RBpp_Imprime_Comprovante_Retencao"));
        // An assert, since value() gives null for a missing key and the pointer is used next.
        ASSERT_NE(retencao, nullptr);
        retencao->First();
        EXPECT_TRUE(retencao->Eof());
        // The fields are known even with no rows, so a box that names one of them can still be
        // resolved.
        EXPECT_GE(retencao->FieldIndex(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA")), 0);
    }
}

// The total in Spanish and English words on the pre-printed invoice: an exit invoice in its
// order's company's currency (the Paraguayan branch's guaraní without cents, the dollar; an
// index without names as the number and its cents; an order naming no company's index in the
// national currency), an entry invoice always in the national currency (index 1).
TEST_F(ImpressaoFormularioManagerTest, TheTotalInWordsIsInTheOrdersCurrency)
{
    // Three names are seeded, for indexes 1, 2 and 4. Company 2 uses index 4, company 3 uses 2,
    // and company 1 uses 9, which has no names. Order 814 names no company. Entry invoice 7005 is
    // tied through its return report to order 811 of company 2, so it would come out in guaraníes
    // if the order's currency were used for entries too.
    ExecutaComoDono({"INSERT INTO TORKA_PRO.MOEDA_EXTENSO (CODIGO_INDICE, SINGULAR_ESPANHOL, PLURAL_ESPANHOL, SINGULAR_INGLES, "
                     "PLURAL_INGLES, TEM_CENTAVOS) VALUES (1, 'real', 'reales', 'Brazilian real', 'Brazilian reais', 1)",
                     "INSERT INTO TORKA_PRO.MOEDA_EXTENSO (CODIGO_INDICE, SINGULAR_ESPANHOL, PLURAL_ESPANHOL, SINGULAR_INGLES, "
                     "PLURAL_INGLES, TEM_CENTAVOS) VALUES (2, 'dólar estadounidense', 'dólares estadounidenses', 'US dollar', "
                     "'US dollars', 1)",
                     "INSERT INTO TORKA_PRO.MOEDA_EXTENSO (CODIGO_INDICE, SINGULAR_ESPANHOL, PLURAL_ESPANHOL, SINGULAR_INGLES, "
                     "PLURAL_INGLES, TEM_CENTAVOS) VALUES (4, 'guaraní', 'guaraníes', 'guarani', 'guaranies', 0)",
                     "UPDATE TORKA_FIS.EMPRESA SET CODIGO_INDICE = 4 WHERE CODIGO_EMPRESA = 2",
                     "UPDATE TORKA_FIS.EMPRESA SET CODIGO_INDICE = 2 WHERE CODIGO_EMPRESA = 3",
                     "UPDATE TORKA_FIS.EMPRESA SET CODIGO_INDICE = 9 WHERE CODIGO_EMPRESA = 1",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (811, 4811, 2)",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (812, 4812, 3)",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (813, 4813, 1)",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (814, 4814)",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 811 WHERE ID_NOTA_FISCAL = 7001",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 812 WHERE ID_NOTA_FISCAL = 7002",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 813 WHERE ID_NOTA_FISCAL = 7003",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 814 WHERE ID_NOTA_FISCAL = 7004",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234567.89 WHERE ID_NOTA_FISCAL = 7001",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 21000.01 WHERE ID_NOTA_FISCAL = 7002",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1001 WHERE ID_NOTA_FISCAL = 7003",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 100 WHERE ID_NOTA_FISCAL = 7004",
                     // An entry invoice whose return report names the guaraní branch's order.
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, VALOR_TOTAL = 2000000 WHERE ID_NOTA_FISCAL = 7005",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE ID_NOTA_FISCAL = 7005",
                     "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL) VALUES (901, 7005)",
                     "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                     "SEQUENCIAL_PEDIDO) VALUES (5, 901, 811)"});
    // Guaraní has no cents, so 1234567.89 is rounded up to 1234568. With cents, 21000.01 ends in
    // 01/100. Index 9 gives only the number and its cents. In Spanish an exact 100 is "cien", and
    // a round million takes "de" before the currency, as in "dos millones de reales".
    const struct {
        double nota;
        const char* espanhol;
        const char* ingles;
    } casos[] = {
        {7001, "un millón doscientos treinta y cuatro mil quinientos sesenta y ocho guaraníes",
         "one million two hundred thirty-four thousand five hundred sixty-eight guaranies"},
        {7002, "veintiún mil dólares estadounidenses con 01/100", "twenty-one thousand US dollars and 01/100"},
        {7003, "mil uno con 00/100", "one thousand one and 00/100"},
        {7004, "cien reales con 00/100", "one hundred Brazilian reais and 00/100"},
        {7005, "dos millones de reales con 00/100", "two million Brazilian reais and 00/100"},
    };
    DadosNotaFormulario dados;
    for (const auto& c : casos) {
        NamedPipelines p = dados.criarPipelines(c.nota);
        DataPipeline& d = *p.value(QStringLiteral("RBpp_NotaFiscal"));
        d.First();
        // Reading a field needs a current row, so an empty pipeline stops the test here and names
        // the invoice.
        ASSERT_FALSE(d.Eof()) << c.nota;
        // The expected texts are plain char literals, so they are decoded as UTF-8 to keep their
        // accents.
        EXPECT_EQ(d.Value(d.FieldIndex(QStringLiteral("valor_total_extenso"))).AsString(), QString::fromUtf8(c.espanhol)) << c.nota;
        EXPECT_EQ(d.Value(d.FieldIndex(QStringLiteral("valor_total_extenso_ingles"))).AsString(), QString::fromUtf8(c.ingles))
            << c.nota;
    }
    dados.removerPipelines();
    // The functions as another workstation's user calls them: a text amount in the session's
    // form, the English one without an index, null for null, a wrong call refused.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TORKA_PRO.EXTENSO_ESPANHOL('1,01', 2) FROM DUAL")),
              QStringLiteral("un dólar estadounidense con 01/100"));
    // Without an index there is no currency name, and the half of 1234.5 becomes 50/100.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TORKA_PRO.EXTENSO_INGLES(1234.5) FROM DUAL")),
              QStringLiteral("one thousand two hundred thirty-four and 50/100"));
    // NVL turns a null result into a visible word, so null can be told apart from an empty text.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NVL(TORKA_PRO.EXTENSO_ESPANHOL(NULL, 2), 'nulo') FROM DUAL")),
              QStringLiteral("nulo"));
    // The Spanish function needs its index, unlike the English one above; the next line refuses a
    // text that is not a number.
    EXPECT_THROW(ValorEmOutraConexao(QStringLiteral("SELECT TORKA_PRO.EXTENSO_ESPANHOL(10) FROM DUAL")), db::DatabaseError);
    EXPECT_THROW(ValorEmOutraConexao(QStringLiteral("SELECT TORKA_PRO.EXTENSO_INGLES('dez', 1) FROM DUAL")), db::DatabaseError);
}

// The child's run: invoices 7001..7006 printed on the layout, each page's text appended as a
// line to the file TORKA_TESTE_FORMULARIO_SAIDA; with TORKA_TESTE_FORMULARIO_PAUSA it stops
// while that invoice prints, for the parent to kill it.
std::unique_ptr<QProcess> Filho(const QString& base, const QString& saida, const QString& pausa = {})
{
    // Held by a unique_ptr because destroying a QProcess kills its process: a parent test that
    // fails early leaves no child running.
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With an inherited shard setting the child's only test could fall to another shard; it would
    // then run nothing and still exit with 0.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // A base that is not empty is what makes the child test run; in a normal run of the suite it
    // skips itself.
    env.insert(QStringLiteral("TORKA_TESTE_FORMULARIO_BASE"), base);
    env.insert(QStringLiteral("TORKA_TESTE_FORMULARIO_SAIDA"), saida);
    // Empty by default, which no printed number equals, so such a child runs to the end without
    // stopping.
    env.insert(QStringLiteral("TORKA_TESTE_FORMULARIO_PAUSA"), pausa);
    p->setProcessEnvironment(env);
    // Error output is merged into standard output, so readAll() in the parent shows the child's
    // failures as well.
    p->setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test program, found through the Linux link to the running executable,
    // with the filter leaving only the printing test.
    p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
             {QStringLiteral("--gtest_filter=ImpressaoFormularioFilho.ImprimeAsNotas")});
    return p;
}

QStringList Impressos(const QString& saida)
{
    QFile f(saida);
    // A file that cannot be opened gives an empty list, which the callers see as a mismatch with
    // the expected invoices.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Sorted because two processes append in no fixed order. Duplicates are kept, so an invoice
    // printed twice makes the list longer than expected.
    linhas.sort();
    return linhas;
}

// Three child processes share one database and one output file: the first is killed during its
// third print, then two more run together and must finish what it left, without repeating
// anything.
TEST_F(ImpressaoFormularioManagerTest, TwoRunsAtOncePrintEachInvoiceOnceAndAKilledPrintLeavesItToPrint)
{
    // This layout prints only the number, so each line of the output file names exactly one
    // invoice.
    GravaLayout(layoutDoNumero());
    const QString saida = dir.filePath(QStringLiteral("impressos.txt"));
    const QStringList todas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};

    // Killed while invoice 3 prints: 1 and 2 printed, 3 still in typing.
    {
        auto p = Filho(path, saida, QStringLiteral("3"));
        QByteArray lido;
        // The text is collected until the marker appears, since output arrives in pieces and is
        // mixed with the lines of the test framework.
        while (!lido.contains("PAUSA 3")) {
            // It fails when nothing arrives for 60 seconds or the child ends before reaching the
            // marker, and then shows what was read so far.
            ASSERT_TRUE(p->waitForReadyRead(60000)) << lido.toStdString();
            lido += p->readAll();
        }
        // The child is blocked in the middle of printing here, so it gets no chance to finish or
        // to tidy up.
        p->kill();
        // The process has to be gone before the file and the database are checked and the next
        // runs begin.
        p->waitForFinished();
    }
    // Invoice 3 is missing because the child writes its line only after the pause.
    EXPECT_EQ(Impressos(saida), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Situacao(7003), QStringLiteral("D"));

    // Two runs at once over the same selection: each invoice left is printed by one of them.
    auto a = Filho(path, saida), b = Filho(path, saida);
    // Both children were started before the first wait, so their runs can overlap.
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // A notice or an error raised in the child is recorded as a failure there and gives an
        // exit code other than 0, so an invoice taken by the other run must be passed over
        // silently.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // 1 and 2 come from the killed run and 3 to 6 from the two later ones. One invoice printed by
    // both would give seven lines.
    EXPECT_EQ(Impressos(saida), todas);
    for (int id = 7001; id <= 7006; ++id)
        EXPECT_EQ(Situacao(id), QStringLiteral("A")) << id;
}

// A plain test without the fixture: the database belongs to the parent, so the child opens it as
// it is and must not seed it again.
TEST(ImpressaoFormularioFilho, ImprimeAsNotas)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_FORMULARIO_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the pre-printed invoice tests";
    ui::Application::Instance();
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    // This process does not go through the fixture's set-up, so it registers the SQL functions
    // itself.
    RegistraFuncoesSql();
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_FORMULARIO_PAUSA");
    QFile saida(qEnvironmentVariable("TORKA_TESTE_FORMULARIO_SAIDA"));
    // In append mode each write goes to the end of the file, so the lines of the killed run
    // survive and two children do not overwrite each other.
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Append));

    // Declared before the printing object because the callbacks below hold a reference to it.
    DadosNotaFormulario dados;
    ImpressaoFormulario impressao;
    impressao.aviso = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    impressao.erro = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    // Every number is confirmed at once, since no user sits at the child process.
    impressao.confirmaNumero = [](const QString&) { return true; };
    impressao.criarPipelinesNotaFormulario = [&dados](double id) { return dados.criarPipelines(id); };
    impressao.removerPipelinesNotaFormulario = [&dados] { dados.removerPipelines(); };
    // Stands in for the printer: the report is prepared and the texts of its first page become the
    // line that is written.
    impressao.imprime = [&](Report& r) {
        const QString numero = r.Prepare().PageTexts(0).join(u' ');
        if (numero == pausa) {
            std::printf("PAUSA %s\n", qPrintable(numero));
            // Standard output is a pipe here and therefore buffered; without the flush the parent
            // would wait for a marker still held in the child.
            std::fflush(stdout);
            // The parent keeps the input pipe open and writes nothing to it, so this call blocks
            // until the kill.
            std::getchar();  // killed here
        }
        saida.write((numero + u'\n').toUtf8());
        // Flushed after each invoice, so a later kill cannot lose the lines already written.
        saida.flush();
    };
    std::vector<NotaFormulario> selecao;
    // Each entry says 'D', also in the later runs where 1 and 2 are already 'A' in the database.
    // The selection can be out of date, so the run has to go by the stored status to avoid
    // printing them again.
    for (int i = 1; i <= 6; ++i)
        selecao.push_back({7000.0 + i, QString::number(i), QStringLiteral("D")});
    impressao.imprimirNotasFormulario(selecao);
}

} // namespace
} // namespace torka::edoc::testing
