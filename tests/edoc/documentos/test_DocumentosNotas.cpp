// The reports "Documentos" previews after the duplicatas and boletos, read back from their
// pages: the return's credit voucher, the clients' delivery stubs still pending (a table of
// notes that are and are not pending) and the pallet voucher in four copies; the logo rule;
// the delivery receipt's payment receipt by page and company parameter;
// the load list of a plain data grid exported to a spreadsheet and its sheet read back; and the
// server manager's "Documentos" running them, its term and observation buttons.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "core/reports/PlanilhaXlsx.h"
#include "core/reports/U_Preview.h"
#include "edoc/frame/auxiliares/U_eDocObservacao.h"
#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "edoc/frame/documentos/DocumentosManager.h"
#include "edoc/frame/documentos/RelatoriosDocumentos.h"
#include "edoc/frame/viagem/RomaneioDocumentos.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include "ui_U_eDoc.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QProcess>

namespace torka::edoc::testing {
namespace {

class DocumentosNotasTest : public EdocTest {
protected:
    // Every text of a prepared page, in order.
    static QStringList Textos(const report::PreparedReport& r, int pagina)
    {
        // Keeps the order of the items on the page and leaves out those without text, so that the
        // checks can look for a value without knowing which item shows it.
        QStringList t;
        for (const report::PreparedItem& i : r.Pages[pagina].Items)
            if (!i.Text.isEmpty())
                t << r.TextOf(i);
        return t;
    }
    // Gives a preview function that records the report's name and its prepared pages together, so
    // nomes and paginas match by position within one test. It holds this fixture and must not
    // outlive it.
    VisualizaRelatorio Captura()
    {
        return [this](report::Report& r) {
            nomes << r.Name;
            paginas.push_back(r.Prepare());
        };
    }
    // A file of the xlsx, unzipped.
    static QString Entrada(const QString& xlsx, const QString& nome)
    {
        // An xlsx is a zip, so the system's unzip command reads one part of it; -p writes the part
        // to standard output and no temporary file is needed. A part that is not there gives an
        // empty text, and the checks on it then fail.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, nome});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    QStringList nomes;
    std::vector<report::PreparedReport> paginas;
};

// Three notes with entry notes, a table of issued notes and one order with pallets feed the three
// reports, which are previewed one after the other and then read back by position.
TEST_F(DocumentosNotasTest, TheVoucherThePendingStubsAndThePalletVoucherReadBack)
{
    ExecutaComoDono({
        // A return brought in by the entry note of NF-e 9002 gives a credit voucher; one of 9003
        // gives the goods back instead, and one of 9001 was already used.
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, "
        "ID_NOTA_FISCAL, VOUCHER_UTILIZADO) VALUES (300, 55, '1', 123.45, 40, 9002, 0)",
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ID_NOTA_FISCAL, VOUCHER_UTILIZADO) "
        "VALUES (301, 56, 9003, 0)",
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ID_NOTA_FISCAL, VOUCHER_UTILIZADO) "
        "VALUES (302, 57, 9001, 1)",
        "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, OPCAO_DEVOLUCAO) "
        "VALUES (81, 300, 'C')",
        "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, OPCAO_DEVOLUCAO) "
        "VALUES (82, 301, 'T')",
        "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, OPCAO_DEVOLUCAO) "
        "VALUES (83, 302, 'C')",
        // The pallets of order 2 (note 7002).
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (2, 4402)",
        "INSERT INTO TORKA_VEN.VALE_PALLET (ID_VALE_PALLET, SEQUENCIAL_PEDIDO, TIPO_PALLET, QUANTIDADE) VALUES (1, 2, 'PBR', 10)",
        "INSERT INTO TORKA_VEN.VALE_PALLET (ID_VALE_PALLET, SEQUENCIAL_PEDIDO, TIPO_PALLET, QUANTIDADE) VALUES (2, 2, 'Chep', 4)",
        "UPDATE TORKA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - 7000",
        "UPDATE TORKA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS = 10 WHERE CODIGO_EMPRESA = 1",
    });
    // The stubs: client 40 has notes on load 500; client 99 none.
    struct Caso {
        // One issued note and the stub situation it stands for.
        int nota;
        // Also decides the load: client 99 goes to load 600, any other to 500.
        int cliente;
        // Age of the note in days, to be set against the 10 days in CANHOTO_PENDENTE_DIAS.
        int diasAtras;
        const char* situacao;
        // Three states: nullptr for no row, an empty text for a row whose number is NULL, and a
        // text for a stub that came back.
        const char* canhoto;  // nullptr: no stub row
        bool pendente;
    };
    // Notes 7002 and 7007 are pending. Each of the others breaks exactly one condition, so a
    // condition dropped from the query would bring its note in.
    const Caso casos[] = {
        {7002, 40, 30, "A", nullptr, true},
        {7003, 40, 30, "A", "C-7003", false},  // the stub came back
        {7004, 40, 2, "A", nullptr, false},    // issued too recently
        {7005, 99, 30, "A", nullptr, false},   // a client of no load of key 14
        {7006, 40, 30, "C", nullptr, false},   // cancelled
        {7007, 40, 20, "A", "", true},         // a stub row without its number
    };
    // Dates are counted back from the database's own day, so the ages stay the same whenever the
    // test runs.
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = %1, DATA_EMISSAO = TRUNC(SYSDATE) - %2, "
                                       "SITUACAO = '%3', SEQUENCIAL_ROMANEIO = %4 WHERE SEQUENCIAL_NOTA_SAIDA = %5")
                            .arg(c.cliente)
                            .arg(c.diasAtras)
                            .arg(QString::fromLatin1(c.situacao))
                            .arg(c.cliente == 99 ? 600 : 500)
                            .arg(c.nota));
        // The row's id is the note's own number, used twice. An empty text in the table becomes an
        // unquoted NULL in the statement.
        if (c.canhoto)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA_CANHOTO (ID_NOTA_SAIDA_CANHOTO, SEQUENCIAL_NOTA_SAIDA, "
                                           "NUMERO_CANHOTO) VALUES (%1, %1, %2)")
                                .arg(c.nota)
                                .arg(*c.canhoto ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.canhoto)) : QStringLiteral("NULL")));
    }
    // Moves the remaining notes to another load, so that none of them joins the list for load 500.
    ExecutaComoDono("UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 700 WHERE SEQUENCIAL_NOTA_SAIDA > 7007");
    // Key 14 holds the loads whose clients are looked at. With only load 500 there, client 40 is
    // in and client 99 is out.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, Variant(500));

    // The result tells whether there was a voucher to show. The return of 9002 has option 'C' and
    // is unused; the next two differ from it in one point each, option 'T' and the used flag.
    EXPECT_TRUE(VisualizaVoucher(9002, Captura()));
    EXPECT_FALSE(VisualizaVoucher(9003, Captura())) << "goods given back are no credit";
    EXPECT_FALSE(VisualizaVoucher(9001, Captura())) << "a used voucher";
    ASSERT_TRUE(VisualizaCanhotosPendentes(Captura()));
    ASSERT_TRUE(VisualizaValePallet(7002, Captura()));
    EXPECT_FALSE(VisualizaValePallet(7003, Captura())) << "an order without pallets";
    // Six calls, three reports: a call that returns false hands nothing to the preview. This order
    // also fixes the positions used below, 0 for the voucher, 1 for the stubs and 2 for the
    // pallets.
    ASSERT_EQ(nomes, (QStringList{QStringLiteral("ppVoucher"), QStringLiteral("ppRelatorio"), QStringLiteral("ValePallet")}));

    const QStringList voucher = Textos(paginas[0], 0);
    // 81 is the occurrence, 55 the entry note's number, 123,45 its value with a decimal comma and
    // 40 the client.
    for (const char* t : {"VOUCHER DE DEVOLUÇÃO", "81", "55", "123,45", "40"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(t))) << t << " in " << voucher.join(u'|').toStdString();

    QStringList pendentes;
    // The set-up numbers each note as its key less 7000, so 7002 prints as 2 and 7007 as 7. Only
    // the client's line and these two numbers are picked from the page.
    for (const QString& t : Textos(paginas[1], 0))
        if (t.startsWith(QStringLiteral("CLIENTE ")) || t == u"2" || t == u"7")
            pendentes << t;
    // The client's name, "CLIENTE 2", comes once and its two pending notes follow it.
    EXPECT_EQ(pendentes.join(u',').toStdString(), "CLIENTE 2,2,7");

    // One copy a page, each with both pallet kinds.
    ASSERT_EQ(paginas[2].PageCount(), 4);
    // In page order: two copies for the client, then two for the carrier.
    const char* vias[] = {"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora", "2º Via: Transportadora"};
    for (int p = 0; p < 4; ++p) {
        const QStringList t = Textos(paginas[2], p);
        EXPECT_TRUE(t.contains(QString::fromUtf8(vias[p]))) << p << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("PBR")) && t.contains(QStringLiteral("Chep"))) << p;
        // 10 and 4 are the quantities of the two pallet kinds; 4402 is the order's number, not its
        // key 2.
        EXPECT_TRUE(t.contains(QStringLiteral("10")) && t.contains(QStringLiteral("4")) && t.contains(QStringLiteral("4402"))) << p;
    }
}

