// The client form as it opens and as its tabs are used, offscreen on client 500: what the
// installation and the user's rights open and hide; the profile searches (the floor area's
// only for the service type's items, refused without one); the PIS/COFINS rates and the
// advance ICMS-ST reason following their boxes; the analytic-account panel; the sections
// grid's last column writing the row; every child grid's pop-up menu.
#include "AbasClienteFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/clients/details/AbaContabilidadeCliente.h"
#include "registry/entities/clients/details/AbaSuframaCliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"

#include <QPalette>
#include <QTest>

namespace torka::registry::testing {
namespace {

class TelaExibicaoTest : public AbasClienteTest {
public:
    // Rows the owner writes, then the entity editor opens the entity again.
    void Semeia(const std::vector<const char*>& sqls)
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        for (const char* sql : sqls)
            ExecutaComoDono(QString::fromUtf8(sql));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    }
    static bool AbaVisivel(TF_Entidade2_Cliente& tela, const char* nome)
    {
        auto* w = tela.PageControl1->findChild<QWidget*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w && tela.PageControl1->isTabVisible(tela.PageControl1->indexOf(w));
    }
    template <class T>
    static T* Controle(TF_Entidade2_Cliente& tela, const char* nome)
    {
        T* c = tela.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static db::Field& Campo(TF_Entidade2_Cliente& tela, const char* nome)
    {
        return tela.qryCliente.FieldByName(QLatin1String(nome));
    }
};

// What the show opens and hides, with the installation's switches and the user's rights off
// and on.
TEST_F(TelaExibicaoTest, ConfiguracaoEDireitosAbremOuEscondem)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        EXPECT_FALSE(AbaVisivel(tela, "tsInformacoes"));
        EXPECT_FALSE(AbaVisivel(tela, "tsEcf"));
        EXPECT_FALSE(AbaVisivel(tela, "tsPropriedades"));
        EXPECT_TRUE(tela.dbeCNPJMatriz->isReadOnly());
        EXPECT_FALSE(tela.DBEditFormaAnaliseCredito->isEnabled());
        EXPECT_FALSE(tela.cbConsumidorFinal->isEnabled()) << "the CNAE codes decide it";
        EXPECT_FALSE(tela.panLimiteCredito->isVisibleTo(&tela));
        EXPECT_EQ(Controle<QLabel>(tela, "Label5")->text(), QStringLiteral("CNPJ"));
        // Enabling the form leaves what only shows read-only.
        EXPECT_TRUE(Controle<ui::DBEdit>(tela, "dbeDescricaoSituacao")->isReadOnly());
        EXPECT_TRUE(Controle<ui::DBEdit>(tela, "edtCanalVendas")->isReadOnly());
        EXPECT_FALSE(Controle<ui::DBEdit>(tela, "DBESITUACAO")->isReadOnly());
        EXPECT_FALSE(Controle<ui::DBEdit>(tela, "dbeEnderecoCobranca")->isEnabled() &&
                     RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsInteger() != 0);
    });
    Semeia({"UPDATE TORKA.CONFIG_TORKA SET CLIENTE_FORNECEDOR = '1', ANALISE_CREDITO_TERCEIROS = 1, ATUALIZA_CONSUMIDOR_FINAL = 0, "
            "UTILIZA_WEBSERVICE_CEP = 1",
            "INSERT INTO TORKA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA) VALUES (1)",
            "UPDATE TORKA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1",
            "INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO')",
            "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO, PERMISSAO_FULL, "
            "ALTERA_CNPJ_MATRIZ) VALUES (1, 11, 1, 1, 1)",
            "INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)",
            "UPDATE TORKA_FIN.CLIENTE SET LIMITE_CREDITO = 1500, INCLUIR_TELEMARKETING = 1 WHERE CODIGO_CLIENTE = 500",
            "INSERT INTO TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO, ID_HISTORICO_BLOQUEIO, MOTIVO, USUARIO) "
            "VALUES (500, DATE '2025-03-10', 'B', 1, 'ATRASO', 'MARIA')",
            "INSERT INTO TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO, ID_HISTORICO_BLOQUEIO, MOTIVO, USUARIO) "
            "VALUES (500, DATE '2025-03-12', 'D', 2, 'PAGO', 'MARIA')"});
    Edita([this](TF_Entidade2_Cliente& tela) {
        EXPECT_TRUE(AbaVisivel(tela, "tsInformacoes"));
        EXPECT_TRUE(AbaVisivel(tela, "tsEcf"));
        EXPECT_TRUE(AbaVisivel(tela, "tsPropriedades"));
        EXPECT_FALSE(tela.dbeCNPJMatriz->isReadOnly());
        EXPECT_TRUE(tela.DBEditFormaAnaliseCredito->isEnabled());
        EXPECT_TRUE(tela.cbConsumidorFinal->isEnabled());
        // The service fills the billing street; included in telemarketing once, it stays.
        EXPECT_FALSE(Controle<ui::DBEdit>(tela, "dbeEnderecoCobranca")->isEnabled());
        EXPECT_FALSE(tela.cbIncluirTelemarketing->isEnabled());
        // The limit in force is shown as approved and is not typed.
        EXPECT_TRUE(tela.panLimiteCredito->isVisibleTo(&tela));
        EXPECT_FALSE(tela.DBE_LimiteCliente->isEnabled());
        EXPECT_EQ(Campo(tela, "INFO_SITUACAO").AsString(), QStringLiteral("Aprovado"));
        EXPECT_EQ(tela.qryCliente.State(), db::DataSetState::Browse) << "an untouched client is not put into editing";
        // The blocking history, read only, oldest first.
        AbaFilhaCliente& bloqueios = Aba(tela, "tsBloqueios");
        EXPECT_TRUE(bloqueios.grade->ReadOnly());
        EXPECT_TRUE(bloqueios.B_Adiciona->isHidden());
        db::Query& b = tela.filhas->regras.bloqueios.q;
        ASSERT_EQ(b.RecordCount(), 2);
        b.First();
        EXPECT_EQ(b.FieldByName(QStringLiteral("DESC_TIPO")).AsString(), QStringLiteral("Bloqueado"));
        b.Next();
        EXPECT_EQ(b.FieldByName(QStringLiteral("DESC_TIPO")).AsString(), QStringLiteral("Desbloqueado"));
    });
}

