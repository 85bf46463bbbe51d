// The manager screen offscreen: its entries, the settings' error box, the selection with the
// 50-notes question, the selection handed to SQL, the log, the invoicing-date control and the
// printing preference.
#include "EdocFixture.h"
#include "ManagerEmProcesso.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "integrations/trip_monitoring/PainelEdoc.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QTextBlock>
#include <QTextEdit>

namespace torka::edoc {
namespace {

using testing::EdocTest;

// With TORKA_CAPTURAS set, the shown screen is saved there as <nome>.png (for a look at the
// layout; nothing is asserted on it).
void Captura(QWidget& tela, const char* nome)
{
    // The variable is read again at each call. When it is unset the string is empty and the screen
    // is not even grabbed, so an ordinary run writes no file.
    const QString pasta = qEnvironmentVariable("TORKA_CAPTURAS");
    // The result of save is ignored on purpose of the helper: a folder that does not exist yields
    // no picture but fails no test.
    if (!pasta.isEmpty())
        tela.grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

// Fixed head of the settings' error box. It ends in a carriage return, so a test appends the
// concrete error directly to it to get the whole expected text.
const QString kIntroducao = QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r");

// Shared ground of the screen tests. Most of them follow one pattern: prepare rows and keys, build
// a TF_eDoc, register the expected modal with a handler, then call an entry. The entry comes back
// after the handler has closed the form, so checks on the open screen belong in the handler and
// checks on what remains belong after the call.
class TelaTest : public EdocTest {
protected:
    // The base set-up must stay in this override and come first; without the explicit call the
    // fixture's own preparation would be skipped.
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    // Returns the object names of the offered tabs in tab order. It asks for the tab's visibility
    // and not the page's, because a page that is not the current one is hidden even when its tab
    // can be chosen.
    QStringList PaginasVisiveis(const TF_eDoc& t)
    {
        QStringList nomes;
        for (int i = 0; i < t.tela->PageControl1->count(); ++i)
            if (t.tela->PageControl1->isTabVisible(i))
                nomes << t.tela->PageControl1->widget(i)->objectName();
        return nomes;
    }
    // Adds up SEL over all rows, which is a count because the marks are 0 or 1. The walk moves the
    // query's cursor and leaves it at the end, so a caller that needs a certain row must position
    // the query again afterwards.
    int Marcadas(db::Query& q)
    {
        int n = 0;
        for (q.First(); !q.Eof(); q.Next())
            n += q.FieldByName(QStringLiteral("SEL")).AsInteger();
        return n;
    }
    // The screen on the in-process stand-in of the server (regras.json).
    net::Transport Manager() const { return manager.Transporte(); }
    // As a member of the fixture it outlives the screens the tests create locally, and since each
    // test gets a fresh fixture, an answer added with Responde in one test does not reach another.
    testing::ManagerEmProcesso manager;

    // Reads back the numbers stored under one key of CLAUSULA_IN, the table through which
    // selections are handed to SQL. The ascending order lets a test write its expected list
    // without regard to insertion order; a key without rows gives an empty list.
    QList<double> NaChave(int chave)
    {
        QList<double> v;
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO").arg(chave));
        for (q.Open(); !q.Eof(); q.Next())
            v << q.Fields(0).AsFloat();
        return v;
    }
};

TEST_F(TelaTest, NFeEntryShowsOnlyItsPageAndReturnsTheNoteState)
{
    TF_eDoc t(nullptr, Manager());
    // The handler is registered before the entry is called because the entry blocks until the form
    // closes. It captures the screen by reference, so it can look at the controls while they are
    // shown.
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(PaginasVisiveis(t), QStringList{QStringLiteral("TabSheetNFe")});
        EXPECT_FALSE(t.tela->Panel4->isVisibleTo(&t));
        EXPECT_TRUE(t.tela->Panel1->isVisibleTo(&t));
        EXPECT_FALSE(t.tela->GroupCancelamento->isVisibleTo(&t));
        EXPECT_EQ(t.height(), 605);
        EXPECT_EQ(t.cliente.ServerURL(), QLatin1String("http://127.0.0.1:1"));
        EXPECT_EQ(t.Q_NFe.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Saída"));
        t.exibirLog(QStringLiteral("Nota pronta para o envio"), Qt::black);
        Captura(form, "nfe");
        form.Close();
    });
    // The state is returned only after the form has closed, so the result is checked here and not
    // in the handler.
    const TNFe r = t.gerenciarNFe(9001);
    EXPECT_EQ(r.id_nota, 9001);
    EXPECT_EQ(r.situacao, QLatin1String("D"));
    EXPECT_FALSE(r.descricao_situacao.isEmpty());

    // A note that is not to be shown (VISUALIZAR not 1) is no document of the screen.
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    // The same screen object is entered a second time. With no document the entry ends in the
    // warning, and an id of 0 in the result is how the caller recognises it.
    EXPECT_EQ(t.gerenciarNFe(9002).id_nota, 0);
}

TEST_F(TelaTest, MissingSettingShowsTheErrorBoxAndTheScreenStillOpens)
{
    // One column is emptied before the screen is entered, so the delimiter is the one setting that
    // can be named in the error text.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_DELIMITADOR = NULL WHERE CODIGO_EMPRESA = 1"));
    TF_eDoc t(nullptr, Manager());
    // Two boxes are expected for the one cause: first the settings' own error, then the
    // certificate's failure, which repeats the same reason after its own sentence.
    dialogs.ExpectMessage(kIntroducao + QStringLiteral("Atenção! Delimitador não configurado!"));
    // Nothing goes to the server: the certificate's query fails on the refused settings.
    dialogs.ExpectMessage(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
                                         "eDoc!\rAtenção! Delimitador não configurado!"));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_FALSE(t.cliente.configurado());
        EXPECT_TRUE(t.FSemControle) << "nor at the show: the failure panel";
        EXPECT_TRUE(t.tela->pnlStatusComunicacaoManager->isVisibleTo(&t));
        form.Close();
    });
    t.gerenciarNFe(9001);
}

