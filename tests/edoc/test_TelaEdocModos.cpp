// The manager screen offscreen, what it reads of the server and the company around the modes:
// the certificate's expiry under the panel, the server's current mode at show (and the
// failure panel when the server is away), the mode lists of the pages, the contingency
// reasons, the EPEC control and its count, the NF-e view of the NF-e page, and the paper form
// of the print queue.
#include "EdocFixture.h"
#include "ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTextEdit>

namespace torka::edoc {
namespace {

using testing::EdocTest;

// Runs the manager form offscreen against scripted server replies and prepared database rows. In
// most tests a gerenciar call opens the form as a modal, and the callback given to ExpectModal
// inspects the widgets while that call is still running. Replies, rows and expected dialogs must
// therefore be in place before the call, and the callback has to close the form so that the call
// can return. The paths recorded by the manager then show what was asked of the server. The
// printer tests open no modal and swap the functions that list the queues instead.
class TelaModosTest : public EdocTest {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so without this explicit call the fixture's own
        // preparation would not run for these tests.
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    // Returns the texts in list order, so comparing them with a QStringList checks the position of
    // each mode as well as its presence. The tests rely on those positions when they select by
    // index.
    static QStringList Itens(const QComboBox* combo)
    {
        QStringList v;
        for (int i = 0; i < combo->count(); ++i)
            v << combo->itemText(i);
        return v;
    }
    // GoogleTest builds a new fixture object for each test, so scripted replies and recorded paths
    // do not leak from one test to the next. Within a test, the forms made with its transport
    // share them.
    testing::ManagerEmProcesso manager;
};

TEST_F(TelaModosTest, CertificateExpiryUnderThePanelByTheDaysLeft)
{
    const QString kCaminho = QStringLiteral("/ManagerAPIWeb/nfe/modo");
    // Builds the reply from today's date, so the days left stay the same whenever the test runs.
    // The time of day plays no part in the outcome: with 0 days the text is "Vence Hoje", whether
    // or not 08:30 has passed.
    const auto vencimento = [](int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + " 08:30:00";
    };
    // The cases sit on the edges of the rule: with a notice of 50 days, 50 days left gives no
    // warning and 49 does. The blank reply has a warning text but no red, because red marks a date
    // that is near or past and here there is no date.
    const struct {
        QByteArray resposta;
        const char* aviso;
        bool vermelho;
    } casos[] = {
        {vencimento(50), "", false},  // exactly the notice days (50 when the company sets none)
        {vencimento(49), "Faltam 49 Dia(s) para vencer o Certificado Digital!", true},
        {vencimento(0), "O Certificado Digital Vence Hoje!", true},
        {vencimento(-1), "O Certificado Digital expirou!", true},
        {"\r\n", "Data de Validade do Certificado não encontrada!", false},
    };
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        // One form goes through the cases in order. The blank reply follows three red ones, so it
        // also proves that the red style is taken off again.
        for (const auto& c : casos) {
            // The same method, path and query are scripted again in each round, and the newest
            // reply has to be the one served.
            manager.Responde(QStringLiteral("GET"), kCaminho, QStringLiteral("GETVENCIMENTOCERTIFICADO"), c.resposta);
            t.VerificaVencimentoCertificado(QStringLiteral("nfe"));
            EXPECT_EQ(t.tela->lblInfoCertificado->text(), QString::fromUtf8(c.aviso)) << c.resposta.constData();
            EXPECT_EQ(t.tela->lblInfoDataCertificado->text(), QString::fromLatin1(c.resposta).trimmed());
            EXPECT_EQ(t.tela->lblInfoDataCertificado->styleSheet().contains(QLatin1String("red")), c.vermelho) << c.resposta.constData();
        }
        // A server error: the box, and the screen goes on.
        manager.Responde(QStringLiteral("GET"), kCaminho, QStringLiteral("GETVENCIMENTOCERTIFICADO"),
                         "EXCEPTION|EspdManCertificadoNaoEncontradoException|Certificado não cadastrado");
        // The reply's second and third fields, split at the bars, end up after the carriage
        // return, joined by a space.
        dialogs.ExpectMessage(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                                             "Manager eDoc!\rEspdManCertificadoNaoEncontradoException Certificado não cadastrado"));
        t.VerificaVencimentoCertificado(QStringLiteral("nfe"));
        form.Close();
    });
    // Only this call shows the form and so runs the callback above. The recorded paths outlive the
    // modal, which is why the query can be checked afterwards.
    t.gerenciarNFe(9001);
    EXPECT_TRUE(manager.Caminhos().contains(QStringLiteral("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=grupo1&CNPJ=12345678000195")))
        << manager.Caminhos().join(QLatin1Char('\n')).toStdString();

    // The service invoices name the company's city, as data.
    InsereClausulaIn(30, Variant(9001));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) { form.Close(); });
    // The call receives 30, not the note's number. Note 9001 reaches it through the row inserted
    // under that same 30, which must exist first.
    t.gerenciarNFSe(30);
    EXPECT_TRUE(manager.Caminhos().contains(QStringLiteral(
        "/ManagerAPIWeb/nfse/modo?GETVENCIMENTOCERTIFICADO&nomecidade=Presidente+Prudente&Grupo=grupo1&CNPJ=12345678000195")))
        << manager.Caminhos().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelaModosTest, TheServersModeIsChosenAtShowAndAnAbsentServerStopsSendAndResolve)
{
    // This reply must be scripted before the form is shown, because the mode is read during the
    // show.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("getconfig"),
                     testing::LeDadoManager(QStringLiteral("modo_atual.txt")));  // "fs", in lower case
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(t.tela->comboModo), (QStringList{"Normal", "FS-DA", "SVC-AN", "EPEC"})) << "a company of SP";
        // The server's "fs" selects entry 1, "FS-DA", whose emission code is 5. The match
        // therefore depends neither on letter case nor on the text displayed.
        EXPECT_EQ(t.tela->comboModo->currentIndex(), 1);
        EXPECT_EQ(t.formaEmissaoNFe().codigo, 5);
        // isVisibleTo asks whether the widget would show if the form did, so the answer holds even
        // when nothing is really on screen.
        EXPECT_TRUE(t.tela->GroupBoxMotivoContingencia->isVisibleTo(&t));
        EXPECT_EQ(Itens(t.tela->ComboBoxMotivoContingencia), (QStringList{"Falha na internet", "Servidor SEFAZ fora"}));
        EXPECT_EQ(t.tela->ComboBoxMotivoContingencia->currentIndex(), -1) << "no reason chosen";
        EXPECT_FALSE(t.FSemControle);
        EXPECT_FALSE(t.tela->pnlStatusComunicacaoManager->isVisibleTo(&t));
        form.Close();
    });
    t.gerenciarNFe(9001);

    // The server is not there: the panel says so and send and resolve refuse.
    TF_eDoc semServidor(nullptr, [](const net::HttpRequest&) -> net::HttpResponse {
        // Throws for whatever is requested, so both the certificate query and the mode query fail
        // during the show.
        throw net::HttpError(net::HttpError::Kind::Connection, QStringLiteral("conexão recusada"));
    });
    dialogs.ExpectMessage(std::nullopt);  // the certificate's query
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_TRUE(semServidor.FSemControle);
        EXPECT_TRUE(semServidor.tela->pnlStatusComunicacaoManager->isVisibleTo(&semServidor));
        EXPECT_FALSE(semServidor.tela->GroupBoxEdoc->isVisibleTo(&semServidor));
        // The text carried by the exception appears in brackets at the end, so the user sees the
        // cause as well as the advice.
        EXPECT_EQ(semServidor.tela->MemoMensagemFalhaComunicacao->toPlainText(),
                  QStringLiteral("\n\nAtenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [conexão recusada]"));
        bool enviou = false;
        // Replaces the real send with a flag. If the flag is still false after the click, the
        // refusal came before the send operation and not from inside it.
        semServidor.Operacoes.envia = [&](GerenciadorEdoc&) { enviou = true; };
        dialogs.ExpectMessage(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
        // The handler is called directly and not through the button, so the EAbort that ends it
        // reaches the test and can be checked.
        EXPECT_THROW(semServidor.btnEnviaClick(), EAbort);
        EXPECT_FALSE(enviou);
        form.Close();
    });
    semServidor.gerenciarNFe(9001);
}

