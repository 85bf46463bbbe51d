// The kit-mode manager's screen services offscreen: the buttons' switch, the result lines'
// colours, the communication panel and the expired-certificate text, the certificate notice,
// the billing-date refusals, the tab table on the demo load and its trip, the CT-e grids'
// species rule, the trip observations' check, the NFS-e status texts, the EPEC button, the
// printer choice and the private temporary folder.
#include "KitServicosFixture.h"

#include "core/U_TORKA.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>


namespace torka::edoc {
namespace {

using testing::KitServicosTest;

// Shares the base fixture's setup and adds only a place to keep a query alive. The tests drive the
// services directly and replace their outside steps with lambdas.
class ServicosTelaKitTest : public KitServicosTest {
protected:
    // Owns the query that the selecionarMDFe lambda hands out as a raw pointer, so it stays valid
    // after the lambda returns. A second call to the lambda replaces it and frees the earlier one.
    std::unique_ptr<db::Query> selecao;
};

TEST_F(ServicosTelaKitTest, TheButtonSwitchKeepsTheDocumentButtonsWhenAsked)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ServicosTelaKit& s = *tela->servicosTela;
    // The second argument matters when the first is false: it spares the documents, receipt and
    // commitment-term buttons while sending, cancelling and status refresh go off.
    s.habilitarBotoes(false, true);
    EXPECT_FALSE(ui.btnEnvia->isEnabled());
    EXPECT_FALSE(ui.btnCancela->isEnabled());
    EXPECT_FALSE(ui.btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(ui.btnDocumentos->isEnabled());
    EXPECT_TRUE(ui.btnComprovante->isEnabled());
    EXPECT_TRUE(ui.btnTermoCompromisso->isEnabled());
    s.habilitarBotoes(false, false);
    EXPECT_FALSE(ui.btnDocumentos->isEnabled());
    EXPECT_FALSE(ui.btnComprovante->isEnabled());
    // With the first argument true, a false second one holds nothing back: the documents button
    // comes on together with the send button.
    s.habilitarBotoes(true, false);
    EXPECT_TRUE(ui.btnEnvia->isEnabled());
    EXPECT_TRUE(ui.btnDocumentos->isEnabled());
}

TEST_F(ServicosTelaKitTest, AReplyIsOneLineColouredByItsState)
{
    // One reply: its state letter, its emission form and the whole line expected in the log,
    // colour mark included.
    struct Caso {
        const char *situacao, *forma, *esperado;
    };
    // The green lines leave out the return code; the red ones and the uncoloured one carry it.
    // State P depends on the emission form: green for EPEC and FS-DA, red for Normal. State E is
    // the only row with the code and no colour.
    const Caso casos[] = {
        {"P", "EPEC", "[green] NF-e: 12 : Lote recebido"},
        {"P", "FS-DA", "[green] NF-e: 12 : Lote recebido"},
        {"C", "Normal", "[green] NF-e: 12 : Lote recebido"},
        {"P", "Normal", "[red] NF-e: 12 : Código 204  Lote recebido"},
        {"D", "Normal", "[red] NF-e: 12 : Código 204  Lote recebido"},
        {"G", "Normal", "[red] NF-e: 12 : Código 204  Lote recebido"},
        {"E", "Normal", "NF-e: 12 : Código 204  Lote recebido"},
        {"A", "Normal", "[green] NF-e: 12 : Lote recebido"},
    };
    // Called for its effect alone; the loop works through the tela member.
    Tela();
    for (const Caso& c : casos) {
        // Emptied in each round, because the log is compared with a list of exactly one line and
        // an earlier reply would break the match.
        tela->tela->RichProgresso->clear();
        edoc_kit::TRetornoManager r;
        r.situacao = QString::fromLatin1(c.situacao);
        r.descricaoFormaEmissao = QString::fromLatin1(c.forma);
        r.numero_documento = QStringLiteral("12");
        // The blanks around the code are deliberate: the expected line has one blank before 204
        // and two after it, so a change in how the code is trimmed or joined shows up here.
        r.codigoRetorno = QStringLiteral(" 204 ");
        r.descricaoRetorno = QStringLiteral("Lote recebido");
        tela->servicosTela->exibirRetornoDocumento(r, QStringLiteral("NF-e"));
        EXPECT_EQ(Log(), QStringList{QString::fromUtf8(c.esperado)}) << c.situacao << " " << c.forma;
    }
}

TEST_F(ServicosTelaKitTest, ThePanelCentresAShortMessageAndShowsALongOneAsItIs)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ServicosTelaKit& s = *tela->servicosTela;
    // 99 characters is the longest text still treated as short; the 100-character text further
    // down is the first that counts as long.
    const QString curta(99, QLatin1Char('x'));
    s.exibirStatusComunicacao(true, curta);
    // The two line breaks in front belong to the short layout, which also uses bold 12-point type
    // and centring.
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->toPlainText(), QStringLiteral("\n\n") + curta);
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->font().pointSize(), 12);
    EXPECT_TRUE(ui.MemoMensagemFalhaComunicacao->font().bold());
    // The mask drops the vertical alignment bits, so only the horizontal setting is compared.
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // isHidden() reads the widget's own state. isVisible() would also be false whenever a parent
    // window is not on screen, which would make these checks depend on the window being shown.
    EXPECT_FALSE(ui.pnlStatusComunicacaoManager->isHidden());
    EXPECT_TRUE(ui.GroupBoxProgresso->isHidden());
    EXPECT_TRUE(ui.GroupBoxEdoc->isHidden());
    // Sending is off but the documents stay reachable, the same pair of states that
    // habilitarBotoes(false, true) gives.
    EXPECT_FALSE(ui.btnEnvia->isEnabled());
    EXPECT_TRUE(ui.btnDocumentos->isEnabled());

    const QString longa(100, QLatin1Char('y'));
    // The second message arrives while the panel is still up, so the bold, the size and the
    // centring of the first one have to be undone, not just left unset.
    s.exibirStatusComunicacao(true, longa);
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->toPlainText(), longa);
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->font().pointSize(), 8);
    EXPECT_FALSE(ui.MemoMensagemFalhaComunicacao->font().bold());
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Taking the panel away must restore what showing it changed: both group boxes come back and
    // sending is possible again.
    s.exibirStatusComunicacao(false, QString());
    EXPECT_TRUE(ui.pnlStatusComunicacaoManager->isHidden());
    EXPECT_FALSE(ui.GroupBoxProgresso->isHidden());
    EXPECT_FALSE(ui.GroupBoxEdoc->isHidden());
    EXPECT_TRUE(ui.btnEnvia->isEnabled());
}

