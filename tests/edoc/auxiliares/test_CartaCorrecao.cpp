// The correction letters through the e-document server: the next event number (and the one
// after a duplicate the authority refused), the text cleaned for the authority and kept as
// typed, the form whose text cannot add a field, the letter recorded once with its protocol
// and nothing on a refusal, the e-mail to every address, the PDF checked before it is opened,
// the list screen and its editor as the user drives them, and the print dialog's printers.
#include "../EdocFixture.h"
#include "ServidorCCeTeste.h"

#include "edoc/frame/TelasCCe.h"
#include "edoc/frame/auxiliares/CartaCorrecao.h"
#include "edoc/frame/auxiliares/RoteiroServidorCCe.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronica.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaDetalhe.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaImpressao.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTextEdit>
#include <QUrl>

namespace torka::edoc::testing {
namespace {

constexpr char kChave[] = "35241212345678000195550010000012341123456781";

class CartaCorrecaoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        EsqueceEventosDuplicados();
        // Note 9100 authorised without letters; 9101 authorised with letters 1 to 3; 9102 cancelled.
        for (const auto& [id, situacao] : {std::pair{9100, 'A'}, std::pair{9101, 'A'}, std::pair{9102, 'C'}})
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                           "CODIGO_EMPRESA, CHAVE_ACESSO, CODIGO_ENTIDADE, TIPO_DOCUMENTO, RAZAO_SOCIAL, "
                                           "VALOR_TOTAL) VALUES (%1, %1, '1', '%2', 1, '%3', 500, 1, 'CLIENTE CCE', 10)")
                                .arg(id)
                                .arg(QLatin1Char(situacao))
                                .arg(QLatin1String(kChave)));
        for (int i = 1; i <= 3; ++i)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, "
                                           "SEQUENCIAL_EVENTO, TEXTO_CORRECAO, NUMERO_PROTOCOLO) VALUES (%1, 9101, %2, 'Carta %2', "
                                           "'P%2')")
                                .arg(100 + i)
                                .arg(i));
        for (const char* email : {"compras@cliente.com.br", "fiscal@cliente.com.br"})
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                                           "VALUES (TORKA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, 500, '%1', 'FA')")
                                .arg(QLatin1String(email)));
        roteiro = CriaRoteiroServidorCCe(servidor.transporte());
    }
    double Envia(int nota, const QString& texto)
    {
        return EnviaCartaCorrecao(*roteiro, LeNotaCCe(nota), texto, estado, log);
    }
    QString CampoEnviado(int i, const QString& nome) const
    {
        QStringList v;
        for (const auto& [n, valor] : ServidorCCe::Campos(servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/envia")).at(i).body))
            if (n == nome)
                v << valor;
        return v.join(QStringLiteral("||"));
    }
    ServidorCCe servidor;
    std::unique_ptr<RoteiroCCe> roteiro;
    EstadoCCe estado;
    QStringList linhas;
    LogCCe log = [this](const QString& t, const QColor& c) { linhas << (c == kLogVermelho ? QStringLiteral("!") : QString()) + t; };
};

TEST(TextoCCe, RemoveCaracteresEnter)
{
    const struct {
        const char16_t* entrada;
        const char16_t* saida;
    } casos[] = {
        {u"Preço\r\nça", u"Preco  ca"},
        {u"AÇÚCAR é bom", u"ACÚCAR é bom"},
        {u"tab\there'\\ ªº", u"tabhere "},
        {u"<>!@#$%¨&*()_-+={}[]?;:,.|/\"~^´`", u"<>!@#$%¨&*()_-+={}[]?;:,.|/\"~^´`"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(removeCaracteresEnter(QString::fromUtf16(c.entrada)), QString::fromUtf16(c.saida));
}

TEST_F(CartaCorrecaoTest, TheFourthLetterIsSentAsFourAndRecordedOnceWithItsProtocol)
{
    ASSERT_EQ(ProximoEventoCCe(9101), 4);
    const double chave = Envia(9101, QStringLiteral("Preço\r\nça"));
    EXPECT_EQ(estado.cStat, u"135");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("SeqEvento")), u"4");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("correcao")), u"Preco  ca");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("DOCUMENTO")), u"CCE");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("chavenota")), QLatin1String(kChave));
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("orgao")), u"35");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("fuso")), u"-03:00");
    EXPECT_TRUE(CampoEnviado(0, QStringLiteral("arquivo")).contains(QLatin1String("SeqEvento=4\r\ncorrecao=Preco  ca\r\n")));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9101")),
              u"4");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SEQUENCIAL_EVENTO || '|' || NUMERO_PROTOCOLO || '|' || TEXTO_CORRECAO "
                                                 "FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = %1")
                                      .arg(chave)),
              QStringLiteral("4|135240000012345|Preço\r\nça"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("CCe enviada com sucesso!")));
    // The first letter of a note is 1; an empty text sends no correcao field.
    Envia(9100, QString());
    EXPECT_EQ(CampoEnviado(1, QStringLiteral("SeqEvento")), u"1");
    EXPECT_EQ(CampoEnviado(1, QStringLiteral("correcao")), u"");
}