TEST_F(TelaExibicaoTest, PesquisasDoPerfil)
{
    Semeia({"INSERT INTO TORKA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO) VALUES (52, 8, 'ACOUGUE')",
            "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO (ID_TIPO_ATENDIMENTO, DESCRICAO) VALUES (3, 'BALCAO')",
            "INSERT INTO TORKA_FIN.CLIENTE_METRAGEM (ID_CLIENTE_METRAGEM, DESCRICAO) VALUES (20, 'ATE 100 M2')",
            "INSERT INTO TORKA_FIN.CLIENTE_METRAGEM (ID_CLIENTE_METRAGEM, DESCRICAO) VALUES (21, 'ACIMA DE 100 M2')",
            "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, ID_CLIENTE_METRAGEM) "
            "VALUES (1, 3, 20)",
            "INSERT INTO TORKA_FIS.MODALIDADE_FRETE_NFE (CODIGO, DESCRICAO) VALUES (9, 'SEM OCORRENCIA DE TRANSPORTE')",
            "INSERT INTO TORKA_FIS.MODALIDADE_FRETE_NFE (CODIGO, DESCRICAO) VALUES (0, 'CONTRATACAO POR CONTA DO REMETENTE')",
            "INSERT INTO TORKA_FIS.MODALIDADE_FRETE_NFE (CODIGO, DESCRICAO) VALUES (3, 'TRANSPORTE PROPRIO POR CONTA DO REMETENTE')"});
    Edita([this](TF_Entidade2_Cliente& tela) {
        // The freight modalities by their code's number.
        EXPECT_EQ(Controle<ui::DBComboBox>(tela, "cbModalidadeFrete")->Items(),
                  QStringList({QStringLiteral("0 - CONTRATACAO POR CONTA DO REMETENTE"),
                               QStringLiteral("3 - TRANSPORTE PROPRIO POR CONTA DO REMETENTE"),
                               QStringLiteral("9 - SEM OCORRENCIA DE TRANSPORTE")}));
        // Without a service type the floor area is not searched.
        dialogs.ExpectMessage(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
        Controle<ui::SpeedButton>(tela, "btnMetragem")->Click();
        // The client type searched with F3: the row goes into editing and the exit runs.
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [](ui::Form& f) {
            auto& p = static_cast<forms::PesquisaGlobalBase&>(f);
            EXPECT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(8)));
            p.B_OK->Click();
        });
        QTest::keyClick(Controle<ui::DBEdit>(tela, "edtTipoCliente"), Qt::Key_F3);
        EXPECT_EQ(Campo(tela, "DESCRICAO_TIPO_CLIENTE").AsString(), QStringLiteral("ACOUGUE"));
        EXPECT_EQ(Campo(tela, "SEQUENCIAL_TIPO_CLIENTE").AsInteger(), 52);
        // "Bandejado" shows its three values.
        Campo(tela, "BANDEJADO").SetAsInteger(2);
        EXPECT_EQ(Controle<ui::DBRadioGroup>(tela, "rgBandejado")->ItemIndex(), 2);
        // With the service type, only its items' floor areas are offered.
        Campo(tela, "ID_TIPO_ATENDIMENTO").SetAsInteger(3);
        int oferecidas = 0;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&oferecidas](ui::Form& f) {
            auto& p = static_cast<forms::PesquisaGlobalBase&>(f);
            oferecidas = p.Query.RecordCount();
            EXPECT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(20)));
            p.B_OK->Click();
        });
        Controle<ui::SpeedButton>(tela, "btnMetragem")->Click();
        EXPECT_EQ(oferecidas, 1);
        EXPECT_EQ(Campo(tela, "DESCRICAO_CLIENTE_METRAGEM").AsString(), QStringLiteral("ATE 100 M2"));
        // An inactive delivery window shows no description; the region's search follows its right.
        auto* janela = Controle<ui::DBEdit>(tela, "dbeJanelaEntrega");
        Campo(tela, "ID_JANELA_ENTREGA").SetAsInteger(6);
        janela->OnExit(janela);
        EXPECT_TRUE(Campo(tela, "DESCRICAO_JANELA_ENTREGA").IsNull());
        Campo(tela, "ID_JANELA_ENTREGA").SetAsInteger(5);
        janela->OnExit(janela);
        EXPECT_EQ(Campo(tela, "DESCRICAO_JANELA_ENTREGA").AsString(), QStringLiteral("MANHA"));
        EXPECT_FALSE(Controle<ui::SpeedButton>(tela, "sbPesquisaRegiao")->isEnabled());
        EXPECT_FALSE(Controle<ui::SpeedButton>(tela, "sbPesquisaSituacao")->isEnabled());
        // A route that does not exist: warned, its description cleared, the id kept.
        Campo(tela, "ID_CIDADE_REGIAO").SetAsInteger(99);
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"));
        tela.edtRotaExit(tela.edtRota);
        EXPECT_TRUE(Campo(tela, "DESCRICAO_CIDADE_REGIAO").IsNull());
        EXPECT_EQ(Campo(tela, "ID_CIDADE_REGIAO").AsInteger(), 99);
        tela.qryCliente.Cancel();
    });
}