TEST_F(ServicosTelaKitTest, AnExpiredCertificateInAStatusTextShowsThePanelInTheTextsOwnLetters)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    // Only the middle of this text is kept: the rejection number before it and "pelo emissor"
    // after the time are dropped, while the blank after the time stays. The resulting message has
    // 52 characters, below 100, so it gets the two leading line breaks of the short layout.
    const QString texto = QStringLiteral("Rejeição 280: certificado vencido em 10/10/2026 10:10:10 pelo emissor");
    EXPECT_TRUE(tela->servicosTela->verificaCertificadoVencido(texto));
    EXPECT_EQ(ui.MemoMensagemFalhaComunicacao->toPlainText(),
              QStringLiteral("\n\nAtenção! certificado vencido em 10/10/2026 10:10:10 "));
    EXPECT_FALSE(ui.pnlStatusComunicacaoManager->isHidden());
    // The check also acts when it finds nothing: a text without an expired certificate returns
    // false and hides the panel that the previous call had shown.
    EXPECT_FALSE(tela->servicosTela->verificaCertificadoVencido(QStringLiteral("Serviço em Operação")));
    EXPECT_TRUE(ui.pnlStatusComunicacaoManager->isHidden());
}

// Against qtd_dias_notificacao 50 (the company's default), days counted by the database.
TEST_F(ServicosTelaKitTest, TheCertificateNoticeStartsBelowTheNoticeDays)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ServicosTelaKit& s = *tela->servicosTela;
    ASSERT_EQ(tela->parametros.qtdDiasNotificacao, 50);
    // Today is taken from the database, the same clock the notice counts with. The local date
    // could differ by a day around midnight or between time zones and shift every case by one.
    db::Query hoje;
    hoje.SQL().SetText(QStringLiteral("SELECT SYSDATE FROM DUAL"));
    hoje.Open();
    const QDate dia = hoje.Fields(0).AsDateTime().toQDateTime().date();
    // dias is the distance from today to the expiry date, negative once it has passed; an empty
    // aviso means that no notice is expected.
    struct Caso {
        int dias;
        const char* aviso;
    };
    // The cases sit on the borders: 50 days is not yet below the limit of 50, 49 gives the first
    // notice, 0 has its own wording for today and -1 is already expired.
    for (const Caso& c : {Caso{50, ""}, Caso{49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
                          Caso{0, "O Certificado Digital Vence Hoje!"}, Caso{-1, "O Certificado Digital expirou!"}}) {
        // The lambda holds the loop's case by reference, so it is good for this round only. The
        // next round, or the assignment after the loop, replaces it before the service asks for a
        // date again.
        s.vencimentoCertificado = [&](const QString& tipo) {
            EXPECT_EQ(tipo, QStringLiteral("nfe"));
            return QDateTime(dia.addDays(c.dias), QTime(8, 30));
        };
        s.VerificaVencimentoCertificado(QStringLiteral("nfe"));
        EXPECT_EQ(ui.lblInfoCertificado->text(), QString::fromUtf8(c.aviso)) << c.dias;
        EXPECT_EQ(ui.lblInfoDataCertificado->text(), dia.addDays(c.dias).toString(QStringLiteral("dd/MM/yyyy")) +
                                                          QStringLiteral(" 08:30:00"));
        // Looking at the first character tells an empty notice from a filled one, so the date must
        // be red exactly when there is a notice: not at 50 days, but at 49, 0 and -1.
        EXPECT_EQ(ui.lblInfoDataCertificado->styleSheet().contains(QLatin1String("red")), *c.aviso != 0) << c.dias;
    }
    // A default-constructed QDateTime is invalid and stands for a certificate whose date is not
    // known.
    s.vencimentoCertificado = [](const QString&) { return QDateTime(); };
    s.VerificaVencimentoCertificado(QStringLiteral("nfse"));
    EXPECT_EQ(ui.lblInfoCertificado->text(), QStringLiteral("Data de Validade do Certificado não encontrada!"));
    // The return type has to be written out: a lambda that only throws would be deduced as
    // returning void and would not fit a function that returns a date. The exception must not
    // leave the service; its text ends up after the line break in the message.
    s.vencimentoCertificado = [](const QString&) -> QDateTime { throw Exception(QStringLiteral("arquivo ausente")); };
    dialogs.ExpectMessage(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                                         "\"caminho do certificado\"!\rarquivo ausente"));
    s.VerificaVencimentoCertificado(QStringLiteral("cte"));
}