// The cattle purchase order's page knows, while it is shown, whether the order's slaughter is in
// a closed SIGSIF report and whether ICMS collection guides are linked to it (its notes'
// cancellation is refused then); the settlement's entry note, opened alone, knows the guides.
TEST_F(TelaTest, TheOrdersClosedSlaughterReportAndCollectionGuidesAreKnownWhileItsPageIsShown)
{
    // Order 30 gets the full chain: guide G-1, settlement 1, entry note 801 with invoice 7008, and
    // lot 10, slaughtered on 2 March and tied to a report closed on 3 March. Order 31 gets
    // settlement 2, entry note 802 and invoice 7009, but neither guide nor lot, so the two differ
    // exactly in the rows the flags depend on.
    ExecutaComoDono({
        "INSERT INTO TORKA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)",
        "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (30, 'G-1')",
        "INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO) VALUES (1, 30, 1)",
        "INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO) VALUES (2, 31, 1)",
        "INSERT INTO TORKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 801)",
        "INSERT INTO TORKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 802)",
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (801, 1, 7008)",
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (802, 1, 7009)",
        "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', VISUALIZAR = 1, ORIGEM = 'FE', SEQUENCIAL_NOTA = 801 WHERE ID_NOTA_FISCAL = 7008",
        "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', VISUALIZAR = 1, ORIGEM = 'FE', SEQUENCIAL_NOTA = 802 WHERE ID_NOTA_FISCAL = 7009",
        "INSERT INTO TORKA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA, ID_ORDEM_COMPRA_GADO) VALUES (10, DATE '2026-03-02', 30)",
        "INSERT INTO TORKA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 10)",
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) "
        "VALUES (1, DATE '2026-03-02', DATE '2026-03-03', 'F')",
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (1, 10)",
    });
    // Expected flags for each order: both set for 30, both clear for 31.
    const struct {
        int ordem;
        bool abate, guia;
    } casos[] = {{30, true, true}, {31, false, false}};
    for (const auto& c : casos) {
        // A new screen for each case keeps the flags of one order from being mistaken for those of
        // the next.
        TF_eDoc t(nullptr, Manager());
        // Shows that the handler ran. Its expectations would check nothing if the page were never
        // shown, and the flags are already clear again after the entry returns.
        bool mostrada = false;
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            mostrada = true;
            EXPECT_EQ(t.V_ValidaSigSifApuracaoFechamentoAbate, c.abate) << c.ordem;
            EXPECT_EQ(t.V_ExistGuiaRecolhimento, c.guia) << c.ordem;
            form.Close();
        });
        t.gerenciarOrdemCompra(c.ordem);
        EXPECT_TRUE(mostrada) << c.ordem;
        EXPECT_FALSE(t.V_ValidaSigSifApuracaoFechamentoAbate || t.V_ExistGuiaRecolhimento) << "cleared on the way out";
    }
    // From the note the path runs backwards: 7008 leads over entry note 801 and settlement 1 to
    // order 30 and its guide, 7009 over 802 and settlement 2 to order 31 without one. The
    // slaughter flag stays false even for 7008, although the report of order 30 is closed, because
    // this entry learns about the guides alone.
    for (const auto& [nota, guia] : {std::pair{7008, true}, std::pair{7009, false}}) {
        TF_eDoc t(nullptr, Manager());
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            EXPECT_EQ(t.V_ExistGuiaRecolhimento, guia) << nota;
            EXPECT_FALSE(t.V_ValidaSigSifApuracaoFechamentoAbate) << nota;
            form.Close();
        });
        t.gerenciarNFe(nota);
    }
}