TEST_F(CartaCorrecaoTest, TheTextStaysTextInTheForm)
{
    Envia(9100, QStringLiteral("Onde se le A&SeqEvento=1&lote=9, leia-se B"));
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("SeqEvento")), u"1");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("lote")), u"0");
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("correcao")), u"Onde se le A&SeqEvento=1&lote=9, leia-se B");
    const QByteArray corpo = servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/envia")).at(0).body;
    EXPECT_EQ(corpo.count("&SeqEvento="), 1) << corpo.toStdString();
}

TEST_F(CartaCorrecaoTest, RefusalsRecordNothingAndADuplicateNumberIsSteppedPast)
{
    const auto conta = [this] {
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9101"));
    };
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/envia")] = QStringLiteral("envia_136.txt");
    try {
        Envia(9101, QStringLiteral("texto"));
        ADD_FAILURE() << "a refusal was recorded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("    > 136\r\n    > Evento registrado, mas nao vinculado")));
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Falha no envio, CCe não registrada.")));
    }
    EXPECT_TRUE(estado.cStat.isEmpty());
    EXPECT_EQ(conta(), u"3");
    EXPECT_TRUE(linhas.contains(QStringLiteral("!Evento registrado, mas nao vinculado a NF-e")));
    EXPECT_EQ(ProximoEventoCCe(9101), 4);

    // 573: the number 4 is the authority's already; the user's next send takes 5.
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/envia")] = QStringLiteral("envia_573.txt");
    EXPECT_THROW(Envia(9101, QStringLiteral("texto")), Exception);
    EXPECT_EQ(conta(), u"3");
    EXPECT_EQ(servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/envia")).size(), 2);  // nothing resent by itself
    EXPECT_EQ(ProximoEventoCCe(9101), 5);
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/envia")] = QStringLiteral("envia_135.txt");
    Envia(9101, QStringLiteral("texto"));
    EXPECT_EQ(CampoEnviado(2, QStringLiteral("SeqEvento")), u"5");
    EXPECT_EQ(conta(), u"4");
    EXPECT_EQ(ProximoEventoCCe(9101), 6);

    // An EXCEPTION reply is a failure of the send itself, with the text after the second field.
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/envia")] = QStringLiteral("envia_excecao.txt");
    try {
        Envia(9101, QStringLiteral("texto"));
        ADD_FAILURE() << "an EXCEPTION was taken for a reply";
    } catch (const ErroEnvioCCe& e) {
        EXPECT_EQ(e.mensagem, u"Certificado digital vencido");
    }
    // A note the server does not know: nothing is sent.
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/consulta")] = QStringLiteral("consulta_nenhum.txt");
    try {
        Envia(9101, QStringLiteral("texto"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Nenhum registro encontrado.");
    }
    EXPECT_EQ(servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/envia")).size(), 4);
    EXPECT_EQ(conta(), u"4");
}

TEST_F(CartaCorrecaoTest, TheLetterIsMailedToEveryAddressAndTheRowNoted)
{
    const double chave = Envia(9100, QStringLiteral("texto"));
    EXPECT_EQ(EnviaEmailCCe(*roteiro, LeNotaCCe(9100), chave, false, estado, log), u"fiscal@cliente.com.br");
    EXPECT_TRUE(estado.emailEnviado);
    const auto emails = servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/email"));
    ASSERT_EQ(emails.size(), 2);
    // One encoded line whose lines carry each value encoded.
    const QString texto = QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(emails[1].body).replace('+', ' ')));
    EXPECT_TRUE(texto.startsWith(QLatin1String("DOCUMENTO=CCE\r\nEmailDestinatario=fiscal@cliente.com.br\r\nChaveNota=")))
        << texto.toStdString();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT USUARIO_ULTIMO_EMAIL FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE "
                                                 "ID_NOTA_FISCAL_CCE = %1").arg(chave)),
              u"ANA");
    // A recipient without addresses: logged after a send, refused on a resend.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.ENTIDADE_EMAIL"));
    EXPECT_TRUE(EnviaEmailCCe(*roteiro, LeNotaCCe(9100), chave, false, estado, log).isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("!Não Existe Emails Cadastrados para o Destinatário.")));
    EXPECT_THROW(EnviaEmailCCe(*roteiro, LeNotaCCe(9100), chave, true, estado, log), Exception);
}