TEST_F(ServicosTelaKitTest, OnlyAnOpenBillingDateEqualToTheInvoicesPasses)
{
    // Three billing dates for company 1, one for each state: P, F and A. October 3 is left without
    // a row on purpose, to try a date the table does not know.
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) "
                     "VALUES (DATE '2026-10-01', 1, 'P')",
                     "INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) "
                     "VALUES (DATE '2026-10-02', 1, 'F')",
                     "INSERT INTO TORKA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) "
                     "VALUES (DATE '2026-10-05', 1, 'A')"});
    ServicosTelaKit& s = *Tela().servicosTela;
    struct Caso {
        const char *faturamento, *nota, *recusa;
    };
    // A date in state P and a date without a row get the same refusal, and state F is reported as
    // closed. The last two rows use the open date, October 5: an invoice of the 4th is refused for
    // not matching, one of the 6th has a different text because it is later than the billing date.
    const Caso casos[] = {
        {"01/10/2026", "01/10/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"03/10/2026", "03/10/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"02/10/2026", "02/10/2026", "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"05/10/2026", "04/10/2026",
         "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! "
         "(Data Saída Nota: 04/10/2026 Data de Faturamento: 05/10/2026)"},
        {"05/10/2026", "06/10/2026", "A Data Movimento 06/10/2026 maior que a Data do Faturamento 05/10/2026"},
    };
    for (const Caso& c : casos) {
        // The expected message is registered before the call, since the service shows it first and
        // then leaves by raising EAbort.
        dialogs.ExpectMessage(QString::fromUtf8(c.recusa));
        EXPECT_THROW(s.validarDataFaturamento(QString::fromLatin1(c.faturamento), QString::fromLatin1(c.nota), 1), EAbort)
            << c.faturamento;
    }
    EXPECT_NO_THROW(s.validarDataFaturamento(QStringLiteral("05/10/2026"), QStringLiteral("05/10/2026"), 1));
}

