// The server manager's business documents: the duplicata routines the configuration names (a
// fixed, case-blind registry; an unknown name refused with its message), the delivery receipt
// of 30 items at 13 lines (pages 1, 2 and 3 of 3, the totals on the last), and "Comprovantes"
// with a refused note (the others printed, the message naming it) and "Documentos" with the
// registration service's kind.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/documentos/ComprovanteEntrega.h"
#include "edoc/frame/documentos/DocumentosManager.h"
#include "edoc/frame/documentos/RotinasDuplicata.h"
#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"

#include "ui_U_eDoc.h"

#include <QCheckBox>

namespace torka::edoc::testing {
namespace {

// Runs ImprimeDuplicatas over a table of configured names and checks four results for each: the
// returned flag, the calls to a registered routine, the calls to the default printing and the
// message.
TEST(RotinasDuplicata, OnlyTheLibrarysRoutinesRunUnderTheNamesTheManagerAccepts)
{
    int chamadas = 0;
    // Registered in capitals and asked for in small letters by the third case, which shows that
    // case does not count.
    RegistraRotinaDuplicata(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE"), [&](QWidget*) { ++chamadas; });
    // What one configured value must lead to. rotina and padrao are numbers of calls, and mensagem
    // is empty when nothing is reported; otherwise "E:" marks an error and "A:" a warning.
    struct Caso {
        const char* valor;
        bool segue;
        int rotina, padrao;
        const char* mensagem;
    };
    // An empty value runs nothing and still lets the caller go on. The OSTREVINA name is accepted
    // but has no routine registered here, so it reports an error and yet returns true; only the
    // name outside the list returns false.
    const Caso casos[] = {
        {"", true, 0, 0, ""},
        {"padrao", true, 0, 1, ""},
        {"ex_edoc_impressao_duplicata_grandvelle", true, 1, 0, ""},
        {"EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA", true, 0, 0, "E:Não foi possível executar a impressão da(s) duplicata(s)!"},
        // A name outside the accepted three never reaches a look-up, even a registered one.
        {"system", false, 0, 0,
         "A:Layout de Duplicata (system) não homologado para o eDoc! Verifique os parametros de configuração do sistema."},
    };
    // Registered on purpose: the expected count of 0 then proves a refusal by name and not a
    // failed look-up.
    RegistraRotinaDuplicata(QStringLiteral("system"), [&](QWidget*) { ++chamadas; });
    for (const Caso& c : casos) {
        // Both registered routines add to this one counter, so it starts again from zero for each
        // case.
        chamadas = 0;
        int padrao = 0;
        QString mensagem;
        const bool segue = ImprimeDuplicatas(QString::fromUtf8(c.valor), nullptr, [&] { ++padrao; },
                                             [&](const QString& t, bool erro) { mensagem = (erro ? QStringLiteral("E:") : QStringLiteral("A:")) + t; });
        EXPECT_EQ(segue, c.segue) << c.valor;
        EXPECT_EQ(chamadas, c.rotina) << c.valor;
        EXPECT_EQ(padrao, c.padrao) << c.valor;
        EXPECT_EQ(mensagem.toStdString(), c.mensagem) << c.valor;
    }
    // The registry outlives the test, and the lambdas hold a reference to the local counter. Left
    // registered, they would refer to a variable that is gone.
    RemoveRotinaDuplicata(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE"));
    RemoveRotinaDuplicata(QStringLiteral("system"));
    EXPECT_EQ(RotinaDeDuplicata(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE")), nullptr);
}

class DocumentosManagerTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        QStringList itens;
        // Keys and item order run against each other: row 50001 gets ORDEM 30 and "Item 30", row
        // 50030 gets ORDEM 1. A receipt sorted by key would come out reversed and fail the check
        // of the last page.
        for (int i = 1; i <= 30; ++i)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, CODIGO_PRODUTO, "
                                           "DESCRICAO, QUANTIDADE, VALOR_TOTAL) VALUES (%1, 9002, %2, 'P%2', 'Item %2', 1, 10)")
                                .arg(50000 + i)
                                .arg(31 - i));
        // The total agrees with the items of note 9002: 30 items of 10 make 300.
        ExecutaComoDono("UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 300, FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL IN (9002, 9001)");
        ExecutaComoDono("INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORDEM, QUANTIDADE) VALUES (60001, 9001, 1, 1)");
    }
    // The texts of a prepared page by item name.
    static QString Texto(const report::PreparedPage& pagina, const QString& nome)
    {
        for (const report::PreparedItem& i : pagina.Items)
            if (i.Name == nome)
                return i.Text;
        // A marker and not an empty string, so that an item that was not printed can be told from
        // one printed without text.
        return QStringLiteral("<ausente>");
    }
    // Gives the document routines outputs that record instead of printing. The lambdas hold this
    // fixture, so the result must not be used after it.
    SaidasDocumentos Saidas()
    {
        SaidasDocumentos s;
        // The report comes by reference, so it is prepared at once and only its finished pages are
        // kept. Printing uses the same lambda, so either way ends in paginas.
        s.visualiza = [this](report::Report& r) { paginas.push_back(r.Prepare()); };
        s.imprime = s.visualiza;
        // The usual kind for these tests; the registration test replaces it in its own copy with
        // "PG" and "XX".
        s.tipoRemessaBoleto = [] { return QStringLiteral("SM"); };
        s.incluirBoletosPlugBoleto = [this] { chamadas << QStringLiteral("plugboleto"); };
        s.contasBoletoHomologadas = [] { return true; };
        s.boletos = [this](double empresa, int devolucao) { chamadas << QStringLiteral("boletos %1 %2").arg(empresa).arg(devolucao); };
        s.documentosCTe = [this](const TelaDocumentos&) { chamadas << QStringLiteral("cte"); };
        return s;
    }
    // One entry for each report run, however many pages it has.
    std::vector<report::PreparedReport> paginas;
    QStringList chamadas;
    // A member, so that it outlives the forms created in the test bodies, which talk through its
    // transport.
    ManagerEmProcesso manager;
};

TEST_F(DocumentosManagerTest, ThirtyItemsAtThirteenLinesArePagesOneToThreeOfThreeWithTheTotalsOnTheLast)
{
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(9002));
    db::Query quebra;
    quebra.SQL().SetText(SqlComprovanteQuebra());
    // Lines per page. The break query needs it to cut the note's items into ranges.
    quebra.ParamByName(QStringLiteral("linhas")).SetAsFloat(13);
    quebra.Open();
    QStringList linhas;
    for (; !quebra.Eof(); quebra.Next())
        linhas << QStringLiteral("%1/%2 %3-%4")
                      .arg(quebra.FieldByName(QStringLiteral("QUEBRA")).AsInteger())
                      .arg(quebra.FieldByName(QStringLiteral("QUEBRA_FINAL")).AsInteger())
                      .arg(quebra.FieldByName(QStringLiteral("INICIO_SELECAO")).AsInteger())
                      .arg(quebra.FieldByName(QStringLiteral("FIM_SELECAO")).AsInteger());
    // 30 items at 13 a page need 3 pages, starting at 1, 14 and 27. The last range ends at 39
    // because it is not cut to the number of items.
    EXPECT_EQ(linhas.join(u',').toStdString(), "1/3 1-13,2/3 14-26,3/3 27-39");