// The PIS/COFINS rates follow their boxes; the advance ICMS-ST reason follows its box and goes
// back to 0 when the box is unticked.
TEST_F(TelaExibicaoTest, ChavesFiscaisAbremSeusCampos)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaSuframaCliente& s = *tela.detalhes->suframa;
        tela.PageControl1->setCurrentWidget(&s);
        tela.qryCliente.Edit();
        Campo(tela, "ALIQUOTA_PIS").SetAsFloat(1.65);
        EXPECT_FALSE(s.DBNumEdit1->isEnabled());
        QTest::mouseClick(s.DBCheckBox7, Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_TRUE(s.DBNumEdit1->isEnabled());
        EXPECT_TRUE(s.DBNumEdit2->isEnabled());
        QTest::mouseClick(s.DBCheckBox7, Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_FALSE(s.DBNumEdit1->isEnabled());
        EXPECT_TRUE(Campo(tela, "ALIQUOTA_PIS").IsNull()) << "the rates are cleared with the benefit";

        tela.PageControl1->setCurrentWidget(Controle<QWidget>(tela, "tsPreferencias"));
        auto* caixa = Controle<ui::DBCheckBox>(tela, "DBCkB_Calcula_Icmsst_Antecipado");
        auto* motivo = Controle<ui::DBRadioGroup>(tela, "RdG_MotivoAntecipacaoICMSST");
        EXPECT_FALSE(motivo->isEnabled());
        QTest::mouseClick(caixa, Qt::LeftButton);
        EXPECT_TRUE(motivo->isEnabled());
        motivo->ClickItem(1);
        EXPECT_EQ(Campo(tela, "MOTIVO_ICMSST_ANTECIPADO").AsInteger(), 1);
        QTest::mouseClick(caixa, Qt::LeftButton);
        EXPECT_FALSE(motivo->isEnabled());
        EXPECT_EQ(Campo(tela, "MOTIVO_ICMSST_ANTECIPADO").AsInteger(), 0);
        tela.qryCliente.Cancel();
    });
}