TEST_F(DocumentosNotasTest, TheReceiptsTraceabilityFollowsOnAPageOfItsOwnOnlyWhenTheOrdersBoxesHaveAny)
{
    ExecutaComoDono({
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE) VALUES (1, 7002, 1, 'Picanha', 2)",
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE) VALUES (2, 7003, 1, 'Acém', 1)",
        // Order 2 (note 7002) shipped three boxes of two slaughter days; order 3 none.
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (21, 2, 1)",
        "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, PESO, DATA_ABATE, CODIGO_SIF) VALUES (1, 20, DATE '2026-09-01', '1234')",
        "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, PESO, DATA_ABATE, CODIGO_SIF) VALUES (2, 22, DATE '2026-09-01', '1234')",
        "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, PESO, DATA_ABATE, CODIGO_SIF) VALUES (3, 19, DATE '2026-09-02', '1234')",
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_LOTE_ENTRADA) VALUES (21, 1)",
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_LOTE_ENTRADA) VALUES (21, 2)",
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_LOTE_ENTRADA) VALUES (21, 3)",
    });
    // The receipt needs just these two outputs here; the others stay empty.
    SaidasDocumentos s;
    s.visualiza = Captura();
    s.imprime = s.visualiza;
    // Each note is printed on its own, with keys 1 and 13 emptied before it, so that the orders of
    // the first run cannot give the second a traceability page.
    for (const int nota : {7002, 7003}) {
        LimpaClausulaIn(1);
        LimpaClausulaIn(13);
        InsereClausulaIn(1, Variant(nota));
        imprimeComprovante(13, true, s);
    }
    ASSERT_EQ(paginas.size(), 2u);
    // One page for the receipt and one after it for the traceability.
    ASSERT_EQ(paginas[0].PageCount(), 2);
    EXPECT_FALSE(Textos(paginas[0], 0).contains(QStringLiteral("RASTREABILIDADE")));
    const QStringList rastreabilidade = Textos(paginas[0], 1);
    // Boxes are added up by slaughter day and SIF: lots 1 and 2 share 01/09/2026 and give 20 + 22
    // = 42,000, while lot 3 stands alone with 19,000.
    for (const char* t : {"RASTREABILIDADE", "2", "01/09/2026", "02/09/2026", "1234", "42,000", "19,000"})
        EXPECT_TRUE(rastreabilidade.contains(QString::fromUtf8(t))) << t << " in " << rastreabilidade.join(u'|').toStdString();
    EXPECT_EQ(paginas[1].PageCount(), 1) << "no boxes, no traceability page";
    // The receipt leaves the order in key 13, not the note: after the run for note 7003 it holds
    // order 3, even though that order has no boxes.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(NUMERO) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 13")).AsInteger(), 3);
}

