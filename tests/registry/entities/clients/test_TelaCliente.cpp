// The client editor as the entity editor opens it, offscreen: a client typed and saved with
// "Grava" is committed by the entity editor when the client editor returns; closing with
// "No" to the question leaves nothing; a refusal keeps the editor open on its tab.
#include "ClienteFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"

namespace torka::registry::testing {
namespace {

void Digita(ui::Form& f, const char* edit, const QString& texto)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(edit));
    ASSERT_NE(e, nullptr) << edit;
    auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
    tela.qryCliente.FieldByName(e->property("dataField").toString()).SetValue(Variant(texto));
}

const char* const kClientes = "SELECT COUNT(*) FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600";

TEST_F(ClienteTest, TelaGravaENaVoltaAEntidadeConfirma)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_EQ(tela.qryCliente.State(), db::DataSetState::Insert);
        EXPECT_TRUE(tela.DBESITUACAO->isEnabled()) << "a new client chooses its situation";
        EXPECT_TRUE(tela.dbeRegiaoVenda->isEnabled()) << "a new client's region may be typed";
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible()) << "refused: no situation";
        EXPECT_EQ(tela.PageControl1->currentIndex(), 0);
        Digita(f, "DBESITUACAO", QStringLiteral("1"));
        tela.DBESITUACAOExit(tela.DBESITUACAO);
        EXPECT_EQ(tela.qryCliente.FieldByName(QStringLiteral("DESCRICAO_SITUACAO")).AsString(), QStringLiteral("ATIVO"));
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."));
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    EXPECT_EQ(F_Entidade2_Cliente, nullptr);
    EXPECT_EQ(Probe(QString::fromLatin1(kClientes)), QStringLiteral("1"));

    // Opened again, the situation can no longer be changed and the region only with the right.
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_FALSE(tela.DBESITUACAO->isEnabled());
        EXPECT_FALSE(tela.dbeRegiaoVenda->isEnabled());
        tela.B_Sair->Click();
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(ClienteTest, TelaFechadaComNaoNadaGrava)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        Digita(f, "DBESITUACAO", QStringLiteral("1"));
        tela.B_Sair->Click();
        ui::Application::Instance().ProcessMessages();
        EXPECT_TRUE(f.isVisible()) << "Cancel keeps the editor open";
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrCancel);
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrCancel);
    EXPECT_EQ(Probe(QString::fromLatin1(kClientes)), QStringLiteral("0"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The adjusted limit typed on a new client and saved writes one initial-limit request; a save
// that leaves it as it was shown writes none.
TEST_F(ClienteTest, LimiteAlteradoGravaUmaSolicitacaoInicial)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_TRUE(tela.panLimiteCredito->isVisibleTo(&tela));
        EXPECT_TRUE(tela.DBE_LimiteCliente->isEnabled()) << "a new client's limit may be typed";
        EXPECT_FALSE(tela.B_SolicitarCredito->isEnabled()) << "nothing to request on yet";
        tela.qryCliente.FieldByName(QStringLiteral("LIMITE_CREDITO_AJUSTADO")).SetAsFloat(5000);
        Digita(f, "DBESITUACAO", QStringLiteral("1"));
        tela.B_Grava->Click();
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    const QString solicitacoes = QStringLiteral(
        "SELECT COUNT(*) || '|' || MAX(ORIGEM) || '|' || MAX(MOTIVO) || '|' || MAX(VALOR_SOLICITADO) || '|' || MAX(SITUACAO) FROM "
        "TORKA_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 6600");
    EXPECT_EQ(Probe(solicitacoes).toStdString(), "1|EN|LIMITE DE CRÉDITO INICIAL|5000|P");
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        EXPECT_FALSE(tela.DBE_LimiteCliente->isEnabled()) << "an existing client's limit is only shown";
        EXPECT_EQ(tela.qryCliente.FieldByName(QStringLiteral("INFO_SITUACAO")).AsString(), QStringLiteral("Pendente"));
        tela.B_GravaClick(nullptr);
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(solicitacoes).toStdString(), "1|EN|LIMITE DE CRÉDITO INICIAL|5000|P");
}

} // namespace
} // namespace torka::registry::testing
