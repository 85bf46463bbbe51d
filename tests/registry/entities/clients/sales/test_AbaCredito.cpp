// The client form's tab "Crédito" on the road a user takes: the entity editor opens the client
// form with the commercial editors installed; a request added through its editor (an unknown
// situation refused), one pending at a time, only a pending one deleted; a document added,
// registered and then neither registered nor deleted again; the pop-up menu pressing only
// enabled buttons. A second process reads what the entity editor committed.
#include "VendasFixture.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Proprietario.h"
#include "registry/entities/clients/sales/AbaCreditoCliente.h"
#include "registry/entities/clients/sales/AbaLocaisEntrega.h"
#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"

namespace torka::registry::testing {
namespace {

using namespace sales;

class AbaCreditoTest : public VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        for (const char* sql : {
                 "UPDATE TORKA.CONFIG_TORKA SET APROVACAO_LIMITE_CREDITO = 1",
                 "UPDATE TORKA_FIN.CLIENTE SET ID_TIPO_CADASTRO = 41, ORIGEM = 'C', LIMITE_CREDITO = 800 WHERE CODIGO_CLIENTE = 500",
                 "INSERT INTO TORKA_FIN.TIPO_CADASTRO_DOCUMENTO (ID_TIPO_CADASTRO_DOCUMENTO, ID_TIPO_CADASTRO, DESCRICAO, "
                 "PRAZO_ENTREGA) VALUES (51, 41, 'CONTRATO SOCIAL', 10)",
                 // An approved request made earlier.
                 "INSERT INTO TORKA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, SITUACAO, VALOR_SOLICITADO) "
                 "VALUES (0, 500, 'A', 800)",
             })
            ExecutaComoDono(QString::fromUtf8(sql));
        InstalaEditoresComerciaisCliente();
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        RemoveEditoresComerciaisCliente();
        VendasTest::TearDown();
    }
    // Opens the client form, runs the steps on its tab "Crédito" and leaves with "Sair".
    void NaAba(const std::function<void(TF_Entidade2_Cliente&, AbaCreditoCliente*)>& passos)
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
            auto* aba = tela.findChild<AbaCreditoCliente*>(QStringLiteral("tsCredito"));
            if (aba)
                tela.PageControl1->setCurrentWidget(aba);
            passos(tela, aba);
            tela.B_Sair->Click();
        });
        EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrCancel);
    }
    // The request editor: the amount and the situation code typed, then "Grava".
    void PedeCredito(double valor, const QString& situacao)
    {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [valor, situacao](ui::Form& f) {
            auto& editor = static_cast<forms::TF_DetailGrid2&>(f);
            editor.MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(valor);
            editor.MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(situacao);
            try {
                editor.B_Grava->Click();
            } catch (const EAbort&) {
                // Refused (its message shown), as the framework swallows it after a click.
            }
            if (editor.MainTable->State() != db::DataSetState::Browse) {
                // Refused: the situation that exists is typed instead.
                editor.MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(QStringLiteral("1"));
                editor.B_Grava->Click();
            }
        });
    }
};

