// A client's agents: adding an agent whose earlier link was removed brings that link back (and
// cancelling revives nothing), an agent outside the client's region or blocked is refused, and
// the visit days stored follow the periodicity.
#include "AgenteFixture.h"

#include "registry/entities/representatives/AgentesCliente.h"
#include "registry/entities/representatives/U_Entidade2_Cliente_Agente.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/AbasFilhasCliente.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/representatives/U_Entidade2_Representante.h"

namespace torka::registry::testing {
namespace {

class AgentesClienteTest : public AgenteTest {
public:
    // The client's links, edited inside the transaction of the entity editor (entity 500).
    void AbreCliente(double cliente, const Variant& regiao)
    {
        mensagens.clear();
        agentes.reset();
        lista.reset();
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(500, false);
        lista = std::make_unique<ListaAgentesCliente>(*entidade);
        agentes = std::make_unique<AgentesCliente>(*lista);
        agentes->mostra = [this](const Recusa& r) { mensagens << r.mensagem; };
        agentes->Abre(cliente, regiao);
    }
    db::Field& C(const char* nome) const { return agentes->qryAgentes.FieldByName(QLatin1String(nome)); }
    QString Link(int cliente, int agente) const
    {
        return Probe(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DATA_EXCLUSAO) || ' ' || COUNT(USUARIO_EXCLUSAO) FROM "
                                    "TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = %1 AND CODIGO_REPRESENTANTE = %2")
                         .arg(cliente)
                         .arg(agente));
    }

    std::unique_ptr<ListaAgentesCliente> lista;
    std::unique_ptr<AgentesCliente> agentes;
};

TEST_F(AgentesClienteTest, AgenteDeVinculoRemovidoVoltaSemSegundaLinha)
{
    AbreCliente(605, Variant(10));
    EXPECT_TRUE(agentes->qryAgentes.IsEmpty());
    // Cancelling the editor revives nothing.
    agentes->Novo();
    C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
    agentes->Cancela();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 1 1"));

    AbreCliente(605, Variant(10));
    agentes->Novo();
    C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
    bool reativou = false;
    ASSERT_TRUE(agentes->Grava(&reativou)) << Mensagens();
    EXPECT_TRUE(reativou);
    ASSERT_EQ(agentes->qryAgentes.RecordCount(), 1);
    EXPECT_EQ(C("FANTASIA").AsString(), QStringLiteral("ROBERTO")) << "the agent's entity, as the list shows it";
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 1 1")) << "not before the entity editor commits";
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 0 0"));

    // Removed from the client's side: stamped, not deleted.
    AbreCliente(605, Variant(10));
    agentes->Remove();
    EXPECT_TRUE(agentes->qryAgentes.IsEmpty());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 1 1"));
}

TEST_F(AgentesClienteTest, AgenteForaDaRegiaoOuBloqueadoERecusado)
{
    AbreCliente(604, Variant(11));
    agentes->Novo();
    C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
    C("FANTASIA").SetValue(Variant(QStringLiteral("X")));
    EXPECT_EQ(agentes->VerificaAgente().value_or(Recusa{}).mensagem.toStdString(),
              "O agente não pertence a região desse cliente!");
    EXPECT_TRUE(C("FANTASIA").IsNull());
    EXPECT_FALSE(agentes->Grava());
    EXPECT_EQ(Mensagens(), "O agente não pertence a região desse cliente!");
    C("CODIGO_REPRESENTANTE").Clear();
    const auto vazio = agentes->VerificaAgente();
    ASSERT_TRUE(vazio.has_value());
    EXPECT_TRUE(vazio->mensagem.isEmpty()) << "an empty code only sends the cursor back";

    AbreCliente(601, Variant(10));
    agentes->Novo();
    C("CODIGO_REPRESENTANTE").SetValue(Variant(8100));
    EXPECT_FALSE(agentes->Grava());
    EXPECT_EQ(Mensagens(), "Não é possível realizar esta operação com um agente bloqueado !");
    entidade->Descarta();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, "
                                   "CODIGO_REPRESENTANTE, DATA, TIPO) VALUES (4, 8100, SYSDATE, 'D')"));
    AbreCliente(601, Variant(10));
    agentes->Novo();
    C("CODIGO_REPRESENTANTE").SetValue(Variant(8100));
    ASSERT_TRUE(agentes->Grava()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(601, 8100), QStringLiteral("1 0 0"));
}

TEST_F(AgentesClienteTest, PesquisaPelaRegiaoDoCliente)
{
    AbreCliente(500, Variant());
    QString sql;
    EXPECT_EQ(agentes->Pesquisa(sql).value_or(Recusa{}).mensagem.toStdString(), "Informe a Região de Venda para o Cliente!");
    AbreCliente(601, Variant(10));
    ASSERT_FALSE(agentes->Pesquisa(sql));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql + QStringLiteral(" ORDER BY 1"));
    q.ParamByName(QStringLiteral("REGIAO")).SetValue(Variant(10));
    q.Open();
    QStringList codigos;
    for (; !q.Eof(); q.Next())
        codigos << q.Fields(0).AsString();
    EXPECT_EQ(codigos.join(u' ').toStdString(), "8000 8100 9000");
}