// Load 500 whose order 1 travels on the trip of CT-e 61.
class AbasKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        // Trip 31 ties order 1 to CT-e 61. The tests read both numbers back, so they have to
        // change together.
        ExecutaComoDono({"INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 1, 61)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_PEDIDO) VALUES (31, 1)"});
    }
    // Selects one load the way the screen's query expects it, as a number under key 14 of the IN
    // list. The key is cleared first so that no earlier load stays selected, and the query is
    // reopened because it reads the list on opening.
    void AbreRomaneio(int romaneio)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, Variant(static_cast<double>(romaneio)));
        tela->Q_Romaneio.Close();
        tela->Q_Romaneio.Open();
    }
    // Makes the tab visible before making it the current one, so a test can go to a tab whatever
    // the load left showing.
    void Mostra(QWidget* aba)
    {
        ui::PageControl* pc = tela->tela->PageControl1;
        pc->setTabVisible(pc->indexOf(aba), true);
        pc->setCurrentWidget(aba);
    }
};

TEST_F(AbasKitTest, TheLoadLeadsToItsTripAndEachTabShowsItsButtons)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ServicosTelaKit& s = *tela->servicosTela;
    QList<int> procuras;
    // Set before the load is opened, because the search runs as a consequence of opening it. The
    // list keeps each call, which later shows how often it ran.
    s.procurarMDFeSemViagem = [&](int romaneio) { procuras << romaneio; };
    AbreRomaneio(500);
    // Opening the query is the only action taken so far; the load number, the trip and the trip's
    // CT-e all follow from it: 500 leads to trip 31 and that to CT-e 61.
    EXPECT_EQ(s.v_sequencial_romaneio_selecionado, 500);
    EXPECT_EQ(tela->v_sequencial_romaneio_viagem, 500);
    EXPECT_EQ(tela->v_id_viagem_romaneio, 31);
    // An ASSERT, because the next check reads a field and makes no sense on a closed query.
    ASSERT_TRUE(tela->Q_Viagem.Active());
    EXPECT_EQ(tela->Q_Viagem.FieldByName(QStringLiteral("ID_CTE")).AsInteger(), 61);
    EXPECT_TRUE(ui.PageControl1->isTabVisible(ui.PageControl1->indexOf(ui.TabSheetViagem)));
    // Another row of the same load changes nothing.
    tela->Q_Romaneio.Next();
    // The list still holds a single 500, so moving between rows of one load did not start the
    // search again.
    EXPECT_EQ(procuras, QList<int>{500});

    Mostra(ui.TabSheetRomaneio);
    EXPECT_EQ(ui.LblDanfeDacte->text(), QStringLiteral("DANFE"));
    EXPECT_EQ(ui.LblDanfeDacte->x(), 273);
    EXPECT_TRUE(ui.btnEncerra->isHidden());
    EXPECT_TRUE(ui.BtnCertificados->isHidden());
    EXPECT_FALSE(ui.btnComprovante->isHidden());
    EXPECT_FALSE(ui.btnTermoCompromisso->isHidden());
    EXPECT_EQ(ui.btnPreview->x(), 273);
    // The print button is placed from the preview button's width plus a gap of 5, so the check
    // holds with any font or style.
    EXPECT_EQ(ui.btnImprime->x(), 273 + ui.btnPreview->width() + 5);
    EXPECT_EQ(ui.comboModo->currentIndex(), 0);
    EXPECT_TRUE(ui.GroupBoxMotivoContingencia->isHidden());

    Mostra(ui.TabSheetViagem);
    EXPECT_EQ(ui.LblDanfeDacte->text(), QStringLiteral("DACTE"));
    EXPECT_TRUE(ui.btnComprovante->isHidden());
    EXPECT_TRUE(ui.btnTermoCompromisso->isHidden());
    EXPECT_FALSE(ui.btnDocumentos->isHidden());
    EXPECT_FALSE(ui.btnInutiliza->isHidden());

    // On this tab the preview button is hidden and the print button takes the start of the row, at
    // 350 instead of 273, while the closing button appears.
    Mostra(ui.TabSheetMDFe);
    EXPECT_EQ(ui.LblDanfeDacte->text(), QStringLiteral("DAMDFE"));
    EXPECT_EQ(ui.LblDanfeDacte->x(), 350);
    EXPECT_FALSE(ui.btnEncerra->isHidden());
    EXPECT_TRUE(ui.btnPreview->isHidden());
    EXPECT_EQ(ui.btnImprime->x(), 350);
}