    imprimeComprovante(13, true, Saidas());
    ASSERT_EQ(paginas.size(), 1u);
    const report::PreparedReport& r = paginas[0];
    ASSERT_EQ(r.PageCount(), 3);
    // ppLabel368 carries the page's number and ppLabel415 the number of pages. ppLabel366 belongs
    // to the pages before the last, ppDBText245 to the last alone.
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Texto(r.Pages[p], QStringLiteral("ppLabel368")), QString::number(p + 1));
        EXPECT_EQ(Texto(r.Pages[p], QStringLiteral("ppLabel415")), u"3");
        const bool ultima = p == 2;
        EXPECT_EQ(Texto(r.Pages[p], QStringLiteral("ppLabel366")) != u"<ausente>", !ultima) << p;
        EXPECT_EQ(Texto(r.Pages[p], QStringLiteral("ppDBText245")) != u"<ausente>", ultima) << p;
    }
    EXPECT_EQ(Texto(r.Pages[0], QStringLiteral("ppLabel387")), u"1a. Via");
    // The items in their order (ORDEM, not the rows' keys), 13 a page: the last page 27 to 30.
    QStringList descricoes;
    // The item name repeats for each line of the page, so Texto, which stops at the first match,
    // would give only "Item 27".
    for (const report::PreparedItem& i : r.Pages[2].Items)
        if (i.Name == u"txtDESCRICAO")
            descricoes << i.Text;
    EXPECT_EQ(descricoes.join(u',').toStdString(), "Item 27,Item 28,Item 29,Item 30");
    EXPECT_EQ(Texto(r.Pages[2], QStringLiteral("ppDBText245")), u"300,00");
}