// FS-DA not offered by the company: marked and drawn gray, choosing it goes back, closing the list
// on it warns and selects Normal. A change the user confirms goes to the server.
TEST_F(TelaModosTest, TheFsdaGuardAndTheModeChange)
{
    // The parameter has to change before the form is shown, since the list built at show already
    // carries the "(Desabilitado)" mark.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo=EPEC"),
                     "OK|Modo alterado para EPEC");
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        QComboBox* combo = t.tela->comboModo;
        EXPECT_EQ(Itens(combo), (QStringList{"Normal", "FS-DA (Desabilitado)", "SVC-AN", "EPEC"}));
        EXPECT_EQ(combo->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        {
            // Drawn by the combo: the disabled item gray on white even under the pointer.
            QStyleOptionViewItem o;
            o.rect = QRect(0, 0, 160, 22);
            // The selected state is what a list uses for the row under the pointer. Setting it by
            // hand exercises the case where ordinary drawing would use the highlight colours.
            o.state = QStyle::State_Selected | QStyle::State_Enabled;
            o.palette = combo->palette();
            o.font = combo->font();
            QImage imagem(160, 22, QImage::Format_RGB32);
            // Fills the image with a dark blue that the delegate is expected to cover completely.
            // A pixel still in this colour later means that part of the background was not
            // painted.
            imagem.fill(QColor(10, 36, 106));
            QPainter pintor(&imagem);
            combo->itemDelegate()->paint(&pintor, o, combo->model()->index(1, 0));
            // The painter must finish before the pixels are read.
            pintor.end();
            bool cinza = false, fundo = true;
            for (int x = 0; x < imagem.width(); ++x)
                for (int y = 0; y < imagem.height(); ++y) {
                    const QColor c = imagem.pixelColor(x, y);
                    // One pixel that is not white and has equal red, green and blue, such as 128,
                    // 128, 128, is enough to show the text. The background test is the opposite: a
                    // single pixel in the fill or highlight colour makes it fail.
                    cinza = cinza || (c != QColor(Qt::white) && c.red() == c.green() && c.green() == c.blue());
                    fundo = fundo && c != QColor(10, 36, 106) && c != o.palette.color(QPalette::Highlight);
                }
            EXPECT_TRUE(cinza) << "the item's text in gray";
            EXPECT_TRUE(fundo) << "no selection colour behind the disabled item";
        }
        // Entry 2 is chosen first so that the last allowed mode differs from Normal. Going back to
        // 2 can then be told apart from a plain reset to 0.
        combo->setCurrentIndex(2);
        combo->setCurrentIndex(1);
        EXPECT_EQ(combo->currentIndex(), 2) << "choosing the disabled mode goes back to the last one allowed";
        {
            // With signals blocked the change handler does not run, so the disabled entry stays
            // selected and the closing of the list has to deal with it. The inner braces end the
            // block, so later selections signal again.
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(1);
        }
        dialogs.ExpectMessage(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        t.comboModoCloseUp();
        // Closing the list falls back to Normal, entry 0, unlike the change handler, which
        // returned to the last allowed mode.
        EXPECT_EQ(combo->currentIndex(), 0);

        combo->setCurrentIndex(3);
        // Answering No must leave the server alone, which the missing Modo=EPEC request proves.
        // The list stays on EPEC, because the second close below sends that mode without a new
        // selection.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrNo);
        t.comboModoCloseUp();
        EXPECT_FALSE(manager.Caminhos().contains(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=EPEC")));
        // Two dialogs are expected from one close: first the question, then the success message,
        // which comes only after the server has accepted.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da "
                                             "Contingência."));
        t.comboModoCloseUp();
        EXPECT_TRUE(manager.Caminhos().contains(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=EPEC")))
            << manager.Caminhos().join(QLatin1Char('\n')).toStdString();
        // The text after "OK|" in the reply is what goes to the log.
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QLatin1String("Modo alterado para EPEC")));
        EXPECT_TRUE(t.tela->GroupBoxMotivoContingencia->isVisibleTo(&t));
        form.Close();
    });
    t.gerenciarNFe(9001);
}