TEST_F(TelaTest, RomaneioSelectAllAsksForFiftyAndTheSelectionGoesToKeyOne)
{
    // Key 14 is the input of the romaneio entry and must be filled before the call: 500 gives the
    // list of 51 notes used below, while 999 further down gives none.
    InsereClausulaIn(14, Variant(500));
    TF_eDoc t(nullptr, Manager());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(PaginasVisiveis(t), QStringList{QStringLiteral("TabSheetRomaneio")});
        EXPECT_TRUE(t.tela->Panel4->isVisibleTo(&t));
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 51);
        EXPECT_EQ(Marcadas(t.Q_Romaneio), 50) << "the authorised note starts unselected";
        Captura(form, "romaneio");

        // The answer is registered before the click, since the click asks the question while it
        // runs. Yes marks the first 50 rows in list order and clears the rest.
        dialogs.ExpectMessage(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrYes);
        t.b_SelecionarTodosClick();
        EXPECT_EQ(Marcadas(t.Q_Romaneio), 50);
        // Marcadas left the cursor at the end of the walk, so the last row is selected explicitly
        // before its mark is read.
        t.Q_Romaneio.Last();
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("SEL")).AsInteger(), 0) << "the 51st is cleared";

        // No lifts the limit: all 51 rows are marked, the authorised note that started unselected
        // included.
        dialogs.ExpectMessage(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrNo);
        t.b_SelecionarTodosClick();
        EXPECT_EQ(Marcadas(t.Q_Romaneio), 51);

        // Inverting flips each row by itself; as all 51 were marked, none is left, which gives the
        // single selection below a clean start.
        t.b_InverterSelecaoClick();
        EXPECT_EQ(Marcadas(t.Q_Romaneio), 0);
        // The count before this left the cursor at the end. First and two steps reach the third
        // row, note 7003.
        t.Q_Romaneio.First();
        t.Q_Romaneio.Next();
        t.Q_Romaneio.Next();  // the re-delivered order's note
        t.Q_Romaneio.Edit();
        t.Q_Romaneio.FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
        t.Q_Romaneio.Post();
        // The marked ids are written under key 1 and a query over the selection is returned. With
        // one row marked, key 1 holds 7003, the query has one record, and the counter of
        // re-delivered notes stands at 1.
        db::Query* selecao = t.selecionarNFe();
        EXPECT_EQ(NaChave(1), QList<double>{7003});
        EXPECT_EQ(t.V_QtdeReentradaSelecionado, 1);
        EXPECT_EQ(selecao->RecordCount(), 1);
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger(), 7003);
        form.Close();
    });
    t.gerenciarRomaneio();
    // What the entry must leave behind: its input key emptied, so the next opening does not pick
    // up old numbers, and its list closed.
    EXPECT_TRUE(NaChave(14).isEmpty()) << "the entry empties key 14";
    EXPECT_FALSE(t.Q_Romaneio.Active());

    // An empty list: nothing is shown, the key is still emptied.
    InsereClausulaIn(14, Variant(999));
    // No modal is registered for this call, since an empty list must not open the form.
    t.gerenciarRomaneio();
    EXPECT_TRUE(NaChave(14).isEmpty());
}

