// The server manager's CT-e lists ticked with the mouse: the operation buttons follow the kind
// of the last ticked CT-e, and "Averbar Seguro" of the CT-e and trip pages registers the ticked
// CT-e at the insurer (its loopback stand-in answering recorded replies), or only warns when the
// e-document server was out of reach as the screen opened.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "integrations/soap/RegistroServicosSoap.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/ui/CliqueMarca.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "ui_U_eDoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

// Trip 1 carries CT-e 61 (300, of the e-document flow), 62 (301, typed by hand) and 63 (302,
// typed by hand in a category issued outside the system), all authorised, so none starts ticked.
class SelecaoCTeTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono({"UPDATE TORKA_FIS.CTE SET ESPECIE = 'CTe', SITUACAO = 'A', TIPO_CTE = 0, "
                         "ARQUIVO_CTE = '<cteProc>61</cteProc>' WHERE ID_CTE = 61",
                         "INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
                         "VALUES (9, 'EMITIDO EM OUTRO SISTEMA', 1)",
                         "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, CNPJ, FECHADO) "
                         "VALUES (62, 1, 301, '1', 'CT', 'A', '99888777000166', 1)",
                         "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, CNPJ, FECHADO, "
                         "ID_CATEGORIA_CTE) VALUES (63, 1, 302, '1', 'CT', 'A', '99888777000166', 1, 9)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 1, 61)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (32, 1, 62)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (33, 1, 63)",
                         "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
                         "SENHA_WEB_SERVICE) VALUES (1, 'SEGURA', 1, 'ATM77', 'transp', 'segredo-atm')",
                         "INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO) VALUES (1, 61, 1, 4)"});
        LimpaClausulaIn(14);
        InsereClausulaIn(14, Variant(1.0));
        LimpaClausulaIn(15);
        InsereClausulaIn(15, Variant(61.0));
        // The CT-e's cookie carries its issuer's CNPJ, which no rule of the file knows.
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("GETVENCIMENTOCERTIFICADO"),
                         "31/12/2099 23:59:59");
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("getconfig"),
                         "ModoOperacao=Normal|AMBIENTE=2|Serie=1");
    }
    void TearDown() override
    {
        DefineArquivoConfiguracaoInstalacao(QString());
        EdocTest::TearDown();
    }
    // The insurer's service at the loopback server, reachable over plain HTTP.
    void ApontaSeguradora(const test::ServidorHttpTeste& seguradora)
    {
        integrations::soap::RegistraServicosSoap();
        const QString ini = dir.filePath(QStringLiteral("torka.ini"));
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("ServicosSoap/EnderecoAverbacao"), seguradora.url(QStringLiteral("/20/index.soap")));
            s.setValue(QStringLiteral("ServicosSoap/PermiteHttpSemCriptografia"), QStringLiteral("1"));
        }
        DefineArquivoConfiguracaoInstalacao(ini);
    }
    // The insurer's RPC answer carrying a recorded reply of tests/integrations/soap/averbacao.
    static QJsonObject RespostaSeguradora(const char* arquivo)
    {
        QFile f(test::sourcePath(QStringLiteral("tests/integrations/soap/averbacao/")) + QString::fromLatin1(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        const QByteArray corpo =
            "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
            "xmlns:xsd='http://www.w3.org/2001/XMLSchema'><soap:Body><ns1:averbaCTe20Response xmlns:ns1='urn:ATMWebSvr'>"
            "<return xsi:type='xsd:string'>" +
            QString::fromUtf8(f.readAll()).toHtmlEscaped().toUtf8() + "</return></ns1:averbaCTe20Response></soap:Body></soap:Envelope>";
        QJsonObject r = test::Resposta(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), 200, corpo);
        r.insert(QStringLiteral("times"), 1);
        return r;
    }
    // A tick of the CT-e's box in a list, with the mouse.
    static void Marca(ui::CxGridDBTableView* grade, int idCte)
    {
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            if (grade->RecordValue(linha + 1, QStringLiteral("ID_CTE")).AsInteger() == idCte) {
                ui::testing::ClicaNaMarca(grade, grade->model()->index(linha, 0));
                return;
            }
        ADD_FAILURE() << "no row of CT-e " << idCte;
    }
    // The operation buttons enabled, in the panel's order, and whether the term is hidden.
    static QString Botoes(TF_eDoc& t)
    {
        const Ui::TF_eDoc& tela = *t.tela;
        QStringList ligados;
        for (ui::SpeedButton* b : {tela.btnEnvia, tela.btnResolve, tela.btnCancela, tela.btnImprime, tela.btnPreview, tela.btnReenvia,
                                   tela.btnExporta, tela.btnInutiliza, tela.btnDocumentos, tela.BtnCertificados, tela.btnEncerra})
            if (b->isEnabled())
                ligados << b->objectName().mid(3);
        if (tela.btnTermoCompromisso->isHidden())
            ligados << QStringLiteral("(sem termo)");
        return ligados.join(u' ');
    }
    // The CT-e under key 1, in order.
    static QString Chave1()
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
        QStringList ids;
        for (q.Open(); !q.Eof(); q.Next())
            ids << q.Fields(0).AsString();
        return ids.join(u' ');
    }
    QString Seguro()
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT NVL(SITUACAO_AVERBACAO, '-') || '|' || NVL(NUMERO_AVERBACAO, '-') FROM "
                                                  "TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 61"));
    }
    ManagerEmProcesso manager;
};