TEST_F(AbasKitTest, ATripTabWithoutCTeKeepsEveryButton)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    // Shown beforehand so that the later check means something: the trip tab must leave the button
    // as it was.
    ui.btnComprovante->setVisible(true);
    AbreRomaneio(777);  // no such load: no trip
    EXPECT_EQ(tela->v_sequencial_romaneio_viagem, 0);
    Mostra(ui.TabSheetViagem);
    EXPECT_FALSE(ui.btnComprovante->isHidden());
    // The same tab gives DACTE when the trip has a CT-e; without one the label and buttons are not
    // changed over.
    EXPECT_EQ(ui.LblDanfeDacte->text(), QStringLiteral("DANFE"));
}

TEST_F(AbasKitTest, MarkingACTeIssuedOutsideTheFlowLeavesOnlyItsPrint)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ServicosTelaKit& s = *tela->servicosTela;
    InsereClausulaIn(15, Variant(61.0));
    tela->Q_Cte.Open();
    // The species changes after Q_Cte was opened and the test does not reopen it, so the handler
    // itself has to pick up the current value.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET ESPECIE = 'CT' WHERE ID_CTE = 61"));
    s.cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();
    EXPECT_TRUE(ui.btnImprime->isEnabled());
    EXPECT_TRUE(ui.btnPreview->isEnabled());
    // The casts give the list a single element type, which the loop needs because the buttons need
    // not share one class.
    for (QWidget* b : {static_cast<QWidget*>(ui.btnEnvia), static_cast<QWidget*>(ui.btnCancela),
                       static_cast<QWidget*>(ui.btnDocumentos), static_cast<QWidget*>(ui.btnExporta),
                       static_cast<QWidget*>(ui.BtnCertificados)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(ui.btnTermoCompromisso->isHidden());

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET ESPECIE = 'CTe' WHERE ID_CTE = 61"));
    s.cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();
    EXPECT_TRUE(ui.btnEnvia->isEnabled());
    EXPECT_TRUE(ui.btnDocumentos->isEnabled());

    // Another species disables everything, but a CT-e of an outside category may be cancelled.
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
                     "VALUES (4, 'Terceiros', 1)",
                     "UPDATE TORKA_FIS.CTE SET ESPECIE = 'NFST', ID_CATEGORIA_CTE = 4 WHERE ID_CTE = 61"});
    s.cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();
    EXPECT_FALSE(ui.btnEnvia->isEnabled());
    EXPECT_FALSE(ui.btnImprime->isEnabled());
    EXPECT_TRUE(ui.btnCancela->isEnabled());
    // The marked CT-e must also be in the IN list under key 1. The handler has run three times by
    // now and still there is only one row, so repeated marking does not pile up entries.
    db::Query chave;
    chave.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 61"));
    chave.Open();
    EXPECT_EQ(chave.Fields(0).AsInteger(), 1);
}

TEST_F(ServicosTelaKitTest, TripObservationsAreOnlyForCTeInTyping)
{
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, FECHADO) "
                     "VALUES (62, 1, 301, '1', 'CTe', 'A', 1)",
                     "UPDATE TORKA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 61"});
    ServicosTelaKit& s = *Tela().servicosTela;
    db::Query selecao;
    // A mixed selection: 61 is in typing and 62 is not. One CT-e in another state is enough to
    // refuse the whole selection.
    selecao.SQL().SetText(QStringLiteral("SELECT ID_CTE, SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE IN (61, 62) ORDER BY ID_CTE"));
    selecao.Open();
    dialogs.ExpectMessage(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
    EXPECT_FALSE(s.verificaSelecaoObservacoesCTe(selecao));
    selecao.Close();
    // No CT-e has the number 0, so this is the empty selection, which has its own message and is
    // refused as well.
    selecao.SQL().SetText(QStringLiteral("SELECT ID_CTE, SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 0"));
    selecao.Open();
    dialogs.ExpectMessage(QStringLiteral("Selecione um conhecimento para prosseguir!"));
    EXPECT_FALSE(s.verificaSelecaoObservacoesCTe(selecao));
    selecao.Close();
    selecao.SQL().SetText(QStringLiteral("SELECT ID_CTE, SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 61"));
    selecao.Open();
    EXPECT_TRUE(s.verificaSelecaoObservacoesCTe(selecao));
}