TEST_F(TelaTest, CTeEntryConfiguresTheIssuersCnpjAndNoDocumentWarns)
{
    // Key 15 plays for the CT-e the part key 14 plays for the romaneio: it holds the ids to be
    // listed, here just 61.
    InsereClausulaIn(15, Variant(61));
    // The CT-e's cookie carries its issuer's CNPJ, which no rule of the file knows.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("GETVENCIMENTOCERTIFICADO"),
                     "31/12/2099 23:59:59");
    TF_eDoc t(nullptr, Manager());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(PaginasVisiveis(t), QStringList{QStringLiteral("TabSheetCTe")});
        EXPECT_TRUE(t.abaCTeAtiva());
        EXPECT_EQ(t.tela->LblDanfeDacte->text(), QLatin1String("DACTE"));
        EXPECT_EQ(Marcadas(t.Q_Cte), 1);
        Captura(form, "cte");
        // With a single row, one inversion takes the count from 1 to 0 and the second brings it
        // back, so the selection that follows has a document to hand over.
        t.b_InverterSelecaoClick();
        EXPECT_EQ(Marcadas(t.Q_Cte), 0);
        t.b_InverterSelecaoClick();
        t.selecionarCTe();
        EXPECT_EQ(NaChave(1), QList<double>{61});
        form.Close();
    });
    t.gerenciarCTe();
    // With the key emptied, the next entry finds no CT-e and ends in the warning instead of the
    // form.
    LimpaClausulaIn(15);
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    t.gerenciarCTe();
    // The trip entry words its warning differently, without the part in brackets, so the two texts
    // cannot share one constant.
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico a ser gerenciado"));
    t.gerenciarViagem();
}