// Each tick or untick in the trip list, in turn: the last ticked CT-e (by number) decides; the
// list stays on the row clicked and key 1 holds the ticked CT-e.
TEST_F(SelecaoCTeTeste, TheButtonsFollowTheKindOfTheLastTickedCTe)
{
    const QString todos = QStringLiteral("Envia Resolve Cancela Imprime Preview Reenvia Exporta Inutiliza Documentos Certificados Encerra");
    struct Caso {
        int cte;
        QString botoes, chave;
    };
    const Caso casos[] = {
        {61, todos, QStringLiteral("61")},
        {62, QStringLiteral("Imprime Preview (sem termo)"), QStringLiteral("61 62")},
        {61, QStringLiteral("Imprime Preview (sem termo)"), QStringLiteral("62")},
        {63, QStringLiteral("Cancela Imprime Preview (sem termo)"), QStringLiteral("62 63")},
        {62, QStringLiteral("Cancela Imprime Preview (sem termo)"), QStringLiteral("63")},
        {63, QString(), QString()},
    };
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        ASSERT_EQ(t.Q_Viagem.RecordCount(), 3);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.cte);
            // Shown, to see the hand-typed CT-e hide it.
            t.tela->btnTermoCompromisso->setVisible(true);
            Marca(t.tela->cxGridDBTViagem, c.cte);
            EXPECT_EQ(Botoes(t).toStdString(), c.botoes.toStdString());
            EXPECT_EQ(Chave1().toStdString(), c.chave.toStdString());
            EXPECT_EQ(t.Q_Viagem.FieldByName(QStringLiteral("ID_CTE")).AsInteger(), c.cte);
            // Two ticked, one of them cancellable: kept as a picture when TORKA_SCREENSHOTS names a folder.
            if (c.chave == u"62 63") {
                const QImage imagem = form.grab().toImage();
                EXPECT_FALSE(imagem.isNull());
                if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
                    imagem.save(QDir(pasta).filePath(QStringLiteral("manager_viagem_marcada.png")));
            }
        }
        form.Close();
    });
    t.gerenciarViagem();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// On the CT-e page: the tick gives the buttons, and "Averbar Seguro" registers the ticked CT-e