// The payment receipt at the foot of the receipt pages: each page's sentence is its own
// note's; on the last page only where the company prints it and no traceability follows, and
// never on the traceability page.
TEST_F(DocumentosNotasTest, ThePaymentReceiptFootsEachReceiptPageWithItsNotesSentence)
{
    // The three values try the number format: 1234567.5 needs thousands points and a padded
    // decimal, 0.4 a leading zero, and 10 two decimals. The tax numbers have 14 and 11 digits and
    // are printed as stored.
    ExecutaComoDono({
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE) VALUES (1, 7002, 1, 'Picanha', 2)",
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE) VALUES (2, 7003, 1, 'Acém', 1)",
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, DESCRICAO, QUANTIDADE) VALUES (3, 7004, 1, 'Cupim', 1)",
        "UPDATE TORKA_NFE.NOTA_FISCAL SET RAZAO_SOCIAL = 'MERCADO BOA CARNE', CNPJ_CPF_DESTINATARIO = '11222333000181', "
        "VALOR_TOTAL = 1234567.5 WHERE ID_NOTA_FISCAL = 7003",
        "UPDATE TORKA_NFE.NOTA_FISCAL SET RAZAO_SOCIAL = 'JOSE DA SILVA', CNPJ_CPF_DESTINATARIO = '12345678909', "
        "VALOR_TOTAL = 0.4 WHERE ID_NOTA_FISCAL = 7004",
        "UPDATE TORKA_NFE.NOTA_FISCAL SET RAZAO_SOCIAL = 'ACOUGUE SAO JOSE', CNPJ_CPF_DESTINATARIO = '99888777000166', "
        "VALOR_TOTAL = 10 WHERE ID_NOTA_FISCAL = 7002",
        // Order 2 (note 7002) shipped a box with its slaughter day.
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (21, 2, 1)",
        "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, PESO, DATA_ABATE, CODIGO_SIF) VALUES (1, 20, DATE '2026-09-01', '1234')",
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_LOTE_ENTRADA) VALUES (21, 1)",
    });
    SaidasDocumentos s;
    s.visualiza = Captura();
    s.imprime = s.visualiza;
    const QString boaCarne = QStringLiteral("Recebemos de MERCADO BOA CARNE (11222333000181) a importância de R$ 1.234.567,50");
    const QString silva = QStringLiteral("Recebemos de JOSE DA SILVA (12345678909) a importância de R$ 0,40");
    const QString nenhum = QStringLiteral("-");
    // Which notes are printed, the company's setting, and the foot expected on each page.
    struct Caso {
        std::vector<int> notas;
        // Put into the statement as it stands, without quotes, so that "NULL" sets a real null and
        // not a text.
        const char* parametro;  // IMPRIME_RECIBO_PGTO_ENTREGA of company 1
        QStringList rodapes;    // per page: the sentence, or "-" for no payment receipt
    };
    // The first three cases differ only in the setting, and only the last page changes: a null
    // counts as 0, and the first page has its sentence in all three. In the fourth, 7003 is
    // inserted first but 7002 is printed first, so the pages do not follow the order of insertion.
    const Caso casos[] = {
        {{7003, 7004}, "1", {boaCarne, silva}},
        {{7003, 7004}, "0", {boaCarne, nenhum}},
        {{7003, 7004}, "NULL", {boaCarne, nenhum}},
        // Note 7002's receipt, then 7003's, then the traceability of 7002's order.
        {{7003, 7002}, "1", {QStringLiteral("Recebemos de ACOUGUE SAO JOSE (99888777000166) a importância de R$ 10,00"), boaCarne, nenhum}},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = %1 WHERE CODIGO_EMPRESA = 1")
                            .arg(QLatin1String(c.parametro)));
        // Both keys are emptied, so that neither the notes nor the orders of the case before come
        // into this one.
        LimpaClausulaIn(1);
        LimpaClausulaIn(13);
        for (int nota : c.notas)
            InsereClausulaIn(1, Variant(nota));
        // The reports of earlier cases are dropped, so that position 0 is always this case's.
        paginas.clear();
        imprimeComprovante(13, true, s);
        ASSERT_EQ(paginas.size(), 1u);
        QStringList rodapes;
        // Gives one entry to each page, with a dash where the sentence's label was not printed, so
        // a page without a payment receipt still counts.
        for (const report::PreparedPage& p : paginas[0].Pages) {
            QString frase = nenhum;
            for (const report::PreparedItem& i : p.Items)
                if (i.Name == u"ppLabelRecebemosDe")
                    frase = paginas[0].TextOf(i);
            rodapes << frase;
        }
        // Comparing the joined lists checks the number of pages as well as the sentences.
        EXPECT_EQ(rodapes.join(u'|').toStdString(), c.rodapes.join(u'|').toStdString()) << c.parametro;
    }
}