TEST_F(ServicosTelaKitTest, TheNFSeStatusIsFixedTextsAndTheButtonStaysOff)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    // The button is also the condition for doing anything, so it must be on before the first call.
    // The group is shown too, so that its hiding can be noticed.
    ui.btnAtualizaStatus->setEnabled(true);
    ui.GroupBoxMotivoContingencia->setVisible(true);
    tela->servicosTela->atualizarStatusNFSe();
    EXPECT_EQ(ui.lblAmbiente->text(), QStringLiteral("Produção"));
    EXPECT_EQ(ui.lblSefaz->text(), QStringLiteral("-"));
    EXPECT_EQ(ui.lblScan->text(), QStringLiteral("-"));
    EXPECT_EQ(ui.comboModo->currentIndex(), 0);
    EXPECT_FALSE(ui.comboModo->isEnabled());
    EXPECT_TRUE(ui.GroupBoxMotivoContingencia->isHidden());
    EXPECT_FALSE(ui.btnAtualizaStatus->isEnabled());
    EXPECT_FALSE(tela->TimerAtualizaStatus.Enabled());
    // While the button is off nothing is done again.
    ui.lblSefaz->setText(QStringLiteral("Em operação"));
    // The first call left the button off, so this one returns without touching the label, and the
    // text just written by hand survives.
    tela->servicosTela->atualizarStatusNFSe();
    EXPECT_EQ(ui.lblSefaz->text(), QStringLiteral("Em operação"));
}

TEST_F(ServicosTelaKitTest, TheEpecWindowOpensOnlyInNormalMode)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    int aberturas = 0;
    tela->servicosTela->abrirJanelaEPEC = [&] { ++aberturas; };
    {
        // The mode is changed with the combo's signals blocked, so whatever is connected to it
        // does not run and only the selected value counts. The block ends with the braces, before
        // the click.
        const QSignalBlocker sem(ui.comboModo);
        ui.comboModo->setCurrentIndex(ui.comboModo->findText(QStringLiteral("EPEC")));
    }
    dialogs.ExpectMessage(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor "
                                         "Verifique"));
    // Outside Normal mode the click ends in the message and the counter stays at 0; back in Normal
    // the same click opens the window once.
    tela->servicosTela->btnContingenciaClick();
    EXPECT_EQ(aberturas, 0);
    {
        const QSignalBlocker sem(ui.comboModo);
        ui.comboModo->setCurrentIndex(ui.comboModo->findText(QStringLiteral("Normal")));
    }
    tela->servicosTela->btnContingenciaClick();
    EXPECT_EQ(aberturas, 1);
}

TEST_F(ServicosTelaKitTest, ThePrinterChosenIsRememberedInTheUsersPrivateFolder)
{
    Ui::TF_eDoc_Nativo& ui = *Tela().tela;
    ui.cmbImpressoras->setCurrentIndex(ui.cmbImpressoras->findText(QStringLiteral("Expedicao")));
    tela->servicosTela->gravarImpressoraPadrao();
    EXPECT_EQ(tela->FNomeImpressora, QStringLiteral("Expedicao"));
    const QString pasta = GetNomeDiretorioTemp();
    // The folder name ends with a slash, which the next check relies on when it appends the file
    // name directly.
    EXPECT_EQ(pasta, dir.filePath(QStringLiteral("tmp")) + QLatin1Char('/'));
    // The printer is stored under the key Printer in the section NFe of the INI file, read here
    // through a separate settings object.
    EXPECT_EQ(QSettings(pasta + QStringLiteral("eDOC.ini"), QSettings::IniFormat).value(QStringLiteral("NFe/Printer")).toString(),
              QStringLiteral("Expedicao"));
    QFileInfo info(dir.filePath(QStringLiteral("tmp")));
    // The mask picks the read bits of group and others and the write bit of others; 0 means that
    // none of the three is set.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    // Now the other direction, from the remembered name to the list. A name that is not in the
    // list leaves nothing selected, index -1, instead of keeping the previous printer.
    tela->FNomeImpressora = QStringLiteral("Faturamento");
    tela->servicosTela->selecionarImpressoraPadrao();
    EXPECT_EQ(ui.cmbImpressoras->currentText(), QStringLiteral("Faturamento"));
    tela->FNomeImpressora = QStringLiteral("Nenhuma");
    tela->servicosTela->selecionarImpressoraPadrao();
    EXPECT_EQ(ui.cmbImpressoras->currentIndex(), -1);
}