// with the insurer's reply, starting a fresh log and asking the e-document server nothing; a
// second run is refused by the insurer and leaves the insurance pending, told in red.
TEST_F(SelecaoCTeTeste, AverbarSeguroRegistersTheTickedCTeAtTheInsurer)
{
    test::ServidorHttpTeste seguradora({RespostaSeguradora("averbado.xml"), RespostaSeguradora("erro.xml")});
    ApontaSeguradora(seguradora);
    TF_eDoc t(nullptr, manager.Transporte());
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        ASSERT_FALSE(t.FSemControle);
        ui::SpeedButton* botao = t.tela->btnAverbarSeguroManual;
        EXPECT_EQ(botao->text(), QStringLiteral("Averbar Seguro"));
        EXPECT_TRUE(botao->isVisibleTo(&form));
        Marca(t.tela->cxGridDBTCTeAvulso, 61);
        EXPECT_EQ(Botoes(t), QStringLiteral("Envia Resolve Cancela Imprime Preview Reenvia Exporta Inutiliza Documentos Certificados "
                                            "Encerra (sem termo)"));
        t.exibirLog(QStringLiteral("linha anterior"), Qt::black);
        const qsizetype pedidos = manager.Recebidas().size();
        botao->Click();
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(),
                  QStringLiteral("Iniciando processo de Averbação Seguro CTe...\n\n"
                                 "Averbação Seguro. CTe 1234 Averbado com Sucesso! Protocolo Averbação: 0600300112233445566"));
        EXPECT_EQ(Seguro(), QStringLiteral("A|0600300112233445566"));
        EXPECT_EQ(manager.Recebidas().size(), pedidos) << "no status query on a manual run";
        // The CT-e is ticked again in the list read anew, which shows its insurance.
        ASSERT_TRUE(t.Q_Cte.Locate(QStringLiteral("ID_CTE"), Variant(61.0)));
        EXPECT_EQ(t.Q_Cte.FieldByName(QStringLiteral("SEL")).AsInteger(), 1);
        EXPECT_EQ(t.Q_Cte.FieldByName(QStringLiteral("SITUACAO_AVERBACAO")).AsString(), QStringLiteral("Aut"));
        EXPECT_EQ(t.Q_Cte.FieldByName(QStringLiteral("NUMERO_AVERBACAO")).AsString(), QStringLiteral("0600300112233445566"));

        botao->Click();
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(),
                  QStringLiteral("Iniciando processo de Averbação Seguro CTe...\n\n"
                                 "Averbação Seguro. CTe 300. Erro: 905 | Valor da mercadoria acima do limite da apólice & sem "
                                 "autorização"));
        EXPECT_EQ(Seguro(), QStringLiteral("P|0600300112233445566"));
        ASSERT_TRUE(t.Q_Cte.Locate(QStringLiteral("ID_CTE"), Variant(61.0)));
        EXPECT_EQ(t.Q_Cte.FieldByName(QStringLiteral("SITUACAO_AVERBACAO")).AsString(), QStringLiteral("Proc"));
        form.Close();
    });
    t.gerenciarCTe();
    EXPECT_EQ(seguradora.requests().size(), 2);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// The e-document server out of reach at the start: both pages' buttons warn and register nothing.
TEST_F(SelecaoCTeTeste, WithoutTheServerBothInsuranceButtonsOnlyWarn)
{
    TF_eDoc t(nullptr, [](const net::HttpRequest&) -> net::HttpResponse {
        throw net::HttpError(net::HttpError::Kind::Connection, QStringLiteral("conexão recusada"));
    });
    const QString aviso = QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.");
    dialogs.ExpectMessage(std::nullopt);  // the certificate's query
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        ASSERT_TRUE(t.FSemControle);
        EXPECT_EQ(t.tela->btnAverbarSeguro->text(), QStringLiteral("Averbar Seguro"));
        EXPECT_TRUE(t.tela->btnAverbarSeguro->isVisibleTo(&form));
        t.tela->RichProgresso->clear();
        for (ui::SpeedButton* botao : {t.tela->btnAverbarSeguro, t.tela->btnAverbarSeguroManual}) {
            dialogs.ExpectMessage(aviso);
            botao->Click();
        }
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().isEmpty());
        form.Close();
    });
    t.gerenciarViagem();
    EXPECT_EQ(Seguro(), QStringLiteral("-|-"));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

} // namespace
} // namespace torka::edoc::testing