TEST_F(CartaCorrecaoTest, ThePdfComesFromTheServerItselfAndMustBeAPdf)
{
    const QString arquivo = roteiro->pdf(LeNotaCCe(9100), QString());
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // Another host's address is not fetched; a body that is no PDF is not opened.
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/imprime")] = QStringLiteral("imprime_outro_host.txt");
    EXPECT_THROW(roteiro->pdf(LeNotaCCe(9100), QString()), Exception);
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/imprime")] = QStringLiteral("imprime_url.txt");
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/arquivos/35241212345678000195550010000012341123456781-cce.pdf")] =
        QStringLiteral("email.txt");
    EXPECT_THROW(roteiro->pdf(LeNotaCCe(9100), QString()), Exception);
}

// Two workstations send a letter for the same note at once: both take number 1; the one that
// records second is refused by the table (one letter a number), rolls back and records nothing.
TEST_F(CartaCorrecaoTest, TheSameNumberIsRecordedOnceWhenTwoWorkstationsSendAtOnce)
{
    ServidorCCe outro;
    auto transporte = outro.transporte();
    std::unique_ptr<RoteiroCCe> concorrente = CriaRoteiroServidorCCe([&](const net::HttpRequest& r) {
        if (QUrl(r.url).path() == QLatin1String("/ManagerAPIWeb/nfe/envia"))
            // The other workstation records its letter 1 while this one waits for the server.
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, "
                                           "SEQUENCIAL_EVENTO, NUMERO_PROTOCOLO) VALUES (900, 9100, 1, 'OUTRA')"));
        return transporte(r);
    });
    EXPECT_THROW(EnviaCartaCorrecao(*concorrente, LeNotaCCe(9100), QStringLiteral("texto"), estado, log), Exception);
    EXPECT_TRUE(estado.cStat.isEmpty());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || '|' || MAX(NUMERO_PROTOCOLO) FROM "
                                                 "TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9100")),
              u"1|OUTRA");
    // The next send takes the number after the other's.
    EXPECT_EQ(ProximoEventoCCe(9100), 2);
}

// The user's road: the list of a note without letters, "Novo", the editor's OK, the success
// message, the list closed with one letter.
TEST_F(CartaCorrecaoTest, TheListAndTheEditorAsTheUserDrivesThem)
{
    TF_CartaCorrecaoEletronica lista(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    bool vazio = false;
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronica"), [&](ui::Form&) {
        vazio = !lista.B_Print->isEnabled() && !lista.B_Filtro->isEnabled() && !lista.B_Pesquisa_Principal->isEnabled();
        lista.B_Novo->Click();
        lista.AbortModal(ui::mrOk);
    });
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form&) {
        lista.Detalhe->cxMemoTextoCorrecao->setPlainText(QStringLiteral("Preço\nça"));
        lista.Detalhe->B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Carta de Correção enviada com sucesso! "));
    short qtde = -1;
    lista.gerenciarCCE(9100, qtde);
    EXPECT_TRUE(vazio);
    EXPECT_EQ(qtde, 1);
    EXPECT_EQ(CampoEnviado(0, QStringLiteral("correcao")), u"Preco  ca");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TEXTO_CORRECAO FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9100")).AsString(),
              u"Preço\r\nça");

    // A note that is not authorised: the message, no list, the count untouched.
    dialogs.ExpectMessage(QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"));
    qtde = 7;
    lista.gerenciarCCE(9102, qtde);
    EXPECT_EQ(qtde, 7);
}