// The panel of the automatic analytic account: shown where the company asks for it, its edit
// open while the client has no account there; an account without children refused.
TEST_F(TelaExibicaoTest, PainelDaContaAnalitica)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaContabilidadeCliente& c = *tela.detalhes->contabilidade;
        tela.PageControl1->setCurrentWidget(&c);
        EXPECT_TRUE(c.Pnl_ContaAnaliticaAutomatica->isVisibleTo(&c));
        EXPECT_TRUE(c.Edt_ContaSintetica->isEnabled());
        c.Edt_ContaSintetica->SetText(QStringLiteral("1121"));
        dialogs.ExpectMessage(QStringLiteral("Atenção! A conta não é Sintética."));
        EXPECT_THROW(c.Edt_ContaSinteticaExit(c.Edt_ContaSintetica), EAbort);
        EXPECT_TRUE(c.Lbl_ContaAnalitica->text().isEmpty());
        c.Edt_ContaSintetica->SetText(QStringLiteral("112"));
        c.Edt_ContaSinteticaExit(c.Edt_ContaSintetica);
        EXPECT_EQ(c.Lbl_ContaAnalitica->text(), QStringLiteral("GRUPO"));
        // The client's own account: one not released for clients is refused.
        tela.qryCliente.Edit();
        Campo(tela, "CONTA").SetAsInteger(1124);
        dialogs.ExpectMessage(QStringLiteral("Conta não parametrizada, ou não existe no Valderon"));
        EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), EAbort);
        Campo(tela, "CONTA").SetAsInteger(1121);
        c.DBEdit2Exit(c.DBEdit2);
        EXPECT_EQ(Campo(tela, "DESCRICAO_CONTA").AsString(), QStringLiteral("CLIENTES"));
        tela.qryCliente.Cancel();
    });
}

// Leaving the sections grid's last column writes a filled row; every child grid has its
// pop-up menu.
TEST_F(TelaExibicaoTest, SecaoGravadaAoDeixarAUltimaColunaEMenusDasGrades)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& secoes = Aba(tela, "tsSecoes");
        secoes.grade->OnColExit(secoes.grade, 3);
        db::Query& q = tela.filhas->regras.secoes.lista.q;
        ASSERT_EQ(q.State(), db::DataSetState::Insert) << "no row edited: one is appended";
        q.FieldByName(QStringLiteral("ID_SECAO_COMERCIAL")).SetAsInteger(71);
        secoes.grade->OnColExit(secoes.grade, 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_SECAO")).AsString(), QStringLiteral("CARNES"));
        q.FieldByName(QStringLiteral("NUMERO_TABELA")).SetAsInteger(10);
        secoes.grade->OnColExit(secoes.grade, 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_TABELA")).AsString(), QStringLiteral("TABELA DEZ"));
        secoes.grade->OnColExit(secoes.grade, 3);
        EXPECT_EQ(q.State(), db::DataSetState::Browse);
        EXPECT_EQ(q.RecordCount(), 1);
        for (QWidget* aba : tela.PageControl1->findChildren<QWidget*>())
            if (auto* grade = aba->findChild<ui::DBGrid*>(QStringLiteral("grade"), Qt::FindDirectChildrenOnly))
                EXPECT_NE(ui::PopupMenu::Of(grade), nullptr) << aba->objectName().toStdString();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("1"));
}