// The mode change other units ask for: the server's word for each mode, the success told as
// contingency or normal, a reply reporting a server error and a server that does not answer
// both told as failures; an empty mode asks nothing. The screen's log stays empty.
TEST_F(TelaModosTest, TheModeChangeForOtherUnitsTellsTheOutcomeWithoutTheLog)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo="), "OK|Modo alterado");
    // "Modo=" also matches the EPEC query, so this narrower reply, scripted after the general one,
    // has to win for that single mode.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo=EPEC"),
                     "EXCEPTION|EspdManNFeModoException|Modo indisponivel");
    TF_eDoc t(nullptr, manager.Transporte());
    // No gerenciar call runs in this test, so the client is configured by hand with the parameters
    // of company 1. An empty optional means that it reported no error.
    ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    // One row per mode requested. A row without a message expects no dialog, and an empty query
    // expects no request.
    struct Caso {
        const char* modo;
        const char* pedido;  // the query sent; empty when none
        std::optional<QString> mensagem;
    };
    // Only FS-DA changes its spelling on the way to the server, losing the hyphen. The contingency
    // messages end in a carriage return with nothing after it, because the request for a reason
    // seen on the screen is not added here.
    const Caso casos[] = {
        {"FS-DA", "Modo=FSDA", QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\r")},
        {"SVC-AN", "Modo=SVC-AN", QStringLiteral("Modo de Emissão alterado com sucesso para Contingência SVC-AN\r")},
        {"Normal", "Modo=Normal", QStringLiteral("Modo de Emissão alterado com sucesso para Normal")},
        {"EPEC", "Modo=EPEC", QStringLiteral("Problemas ao alterar Modo!\rEspdManNFeModoException Modo indisponivel")},
        {"", "", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        // Paths pile up over the cases, so each case is measured against the count before it.
        // Exactly one more request is allowed, or none for the empty mode.
        const qsizetype antes = manager.Caminhos().size();
        if (c.mensagem)
            dialogs.ExpectMessage(*c.mensagem);
        t.AlterarModoNFeParametros(QString::fromLatin1(c.modo));
        // Nothing pending means the expected message really appeared in this case and was not left
        // over for the next one.
        EXPECT_TRUE(dialogs.Pending().isEmpty());
        if (*c.pedido) {
            ASSERT_EQ(manager.Caminhos().size(), antes + 1);
            EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/nfe/modo?") + QString::fromLatin1(c.pedido));
        } else {
            EXPECT_EQ(manager.Caminhos().size(), antes);
        }
    }
    EXPECT_TRUE(t.tela->RichProgresso->toPlainText().isEmpty());
    // A server that does not answer.
    TF_eDoc semServidor(nullptr, [](const net::HttpRequest&) -> net::HttpResponse { throw Exception(QStringLiteral("Conexão recusada")); });
    ASSERT_EQ(semServidor.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    // No text is fixed in advance, because only the start of the message is checked, on the
    // recorded call below.
    dialogs.ExpectMessage(std::nullopt);
    semServidor.AlterarModoNFeParametros(QStringLiteral("Normal"));
    // Stops the test here if no dialog was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.Calls().empty());
    EXPECT_TRUE(dialogs.Calls().back().text.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")))
        << dialogs.Calls().back().text.toStdString();
}

TEST_F(TelaModosTest, EachPageHasItsModeList)
{
    // The same form serves the three pages in turn, so the test also shows that the mode list is
    // rebuilt at each show and keeps no entries from the page before.
    TF_eDoc t(nullptr, manager.Transporte());
    // The CT-e's cookie carries its issuer's CNPJ.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("GETVENCIMENTOCERTIFICADO"),
                     "31/12/2099 23:59:59");
    // The CT-e call below takes no argument and finds its document through this row, so the row
    // must be inserted first.
    InsereClausulaIn(15, Variant(61));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(t.tela->comboModo), (QStringList{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
        EXPECT_EQ(t.tela->comboModo->currentIndex(), 0);
        form.Close();
    });
    t.gerenciarCTe();
    InsereClausulaIn(30, Variant(9001));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(t.tela->comboModo), QStringList{"Normal"});
        form.Close();
    });
    t.gerenciarNFSe(30);
    // A company outside the SVC-AN states gets SVC-RS in third place.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1"));
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(t.tela->comboModo), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
        form.Close();
    });
    t.gerenciarRomaneio();
}