// A failed e-mail after the letter was recorded: the red line and the error box, then the
// success message's warning variant, and the editor closes; the letter stays recorded.
TEST_F(CartaCorrecaoTest, AFailedMailAfterTheRecordWarnsAndClosesTheEditor)
{
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/email")] = QStringLiteral("email_excecao.txt");
    TF_CartaCorrecaoEletronica lista(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronica"), [&](ui::Form&) {
        lista.B_Novo->Click();
        lista.AbortModal(ui::mrOk);
    });
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form&) {
        lista.Detalhe->cxMemoTextoCorrecao->setPlainText(QStringLiteral("texto"));
        lista.Detalhe->B_Grava->Click();
        EXPECT_TRUE(lista.Detalhe->logProgresso->toPlainText().contains(QLatin1String("Servidor de e-mail recusou o envio")));
    });
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em "
                                         "vermelho no campo \"Progresso da Operação\" !"));
    dialogs.ExpectMessage(QStringLiteral("Carta de Correção enviada com sucesso! \rATENÇÃO: Ocorreu um erro de envio de e-mail do "
                                         "xml ao destinatário. Por favor execute o reenvio de e-mail manualmente na tela "
                                         "anterior."));
    short qtde = -1;
    lista.gerenciarCCE(9100, qtde);
    EXPECT_EQ(qtde, 1);
    EXPECT_FALSE(lista.getcStatusEmail());
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT DATA_ULTIMO_EMAIL FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE "
                                                   "ID_NOTA_FISCAL = 9100")).isEmpty());
}

TEST_F(CartaCorrecaoTest, ARefusalLeavesTheEditorOpenWithTheReasonInRed)
{
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/envia")] = QStringLiteral("envia_573.txt");
    TF_CartaCorrecaoEletronica lista(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    lista.Nota = LeNotaCCe(9101);
    lista.Detalhe->cxMemoTextoCorrecao->setPlainText(QStringLiteral("texto"));
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em "
                                         "vermelho no campo \"Progresso da Operação\" !"));
    lista.Detalhe->B_GravaClick();
    EXPECT_TRUE(lista.getcStat().isEmpty());
    EXPECT_TRUE(lista.Detalhe->B_Grava->isEnabled());
    EXPECT_TRUE(lista.Detalhe->logProgresso->toPlainText().contains(QStringLiteral("Falha no envio, CCe não registrada.")));
}

// A letter sent, then another whose first read of the database fails: the error box alone,
// never the success of the letter before.
TEST_F(CartaCorrecaoTest, AFailedSendAfterASuccessfulOneIsNoSuccess)
{
    TF_CartaCorrecaoEletronica lista(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronica"), [&](ui::Form&) {
        lista.B_Novo->Click();
        lista.AbortModal(ui::mrOk);
    });
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form&) {
        lista.Detalhe->cxMemoTextoCorrecao->setPlainText(QStringLiteral("primeira"));
        lista.Detalhe->B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Carta de Correção enviada com sucesso! "));
    short qtde = -1;
    lista.gerenciarCCE(9100, qtde);
    ASSERT_EQ(qtde, 1);

    TF_CartaCorrecaoEletronica outra(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    outra.Nota = LeNotaCCe(9100);
    outra.Detalhe->cxMemoTextoCorrecao->setPlainText(QStringLiteral("segunda"));
    ExecutaComoDono(QStringLiteral("DROP TABLE TORKA_NFE.NOTA_FISCAL_CCE"));
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em "
                                         "vermelho no campo \"Progresso da Operação\" !"));
    const auto antes = dialogs.Calls().size();
    outra.Detalhe->B_GravaClick();
    EXPECT_EQ(dialogs.Calls().size(), antes + 1);
    EXPECT_TRUE(outra.getcStat().isEmpty());
    EXPECT_NE(outra.Detalhe->ModalResult(), ui::mrOk);
}

