// The kit manager's after-invoicing buttons on the load page, offscreen on the test database:
// each reaches its routine with the screen's own selection and log.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/expedicao/ExpedicaoKit.h"
#include "platform/values/Exceptions.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTextEdit>

namespace torka::edoc {
namespace {

class TelaExpedicaoKitTeste : public testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        EdocTest::TearDown();
    }
};

TEST_F(TelaExpedicaoKitTeste, TheLoadPagesButtons)
{
    SpoolerFormularios spooler;
    spooler.filas = [] { return QStringList{QStringLiteral("Expedicao")}; };
    TF_eDoc_Nativo t(nullptr, net::Transport{}, spooler);
    t.spdNFe.UF = t.spdCTe.UF = QStringLiteral("SP");
    test::ComCertificado(t.spdNFe);
    test::ComCertificado(t.spdCTe);
    t.statusKit.nfe = t.statusKit.cte = t.statusKit.mdfe = t.statusKit.nfce = []() -> QString { throw Exception(QStringLiteral("sem resposta")); };
    ASSERT_NE(t.expedicaoKit, nullptr);
    QStringList averbados;
    t.expedicaoKit->averbacao.averbaCTe = [&](int, expedicao::TXMLAverbacao&, double id) { averbados << QString::number(id); };
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(t.tela->btnDesfazer->text(), QStringLiteral("Desfazer Faturamento"));
        EXPECT_TRUE(t.tela->btnDesfazer->isVisibleTo(&t));
        EXPECT_FALSE(t.tela->btnAverbarSeguro->isVisibleTo(&t)) << "the insurance belongs to the CT-e pages";
        // The notes of load 500 are in processing: the undo refuses them.
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        t.tela->btnDesfazer->Click();
        // No template of the term in the company's sales parameters.
        dialogs.ExpectMessage(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                             "Comerciais aba Faturamento. Verifique!"));
        t.tela->btnTermoCompromisso->Click();
        // The insurance starts a fresh log and goes through the screen's CT-e selection (none here).
        t.exibirLog(QStringLiteral("linha anterior"), Qt::black);
        t.tela->btnAverbarSeguro->Click();
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(), QStringLiteral("Iniciando processo de Averbação Seguro CTe..."));
        EXPECT_TRUE(averbados.isEmpty());
        // The load tab's "Observações" checks the marked notes (in processing here).
        EXPECT_TRUE(t.tela->btnObservacoesRomaneio->isVisibleTo(&t));
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
        EXPECT_THROW(t.tela->btnObservacoesRomaneio->Click(), EAbort);
        dialogs.ExpectMessage(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mrNo);
        t.tela->BtnMonitoramento->setEnabled(true);
        t.tela->BtnMonitoramento->Click();
        form.Close();
    });
    t.gerenciarRomaneio();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// The load list carries each order's "Conta e Ordem" facts, so the undo stops at an order whose
// closed remittance references its acquirer's note, before anything is undone.
TEST_F(TelaExpedicaoKitTeste, TheUndoStopsAtAClosedContaEOrdemRemittanceOfTheLoadList)
{
    ExecutaComoDono({
        "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051",
        "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (1, 'CONTA E ORDEM', 1)",
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 'F', 500, 1)",
        "UPDATE TORKA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = DATE '2026-10-01' WHERE SEQUENCIAL_ROMANEIO = 500",
        "INSERT INTO TORKA_VEN.NOTA_VENDA_ADQUIRENTE (SEQUENCIAL_PEDIDO, CHAVE_ACESSO) VALUES (1, '35261012345678000195550010000000011000000019')",
    });
    TF_eDoc_Nativo t(nullptr, net::Transport{});
    t.spdNFe.UF = t.spdCTe.UF = QStringLiteral("SP");
    test::ComCertificado(t.spdNFe);
    test::ComCertificado(t.spdCTe);
    t.statusKit.nfe = t.statusKit.cte = t.statusKit.mdfe = t.statusKit.nfce = []() -> QString { throw Exception(QStringLiteral("sem resposta")); };
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        ASSERT_TRUE(t.Q_Romaneio.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), Variant(1.0)));
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN")).AsInteger(), 1);
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("DATA_FECHAMENTO_REMESSA")).AsString(), QStringLiteral("01/10/2026"));
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("NOTA_REMESSA_REFERENCIADA")).AsInteger(), 1);
        ASSERT_TRUE(t.Q_Romaneio.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), Variant(2.0)));
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN")).AsInteger(), 0);
        dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário "
                                             "\"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o "
                                             "faturamento."));
        EXPECT_THROW(t.tela->btnDesfazer->Click(), EAbort) << "the action ends silently after its warning";
        form.Close();
    });
    t.gerenciarRomaneio();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")),
              QStringLiteral("F"));
}

} // namespace
} // namespace torka::edoc
