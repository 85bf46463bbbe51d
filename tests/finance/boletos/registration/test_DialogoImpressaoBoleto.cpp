// The receivable boleto dialog on the demo database: the checks of the base date and the
// justification, the own road (one boleto per dialog, printed or shown), the service road
// against the loopback server, the batch use, and the e-mail button.
#include "finance/boletos/generation/GeracaoFixture.h"
#include "platform/net/ServidorHttpTeste.h"

#include "finance/boletos/registration/U_PlugBoleto.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/TextCodec.h"
#include "ProcessFiles.h"

#include <QProcess>
#include <QThread>
#include <cstdio>

#include <QDate>

using namespace torka;
using namespace torka::plugboleto;
using torka::boletos::geracao::teste::GeracaoFixture;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

const QString kJustificativa = QStringLiteral("Segunda via ao cliente");
const QString kSemDataBase = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");

const QByteArray kPdfDoServico = QByteArray("%PDF-1.4\n1 0 obj <<>> endobj\n") + QByteArray(200, 'x') + "\n%%EOF\n";

class AvisosDoDialogo : public AvisosPlugBoleto {
public:
    void Aviso(const QString& t) override { avisos.append(t); }
    void Erro(const QString& t) override { avisos.append(t); }
    void ProcessaEventos() override {}
    QStringList avisos;
};

ConfiguracaoPlugBoleto ConfiguracaoDoDialogo(const ServidorHttpTeste& server)
{
    ConfiguracaoPlugBoleto c;
    c.hostPrincipalProducao = c.hostPrincipalTeste = server.base();
    c.hostFaturamentoProducao = c.hostFaturamentoTeste = server.base();
    c.cnpjSoftwareHouse = QStringLiteral("11222333000181");
    c.tokenSoftwareHouse = QStringLiteral("0123456789abcdef0123456789abcdef");
    c.cnpjCedentePadrao = QStringLiteral("99888777000166");
    c.tempoLimiteSegundos = 5;
    return c;
}

// The service's answers to a new title: registered, known, then its PDF.
QJsonArray RoteiroNovoTitulo(const char* id, const char* documento)
{
    const QByteArray idTexto(id);
    return {Resposta("POST", "/api/v1/boletos/lote", 200,
                     R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":")" + idTexto +
                         R"(","situacao":"SALVO","TituloNumeroDocumento":")" + documento + R"("}],"_falha":[]}})"),
            Resposta("GET", "/api/v1/boletos", 200,
                     R"({"_dados":[{"idintegracao":")" + idTexto + R"(","situacao":"EMITIDO"}]})"),
            Resposta("POST", "/api/v1/boletos/impressao/lote", 200,
                     R"({"_status":"sucesso","_dados":{"situacao":"PROCESSANDO","protocolo":"PROTO1"}})"),
            Resposta("GET", "/api/v1/boletos/impressao/lote/PROTO1", 200, kPdfDoServico)};
}

} // namespace

class DialogoBoleto : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        NovoDialogo();
        lista.DataVencimentoOriginal = DateTime::fromDate(2027, 1, 15);
    }
    void NovoDialogo()
    {
        ui::FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        ui::CreateForm(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);
        dialogo = F_Titulo_Receber_Novo_Detalhe_Boleto;
        dialogo->Lista = &lista;
        dialogo->Editor = &editor;
        dialogo->AvisosServico = &avisos;
        // The run's merged output stays in memory, as the fixture's own form does.
        dialogo->GeracaoBoleto()->EntregarMesclado = [this](const QString& mesclado, bool visualizar) {
            entregas << (visualizar ? QStringLiteral("V") : QStringLiteral("I"));
            QFile::remove(mesclado);
            return true;
        };
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        GeracaoFixture::TearDown();
    }
    void Abre(double titulo)
    {
        dialogo->setSequencialTitulo(titulo);
        dialogo->FormShow();
        dialogo->edtDataBase->SetDate(DateTime::fromDate(2026, 12, 16));
        dialogo->mmJustificativa->SetText(kJustificativa);
    }
    // A click as the user makes it: a silent stop ends the click and nothing else.
    void Clica(ui::SpeedButton* botao)
    {
        try {
            botao == dialogo->B_Envia ? dialogo->B_EnviaClick(botao) : dialogo->B_VisualizaClick(botao);
        } catch (const EAbort&) {
        }
    }
    int Boletos(double titulo)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(titulo))
            .toInt();
    }

    TF_Titulo_Receber_Novo_Detalhe_Boleto* dialogo = nullptr;
    ListaTitulosReceber lista;
    EditorTituloReceber editor;
    AvisosDoDialogo avisos;
    QStringList entregas;
};