TEST_F(AgentesClienteTest, DiasDeVisitaSeguemAPeriodicidade)
{
    struct Caso {
        const char* periodicidade;
        const char* descricao;
        const char* guardado; // DIA_VISITA DIA_VISITA2 DIA_MES_VISITA, "-" for null
        bool dia1, dia2, mes;
    };
    const Caso casos[] = {
        {"B", "Bi-Semanal", "2 4 -", true, true, false}, {"S", "Semanal", "2 - -", true, false, false},
        {"Q", "Quinzenal", "2 - -", true, false, false}, {"M", "Mensal", "- - 15", false, false, true},
        {"D", "Diário", "- - -", false, false, false},
    };
    for (const Caso& c : casos) {
        AbreCliente(606, Variant(10));
        if (agentes->qryAgentes.Locate(QStringLiteral("CODIGO_REPRESENTANTE"), Variant(8000))) {
            agentes->Altera();
        } else {
            agentes->Novo();
            C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
        }
        C("PERIODICIDADE_VISITA").SetAsString(QString::fromLatin1(c.periodicidade));
        const Periodicidade* p = agentes->AplicaPeriodicidade();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(C("DESCRICAO_PERIODICIDADE").AsString().toStdString(), QString::fromUtf8(c.descricao).toStdString());
        EXPECT_EQ(std::tuple(p->diaSemana, p->diaSemana2, p->diaMes), std::tuple(c.dia1, c.dia2, c.mes)) << c.periodicidade;
        C("DESC_DIA_VISITA").SetAsString(QStringLiteral("Segunda"));
        C("DESC_DIA_VISITA2").SetAsString(QStringLiteral("Quarta"));
        C("DIA_MES_VISITA").SetValue(Variant(15));
        C("ROTA_VISITA").SetAsString(QStringLiteral("R1"));
        ASSERT_TRUE(agentes->Grava()) << Mensagens();
        ASSERT_TRUE(entidade->Confirma());
        EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(TO_CHAR(DIA_VISITA), '-') || ' ' || NVL(TO_CHAR(DIA_VISITA2), '-') || ' ' "
                                       "|| NVL(TO_CHAR(DIA_MES_VISITA), '-') FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE "
                                       "CODIGO_CLIENTE = 606 AND CODIGO_REPRESENTANTE = 8000"))
                      .toStdString(),
                  c.guardado)
            << c.periodicidade;
    }
    AbreCliente(606, Variant(10));
    EXPECT_EQ(agentes->qryAgentes.RecordCount(), 2);
    EXPECT_EQ(DiaDaSemana(QStringLiteral("Sábado")), 7);
    EXPECT_EQ(NomeDoDia(1), QStringLiteral("Domingo"));
}

TEST_F(AgentesClienteTest, TelaDoAgenteDoClienteReativaEMostraOsDiasDaPeriodicidade)
{
    AbreCliente(605, Variant(10));
    {
        TF_Entidade2_Cliente_Agente tela(nullptr, *agentes);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](ui::Form&) {
            EXPECT_TRUE(tela.DBEdit1->isEnabled()) << "a new link takes its agent";
            C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
            C("PERIODICIDADE_VISITA").SetAsString(QStringLiteral("M"));
            tela.Periodicidade();
            EXPECT_TRUE(tela.cbDiaVisita->isHidden());
            EXPECT_FALSE(tela.cbDiaMes->isHidden());
            C("PERIODICIDADE_VISITA").SetAsString(QStringLiteral("B"));
            tela.Periodicidade();
            EXPECT_FALSE(tela.cbDiaVisita2->isHidden());
            EXPECT_TRUE(tela.cbDiaMes->isHidden());
            tela.B_Grava->Click();
        });
        tela.NovoRegistro(agentes->qryAgentes);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](ui::Form&) {
            EXPECT_FALSE(tela.DBEdit1->isEnabled()) << "a link keeps its agent";
            tela.B_Sair->Click();
        });
        tela.AlteraRegistro(agentes->qryAgentes);
    }
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 0 0"));
}

TEST_F(AgentesClienteTest, NovoGravaOuReativaEComecaOutroVinculo)
{
    AbreCliente(605, Variant(10));
    {
        TF_Entidade2_Cliente_Agente tela(nullptr, *agentes);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](ui::Form&) {
            C("CODIGO_REPRESENTANTE").SetValue(Variant(8000));
            tela.B_Novo->Click();
            EXPECT_EQ(agentes->qryAgentes.State(), db::DataSetState::Insert) << "a new link begins";
            EXPECT_TRUE(C("CODIGO_REPRESENTANTE").IsNull());
            EXPECT_TRUE(tela.DBEdit1->isEnabled());
            tela.B_Sair->Click();
        });
        dialogs.ExpectMessage(std::nullopt, ui::mrNo);
        tela.NovoRegistro(agentes->qryAgentes);
    }
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Link(605, 8000), QStringLiteral("1 0 0")) << "the removed link revived, the new one left";
}