// The row's masks and number formats as it opens, and the request button on the main tab below
// the credit panel (in its place without it), under the credit-analysis control only for a user
// that control allows to request credit.
TEST_F(TelaExibicaoTest, FormatosDoRegistroEBotaoDeCreditoNaAbaPrincipal)
{
    // The installation's digit mask, taking the alphanumeric CNPJ.
    const QString cnpj = QStringLiteral(">aa.aaa.aaa/aaaa-99;0;_");
    Semeia({"UPDATE TORKA.CONFIG_TORKA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_', MASCARA_CPF = '999.999.999-99;0;_'"});
    Edita([&](TF_Entidade2_Cliente& tela) {
        EXPECT_EQ(Campo(tela, "CGC").EditMask(), cnpj);
        EXPECT_EQ(Campo(tela, "CGC_MATRIZ").EditMask(), cnpj);
        EXPECT_EQ(tela.rede.qryMatriz.FieldByName(QStringLiteral("CGC_MATRIZ")).EditMask(), cnpj);
        EXPECT_EQ(Campo(tela, "UF_COBRANCA").EditMask(), QStringLiteral(">ll"));
        for (const char* limite : {"LIMITE_CREDITO", "LIMITE_CREDITO_AJUSTADO"})
            EXPECT_EQ(Campo(tela, limite).DisplayFormat(), QStringLiteral("###,###,##0.00")) << limite;
        EXPECT_EQ(Campo(tela, "DESCONTO_VENDA_ECF").DisplayText(), QStringLiteral("2,50"));
        EXPECT_EQ(Controle<ui::DBGrid>(tela, "dbgRede")->Column(0).Caption, QStringLiteral("CNPJ"));
        // Without the control the request button's panel takes the credit panel's place.
        EXPECT_FALSE(tela.panLimiteCredito->isVisibleTo(&tela));
        EXPECT_EQ(tela.PNL_LimiteCredHidden->y(), 242);
        EXPECT_TRUE(tela.findChild<QWidget*>(QStringLiteral("tsDadosPessoais"))->isAncestorOf(tela.B_SolicitarCredito));
        EXPECT_FALSE(tela.ToolBar1->isAncestorOf(tela.B_SolicitarCredito));
        // The price-table types are registered beside the client's price-table type.
        EXPECT_TRUE(tela.findChild<QWidget*>(QStringLiteral("tsPreferencias"))->isAncestorOf(tela.B_TiposTabela));
    });
    const auto comControle = [&](bool podeSolicitar) {
        Edita([&](TF_Entidade2_Cliente& tela) {
            EXPECT_TRUE(tela.panLimiteCredito->isVisibleTo(&tela));
            EXPECT_EQ(tela.PNL_LimiteCredHidden->y(), 262);
            EXPECT_EQ(tela.B_SolicitarCredito->isEnabled(), podeSolicitar);
        });
    };
    Semeia({"INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)",
            "UPDATE TORKA_FIN.CLIENTE SET LIMITE_CREDITO = 1500 WHERE CODIGO_CLIENTE = 500",
            "INSERT INTO TORKA_VEN.PERMISSAO_ANALISE_CREDITO (USERNAME, SOLICITAR_CREDITO) VALUES ('JOAO', 0)"});
    comControle(false);
    Semeia({"UPDATE TORKA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 1 WHERE USERNAME = 'JOAO'"});
    comControle(true);
}

// A region picked on a row not yet edited checks again whether the situation may be given; on
// a row already edited it leaves the situation as it was.
TEST_F(TelaExibicaoTest, RegiaoEscolhidaReconfereASituacao)
{
    Semeia({"INSERT INTO TORKA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (10, 'NORTE')"});
    const auto escolhe = [this](TF_Entidade2_Cliente& tela) {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
            EXPECT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(10)));
            p.B_OK->Click();
        });
        Controle<ui::SpeedButton>(tela, "sbPesquisaRegiao")->Click();
        EXPECT_EQ(Campo(tela, "DESCRICAO_REGIAO").AsString(), QStringLiteral("NORTE"));
    };
    Edita([&](TF_Entidade2_Cliente& tela) {
        ASSERT_EQ(tela.qryCliente.State(), db::DataSetState::Browse);
        ASSERT_FALSE(tela.DBESITUACAO->isEnabled()) << "a registered client's situation is not given here";
        tela.DBESITUACAO->setEnabled(true);
        escolhe(tela);
        EXPECT_FALSE(tela.DBESITUACAO->isEnabled());
        EXPECT_EQ(tela.DBESITUACAO->Color(), tela.palette().color(QPalette::Button));
        tela.qryCliente.Cancel();
    });
    Edita([&](TF_Entidade2_Cliente& tela) {
        tela.qryCliente.Edit();
        tela.DBESITUACAO->setEnabled(true);
        escolhe(tela);
        EXPECT_TRUE(tela.DBESITUACAO->isEnabled());
        tela.qryCliente.Cancel();
    });
}

} // namespace
} // namespace torka::registry::testing