TEST_F(TelaModosTest, EpecControlRunsItsTimerAndCountsTheNotesWaitingInNormalMode)
{
    // The interval is stored in minutes and the timer runs in milliseconds: 5 gives 5 x 60 x 1000
    // = 300000.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 "
                                   "WHERE CODIGO_EMPRESA = 1"));
    // Emission form 4 is EPEC, and exactly two notes receive it, hence the 2 in the panel's text.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, "
                                   "CHAVE_ACESSO = '35261012345678000195550010000000014100000010' WHERE ID_NOTA_FISCAL IN (7001, 7003)"));
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_TRUE(t.TimerStandBy.Enabled());
        EXPECT_EQ(t.TimerStandBy.Interval(), 300000);
        EXPECT_TRUE(t.tela->pnlAlerta->isVisibleTo(&t));
        EXPECT_TRUE(t.tela->pnlAlerta->isEnabled());
        EXPECT_EQ(t.tela->lblTextoDocumentosPendentes->text(), QStringLiteral("Documentos em Contingência não Autorizados: 2 (Transmitir)"));
        // Out of Normal mode nothing is counted.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1"));
        // By now no note is left in form 4, yet the panel stays visible. That proves the call in
        // EPEC mode did not count again. The next call, in Normal mode, does count, finds none and
        // hides the panel.
        t.TrataIndicadoresContingencia({4, QStringLiteral("EPEC"), QString()});
        EXPECT_TRUE(t.tela->pnlAlerta->isVisibleTo(&t));
        t.TrataIndicadoresContingencia(t.formaEmissaoNFe());
        EXPECT_FALSE(t.tela->pnlAlerta->isVisibleTo(&t)) << "none left";
        form.Close();
    });
    t.gerenciarNFe(9001);

    // Switched on without an interval: the warning, the timer off, and the show stops there.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = NULL WHERE CODIGO_EMPRESA = 1"));
    // Puts the two notes back in contingency, so a count would show the panel. Its absence below
    // then proves that the show stopped earlier.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL IN (7001, 7003)"));
    // A new form is needed because the first one has already had its timer switched on.
    TF_eDoc semIntervalo(nullptr, manager.Transporte());
    dialogs.ExpectMessage(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                         "Por favor Verique!"));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_FALSE(semIntervalo.TimerStandBy.Enabled());
        EXPECT_FALSE(semIntervalo.tela->pnlAlerta->isVisibleTo(&semIntervalo)) << "the count is not reached";
        form.Close();
    });
    semIntervalo.gerenciarNFe(9001);
}