TEST_F(TelaTest, LogLinesTakeTheirColourAndBoldAndCountry5860AlsoWarns)
{
    TF_eDoc t(nullptr, Manager());
    // Three colours are tried because the colour also decides the weight: the black line stays
    // normal, the red and the green one come out bold.
    t.exibirLog(QStringLiteral("Enviando lote"), Qt::black);
    t.exibirLog(QStringLiteral("Falhou"), Qt::red);
    t.exibirLog(QStringLiteral("Autorizada"), Qt::darkGreen);
    // The first message fills the first block of the document; no empty block may stand before it,
    // or every comparison below would be off by one.
    QTextBlock bloco = t.tela->RichProgresso->document()->firstBlock();
    const std::tuple<const char*, QColor, bool> esperado[] = {
        {"Enviando lote", Qt::black, false}, {"Falhou", Qt::red, true}, {"Autorizada", Qt::darkGreen, true}};
    for (const auto& [texto, cor, negrito] : esperado) {
        // Stops here if a line is absent, because an invalid block has no fragment whose format
        // could be read.
        ASSERT_TRUE(bloco.isValid());
        EXPECT_EQ(bloco.text(), QString::fromLatin1(texto));
        // Colour and weight belong to the characters, so they are taken from the block's first
        // text fragment and not from the block itself.
        const QTextCharFormat f = bloco.begin().fragment().charFormat();
        EXPECT_EQ(f.foreground().color(), cor) << texto;
        EXPECT_EQ(f.fontWeight() == QFont::Bold, negrito) << texto;
        bloco = bloco.next();
    }
    // The country is changed before the second screen is made, so that screen works under the new
    // setting from its start.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    TF_eDoc paraguai;
    dialogs.ExpectMessage(
        QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\rFalhou"));
    // The red line is also repeated in a box, after the fixed introduction and a carriage return.
    paraguai.exibirLog(QStringLiteral("Falhou"), Qt::red);
    paraguai.exibirLog(QString(), Qt::black);  // an empty line asks nothing
}

// The trip-monitoring form writes in the manager's log while the manager is shown (in red and
// bold, and in country 5860 also as the warning), in its own pane while it is hidden, and in
// its own pane again once the manager is gone.
TEST_F(TelaTest, WhileTheManagerIsShownTheTripFormWritesInItsLog)
{
    // Declared outside the inner block so that it outlives both manager screens; the last check
    // needs the form when no manager exists any more.
    integrations::TF_IntegracaoMonitoramentoViagens viagem;
    {
        TF_eDoc t(nullptr, Manager());
        // Shown without an entry and therefore not modal, which lets the test go on and write from
        // the other form.
        t.show();
        viagem.exibirLog(QStringLiteral("Viagem enviada"), Qt::red);
        QTextBlock bloco = t.tela->RichProgresso->document()->firstBlock();
        EXPECT_EQ(bloco.text(), QStringLiteral("Viagem enviada"));
        EXPECT_EQ(bloco.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
        EXPECT_EQ(bloco.begin().fragment().charFormat().fontWeight(), QFont::Bold);
        EXPECT_TRUE(viagem.memoRetorno->toPlainText().isEmpty());
        // Hiding is enough to redirect the log, the screen itself still exists. The next line must
        // therefore be absent here and present in the form's own pane.
        t.hide();
        viagem.exibirLog(QStringLiteral("Manager oculto"), Qt::black);
        EXPECT_FALSE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("Manager oculto")));
        EXPECT_TRUE(viagem.memoRetorno->toPlainText().contains(QStringLiteral("Manager oculto")));

        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
        // A second manager while the first is still alive but hidden: the line has to reach the
        // one that is shown.
        TF_eDoc paraguai(nullptr, Manager());
        paraguai.show();
        dialogs.ExpectMessage(
            QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\rSem rota"));
        viagem.exibirLog(QStringLiteral("Sem rota"), Qt::red);
        EXPECT_TRUE(paraguai.tela->RichProgresso->toPlainText().contains(QStringLiteral("Sem rota")));
    }
    // Both screens were destroyed at the end of the block. The pointer has to be null by now,
    // otherwise the next log line would be written through a dead form.
    EXPECT_EQ(integrations::F_eDoc(), nullptr);
    viagem.exibirLog(QStringLiteral("Depois do manager"), Qt::black);
    EXPECT_TRUE(viagem.memoRetorno->toPlainText().contains(QStringLiteral("Depois do manager")));
}

TEST_F(TelaTest, InvoicingDateControlRefusals)
{
    // The three rows give the 5th state A (open), the 6th state P and the 7th state F (closed);
    // the 8th has no row at all. The inserts name no columns, so they depend on the table's column
    // order.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO VALUES (DATE '2026-10-05', 1, 'A')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO VALUES (DATE '2026-10-06', 1, 'P')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO VALUES (DATE '2026-10-07', 1, 'F')"));
    const DateTime dia5 = DateTime::fromQDate(QDate(2026, 10, 5));
    // Each case pairs the chosen invoicing date, as day/month/year text, with the note's exit
    // date. An empty optional means the send is allowed; otherwise it holds the exact refusal.
    const struct {
        const char* data;
        DateTime saida;
        std::optional<QString> recusa;
    } casos[] = {
        {"05/10/2026", dia5, std::nullopt},
        {"05/10/2026", DateTime::fromQDate(QDate(2026, 10, 4)),
         QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
                        "principal! (Data Saída Nota: 04/10/2026 Data de Faturamento: 05/10/2026)")},
        {"05/10/2026", DateTime::fromQDate(QDate(2026, 10, 6)),
         QStringLiteral("A Data Movimento 06/10/2026 maior que a Data do Faturamento 05/10/2026")},
        {"06/10/2026", dia5, QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ")},
        {"08/10/2026", dia5, QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ")},
        {"07/10/2026", dia5, QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ")},
    };
    // On the open 5th an exit on the 4th is refused as another date, one on the 6th as later, and
    // one on the 5th passes. State P and the day without a row give the same refusal. In the last
    // three cases the exit date differs as well, yet the day's state is reported, so that state is
    // judged before the dates.
    for (const auto& c : casos)
        EXPECT_EQ(validarDataFaturamento(QString::fromLatin1(c.data), c.saida, 1), c.recusa) << c.data;

    // On the screen the refusal stops the send before the operation runs.
    InsereClausulaIn(14, Variant(500));
    TF_eDoc t(nullptr, Manager());
    bool enviou = false;
    // The real send is replaced by a flag, so the test can tell whether the click got as far as
    // the operation.
    t.Operacoes.envia = [&](GerenciadorEdoc&) { enviou = true; };
    // The control is set before the entry, with the closed 7th as the chosen date.
    t.parametroControleDataFaturamento(1, QStringLiteral("07/10/2026"), 1);
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        dialogs.ExpectMessage(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "));
        // The refusal shows its box and then leaves the click by EAbort. The exception has to be
        // caught here, inside the handler, or it would leave the handler before the form is
        // closed.
        EXPECT_THROW(t.btnEnviaClick(), EAbort);
        EXPECT_FALSE(enviou);
        // Only the chosen day changes, from the closed 7th to the open 5th, and the next click
        // already follows it while the form stays open.
        t.parametroControleDataFaturamento(1, QStringLiteral("05/10/2026"), 1);
        t.btnEnviaClick();
        EXPECT_TRUE(enviou);
        EXPECT_TRUE(t.tela->btnEnvia->isEnabled()) << "the buttons come back";
        // The flag is set by hand to reach the refusal of an action that needs a working control;
        // it too ends in a box followed by EAbort.
        t.FSemControle = true;
        dialogs.ExpectMessage(
            QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."));
        EXPECT_THROW(t.btnResolveClick(), EAbort);
        form.Close();
    });
    t.gerenciarRomaneio();
}

TEST_F(TelaTest, AUserWithoutPreferenceWhoTicksTheBoxGetsANewRow)
{
    TF_eDoc t(nullptr, Manager());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_FALSE(t.tela->CheckUtilizaImpressaoEdoc->isChecked());
        // setChecked changes the state without counting as a click, so the click routine is called
        // by hand afterwards; the state must come first because the routine acts on it. The same
        // holds for the combo's index and its close-up routine below.
        t.tela->CheckUtilizaImpressaoEdoc->setChecked(true);
        t.CheckUtilizaImpressaoEdocClick();
        QComboBox* combo = t.tela->ComboBoxImpressoras;
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(1), QLatin1String("Faturamento"));
        combo->setCurrentIndex(1);
        t.ComboBoxImpressorasCloseUp();
        form.Close();
    });
    t.gerenciarNFe(9001);
    // Flag and printer are joined into one value, so a single comparison covers both: 1 followed
    // by Faturamento.
    EXPECT_EQ(Valor(QStringLiteral("SELECT UTILIZA_IMPRESSAO_EDOC || IMPRESSORA FROM TORKA.USUARIO_PREFERENCIAS "
                                   "WHERE ID_ENTIDADE = 77"))
                  .AsString(),
              QLatin1String("1Faturamento"));
    // The same user opens the screen again, and the controls must now start from the stored row
    // instead of the empty default.
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_TRUE(t.tela->CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_EQ(t.tela->ComboBoxImpressoras->currentText(), QLatin1String("Faturamento"));
        t.tela->CheckUtilizaImpressaoEdoc->setChecked(false);
        t.CheckUtilizaImpressaoEdocClick();
        form.Close();
    });
    t.gerenciarNFe(9001);
    // Still one row: the second visit changed the existing preference instead of adding another.
    // Unticking also empties the printer, and the slash makes that empty part visible in the
    // value.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.USUARIO_PREFERENCIAS")).AsInteger(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT UTILIZA_IMPRESSAO_EDOC || '/' || IMPRESSORA FROM TORKA.USUARIO_PREFERENCIAS"))
                  .AsString(),
              QLatin1String("0/"));

    // A user who is no worker: nothing is written at close.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET USERNAME = 'OUTRO'"));
    // Opened and closed twice, since a row wrongly added at a close would show in the count, which
    // must stay at the 1 left by the earlier visits.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) { form.Close(); });
        t.gerenciarNFe(9001);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.USUARIO_PREFERENCIAS")).AsInteger(), 1);
}