// The purchase invoices' road: the screen the company's mode chooses, or none installed.
TEST_F(CartaCorrecaoTest, ThePurchaseInvoicesOpenTheScreenOfTheCompanysMode)
{
    short qtde = -1;
    InstalaCartasCorrecao(false);
    EXPECT_FALSE(GerenciaCartasCorrecao(1, 9101, qtde));
    InstalaCartasCorrecao();
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronica"), [](ui::Form& f) { f.AbortModal(); });
    EXPECT_TRUE(GerenciaCartasCorrecao(1, 9101, qtde));
    EXPECT_EQ(qtde, 3);
    dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronicaComponente"), [](ui::Form& f) { f.AbortModal(); });
    EXPECT_TRUE(GerenciaCartasCorrecao(2, 9101, qtde));
    InstalaCartasCorrecao(false);
}

// The server's printers: trimmed, empty parts skipped, the preferred one selected, and the
// first of the list sent by its name like any other.
TEST_F(CartaCorrecaoTest, ThePrintDialogsPrinters)
{
    EXPECT_EQ(ImpressorasEdoc(QStringLiteral("HP01; HP02 ;;LASER")), (QStringList{"HP01", "HP02", "LASER"}));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'HP01; HP02 ;;LASER' WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                                   "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (1, 77, 1, 'HP02')"));
    TF_CartaCorrecaoEletronica lista(nullptr, CriaRoteiroServidorCCe(servidor.transporte()));
    lista.Nota = LeNotaCCe(9101);
    lista.OnShow(&lista);
    TF_CartaCorrecaoEletronicaImpressao dialogo(&lista);
    dialogo.vEmpresa = 1;
    dialogo.FormShowImpressao();
    ASSERT_TRUE(dialogo.CheckUtilizaImpressaoEdoc->isChecked());
    ASSERT_EQ(dialogo.ComboBoxImpressoras->count(), 3);
    EXPECT_EQ(dialogo.ComboBoxImpressoras->currentText(), u"HP02");
    dialogo.ComboBoxImpressoras->setCurrentIndex(0);
    dialogs.ExpectMessage(QStringLiteral("Documento impresso na impressora padrão!"));
    dialogo.B_PrintClick();
    const auto impressoes = servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/imprime"));
    ASSERT_EQ(impressoes.size(), 1);
    EXPECT_TRUE(impressoes[0].url.contains(QLatin1String("&Impressora=HP01&ModoImpressao=Impressora&quantidade=1&Url=0")))
        << impressoes[0].url.toStdString();

    // The server that fails the print: its reason shown, the letter not told printed.
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/imprime")] = QStringLiteral("imprime_excecao.txt");
    dialogs.ExpectMessage(QStringLiteral("Impressora inexistente"));
    dialogo.B_PrintClick();
    EXPECT_EQ(dialogs.Calls().back().text, QStringLiteral("Impressora inexistente"));
    EXPECT_EQ(servidor.para(QStringLiteral("/ManagerAPIWeb/nfe/imprime")).size(), 2);
    servidor.respostas[QStringLiteral("/ManagerAPIWeb/nfe/imprime")] = QStringLiteral("imprime_url.txt");

    // Unticked: the server's PDF on the default printer.
    QString impresso;
    dialogo.Imprime = [&impresso](const QString& arquivo) {
        impresso = arquivo;
        return true;
    };
    dialogo.CheckUtilizaImpressaoEdoc->setChecked(false);
    EXPECT_FALSE(dialogo.ComboBoxImpressoras->isVisibleTo(&dialogo));
    dialogs.ExpectMessage(QStringLiteral("Documento impresso na impressora padrão!"));
    dialogo.B_PrintClick();
    EXPECT_TRUE(impresso.endsWith(QLatin1String("-cce.pdf")));

    // A company that sends through the kit: the group is disabled.
    TF_CartaCorrecaoEletronicaImpressao kit(&lista);
    kit.vEmpresa = 2;
    kit.FormShowImpressao();
    EXPECT_FALSE(kit.GroupBox1->isEnabled());
}

} // namespace
} // namespace torka::edoc::testing