TEST_F(TelaModosTest, TheNFePageReadsTheNFeViewAndCountry5860SeesEveryNote)
{
    // The title number 880 links the note to the row inserted next, which is where the view gets
    // the boleto's digitable line.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET PROTOCOLO = '135260000001234', "
                                   "DATA_AUTORIZACAO = TO_DATE('05/10/2026 14:03:09', 'DD/MM/YYYY HH24:MI:SS'), "
                                   "SEQUENCIAL_TITULO_RECEBER = 880 WHERE ID_NOTA_FISCAL = 9001"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, PARCELA, "
                                   "LINHA_DIGITAVEL_BOLETO) VALUES (880, 1, 1, '23790.12345 60000.000003 00000.000000 1 99990000123450')"));
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        // The protocol columns join number and date with " - ", so a note that was never cancelled
        // shows only the separator. SEL is 1 because notes arrive already marked.
        const std::pair<const char*, const char*> colunas[] = {
            {"CNPJ_EMIT", "12345678000195"},
            {"TIPO", "Saída"},
            {"SITUACAO_NOTA", "Digitada"},
            {"MODO", "Normal"},
            {"PROTOCOLO", "135260000001234 - 05/10/2026 14:03:09"},
            {"PROTOCOLO_CANCELAMENTO", " - "},
            {"LINHA_DIGITAVEL", "23790.12345 60000.000003 00000.000000 1 99990000123450"},
            {"RAZAO_SOCIAL", "CLIENTE BETA"},
            {"SEL", "1"},
        };
        for (const auto& [coluna, valor] : colunas)
            EXPECT_EQ(t.Q_NFe.FieldByName(QString::fromLatin1(coluna)).AsString(), QString::fromUtf8(valor)) << coluna;
        form.Close();
    });
    t.gerenciarNFe(9001);

    // 9002 is not marked to be shown: only an installation of country 5860 sees it.
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    // With nothing to manage the call shows the message, opens no modal and returns a note number
    // of 0.
    EXPECT_EQ(t.gerenciarNFe(9002).id_nota, 0);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) { form.Close(); });
    // The same form now accepts the note it refused a moment ago, so the country is read again at
    // each call and not kept from the first.
    EXPECT_EQ(t.gerenciarNFe(9002).id_nota, 9002);
    EXPECT_EQ(t.Q_NFe.RecordCount(), 1);
}