TEST_F(DialogoBoleto, OwnRoadPrintsOneBoletoAndTheNextClickShowsTheStoredOne)
{
    Abre(1005);
    Clica(dialogo->B_Imprime);
    EXPECT_TRUE(dialogo->getNovoBoletoGerado()) << qPrintable(dialogos.mensagens.join('\n'));
    EXPECT_EQ(Boletos(1005), 1);
    // Printing generates with "I", yet the list remembers "V" for the batch, and the run's
    // output is opened for the user to print from.
    EXPECT_EQ(entregas, QStringList{QStringLiteral("V")});
    EXPECT_EQ(lista.ImprimeVisualiza, QStringLiteral("V"));
    EXPECT_EQ(lista.ImpressaoBoletoJustificativa, kJustificativa);
    EXPECT_EQ(lista.ImpressaoBoletoDataBase, DateTime::fromDate(2026, 12, 16));
    EXPECT_FALSE(dialogo->rdgValorDocumento->isEnabled());

    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(Boletos(1005), 1);
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_TRUE(shell.abertos[0].endsWith(QStringLiteral(".pdf")));
}

TEST_F(DialogoBoleto, TheBaseDateAndTheJustificationAreChecked)
{
    struct Caso {
        const char* nome;
        bool semData;
        QString justificativa;
        QString aviso;  // empty: the boleto is generated
    } casos[] = {
        {"no base date", true, kJustificativa, kSemDataBase},
        {"nine characters", false, QStringLiteral("123456789"),
         QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.")},
        {"ten characters", false, QStringLiteral("1234567890"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
        dialogos.mensagens.clear();
        NovoDialogo();
        Abre(1001);
        if (c.semData)
            dialogo->edtDataBase->SetDate(Variant());
        dialogo->mmJustificativa->SetText(c.justificativa);
        Clica(dialogo->B_Visualiza);
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(Boletos(1001), 1) << qPrintable(dialogos.mensagens.join('\n'));
        } else {
            EXPECT_EQ(dialogos.mensagens, QStringList{c.aviso});
            EXPECT_EQ(Boletos(1001), 0);
        }
    }
}

TEST_F(DialogoBoleto, UpdatedValueProposesTodayForAPastDueTitleAndRefusesAnEarlierBase)
{
    Abre(1001);
    const DateTime hoje = DataServidor().datePart();
    lista.DataVencimentoOriginal = hoje - 10;
    dialogo->rdgValorDocumento->ClickItem(2);
    EXPECT_EQ(dialogo->edtDataBase->Date().AsDateTime().datePart(), hoje);

    dialogo->edtDataBase->SetDate(hoje - 1);
    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(dialogos.mensagens,
              (QStringList{QStringLiteral("A Data Base não pode ser menor que a data corrente!"), EAbort().Message()}));
    EXPECT_EQ(Boletos(1001), 0);

    // A title not yet due proposes its original due date and refuses a base before it.
    dialogos.mensagens.clear();
    lista.DataVencimentoOriginal = hoje + 20;
    dialogo->rdgValorDocumento->SetItemIndex(0);
    dialogo->rdgValorDocumento->ClickItem(2);
    EXPECT_EQ(dialogo->edtDataBase->Date().AsDateTime(), hoje + 20);
    dialogo->edtDataBase->SetDate(hoje + 19);
    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(dialogos.mensagens.value(0), QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"));
}

TEST_F(DialogoBoleto, TheCallersSwitchesOverTheBaseDate)
{
    // Rebate on the boleto: the date is emptied but stays editable, so the check still asks for it.
    Abre(1001);
    dialogo->habilitaOpcaoValorDocumento(true);
    EXPECT_TRUE(dialogo->edtDataBase->IsEmpty());
    EXPECT_FALSE(dialogo->edtDataBase->ReadOnly());
    EXPECT_FALSE(dialogo->rdgValorDocumento->isEnabled());
    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(dialogos.mensagens, QStringList{kSemDataBase});
    EXPECT_EQ(Boletos(1001), 0);

    // Switched off: read-only and empty; viewing skips the checks and runs, the e-mail asks for the date.
    dialogos.mensagens.clear();
    dialogo->HabilitaDesabilitaComponentes(false);
    EXPECT_TRUE(dialogo->edtDataBase->ReadOnly());
    EXPECT_FALSE(dialogo->mmJustificativa->isEnabled());
    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(Boletos(1001), 1) << qPrintable(dialogos.mensagens.join('\n'));
    NovoDialogo();
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1"));
    Abre(1003);
    dialogo->HabilitaDesabilitaComponentes(false);
    dialogos.mensagens.clear();
    ASSERT_TRUE(dialogo->B_Envia->isEnabled());
    Clica(dialogo->B_Envia);
    EXPECT_EQ(dialogos.mensagens, QStringList{kSemDataBase});
    EXPECT_EQ(Boletos(1003), 0);
}

TEST_F(DialogoBoleto, TheEmailButtonShowsOnlyWhereTheCompanySendsBoletos)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0"));
    Abre(1001);
    EXPECT_TRUE(dialogo->B_Envia->isHidden());
    EXPECT_FALSE(dialogo->B_Envia->isEnabled());
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1"));
    dialogo->FormShow();
    EXPECT_TRUE(dialogo->B_Envia->isEnabled());
    // The buttons stand side by side from the left.
    EXPECT_EQ(dialogo->B_Visualiza->x(), 0);
    EXPECT_EQ(dialogo->B_Imprime->x(), dialogo->B_Visualiza->width());
    EXPECT_EQ(dialogo->B_Envia->x(), dialogo->B_Imprime->x() + dialogo->B_Imprime->width());

    dialogo->edtDataBase->SetDate(DateTime::fromDate(2026, 12, 16));
    dialogo->mmJustificativa->SetText(kJustificativa);
    Clica(dialogo->B_Envia);
    EXPECT_TRUE(dialogo->getNovoBoletoGerado());
    EXPECT_EQ(Boletos(1001), 1);
    EXPECT_EQ(dialogos.mensagens.value(0), QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
    // One click, one notification: the run itself does not send as well.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")), QStringLiteral("1"));
}

TEST_F(DialogoBoleto, ServiceTitleIsRegisteredAndItsPdfStoredAndShown)
{
    ServidorHttpTeste server(RoteiroNovoTitulo("Id9003", "45001"));
    dialogo->ConfiguracaoServico = ConfiguracaoDoDialogo(server);
    Abre(9003);
    Clica(dialogo->B_Visualiza);
    EXPECT_TRUE(avisos.avisos.isEmpty()) << qPrintable(avisos.avisos.join('\n'));
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << qPrintable(dialogos.mensagens.join('\n'));
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 9003")),
              QStringLiteral("Id9003"));
    EXPECT_EQ(bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 9003")),
              kPdfDoServico);
    EXPECT_EQ(shell.abertos.size(), 1);
    // The service road does not count as a boleto of the own run.
    EXPECT_FALSE(dialogo->getNovoBoletoGerado());
    const auto recebidos = server.requests();
    QByteArray lote;
    for (const auto& r : recebidos)
        if (r.method == "POST" && r.path == u"/api/v1/boletos/lote")
            lote = r.body;
    const QJsonArray corpo = QJsonDocument::fromJson(FromWindows1252(lote).toUtf8()).array();
    ASSERT_EQ(corpo.size(), 1);
    const QJsonObject boleto = corpo[0].toObject();
    EXPECT_EQ(boleto.value(QStringLiteral("SacadoNome")).toString(), QStringLiteral("Mercado Bom Preço Ltda"));
    EXPECT_EQ(boleto.value(QStringLiteral("SacadoCPFCNPJ")).toString(), QStringLiteral("45997418000153"));
    EXPECT_EQ(boleto.value(QStringLiteral("CedenteContaCodigoBanco")).toString(), QStringLiteral("341"));
    EXPECT_EQ(boleto.value(QStringLiteral("SacadoEnderecoPais")).toString(), QStringLiteral("Brasil"));
}


// Two workstations on one file: the other one draws the title's nosso número while this
// dialog's service road has read the title without one. The draw reads the title again under
// the write lock and keeps the other number, so the bank and the title hold one number.
const char* const kArquivoOutraEstacao = "TORKA_TESTE_DIALOGO_BOLETO_BANCO";

TEST(DialogoBoletoOutraEstacao, GravaONumeroDoTitulo)
{
    const QString arquivo = qEnvironmentVariable(kArquivoOutraEstacao);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "runs only as the child of the two-workstation test";
    auto sessao = db::EngineSession::open(arquivo);
    sessao->startTransaction();
    sessao->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '777' WHERE SEQUENCIAL_TITULO_RECEBER = 9003"));
    std::fprintf(stderr, "NUMERO GRAVADO\n");
    std::fflush(stderr);
    // Committed once the dialog's road has read the title and waits to draw.
    QThread::msleep(3000);
    sessao->commit();
}

class DialogoBoletoNoArquivo : public DialogoBoleto {
protected:
    void SetUp() override
    {
        DialogoBoleto::SetUp();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        test::demoSeedModel().copyTo(arquivo);
        sessaoArquivo = db::EngineSession::open(arquivo);
        database->SetHandle(sessaoArquivo);
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::shared_ptr<db::EngineSession> sessaoArquivo;
};

TEST_F(DialogoBoletoNoArquivo, ANumberDrawnByAnotherWorkstationMeanwhileIsKept)
{
    ServidorHttpTeste server(RoteiroNovoTitulo("Id9003", "45001"));
    dialogo->ConfiguracaoServico = ConfiguracaoDoDialogo(server);
    Abre(9003);
    ASSERT_EQ(valor(QStringLiteral("SELECT NVL(NUMERO_TITULO_BANCO, '-') FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9003")),
              QStringLiteral("-"));
    QProcess outra;
    test::startTestChild(outra, QStringLiteral("DialogoBoletoOutraEstacao.*"),
                         {{QString::fromLatin1(kArquivoOutraEstacao), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(outra, "NUMERO GRAVADO", saida)) << saida.toStdString();
    Clica(dialogo->B_Visualiza);
    // The screen's events go on while the service answers: the other workstation may have
    // been seen to end meanwhile.
    ASSERT_TRUE(outra.state() == QProcess::NotRunning || outra.waitForFinished(60000));
    EXPECT_EQ(outra.exitCode(), 0) << (saida + outra.readAllStandardError()).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9003")),
              QStringLiteral("777"));
}

TEST_F(DialogoBoleto, AnAgreementOfTheCollectionKindTakesTheServiceRoadAndNoParametersRegisterNothing)
{
    // Title 1001's account is no service account, but its kind has an agreement; the
    // account has no service parameters for it, so nothing is sent and nothing stored.
    exec(QStringLiteral("UPDATE TORKA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'CONV-1' "
                        "WHERE ID_ESPECIE_COBRANCA = 1"));
    ServidorHttpTeste server(QJsonArray{});
    dialogo->ConfiguracaoServico = ConfiguracaoDoDialogo(server);
    Abre(1001);
    Clica(dialogo->B_Visualiza);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(Boletos(1001), 0);
    EXPECT_FALSE(dialogo->getNovoBoletoGerado());
}

TEST_F(DialogoBoleto, InABatchAFailureIsRecordedForTheTitleAndTheDialogCloses)
{
    QList<std::pair<double, QString>> inconsistencias;
    lista.InsereInconsistencia = [&](double titulo, const QString& texto) { inconsistencias.append({titulo, texto}); };
    dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
    dialogo->GeracaoBoleto()->VDivergenciaHomologacao = true;
    // An earlier title of the batch was stopped by its homologation check: this title's run
    // does not clear that.
    editor.vErroHomologacao = true;
    editor.VerificacoesHomologacao = {7};
    // A closed title cannot have its boleto: the run raises instead of asking.
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 1002"));
    Abre(1002);
    dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
    Clica(dialogo->B_Visualiza);
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << qPrintable(dialogos.mensagens.join('\n'));
    EXPECT_EQ(Boletos(1002), 0);
    ASSERT_EQ(inconsistencias.size(), 1);
    EXPECT_EQ(inconsistencias[0].first, 1002);
    EXPECT_FALSE(inconsistencias[0].second.isEmpty());
    EXPECT_TRUE(editor.vErroHomologacao);
    EXPECT_EQ(editor.VerificacoesHomologacao, QList<double>{7});
}

// A title the run itself refuses (nothing to charge) is this click's error: shown in normal
// use, recorded for the title in a batch; no boleto either way.
TEST_F(DialogoBoleto, AFailureOfTheOwnRunIsShownOrRecordedForTheTitle)
{
    const QString erro = QStringLiteral("O título 45001 não tem valor a cobrar!");
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 1005"));
    Abre(1005);
    Clica(dialogo->B_Visualiza);
    EXPECT_EQ(dialogos.mensagens, QStringList{erro});
    EXPECT_FALSE(dialogo->getNovoBoletoGerado());
    EXPECT_EQ(Boletos(1005), 0);
    EXPECT_TRUE(entregas.isEmpty());

    dialogos.mensagens.clear();
    NovoDialogo();
    QList<std::pair<double, QString>> inconsistencias;
    lista.InsereInconsistencia = [&](double titulo, const QString& texto) { inconsistencias.append({titulo, texto}); };
    Abre(1005);
    dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
    Clica(dialogo->B_Imprime);
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << qPrintable(dialogos.mensagens.join('\n'));
    EXPECT_EQ(inconsistencias, (QList<std::pair<double, QString>>{{1005, erro}}));
    EXPECT_EQ(Boletos(1005), 0);
}

// A boleto stored whose file cannot be shown (the merged file not written, the viewer refusing
// it) is told; the next click shows the stored boleto and numbers no other.
TEST_F(DialogoBoleto, ABoletoStoredButNotShownIsToldAndNotNumberedAgain)
{
    struct Caso {
        bool falha;  // the output raises; else it is declined
        const char* mensagem;
    };
    const Caso casos[] = {
        {true, "O boleto foi gerado, mas não pôde ser exibido: Não foi possível gravar o arquivo: disco cheio"},
        {false, "O boleto foi gerado, mas não pôde ser exibido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        exec(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
        NovoDialogo();
        dialogo->GeracaoBoleto()->EntregarMesclado = [&c](const QString& mesclado, bool) {
            QFile::remove(mesclado);
            if (c.falha)
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo: disco cheio"));
            return false;
        };
        Abre(1005);
        dialogos.mensagens.clear();
        Clica(dialogo->B_Visualiza);
        EXPECT_EQ(dialogos.mensagens, QStringList{QString::fromUtf8(c.mensagem)}) << qPrintable(dialogos.mensagens.join(u'\n'));
        EXPECT_EQ(Boletos(1005), 1);
        EXPECT_TRUE(dialogo->getNovoBoletoGerado());
        const QString numero =
            valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1005"));

        shell.abertos.clear();
        dialogos.mensagens.clear();
        Clica(dialogo->B_Visualiza);
        EXPECT_TRUE(dialogos.mensagens.isEmpty()) << qPrintable(dialogos.mensagens.join(u'\n'));
        EXPECT_EQ(Boletos(1005), 1);
        EXPECT_EQ(shell.abertos.size(), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1005")),
                  numero);
    }

    // The e-mail button sends the boleto it stored, shown or not, once.
    exec(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1"));
    NovoDialogo();
    dialogo->GeracaoBoleto()->EntregarMesclado = [](const QString& mesclado, bool) {
        QFile::remove(mesclado);
        return false;
    };
    Abre(1001);
    dialogos.mensagens.clear();
    Clica(dialogo->B_Envia);
    EXPECT_EQ(dialogos.mensagens, QStringList{QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!")})
        << qPrintable(dialogos.mensagens.join(u'\n'));
    EXPECT_TRUE(dialogo->getNovoBoletoGerado());
    Clica(dialogo->B_Envia);
    EXPECT_EQ(Boletos(1001), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")), QStringLiteral("2"));
}

// The e-mail button generates as well: a title the run refuses is the click's error, and no
// boleto is stored nor any notification queued for it.
TEST_F(DialogoBoleto, TheEmailButtonShowsTheRunsRefusalOfTheTitle)
{
    struct Caso {
        double titulo;
        const char* mudanca;
        const char* erro;
    };
    const Caso casos[] = {
        {1005, "UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 1005",
         "O título 45001 não tem valor a cobrar!"},
        {1004, "UPDATE TORKA_FIN.CLIENTE SET CGC = NULL WHERE CODIGO_CLIENTE = 2", "O título 45002 não tem o CPF/CNPJ do sacado!"},
    };
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        exec(QString::fromUtf8(c.mudanca));
        NovoDialogo();
        Abre(c.titulo);
        ASSERT_TRUE(dialogo->B_Envia->isEnabled());
        dialogos.mensagens.clear();
        Clica(dialogo->B_Envia);
        EXPECT_EQ(dialogos.mensagens, QStringList{QString::fromUtf8(c.erro)}) << qPrintable(dialogos.mensagens.join(u'\n'));
        EXPECT_FALSE(dialogo->getNovoBoletoGerado());
        EXPECT_EQ(Boletos(c.titulo), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")), QStringLiteral("0"));
    }
}

// The dialog as the user meets it (saved in $TORKA_SCREENSHOTS when that is set): every
// control below the tool bar, none overlapping another.
TEST_F(DialogoBoleto, ScreenshotOfTheDialog)
{
    Abre(1001);
    dialogo->show();
    const QImage shot = dialogo->grab().toImage();
    const QList<QWidget*> controles{dialogo->Label1, dialogo->edtDataBase, dialogo->rdgValorDocumento, dialogo->Label2,
                                    dialogo->mmJustificativa};
    for (QWidget* a : controles) {
        EXPECT_GE(a->geometry().top(), dialogo->Panel_ToolBar->geometry().bottom()) << qPrintable(a->objectName());
        EXPECT_TRUE(dialogo->rect().contains(a->geometry())) << qPrintable(a->objectName());
        for (QWidget* b : controles)
            if (a != b)
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << qPrintable(a->objectName()) << " " << qPrintable(b->objectName());
    }
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        shot.save(QDir(pasta).filePath(QStringLiteral("impressao-boleto.png")));
    }
    dialogo->hide();
}