TEST_F(TelaTest, AnImportedDocumentFromThePurchaseInvoiceEditorShowsOnlyTheDFePage)
{
    // The entry note is marked as imported and points to 9002, a note that the plain NFe entry
    // treats as no document. Here it becomes visible through the purchase invoice instead.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                                   "ESPECIE, IMPORTADA, ID_NOTA_FISCAL, SITUACAO, CHAVE_ACESSO_NFE) VALUES (900, 1, 55, 'nfe', 1, "
                                   "9002, 'F', '35261099888777000166550010000000551000000550')"));
    TF_eDoc t(nullptr, Manager());
    // The identifier must be set before the entry, which chooses pages and buttons by it.
    t.fncSetIdentificador(kIdentificadorNotaEntrada);
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(PaginasVisiveis(t), QStringList{QStringLiteral("TabSheetDFe")});
        EXPECT_EQ(t.tela->PageControl1->tabText(t.tela->PageControl1->indexOf(t.tela->TabSheetDFe)), QLatin1String(" NFe "));
        QStringList botoes;
        // The search also reaches buttons nested deeper in the panel, and visibility is judged
        // relative to the form. The names are sorted because the order of the children is of no
        // interest.
        for (ui::SpeedButton* b : t.tela->Panel1->findChildren<ui::SpeedButton*>())
            if (b->isVisibleTo(&t))
                botoes << b->objectName();
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"btnExporta", "btnImprime", "btnPreview"}));
        EXPECT_FALSE(t.tela->GroupBoxEdoc->isVisibleTo(&t));
        // With the group hidden the form is shorter than at the plain NFe entry, 531 against 605.
        EXPECT_EQ(t.height(), 531);
        // The current document must be the received notes' query, the one behind the only page
        // offered; its state F is shown as a word.
        EXPECT_EQ(t.documentoAtual(), &t.Q_NotasDestinadas);
        EXPECT_EQ(t.Q_NotasDestinadas.FieldByName(QStringLiteral("SITUACAO_NOTA")).AsString(), QLatin1String("Fechada"));
        form.Close();
    });
    t.gerenciarNFe(9002);
}