// Three marked MDF-e, one typed in normal emission: the warning names it, the other two are
// exported (the one without a stored XML from the kit's folder, which is stored on it) and
// their merged file is opened.
TEST_F(ServicosTelaKitTest, TheMdfePreviewSkipsTheOneNotAuthorisedAndOpensTheMergedFile)
{
    // The two keys repeat the literals in the INSERTs below and must be kept equal to them, since
    // the PDF names and the XML file name are built from them.
    const QString chave1 = QStringLiteral("35261012345678000195580010000000011000000011");
    const QString chave3 = QStringLiteral("35261012345678000195580010000000031000000033");
    ExecutaComoDono({"INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, "
                     "CHAVE_ACESSO, ARQUIVO_MDFE) VALUES (4301, 1, 1, 'A', 1, '35261012345678000195580010000000011000000011', "
                     "'<mdfe>1</mdfe>')",
                     "INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, "
                     "CHAVE_ACESSO) VALUES (4302, 1, 2, 'D', 1, '35261012345678000195580010000000021000000022')",
                     "INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, "
                     "CHAVE_ACESSO) VALUES (4303, 1, 3, 'C', 1, '35261012345678000195580010000000031000000033')"});
    ServicosTelaKit& s = *Tela().servicosTela;
    const QString pastaXml = dir.filePath(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pastaXml));
    // The XML is found by name: the access key followed by "-mdfe.xml", in the folder set as
    // DiretorioXmlDestinatario.
    QFile xml(pastaXml + QLatin1Char('/') + chave3 + QStringLiteral("-mdfe.xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<mdfe>3</mdfe>");
    // Closing writes the buffered content out, so the service finds the complete text when it
    // opens the file.
    xml.close();
    tela->spdMDFe.DiretorioXmlDestinatario = pastaXml;
    // Runs at each preview and queries again, which is how the second preview sees only the record
    // left after the DELETE.
    s.selecionarMDFe = [this] {
        auto* q = new db::Query;
        q->SQL().SetText(QStringLiteral("SELECT SITUACAO_MDFE, FORMA_EMISSAO, NUMERO_MDFE, CHAVE_ACESSO, ID_MDFE, ARQUIVO_MDFE "
                                        "FROM TORKA_FIS.MDFE ORDER BY NUMERO_MDFE"));
        q->Open();
        selecao.reset(q);
        return q;
    };
    QStringList exportados, mesclados, abertos;
    // Records the XML together with the bare PDF name, so the expected lists do not depend on the
    // folder chosen for the output.
    s.exportarMDFe = [&](const QString& x, const QString& pdf) { exportados << x + QStringLiteral(" > ") + QFileInfo(pdf).fileName(); };
    // Stands in for the merge: it only notes the names and returns a path, and no file is created
    // there.
    s.mesclarPDF = [&](const QStringList& pdfs, const QString& nome) {
        for (const QString& p : pdfs)
            mesclados << QFileInfo(p).fileName();
        EXPECT_TRUE(nome.startsWith(QLatin1String("MDFe")) && nome.endsWith(QLatin1String(".pdf"))) << nome.toStdString();
        return QStringLiteral("/tmp/") + nome;
    };
    s.abrirArquivo = [&](const QString& arquivo) { abertos << arquivo; };
    // The second sentence, after the line break, appears because other documents were printed;
    // when nothing else is left, as in the second preview, the message ends after the first one.
    dialogs.ExpectMessage(QStringLiteral("Os Documentos 2 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                         "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
    s.previewMDFe();
    EXPECT_EQ(exportados, (QStringList{"<mdfe>1</mdfe> > " + chave1 + ".pdf", "<mdfe>3</mdfe> > " + chave3 + ".pdf"}));
    EXPECT_EQ(mesclados, (QStringList{chave1 + ".pdf", chave3 + ".pdf"}));
    // Only the number of opened files is compared, as the merged name is checked just by its
    // beginning and ending.
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_MDFE FROM TORKA_FIS.MDFE WHERE ID_MDFE = 4303")), QStringLiteral("<mdfe>3</mdfe>"));
    EXPECT_TRUE(tela->tela->btnEnvia->isEnabled());

    // Only the typed one: nothing is exported.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIS.MDFE WHERE ID_MDFE <> 4302"));
    // Emptied so that the last check speaks of the second preview alone.
    exportados.clear();
    dialogs.ExpectMessage(QStringLiteral("Os Documentos 2 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                         "Denegados!"));
    s.previewMDFe();
    EXPECT_TRUE(exportados.isEmpty());
}

TEST_F(ServicosTelaKitTest, TheNfseMailsGoOneANoteWithTheButtonsOff)
{
    ServicosTelaKit& s = *Tela().servicosTela;
    QStringList enviados;
    s.enviarEmailNFSe = [&](double id, const QString& nome, const QString& numero, double entidade) {
        // The disabled state exists only while the mails go out, so it is checked from inside the
        // sending step; after the call the button must be on again.
        EXPECT_FALSE(tela->tela->btnEnvia->isEnabled());
        enviados << QStringLiteral("%1:%2:%3:%4").arg(id).arg(nome, numero).arg(entidade);
    };
    db::Query notas;
    // The aliases supply the column names the service reads, and 77 is a fixed recipient number
    // that must come through unchanged. The ORDER BY makes the order of the mails predictable.
    notas.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, RAZAO_SOCIAL NOME_DEST, NUMERO_DOCUMENTO, 77 ID_ENTIDADE_DEST "
                                       "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (7001, 7002) ORDER BY 1"));
    notas.Open();
    s.gerenciaEnvioemailsNFSe(notas);
    EXPECT_EQ(enviados, (QStringList{"7001:CLIENTE 1:1:77", "7002:CLIENTE 2:2:77"}));
    EXPECT_TRUE(tela->tela->btnEnvia->isEnabled());
}

// The observations of the first selected note, in typing, in the editor (with the note's kind).
TEST_F(ServicosTelaKitTest, TheObservationsEditorGetsTheFirstSelectedNote)
{
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7001",
                     "UPDATE TORKA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar pela manhã' WHERE ID_NOTA_FISCAL = 7001"});
    ServicosTelaKit& s = *Tela().servicosTela;
    ui::PageControl* pc = tela->tela->PageControl1;
    // The NF-e tab is made current and its query narrowed to note 7001 before the editor is asked
    // for, so that this note is the selection.
    pc->setTabVisible(pc->indexOf(tela->tela->TabSheetNFe), true);
    pc->setCurrentWidget(tela->tela->TabSheetNFe);
    tela->Q_NFe.Close();
    tela->Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO FROM TORKA_NFE.NOTA_FISCAL "
                                             "WHERE ID_NOTA_FISCAL = 7001"));
    tela->Q_NFe.Open();
    bool mostrado = false;
    // The lambda runs while the window is open, the moment to look at the query behind it. It must
    // close the form, or the modal call would not return to the test.
    dialogs.ExpectModal(QStringLiteral("F_eDocObservacao"), [&](ui::Form& form) {
        mostrado = true;
        EXPECT_EQ(s.Q_Observacoes.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("ns"));
        EXPECT_EQ(s.Q_Observacoes.FieldByName(QStringLiteral("OBSERVACOES")).AsString(), QStringLiteral("Entregar pela manhã"));
        form.Close();
    });
    s.observacoes();
    // Without this the test would also pass if the window never opened, because the checks inside
    // the lambda would simply not run.
    EXPECT_TRUE(mostrado);
}

} // namespace
} // namespace torka::edoc