TEST(FormularioImpressora, TheCustomFormGoesToTheCurrentQueueAndNowhereWithoutOne)
{
    // Declared before the registry so that it is destroyed after it: the directory and its file
    // last as long as the registry that uses them.
    QTemporaryDir dir;
    RegistroFormularios registro(dir.filePath(QStringLiteral("formularios.ini")));
    SpoolerFormularios s;
    QStringList filas{QStringLiteral("Epson_LX300"), QStringLiteral("Laser")};
    QString padrao;
    // Both functions capture by reference, so changing the lists below changes what the spooler
    // answers without assigning them again.
    s.filas = [&] { return filas; };
    s.filaPadrao = [&] { return padrao; };
    // With no default queue the first one in the list, Epson_LX300, receives the form. Once the
    // default is Laser, the second call reaches that one.
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, registro, s);
    padrao = QStringLiteral("Laser");
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, registro, s);
    for (const QString& fila : {QStringLiteral("Epson_LX300"), QStringLiteral("Laser")})
        EXPECT_EQ(registro.Selecionado(fila), (FormularioPapel{QStringLiteral("Custom"), QSizeF(180, 180)})) << fila.toStdString();
    filas.clear();
    padrao.clear();
    DefineFormularioPersonalizado(QStringLiteral("Outro"), 5, 5, registro, s);
    // Laser still has only "Custom", so the request for "Outro" left no trace once there were no
    // queues.
    EXPECT_EQ(registro.Formularios(QStringLiteral("Laser")).size(), 1) << "no printer installed: nothing changes, nothing is raised";
}

TEST_F(TelaModosTest, TheScreenSetsTheContinuousFormOnTheCurrentQueueInItsOwnRegistry)
{
    TF_eDoc t(nullptr, manager.Transporte());
    QTemporaryDir dir;
    // Points the form at a file in the temporary directory, so the test does not write to the
    // registry the form was created with.
    t.formularios = RegistroFormularios(dir.filePath(QStringLiteral("formularios.ini")));
    t.spooler.filas = [] { return QStringList{QStringLiteral("Matricial")}; };
    t.spooler.filaPadrao = [] { return QString(); };
    // The default queue is empty, so the form falls back to the first in the list, Matricial.
    t.AtribuiPropriedadesImpressora();
    EXPECT_EQ(t.formularios.Selecionado(QStringLiteral("Matricial")),
              (FormularioPapel{QStringLiteral("Custom"), QSizeF(180, 180)}));
}

} // namespace
} // namespace torka::edoc