TEST_F(DocumentosManagerTest, ReceiptsPrintTheAcceptedNotesAndTheMessageNamesTheRefusedOnes)
{
    SelaSenha(QStringLiteral("segredo"));
    TF_eDoc t(nullptr, manager.Transporte());
    // The purchase order page's notes, both marked.
    t.Q_OrdemCompra.Close();
    // Stands in for the page's own query with just the note, the company and the mark; SEL '1'
    // marks both rows. The query is closed before its text changes.
    t.Q_OrdemCompra.SQL().SetText(QStringLiteral(
        "SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, '1' SEL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9002, 9001)"));
    t.Q_OrdemCompra.Open();
    ui::PageControl* paginasTela = t.tela->PageControl1;
    // Hides the other pages, so that the purchase order page is the one in view when the button
    // reads the marked notes.
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe),
                       static_cast<QWidget*>(t.tela->TabSheetNFe), static_cast<QWidget*>(t.tela->TabSheetRomaneio)})
        paginasTela->setTabVisible(paginasTela->indexOf(p), false);
    paginasTela->setTabVisible(paginasTela->indexOf(t.tela->TabSheetOrdemCompra), true);
    // Answers the choice dialog from inside: the list of stubs is switched off so that the receipt
    // is the only report, and the preview button is then clicked.
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        d.cbxRelacaoCanhotos->setChecked(false);
        d.B_VisualizaClick(d.B_Visualiza);
    });
    // The 10 is the document number of note 9001. Expected after the dialog, as the refusal is
    // told once the choice is made.
    dialogs.ExpectMessage(QStringLiteral("Os Documentos 10 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                         "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
    btnComprovanteClick(t, Saidas());
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    ASSERT_EQ(paginas.size(), 1u);
    // The 30 items of the accepted note fill three pages; the single item of the refused one would
    // have added a fourth.
    EXPECT_EQ(paginas[0].PageCount(), 3);  // note 11 alone
}

TEST_F(DocumentosManagerTest, TheRegistrationServicesKindRegistersTheBoletosOnly)
{
    TF_eDoc t(nullptr, manager.Transporte());
    SaidasDocumentos s = Saidas();
    s.tipoRemessaBoleto = [] { return QStringLiteral("PG"); };
    btnDocumentosClick(t, s);
    // Kind "PG" leads to the registration alone: neither "boletos" nor "cte" is recorded.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("plugboleto")});
    EXPECT_TRUE(paginas.empty());
    // Emptied so that the next check sees only what the unknown kind does, which is to call none
    // of these outputs.
    chamadas.clear();
    s.tipoRemessaBoleto = [] { return QStringLiteral("XX"); };
    btnDocumentosClick(t, s);
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(DocumentosManagerTest, TheProductsKindPrintsTheDuplicatasThroughTheConfiguredRoutineOnly)
{
    // Note 7002 (authorised) of an order collected by duplicata.
    ExecutaComoDono({"INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO) VALUES (5, 'CA')",
                     "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (2, 5)",
                     "UPDATE TORKA.CONFIG_TORKA SET IMPRIME_DUPLICATA = 'ex_edoc_impressao_duplicata_ostrevina'"});
    SelaSenha(QStringLiteral("segredo"));
    TF_eDoc t(nullptr, manager.Transporte());
    ui::PageControl* paginasTela = t.tela->PageControl1;
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
        paginasTela->setTabVisible(paginasTela->indexOf(p), false);
    t.Q_NFe.Close();
    t.Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7002"));
    t.Q_NFe.Open();
    QStringList duplicatas;
    // Key 8 is read while the routine runs, because the click empties keys 7, 8 and 9 before it
    // returns, as the count below checks.
    RegistraRotinaDuplicata(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA"), [&](QWidget* g) {
        duplicatas << Valor(QStringLiteral("SELECT MAX(NUMERO) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 8")).AsString();
        EXPECT_EQ(g, &t);
    });
    btnDocumentosClick(t, Saidas());
    EXPECT_EQ(duplicatas, QStringList{QStringLiteral("7002")});
    EXPECT_TRUE(chamadas.isEmpty());  // no boletos
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)")).AsInteger(), 0);

    // A name the manager does not accept is refused with its message and nothing runs.
    ExecutaComoDono("UPDATE TORKA.CONFIG_TORKA SET IMPRIME_DUPLICATA = 'LibC'");
    dialogs.ExpectMessage(QStringLiteral("Layout de Duplicata (LibC) não homologado para o eDoc! Verifique os parametros de "
                                         "configuração do sistema."));
    btnDocumentosClick(t, Saidas());
    EXPECT_TRUE(dialogs.Pending().isEmpty());
    // Still the one entry of the first click, so the refused name started no routine.
    EXPECT_EQ(duplicatas.size(), 1);
    // Removed before the test ends, because the lambda refers to the local list and form.
    RemoveRotinaDuplicata(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA"));
}

} // namespace
} // namespace torka::edoc::testing