TEST_F(TelaTest, NFSeSelectionPutsTheNoteUnderKeyOneAndItsTitleUnderKeyTen)
{
    // The title is linked to the note before the entry, so that the selection finds 55 beside
    // 9001.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TITULO_RECEBER = 55 WHERE ID_NOTA_FISCAL = 9001"));
    // This entry is told its key by argument, so the number here and the one passed to
    // gerenciarNFSe must agree.
    InsereClausulaIn(30, Variant(9001));
    TF_eDoc t(nullptr, Manager());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_TRUE(t.abaNFSeAtiva());
        // The NFe selection routine also serves the NFSe page, where it fills two keys: the note
        // under 1 and the note's receivable title under 10.
        t.selecionarNFe();
        EXPECT_EQ(NaChave(1), QList<double>{9001});
        EXPECT_EQ(NaChave(10), QList<double>{55});
        form.Close();
    });
    t.gerenciarNFSe(30);
}

TEST_F(TelaTest, FailurePanelAndTheSmallRoutinesOfTheScreen)
{
    TF_eDoc t;
    // Needed because the checks below use isVisible, which is false for any control as long as its
    // window is not shown.
    t.show();
    // The length of the text decides its look: 99 characters are still shown at 12 points in bold,
    // while the 100 tried further down fall to 8 points and normal weight.
    t.exibirFalhaComunicacao(true, QString(99, u'x'));
    QTextEdit* memo = t.tela->MemoMensagemFalhaComunicacao;
    EXPECT_TRUE(t.tela->pnlStatusComunicacaoManager->isVisible());
    EXPECT_FALSE(t.tela->GroupBoxProgresso->isVisible());
    EXPECT_EQ(memo->font().pointSize(), 12);
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(t.tela->btnEnvia->isEnabled());
    EXPECT_TRUE(t.tela->btnDocumentos->isEnabled()) << "the extras stay";
    // An answer without the expiry phrase returns false and also repairs the screen: the panel
    // goes away and the buttons turned off by the failure work again.
    EXPECT_FALSE(t.verificarCertificadoVencido(QStringLiteral("AMBIENTE=Produção")));
    EXPECT_FALSE(t.tela->pnlStatusComunicacaoManager->isVisible());
    EXPECT_TRUE(t.tela->btnEnvia->isEnabled());
    // The phrase is recognised although other text stands before it. The panel then starts with
    // two line breaks and a warning word, directly followed by the phrase.
    EXPECT_TRUE(t.verificarCertificadoVencido(QStringLiteral("x Certificado vencido em 01/10/2026 10:00:00 para o CNPJ ") +
                                              QString(80, u'y')));
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("\n\nAtenção! Certificado vencido em")));
    t.exibirFalhaComunicacao(true, QString(100, u'z'));
    EXPECT_EQ(memo->font().pointSize(), 8);
    EXPECT_FALSE(memo->font().bold());
    t.hide();

    EXPECT_EQ(tipoDocumentoNFe(9001).AsInteger(), 1);
    // No type is reported as null and not as 0, so a caller has to test for null before converting
    // the value.
    EXPECT_TRUE(tipoDocumentoNFe(1).isNull());
    setarNFeImpressa(9002);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9002")).AsString(),
              QLatin1String("A"));
    EXPECT_FALSE(descricaoSituacao(QStringLiteral("A")).isEmpty());
    EXPECT_FALSE(t.fDataServidor().toQDate().isNull());
}

