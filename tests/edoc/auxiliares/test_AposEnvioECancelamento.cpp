// What follows a send or a cancellation pressed on the server-mode manager. A send on the
// romaneio page queues the carrier's notice and runs the clients' expedition files. "Cancela",
// against the e-document server's stand-in on the loopback: an NF-e's load leaves the carrier's
// trip monitoring (when the screen's monitoring flag is on), and the insurer is told of a
// CT-e's cancellation, also when the run ended in an error. The monitoring and insurer
// services are recording stand-ins put in the screen's kits.
#include "../EdocFixture.h"
#include "../ServidorManagerTeste.h"

#include "edoc/frame/auxiliares/CancelamentoManager.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/auxiliares/U_eDocCancelamento.h"
#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"

#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

QString ChaveNota(int n)
{
    return QStringLiteral("3526101234567800019555001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

class AposCancelamentoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    // The screen on one page (the others hidden; its list open before, as the page's change
    // configures the server client for the list's document), its server client configured.
    void Pagina(TF_eDoc& t, QWidget* mostrada)
    {
        ui::PageControl* paginas = t.tela->PageControl1;
        paginas->setTabVisible(paginas->indexOf(mostrada), true);
        for (int i = 0; i < paginas->count(); ++i)
            paginas->setTabVisible(i, paginas->widget(i) == mostrada);
        ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    }
    // Confirms, gives the justification, and expects the warning the run ends with, if any.
    void Cancela(TF_eDoc& t, const QString& pergunta, const QString& justificativa, const QString& aviso = {})
    {
        dialogs.ExpectMessage(pergunta, ui::mrYes);
        dialogs.ExpectModal(QStringLiteral("F_eDocCancelamento"), [justificativa](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            d.MemoJustificativaCancelamento->setPlainText(justificativa);
            d.btnOKClick();
        });
        if (!aviso.isEmpty())
            dialogs.ExpectMessage(aviso);
        t.findChild<ui::SpeedButton*>(QStringLiteral("btnCancela"))->Click();
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    }
};

// "Envia" on the romaneio page: after the send (a stand-in that authorises the marked note) the
// load's carrier gets its notice in the notification queue, and the client's expedition file is
// looked at (its layout inactive, so the log says why none went). Off the romaneio page neither.
TEST_F(AposCancelamentoTest, ASendOnTheRomaneioPageNotifiesTheCarrierAndRunsTheExpeditionFiles)
{
    ExecutaComoDono({
        "UPDATE TORKA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.com.br' WHERE CODIGO_EMPRESA = 1",
        "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ENVIAR_EMAIL_TRANSPORTADORA, "
        "ID_AUTO_TEXTO) VALUES (5, 50, 'TRANSPORTES RAPIDO', 1, 20)",
        "INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (20, "
        "'Romaneio <SEQUENCIAL_ROMANEIO>', 'Notas:<lista_dados_notas>', 4)",
        "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (11, 50, 'a@rapido.com.br', 'FA')",
        "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA) "
        "VALUES (600, 1, 'ABC1D23', 5)",
        "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, CHAVE_ACESSO, "
        "VALOR_TOTAL, CODIGO_ENTIDADE) VALUES (8001, 1, '1', 'D', 1, 'CHAVE1', 100.5, 40)",
        "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, DATA_EMISSAO, "
        "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, PESO_BRUTO) VALUES (8001, 1, 1, 901, DATE '2026-10-05', 600, 8001, 1250.5)",
        "INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, ATIVO, FORMATO) "
        "VALUES (3, 'EXPEDICAO', 1, 0, 'T')",
        "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) "
        "VALUES (1, 40, 1, 3)",
    });
    const auto envia = [&](bool romaneio) {
        QStringList passos;
        TF_eDoc t;
        t.Operacoes.envia = [&passos](GerenciadorEdoc&) {
            passos << QStringLiteral("envio");
            db::Query q;
            q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 8001"));
            q.ExecSQL();
        };
        LigaTelasAuxiliares(t);
        t.Q_Romaneio.SQL().SetText(QStringLiteral("SELECT 8001 ID_NOTA_FISCAL, 600 SEQUENCIAL_ROMANEIO, 1 SEL, 'Não' REENTREGA, "
                                                  "1 CODIGO_EMPRESA FROM DUAL"));
        t.Q_Romaneio.Open();
        Pagina(t, romaneio ? t.tela->TabSheetRomaneio : t.tela->TabSheetNFe);
        t.tela->btnEnvia->Click();
        EXPECT_EQ(passos, QStringList{QStringLiteral("envio")});
        return t.tela->RichProgresso->toPlainText();
    };
    const auto avisos = [this] {
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || '|' || MAX(ASSUNTO) || '|' || MAX(DESTINATARIO) || '|' || MAX(CHAVE) "
                                                  "FROM TORKA.NOTIFICACAO"));
    };
    const QString expedicao = QStringLiteral("Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do "
                                             "Cliente 40 não está Ativo.");
    const QString naPaginaNFe = envia(false);
    EXPECT_EQ(avisos(), QStringLiteral("0|||"));
    EXPECT_FALSE(naPaginaNFe.contains(expedicao));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 8001"));
    const QString log = envia(true);
    EXPECT_EQ(avisos(), QStringLiteral("1|Romaneio 600|a@rapido.com.br|8001")) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("E-mail do Romaneio (600) enviado para Transportadora (5)."))) << log.toStdString();
    EXPECT_TRUE(log.contains(expedicao)) << log.toStdString();
}