TEST_F(AbaCreditoTest, PedidosUmPendentePorVezEDocumentosEntreguesUmaVez)
{
    NaAba([&](TF_Entidade2_Cliente& tela, AbaCreditoCliente* aba) {
        ASSERT_NE(aba, nullptr);
        EXPECT_GE(tela.PageControl1->indexOf(aba), 0);
        EXPECT_EQ(aba->findChild<QWidget*>(QStringLiteral("dbeLimiteCredito"))->property("text").toString(), QStringLiteral("800,00"))
            << "the limit in force in the client row's number format";
        EXPECT_TRUE(aba->b_adiciona_solicitacao->isEnabled());
        EXPECT_FALSE(aba->b_exclui_solicitacao->isEnabled());

        db::Query& q = aba->Credito.Q_Limite;
        ASSERT_EQ(q.RecordCount(), 1);
        // An unknown situation is refused and the request stays in its editor.
        PedeCredito(700, QStringLiteral("9"));
        dialogs.ExpectMessage(QStringLiteral("Situação 9 não cadastrada!"));
        aba->b_adiciona_solicitacao->Click();
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).AsInteger(), 31);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("P"));
        // One pending request at a time: "Adiciona" is off, and its menu item does nothing.
        EXPECT_FALSE(aba->b_adiciona_solicitacao->isEnabled());
        EXPECT_TRUE(aba->b_exclui_solicitacao->isEnabled());
        ui::PopupMenu* menu = ui::PopupMenu::Of(aba->DBGrid4);
        ASSERT_NE(menu, nullptr);
        menu->findChild<ui::MenuItem*>(QStringLiteral("Adiciona1"))->OnClick(nullptr);

        // The approved request is never deleted.
        q.Last();
        dialogs.ExpectMessage(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
        aba->b_exclui_solicitacao->Click();
        EXPECT_EQ(q.RecordCount(), 2);
        // The pending one is, after the question; "Adiciona" is on again.
        q.First();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        aba->b_exclui_solicitacao->Click();
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_TRUE(aba->b_adiciona_solicitacao->isEnabled());
        PedeCredito(900, QStringLiteral("1"));
        aba->b_adiciona_solicitacao->Click();
        EXPECT_EQ(q.RecordCount(), 2);

        // A document due in its type's term; registered once, then neither again nor deleted.
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"), [](ui::Form& f) {
            auto& editor = static_cast<forms::TF_DetailGrid2&>(f);
            editor.MainTable->FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).SetAsInteger(51);
            editor.B_Grava->Click();
        });
        aba->b_Adiciona_Documento->Click();
        db::Query& d = aba->Credito.Q_Documentacao;
        ASSERT_EQ(d.RecordCount(), 1);
        EXPECT_EQ(d.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate(), DataServidor().toQDate().addDays(10));
        EXPECT_TRUE(aba->b_Registrar->isEnabled());
        aba->b_Registrar->Click();
        EXPECT_FALSE(d.FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull());
        EXPECT_EQ(d.FieldByName(QStringLiteral("USUARIO")).AsString(), QStringLiteral("JOAO"));
        EXPECT_FALSE(aba->b_Registrar->isEnabled());
        EXPECT_FALSE(aba->b_Exclui_Documento->isEnabled());
        dialogs.ExpectMessage(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        aba->b_Exclui_DocumentoClick(nullptr);
    });
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || '|' || MIN(SITUACAO) || '|' || MAX(VALOR_SOLICITADO) FROM "
                                   "TORKA_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 500"))
                  .toStdString(),
              "2|A|900");
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 500 AND "
                                   "DATA_ENTREGA IS NOT NULL")),
              QStringLiteral("1"));
}

TEST_F(AbaCreditoTest, SemAprovacaoDeLimiteNaoHaAba)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET APROVACAO_LIMITE_CREDITO = 0"));
    // Without the tab no request of the client is read.
    NaAba([](TF_Entidade2_Cliente&, AbaCreditoCliente* aba) { EXPECT_EQ(aba, nullptr); });
}

// An owner added to a client with a registration type reads the client's requests and
// documents again; the form's close closes the delivery places' list with its own.
TEST_F(AbaCreditoTest, ProprietarioIncluidoRelistaOCreditoEOFecharFechaOsLocais)
{
    NaAba([&](TF_Entidade2_Cliente& tela, AbaCreditoCliente* aba) {
        ASSERT_NE(aba, nullptr);
        aba->Credito.Q_Limite.Close();
        aba->Credito.Q_Documentacao.Close();
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Proprietario"), [&](ui::Form& f) {
            db::Query& q = tela.detalhes->proprietarios.Q_Entidade2_Proprietario;
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ANA SOCIA"));
            q.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("52998224725"));
            q.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(100);
            static_cast<TF_Entidade2_Cliente_Proprietario&>(f).B_Grava->Click();
        });
        tela.detalhes->Aba(QStringLiteral("tsProprietarios"))->B_Adiciona->Click();
        EXPECT_EQ(tela.detalhes->proprietarios.Q_Entidade2_Proprietario.RecordCount(), 1);
        EXPECT_TRUE(aba->Credito.Q_Limite.Active());
        EXPECT_TRUE(aba->Credito.Q_Documentacao.Active());
        EXPECT_EQ(aba->Credito.Q_Limite.RecordCount(), 1);

        auto* locais = tela.findChild<AbaLocaisEntrega*>(QStringLiteral("tsLocaisEntrega"));
        ASSERT_NE(locais, nullptr);
        EXPECT_TRUE(locais->Locais.qryLocalEntrega.Active());
        ui::CloseAction acao = ui::CloseAction::Hide;
        tela.FormClose(&tela, acao);
        EXPECT_FALSE(locais->Locais.qryLocalEntrega.Active());
        EXPECT_FALSE(tela.rede.qryFilial.Active());
        EXPECT_FALSE(tela.rede.qryFilial.Prepared());
        EXPECT_FALSE(tela.detalhes->qryGrupoCliente.Active());
        EXPECT_FALSE(tela.DBE_LimiteCliente->isEnabled());
        EXPECT_FALSE(tela.B_SolicitarCredito->isEnabled());
    });
}

} // namespace
} // namespace torka::registry::testing