TEST_F(DocumentosNotasTest, TheLogoIsLoadedOnceAndOnlyIntoAShownImage)
{
    // Any valid picture will do, as the test only asks whether one was loaded.
    QImage quadro(8, 6, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quadro.save(&buffer, "PNG"));
    db::ParamList params;
    // Bound as a parameter, since the picture is binary.
    params.CreateParam(db::FieldType::Blob, QStringLiteral("logo")).SetAsBlob(bytes);
    database->Execute(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1"), &params);

    // Two images in one band, one hidden and one shown, so that both sides of the rule run on the
    // same report.
    report::Report r;
    report::Band* b = r.AddBand(report::BandKind::Title, QStringLiteral("Titulo"), 20);
    auto* oculta = b->Add<report::Image>(QStringLiteral("ppImage9"), 0, 0, 20, 10);
    auto* vista = b->Add<report::Image>(QStringLiteral("ppImage7"), 30, 0, 20, 10);
    oculta->Enabled = false;
    CarregaLogotipoUmaVez(*oculta);
    // Tag is the mark of an image already dealt with. A hidden one is neither filled nor marked.
    EXPECT_EQ(oculta->Tag, 0);
    EXPECT_FALSE(oculta->HasPicture());
    // Attached before the report is prepared and just once: both runs below go through it.
    LogoEmpresaAoImprimir(r, vista);
    r.Prepare();
    EXPECT_EQ(vista->Tag, 1);
    EXPECT_TRUE(vista->HasPicture());
    // Marked: a second run keeps the picture it has and reads nothing.
    vista->ClearPicture();
    r.Prepare();
    // The picture was cleared by hand, so a second load would show here as a picture again. The
    // mark in Tag is what holds it back.
    EXPECT_FALSE(vista->HasPicture());
}

TEST_F(DocumentosNotasTest, ThePlainLoadListGoesToASpreadsheetWithItsShownColumns)
{
    // Installs the writer that the grid export uses. It is set for the whole program, which is why
    // the test takes it away again at its end.
    reports::InstalaExportacaoDeGrades();
    db::Query romaneio;
    romaneio.SQL().SetText(QStringLiteral(
        "SELECT NF.NUMERO_DOCUMENTO, NF.RAZAO_SOCIAL, NF.ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL NF "
        "WHERE NF.ID_NOTA_FISCAL IN (7001, 7002, 7003) ORDER BY NF.ID_NOTA_FISCAL"));
    db::DataSource ds(&romaneio);
    ui::DBGrid grade;
    grade.SetDataSource(&ds);
    // Nothing to export while the list is closed.
    btnExportaRomaneioExcelClick(romaneio, &grade);
    // With the list closed the click returns without a word: it asks for no file name and shows no
    // message.
    EXPECT_TRUE(dialogs.Calls().empty());
    romaneio.Open();
    // Hidden after opening. The export goes by what the grid shows, so this field must be missing
    // from the sheet although the query still has it.
    grade.SetColumnVisible(QStringLiteral("ID_NOTA_FISCAL"), false);
    // Only the first column gets a caption of its own; the second keeps its field name, so the
    // titles expected in the file are "Nota" and "RAZAO_SOCIAL".
    grade.SetColumnCaption(0, QStringLiteral("Nota"));
    const QString arquivo = dir.filePath(QStringLiteral("romaneio.xlsx"));
    // Expected in this order: first the file name, then the message that ends the export.
    dialogs.ExpectSaveFile(arquivo).ExpectMessage(QStringLiteral("Exportação do grid concluída."));
    btnExportaRomaneioExcelClick(romaneio, &grade);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    const QString folha = Entrada(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Texts of a workbook are kept in a table of their own and the cells only point to them, so
    // titles and names are looked for here and not in the sheet.
    const QString textos = Entrada(arquivo, QStringLiteral("xl/sharedStrings.xml"));
    // Three rows under the titles, two columns: the hidden one is left out.
    EXPECT_EQ(folha.count(QStringLiteral("<row ")), 4) << folha.toStdString();
    // Two columns, A and B, by four rows: the titles and three notes.
    EXPECT_TRUE(folha.contains(QStringLiteral("<dimension ref=\"A1:B4\"/>"))) << folha.toStdString();
    for (const char* t : {"Nota", "RAZAO_SOCIAL", "CLIENTE 1", "CLIENTE 3"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << textos.toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("<v>2</v>"))) << "the numbers stay numbers";
    // Takes the writer away, so that the tests that follow do not find it installed.
    torka::DefineEscritorPlanilha({});
}

// Clicks the form's real buttons, so that their wiring is tested along with the routines. The same
// load page serves all three, with its mark moved from note 7002 to 7003 for the last.
TEST_F(DocumentosNotasTest, TheServerManagersDocumentsTermAndObservationButtons)
{
    ExecutaComoDono({"INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (2, 4402)",
                     "INSERT INTO TORKA_VEN.VALE_PALLET (ID_VALE_PALLET, SEQUENCIAL_PEDIDO, TIPO_PALLET, QUANTIDADE) VALUES (1, 2, 'PBR', 10)",
                     // Note 7003 in typing, for the observations.
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7003",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar cedo' WHERE SEQUENCIAL_NOTA_SAIDA = 7003"});
    SelaSenha(QStringLiteral("segredo"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    // Connects the document buttons to their routines, and so has to come before the first click.
    LigaDocumentos(t);
    t.Q_Romaneio.Close();
    // Both notes are listed, but SEL is '1' for 7002 alone, so the first click works on that note
    // only.
    t.Q_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, CASE WHEN NF.ID_NOTA_FISCAL = 7002 THEN '1' ELSE '0' END SEL, 0 REENTREGA, 500 SEQUENCIAL_ROMANEIO "
        "FROM TORKA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL IN (7002, 7003)"));
    t.Q_Romaneio.Open();
    ui::PageControl* paginasTela = t.tela->PageControl1;
    // Leaves the load page as the one in view, which is where the buttons take their notes from.
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe),
                       static_cast<QWidget*>(t.tela->TabSheetNFe), static_cast<QWidget*>(t.tela->TabSheetOrdemCompra)})
        paginasTela->setTabVisible(paginasTela->indexOf(p), false);
    paginasTela->setTabVisible(paginasTela->indexOf(t.tela->TabSheetRomaneio), true);

    // "Documentos" clicked on the authorised note: its boletos are refused (no open title), its
    // pallet voucher previewed.
    dialogs.ExpectMessage(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                                         "programa de Títulos a Receber."));
    int paginasPallet = 0;
    // Runs while the preview is open. Pending events are handled first, so that the viewer has its
    // pages; name and page count are then noted before the form is closed, which lets the click go
    // on.
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        QApplication::processEvents();
        auto& f = static_cast<reports::TF_Preview&>(form);
        nomes << f.ppViewer1->TheReport()->Name;
        paginasPallet = f.ppViewer1->PageCount();
        form.Close();
    });
    t.tela->btnDocumentos->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // The refused boletos do not stop the rest: the pallet voucher is still shown, in its four
    // copies.
    EXPECT_EQ(nomes, QStringList{QStringLiteral("ValePallet")});
    EXPECT_EQ(paginasPallet, 4);
    // The click leaves none of its working keys behind for the next one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)")).AsInteger(), 0);

    // The term without a template in the sales parameters: its warning and nothing else.
    dialogs.ExpectMessage(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                         "Comerciais aba Faturamento. Verifique!"));
    // No template for the term is set up in this test, so the click can only end in the warning.
    t.tela->btnTermoCompromisso->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();

    // "Observações" of the load page opens the editor on the marked note's text.
    ASSERT_NE(t.findChild<ui::SpeedButton*>(QStringLiteral("btnObservacoesCompraGado")), nullptr);
    t.Q_Romaneio.Close();
    // Moves the mark to note 7003, the one in situation 'D' that has a text, by changing the CASE
    // of the same query. The query is closed before and opened after the change.
    t.Q_Romaneio.SQL().SetText(t.Q_Romaneio.SQL().Text().replace(QStringLiteral("= 7002 THEN"), QStringLiteral("= 7003 THEN")));
    t.Q_Romaneio.Open();
    QString texto;
    // Reads the text through the widget's plainText property, so the memo's own type is not needed
    // here, and leaves the editor with the cancel result.
    dialogs.ExpectModal(QStringLiteral("F_eDocObservacao"), [&](ui::Form& f) {
        if (auto* memo = f.findChild<QWidget*>(QStringLiteral("DBMemo1")))
            texto = memo->property("plainText").toString();
        f.AbortModal(ui::mrCancel);
    });
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnObservacoesRomaneio"))->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // The text was stored on the outgoing note with key 7003 while the list shows the fiscal note
    // 7003: the two share their number, and this checks that the editor goes from one to the
    // other.
    EXPECT_EQ(texto, QStringLiteral("Entregar cedo"));
}

} // namespace
} // namespace torka::edoc::testing