// The client form's agents tab, as the entity editor opens it: "Adiciona" and "Modifica" open the
// agents' link editor, "Detalhes" the link's agent form read-only (the entity editor back on the
// client afterwards), and the links are committed with the client form's return.
class AbaAgentesClienteTest : public AgenteTest {
public:
    void SetUp() override
    {
        AgenteTest::SetUp();
        // A client its own checks let save: the editor saves it before a link is added.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, "
                                       "DESCRICAO) VALUES (31, 1, 'ATIVO')"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 10, SEQUENCIAL_SITUACAO_CLIENTE = 31, "
                                       "CEP_COBRANCA = '01310-100' WHERE CODIGO_CLIENTE = 500"));
        RegistraEditorRepresentante();
        AbreEntidade();
    }
    // The entity editor on the client, its transaction open.
    void AbreEntidade()
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EditoresAgentes = {};
        RegistraEditorPapel(Papel::Representante, {});
        AgenteTest::TearDown();
    }
    void Edita(const std::function<void(TF_Entidade2_Cliente&, AbaFilhaCliente&)>& passos)
    {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
            AbaFilhaCliente* aba = tela.filhas->Aba(QStringLiteral("tsAgentes"));
            ASSERT_NE(aba, nullptr);
            passos(tela, *aba);
            // The client row itself is left as it was.
            if (tela.cliente.EmEdicao())
                dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
            tela.B_Sair->Click();
        });
        EditaCliente(*F_Entidade2_Detalhe);
    }
    static ui::SpeedButton* Botao(AbaFilhaCliente& aba, const char* nome) { return aba.findChild<ui::SpeedButton*>(QLatin1String(nome)); }
};

TEST_F(AbaAgentesClienteTest, AbaAbreOEditorDoAgenteEODetalheSomenteLeitura)
{
    Edita([&](TF_Entidade2_Cliente&, AbaFilhaCliente& aba) {
        EXPECT_TRUE(aba.B_Grava->isHidden()) << "the links are typed in the link editor only";
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Agente&>(f);
            EXPECT_TRUE(editor.DBEdit1->isEnabled());
            aba.lista.q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(8000));
            aba.lista.q.FieldByName(QStringLiteral("DESC_DIA_VISITA")).SetAsString(QStringLiteral("Terça"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        ASSERT_EQ(aba.lista.q.RecordCount(), 1);
        EXPECT_EQ(aba.lista.q.FieldByName(QStringLiteral("FANTASIA")).AsString(), QStringLiteral("ROBERTO"));
        EXPECT_EQ(aba.lista.q.FieldByName(QStringLiteral("DESC_DIA_VISITA")).AsString(), QStringLiteral("Terça"));

        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Agente&>(f);
            EXPECT_FALSE(editor.DBEdit1->isEnabled()) << "a link keeps its agent";
            aba.lista.q.FieldByName(QStringLiteral("ROTA_VISITA")).SetAsString(QStringLiteral("77"));
            editor.B_Grava->Click();
        });
        // The double click on the list modifies, as its menu's "Modifica" does.
        ASSERT_NE(ui::PopupMenu::Of(aba.grade), nullptr);
        EXPECT_EQ(ui::PopupMenu::Of(aba.grade)->Menu()->actions().size(), 3);
        aba.grade->OnDblClick(aba.grade);

        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            auto& agente = static_cast<TF_Entidade2_Representante&>(f);
            EXPECT_EQ(F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger(), 710);
            EXPECT_FALSE(agente.B_Grava->isEnabled());
            EXPECT_FALSE(agente.B_AdicionaCliente->isEnabled()) << "consultation only";
            EXPECT_TRUE(agente.B_Sair->isEnabled());
            agente.B_Sair->Click();
        });
        Botao(aba, "B_DetalhesAgente")->Click();
        EXPECT_EQ(F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger(), 500)
            << "the entity editor is back on the client";
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(ROTA_VISITA) || ' ' || MAX(DIA_VISITA) FROM "
                                   "TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 500 AND CODIGO_REPRESENTANTE = 8000 "
                                   "AND DATA_EXCLUSAO IS NULL")),
              QStringLiteral("1 77 3"));
}

TEST_F(AbaAgentesClienteTest, SemPermissaoOEditorNaoAbre)
{
    ui::FreeAndNil(F_Entidade2_Detalhe);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0 WHERE USERNAME = 'JOAO'"));
    AbreEntidade();
    Edita([&](TF_Entidade2_Cliente&, AbaFilhaCliente& aba) {
        dialogs.ExpectMessage(std::nullopt);
        aba.B_Adiciona->Click();
        EXPECT_TRUE(aba.lista.q.IsEmpty());
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("0"));
}

} // namespace
} // namespace torka::registry::testing