// With the flag off the trip is left alone; with it on, the load whose notes are all cancelled
// leaves the monitoring with its protocol, and the service's answer is in the log.
TEST_F(AposCancelamentoTest, AnNFeCancelledOnTheScreenCancelsTheMonitoredTripOfItsLoad)
{
    ServidorManagerTeste servidor(kCookieManager, false, QStringLiteral("regras_cancelamento.json"));
    DefinePorta(servidor.port());
    for (int n : {8, 10}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = %2")
                            .arg(ChaveNota(n))
                            .arg(7000 + n));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (%1, 'F')").arg(n));
    }
    ExecutaComoDono({
        "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'RODO', 1)",
        "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, STATUS_MONITORAMENTO, "
        "PROTOCOLO_ENVIO_MONI) VALUES (601, 1, 1, 'A', 4321)",
        "UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 601 WHERE ID_NOTA_FISCAL IN (7008, 7010)",
    });
    QStringList chamadas;
    const auto cancela = [&](int nota, bool monitoramento) {
        TF_eDoc t;
        LigaCancelamento(t);
        t.Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SITUACAO, 0 SEL "
                                             "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                  .arg(nota));
        t.Q_NFe.Open();
        Pagina(t, t.tela->TabSheetNFe);
        t.utilizaSistemaMonitoramento = monitoramento;
        t.servicosMonitoramento = [&chamadas](expedicao::MonitoramentoKit& m) {
            m.cancelaViagem = [&chamadas](int protocolo, double romaneio, double empresa, int& resultado, QString& mensagem) {
                chamadas << QStringLiteral("viagem %1 romaneio %2 empresa %3").arg(protocolo).arg(romaneio).arg(empresa);
                resultado = 1;
                mensagem = QStringLiteral("viagem cancelada");
            };
        };
        Cancela(t, QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), QStringLiteral("Cliente desistiu da compra"));
        const QString log = t.tela->RichProgresso->toPlainText();
        if (monitoramento)
            EXPECT_TRUE(log.contains(QStringLiteral("Integração Viagem Cancelada! viagem cancelada"))) << log.toStdString();
    };
    cancela(7010, false);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7010")),
              QStringLiteral("C"));
    EXPECT_TRUE(chamadas.isEmpty()) << "the flag off: the trip is left alone";
    cancela(7008, true);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7008")),
              QStringLiteral("C"));
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("viagem 4321 romaneio 601 empresa 1")});
}

// The stand-in refuses the first cancel post and accepts the next: after the refusal the
// insurer is still asked (the CT-e's registration in its state then), the error in red; after
// the accepted cancellation the registration is cancelled and written on the insurance row.
TEST_F(AposCancelamentoTest, ACTeCancelledOnTheScreenHasItsCargoInsuranceCancelled)
{
    ServidorManagerTeste servidor(kCookieManager, false, QStringLiteral("regras_cancelamento_cte.json"));
    DefinePorta(servidor.port());
    ExecutaComoDono({
        "INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (1, 0)",
        "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, CNPJ, CHAVE_ACESSO, ID_CATEGORIA_CTE, "
        "FORMA_EMISSAO) VALUES (62, 1, 302, '1', 'A', '99888777000166', '35261099888777000166570010000003021000003021', 1, 1)",
        "INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO) "
        "VALUES (1, 62, 1, 4, 'A')",
    });
    QStringList chamadas;
    const auto cancela = [&](const QString& aviso) {
        TF_eDoc t;
        LigaCancelamento(t);
        t.Q_Cte.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, SITUACAO, CNPJ, CODIGO_EMPRESA, 1 SEL FROM TORKA_FIS.CTE WHERE ID_CTE = 62"));
        t.Q_Cte.Open();
        Pagina(t, t.tela->TabSheetCTe);
        t.servicosAverbacao = [&chamadas](expedicao::AverbacaoSeguroKit& a) {
            a.averbaCTe = [&chamadas](int cancela, expedicao::TXMLAverbacao& r, double id) {
                chamadas << QStringLiteral("averba %1 cancela %2").arg(id).arg(cancela);
                r.tipoRetorno = expedicao::TTipoRetorno::trAverbado;
                r.NumDoc = QStringLiteral("302");
                r.ProtocoloAverbacao = QStringLiteral("AV-302");
                r.XML = QStringLiteral("<averbado/>");
            };
        };
        Cancela(t, QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), QStringLiteral("Frete contratado em duplicidade"), aviso);
        return t.tela->RichProgresso->toPlainText();
    };
    cancela(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo "
                           "\"Progresso\" !"));
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("averba 62 cancela 0")}) << "the refused run tells the insurer as well";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 62"));
    const QString log = cancela({});
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")), QStringLiteral("C"));
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("averba 62 cancela 0"), QStringLiteral("averba 62 cancela 1")}));
    EXPECT_TRUE(log.contains(QStringLiteral("Averbação Seguro. CTe 302 Cancelamento Averbação com Sucesso! Protocolo Averbação: AV-302")))
        << log.toStdString();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO_AVERBACAO FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 62")),
              QStringLiteral("C"));
}

} // namespace
} // namespace torka::edoc::testing