TEST_F(TelaTest, NumberAndKeyOfASentNoteReachTheListAndTheSelectionIsMarkedAgain)
{
    InsereClausulaIn(14, Variant(500));
    TF_eDoc t(nullptr, Manager());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        // The list opens with marks of its own; clearing them leaves 7005 as the whole selection.
        MarcaLinhas(t.Q_Romaneio, Marcacao::Nenhum);
        t.Q_Romaneio.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7005));
        t.Q_Romaneio.Edit();
        t.Q_Romaneio.FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
        t.Q_Romaneio.Post();
        db::Query* selecao = t.selecionarNFe();
        // As the send writes it, on the screen's own connection.
        db::Query grava;
        // This changes the table alone. The list on the screen was read earlier and keeps its old
        // number and key until it is told to take the new ones.
        grava.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 9999, CHAVE_ACESSO = :CHAVE "
                                           "WHERE ID_NOTA_FISCAL = 7005"));
        grava.ParamByName(QStringLiteral("CHAVE")).SetAsString(QString(44, u'5'));
        grava.ExecSQL();
        // Given the selection, it brings number and key from the table into both the selection and
        // the matching row of the list, without the list being read again.
        t.atualizarNumeroDocumento(*selecao);
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsInteger(), 9999);
        // A failed search must stop the test, because the checks after it would otherwise read
        // whichever row the cursor stands on.
        ASSERT_TRUE(t.Q_Romaneio.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7005)));
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString(), QString(44, u'5'));

        t.reselecionarDocumentos(*selecao);  // the list read again: its start marks, and the selection
        // Reading the list again does not keep the cursor for the test to rely on, so the note is
        // looked up once more.
        ASSERT_TRUE(t.Q_Romaneio.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7005)));
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsInteger(), 9999);
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("SEL")).AsInteger(), 1);
        form.Close();
    });
    t.gerenciarRomaneio();
}

TEST_F(TelaTest, StatusQueryOfTheScreenAgainstTheStandInServer)
{
    // A server on a real port instead of the in-process one. The credentials it is given have to
    // match the fixture's settings and the password sealed in SetUp.
    testing::ServidorManagerTeste servidor(
        QStringLiteral("ManagerAPIWeb=cnpj=12345678000195&grupo=grupo1&usuario=usuario1&senha=s3cr3t;"));
    // The port has to reach the settings before the entry configures the client; the screen is
    // built without a transport argument, so its requests really go to that port.
    DefinePorta(servidor.port());
    TF_eDoc t;
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        QString retorno;
        t.ConsultarStatusNFeParametros(retorno);
        EXPECT_EQ(validarStatus(retorno).sefaz, QStringLiteral("Serviço em Operação"));
        // The part up to the bar is the result mark and is dropped; the rest is logged without its
        // surrounding spaces.
        t.validarModo(QStringLiteral("OK| Modo alterado para Normal "));
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(), QLatin1String("Modo alterado para Normal"));
        form.Close();
    });
    t.gerenciarNFe(9001);
    // The question mark is added to each path, with or without a query, which is why the status
    // request is expected with a bare one at its end. The order matters too: certificate and
    // configuration are asked at the entry, the status only from the handler.
    QStringList caminhos;
    for (const test::RequisicaoRecebida& r : servidor.requests())
        caminhos << r.path + QLatin1Char('?') + r.rawQuery;
    EXPECT_EQ(caminhos, (QStringList{QStringLiteral("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=grupo1&CNPJ=12345678000195"),
                                     QStringLiteral("/ManagerAPIWeb/nfe/modo?getconfig"), QStringLiteral("/ManagerAPIWeb/nfe/status?")}));
}

TEST_F(TelaTest, InvertOnAnEmptyListDoesNothingAndTheFactoryGivesTheScreen)
{
    // The factory has to be installed before a manager can be requested through the general
    // creation call, which returns it as an interface in the second argument.
    InstalaGerenciadorEdocServidor();
    IImplementsEdoc* tela = nullptr;
    CriaGerenciadorEdoc(0, tela, 1);
    // Stops the test on null, since the following lines use the pointer directly.
    ASSERT_NE(F_eDoc, nullptr);
    // The form pointer is converted to the interface before comparing, because an interface base
    // may lie at another address than the object itself.
    EXPECT_EQ(static_cast<IImplementsEdoc*>(F_eDoc), tela);
    F_eDoc->tela->PageControl1->setCurrentWidget(F_eDoc->tela->TabSheetMDFe);
    EXPECT_TRUE(F_eDoc->Q_MDFe.IsEmpty()) << "the page change reads the list";
    // There is no row to edit here, so the routine must cope with an empty query and leave it
    // empty.
    F_eDoc->b_InverterSelecaoClick();
    EXPECT_TRUE(F_eDoc->Q_MDFe.IsEmpty());
    // Releasing has to destroy the screen and also clear the global pointer. The installed factory
    // is global as well and is removed at the end, so that later tests do not inherit it.
    LiberaGerenciadoresEdoc();
    EXPECT_EQ(F_eDoc, nullptr);
    InstalaGerenciadorServidor(nullptr);
}

} // namespace
} // namespace torka::edoc
