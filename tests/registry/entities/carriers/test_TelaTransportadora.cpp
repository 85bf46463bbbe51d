// The carrier editor as the user reaches it: the entity editor's role group opens it on the
// entity being edited, inside the entity editor's transaction; "Grava" saves and the entity
// editor commits when it returns; opening the CT-e page changes nothing; the child rows' add
// buttons open the row's editor and their delete buttons ask first; the freight grids' rows are
// written at the latest when the editor closes; without a row of the current company the editor
// is not shown and says why.
#include "TransportadoraFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "core/forms/C_DetailGrid5.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/DBGrid.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora.h"

#include <QRadioButton>
#include <QTest>

namespace torka::registry::testing {
namespace {

class TelaTransportadoraTest : public TransportadoraTest {
public:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, "
                                       "PERMISSAO_CADASTRO) VALUES (1, 14, 1)"));
        RegistraEditorTransportadora();
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Transportadora, {});
        TransportadoraTest::TearDown();
    }
    // Chooses the carrier in the entity editor's role group and presses "&Detalhe".
    static void AbreTransportadora()
    {
        F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbTransportadora"))->setChecked(true);
        F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    }
};

TEST_F(TelaTransportadoraTest, AbertaPeloPapelGravaNaTransacaoDaEntidade)
{
    TF_Entidade2_Detalhe& entidade = Entidade(600);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        EXPECT_EQ(&tela.transportadora.entidade, &entidade.cadastro) << "on the entity being edited";
        EXPECT_TRUE(entidade.cadastro.EmTransacao());
        EXPECT_EQ(tela.transportadora.QryTransportadora.FieldByName(QStringLiteral("PLACA_VEICULO")).EditMask(),
                  QStringLiteral("LLL 0A00"));
        EXPECT_FALSE(tela.B_Grava->isEnabled()) << "nothing typed yet";
        // Opening the CT-e page leaves the row as it was.
        tela.PageControl1->setCurrentIndex(3);
        EXPECT_EQ(tela.transportadora.QryTransportadora.State(), db::DataSetState::Browse);
        tela.chkGerarConhecimentoTransporte->click();
        EXPECT_EQ(tela.transportadora.QryTransportadora.State(), db::DataSetState::Insert);
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible()) << "refused: no series";
        tela.chkGerarConhecimentoTransporte->click();
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!"));
    AbreTransportadora();
    EXPECT_EQ(F_Entidade2_Transportadora, nullptr) << "released";
    EXPECT_TRUE(entidade.findChild<ui::CheckBox*>(QStringLiteral("cbTransportadora"))->isChecked());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || '|' || MIN(GERAR_CONHECIMENTO_TRANSPORTE) FROM TORKA_VEN.TRANSPORTADORA "
                                   "WHERE ID_ENTIDADE = 600")),
              QStringLiteral("1|0"))
        << "committed by the entity editor";

    // Closing with a pending change asks; No leaves the stored row.
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        tela.cbxGerarManifesto->click();
        f.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT MIN(MDFE_GERAR) FROM TORKA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 600")),
              QStringLiteral("0"));
}

TEST_F(TelaTransportadoraTest, ExclusoesDosFilhosPerguntamESeriesSoEsvaziamOQueOutroTipoUsa)
{
    for (const char* sql :
         {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, "
          "MDFE_GERAR) VALUES (600, 600, 'JOSE CAMINHONEIRO', 1, 1)",
          "INSERT INTO TORKA_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, "
          "SERIE_TRANSPORTE, SERIE_MDFE) VALUES (1, 600, 1, '1', '7')",
          "INSERT INTO TORKA_VEN.TRANSPORTADORA_SEGURO (ID_TRANSPORTADORA_SEGURO, SEQUENCIAL_TRANSPORTADORA, NUMERO_APOLICE) VALUES "
          "(1, 600, 'A-1')",
          "INSERT INTO TORKA_VEN.TRANSPORTADORA_CND (ID_TRANSPORTADORA_CND, SEQUENCIAL_TRANSPORTADORA, NUMERO) VALUES (1, 600, '9')"})
        ExecutaComoDono(QString::fromLatin1(sql));
    Entidade(600);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        const auto botao = [&f](const char* nome) { return f.findChild<ui::SpeedButton*>(QLatin1String(nome)); };
        EXPECT_TRUE(botao("B_ExcluiSerieEmpresa")->isEnabled()) << "the MDF-e list has a row";
        botao("btnExcluiSeguro")->Click();
        botao("btnExcluiCND")->Click();
        botao("btnExcluirconfempresa")->Click();
        botao("B_ExcluiSerieEmpresa")->Click();
        EXPECT_FALSE(botao("B_ExcluiSerieEmpresa")->isEnabled()) << "its list is empty";
        f.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir o CND?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir a Série?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Atenção as Séries da empresa 1 serão apenas modificadas para vazia, e não poderão ser "
                                         "excluídas,pois existe série MDFe configurada para esta mesma empresa na aba "
                                         "\"Manifesto de Documentos Fiscais\""));
    dialogs.ExpectMessage(QStringLiteral("Excluir o Registro?"), ui::mrYes);
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_VEN.TRANSPORTADORA_SEGURO) || '|' || (SELECT COUNT(*) FROM "
                                   "TORKA_VEN.TRANSPORTADORA_CND) || '|' || (SELECT COUNT(*) FROM TORKA_VEN.TRANSPORTADORA_CTE) "
                                   "FROM DUAL")),
              QStringLiteral("1|0|0"))
        << "the policy kept, the certificate and the emptied series row gone, committed by the entity editor";
}

TEST_F(TelaTransportadoraTest, InclusoesAbremOEditorDaLinhaEGravamNaTransacaoDaEntidade)
{
    for (const char* sql :
         {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, "
          "UTILIZA_SERIE_TRAN_FORA_ESTADO) VALUES (600, 600, 'JOSE CAMINHONEIRO', 1, 0)",
          "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (1, 'SEGURADORA UM')",
          "UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 1 WHERE USERNAME = 'JOAO'",
          "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL DOIS')"})
        ExecutaComoDono(QString::fromLatin1(sql));
    db::oracle::grantCompany(dono_.em(arquivo), QStringLiteral("JOAO"), 2);
    Entidade(600);
    const auto defina = [](db::Query& q, const char* coluna, const Variant& v) { q.FieldByName(QLatin1String(coluna)).SetValue(v); };
    const auto sai = [](ui::Form& f, const char* nome) {
        auto* edit = f.findChild<ui::DBEdit*>(QLatin1String(nome));
        edit->OnExit(edit);
    };
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        for (const char* nome : {"btnIncluirCND", "btnIncluirSeguro", "btnIncluirconfempresa", "B_IncluiSerieEmpresa"})
            f.findChild<ui::SpeedButton*>(QLatin1String(nome))->Click();
        f.Close();
    });
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora_CND"), [&](ui::Form& f) {
        db::Query& q = F_Entidade2_Transportadora->filhos.qryCND;
        defina(q, "NUMERO", Variant(QStringLiteral("123")));
        defina(q, "PROTOCOLO", Variant(QStringLiteral("P-9")));
        static_cast<forms::TF_DetailGrid5&>(f).B_Grava->Click();
    });
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora_Seguro"), [&](ui::Form& f) {
        db::Query& q = F_Entidade2_Transportadora->filhos.qryTransportadora_Seguro;
        defina(q, "ID_SEGURADORA", Variant(99));
        sai(f, "edtSeguradora");
        EXPECT_TRUE(q.FieldByName(QStringLiteral("ID_SEGURADORA")).IsNull()) << "an unknown insurer is cleared";
        f.findChild<ui::SpeedButton*>(QStringLiteral("btnSeguradora"))->Click();
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID_SEGURADORA")).AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_SEGURADORA")).AsString(), QStringLiteral("SEGURADORA UM"));
        defina(q, "NUMERO_APOLICE", Variant(QStringLiteral("A-1")));
        static_cast<forms::TF_DetailGrid5&>(f).B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Seguradora não Cadastrada no Sistema!"));
    // A search: the row asked for is chosen; the rows listed are kept.
    QStringList listadas;
    const auto escolhe = [&listadas](int linha) {
        return [&listadas, linha](ui::Form& form) {
            auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
            listadas.clear();
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                listadas << pesquisa.Query.Fields(1).AsString();
            pesquisa.Query.First();
            for (int i = 0; i < linha; ++i)
                pesquisa.Query.Next();
            pesquisa.B_OK->Click();
        };
    };
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), escolhe(0));
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora_Serie"), [&](ui::Form& f) {
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("edtSerieForaEstado"))->isEnabled()) << "the carrier uses none";
        db::Query& q = F_Entidade2_Transportadora->filhos.qryTransportadora_Serie;
        defina(q, "CODIGO_EMPRESA", Variant(1));
        sai(f, "edtNomeEmpresa");
        EXPECT_EQ(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        defina(q, "SERIE_TRANSPORTE", Variant(QStringLiteral("1")));
        static_cast<forms::TF_DetailGrid5&>(f).B_Grava->Click();
    });
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), escolhe(0));
    AbreTransportadora();
    EXPECT_EQ(listadas, QStringList{QStringLiteral("FILIAL DOIS")}) << "only the companies without a series row";
    EXPECT_EQ(Probe(QStringLiteral("SELECT (SELECT MIN(NUMERO) FROM TORKA_VEN.TRANSPORTADORA_CND) || '|' || (SELECT "
                                   "MIN(NOME_SEGURADORA) FROM TORKA_VEN.TRANSPORTADORA_SEGURO) || '|' || (SELECT "
                                   "MIN(SERIE_TRANSPORTE) FROM TORKA_VEN.TRANSPORTADORA_CTE WHERE CODIGO_EMPRESA = 1) FROM DUAL")),
              QStringLiteral("123|SEGURADORA UM|1"))
        << "each row written and committed by the entity editor";
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.TRANSPORTADORA_CTE WHERE CODIGO_EMPRESA = 2 AND "
                                   "SEQUENCIAL_TRANSPORTADORA = 600")),
              QStringLiteral("1"))
        << "the MDF-e series row of the company chosen";
}

TEST_F(TelaTransportadoraTest, FretesDigitadosNaGradeGravamAoFecharEExcluemPerguntando)
{
    for (const char* sql : {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                            "(600, 600, 'JOSE CAMINHONEIRO')",
                            "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, 'POR KM')"})
        ExecutaComoDono(QString::fromLatin1(sql));
    Entidade(600);
    const QString contagem = QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_VEN.TRANSPORTADORA_FRETE_VENDA) || '|' || (SELECT "
                                            "COUNT(*) FROM TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA) FROM DUAL");
    const auto botao = [](ui::Form& f, const char* nome) { return f.findChild<ui::SpeedButton*>(QLatin1String(nome)); };
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        FilhosTransportadora& filhos = F_Entidade2_Transportadora->filhos;
        botao(f, "b_adiciona")->Click();
        filhos.Q_Transportadora_Frete_Venda.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        filhos.Q_Transportadora_Frete_Venda.FieldByName(QStringLiteral("ID_CALCULO_FRETE")).SetValue(Variant(1));
        filhos.Q_Transportadora_Frete_Venda.Post();  // the grid moved off the row
        botao(f, "b_adiciona_rateio")->Click();
        filhos.Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        f.Close();
    });
    AbreTransportadora();
    EXPECT_EQ(Probe(contagem), QStringLiteral("1|1")) << "the posted and the pending row written at the close";

    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        botao(f, "b_exclui")->Click();
        botao(f, "b_exclui_rateio")->Click();
        f.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro?"), ui::mrYes);
    AbreTransportadora();
    EXPECT_EQ(Probe(contagem), QStringLiteral("0|0")) << "the split's row deleted without a question";
}

TEST_F(TelaTransportadoraTest, F3PesquisaOsCodigosEAsColunasDosFretesMostramSeusNomes)
{
    for (const char* sql : {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                            "(600, 600, 'JOSE CAMINHONEIRO')",
                            "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, 'POR KM')"})
        ExecutaComoDono(QString::fromLatin1(sql));
    Entidade(600);
    // The older search dialog: its first row chosen.
    const auto primeira = [](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        pesquisa.Query.First();
        pesquisa.B_OK->Click();
    };
    const auto primeira5 = [](ui::Form& form) {
        auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
        pesquisa.Query.First();
        pesquisa.B_OK->Click();
    };
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        db::Query& q = tela.transportadora.QryTransportadora;
        const auto campo = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        // The freight method by F3 in its edit: the row edited, the method and its description.
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), primeira);
        QTest::keyClick(f.findChild<QWidget*>(QStringLiteral("DBEdit2")), Qt::Key_F3);
        EXPECT_EQ(campo("ID_CALCULO_FRETE_COMPRA") + u'|' + campo("DESCRICAO_CALCULO_FRETE_COMPRA"), QStringLiteral("1|POR KM"));
        // The manager among the people only: chosen, his name and his entity.
        QStringList gerentes;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& form) {
            auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                gerentes << pesquisa.Query.Fields(1).AsString();
            pesquisa.Query.First();
            pesquisa.B_OK->Click();
        });
        QTest::keyClick(f.findChild<QWidget*>(QStringLiteral("edtGerente")), Qt::Key_F3);
        EXPECT_EQ(gerentes, QStringList{QStringLiteral("JOSE CAMINHONEIRO")});
        EXPECT_EQ(campo("CODIGO_GERENTE") + u'|' + campo("NOME_GERENTE") + u'|' + campo("ID_ENTIDADE_GERENTE"),
                  QStringLiteral("600|JOSE CAMINHONEIRO|600"));
        // A payable edit of a carrier that is not subcontracted searches nothing.
        QTest::keyClick(f.findChild<QWidget*>(QStringLiteral("dbeEspecieTituloPag")), Qt::Key_F3);
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("btnEspecieTituloPag"))->isEnabled());

        // The split: F3 on a share's species, the species' code shown and the next share's column.
        FilhosTransportadora& filhos = tela.filhos;
        f.findChild<ui::SpeedButton*>(QStringLiteral("b_adiciona_rateio"))->Click();
        auto* rateio = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        rateio->SetSelectedIndex(2);
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), primeira);
        QTest::keyClick(rateio, Qt::Key_F3);
        EXPECT_EQ(filhos.Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("ESPECIE1")).AsInteger(), 31);
        EXPECT_EQ(filhos.Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("CODIGO_ESPECIE1")).AsString(), QStringLiteral("CF"));
        EXPECT_EQ(rateio->SelectedIndex(), 3);
        filhos.Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        rateio->SetSelectedIndex(4);
        rateio->SetSelectedIndex(0);
        EXPECT_EQ(filhos.Q_Rateio_Frete_Compra.State(), db::DataSetState::Browse) << "leaving the last column posts the row";

        // The sale freight: each column's hint; F3 on the company; leaving the method names it.
        f.findChild<ui::SpeedButton*>(QStringLiteral("b_adiciona"))->Click();
        auto* venda = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid2"));
        auto* dica = f.findChild<QLabel*>(QStringLiteral("Lbl_StatusGrid2"));
        venda->SetSelectedIndex(0);
        EXPECT_EQ(dica->text(), QStringLiteral("F3 - Pesquisa Empresa "));
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), primeira5);
        QTest::keyClick(venda, Qt::Key_F3);
        db::Query& frete = filhos.Q_Transportadora_Frete_Venda;
        EXPECT_EQ(frete.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        venda->SetSelectedIndex(2);
        EXPECT_EQ(dica->text(), QStringLiteral("F3 - Pesquisa Método Cálculo "));
        frete.FieldByName(QStringLiteral("ID_CALCULO_FRETE")).SetValue(Variant(1));
        venda->SetSelectedIndex(3);
        EXPECT_EQ(frete.FieldByName(QStringLiteral("DESCRICAO_CALCULO_FRETE")).AsString(), QStringLiteral("POR KM"));
        EXPECT_EQ(dica->text(), QStringLiteral(" "));

        // The card page of a person carrier: the bearer is the entity, not typed.
        tela.cbxSubcontratado->click();
        tela.rdgTipoSubcontrato->SetItemIndex(3);
        tela.rdgTipoSubcontratoClick();
        tela.PageControl1->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("tsCartao")));
        EXPECT_EQ(campo("PORTADOR_NOME") + u'|' + campo("PORTADOR_RG"), QStringLiteral("JOSE CAMINHONEIRO|12345678"));
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("dbePortadorNome"))->isEnabled());
        tela.cbxSubcontratado->click();

        // The grids' menus click their buttons while these are enabled.
        auto* menu = ui::PopupMenu::Of(f.findChild<ui::DBGrid*>(QStringLiteral("cxGridSeguro")));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Menu()->actions().size(), 3);
        ASSERT_NE(ui::PopupMenu::Of(f.findChild<ui::DBGrid*>(QStringLiteral("cxGridSerieEmpresa"))), nullptr);
        EXPECT_EQ(ui::PopupMenu::Of(f.findChild<ui::DBGrid*>(QStringLiteral("cxGridSerieEmpresa")))->Menu()->actions().size(), 2);
        tela.B_Grava->Click();
    });
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT T.ID_CALCULO_FRETE_COMPRA || '|' || (SELECT ESPECIE1 FROM "
                                   "TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA) || '|' || (SELECT CODIGO_EMPRESA || '-' || "
                                   "ID_CALCULO_FRETE FROM TORKA_VEN.TRANSPORTADORA_FRETE_VENDA) FROM TORKA_VEN.TRANSPORTADORA T "
                                   "WHERE T.SEQUENCIAL_TRANSPORTADORA = 600")),
              QStringLiteral("1|31|1-1"));
}

TEST_F(TelaTransportadoraTest, SerieMdfeDigitadaNaGradeGravadaAntesDaVerificacao)
{
    for (const char* sql : {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                            "(600, 600, 'JOSE CAMINHONEIRO')",
                            "INSERT INTO TORKA_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, "
                            "CODIGO_EMPRESA) VALUES (50, 600, 1)",
                            "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MANIFESTO_ELETRONICO) "
                            "VALUES (3, 'MDFE', 1)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    Entidade(600);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        tela.cbxGerarManifesto->click();
        db::Query& q = tela.transportadora.QryTransportadora;
        q.FieldByName(QStringLiteral("TIPO_EMITENTE")).SetValue(Variant(2));
        q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).SetValue(Variant(3));
        db::Query& series = tela.filhos.Q_SerieEmpresa;
        ASSERT_FALSE(series.IsEmpty());
        series.Edit();
        series.FieldByName(QStringLiteral("SERIE_MDFE")).SetAsString(QStringLiteral("7"));
        series.Post();  // the grid moved off the row
        tela.B_Grava->Click();  // no refusal: the series typed counts
        EXPECT_EQ(tela.ModalResult(), ui::mrOk);
    });
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT T.MDFE_GERAR || '|' || C.SERIE_MDFE FROM TORKA_VEN.TRANSPORTADORA T JOIN "
                                   "TORKA_VEN.TRANSPORTADORA_CTE C ON C.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA "
                                   "WHERE T.SEQUENCIAL_TRANSPORTADORA = 600")),
              QStringLiteral("1|7"));
}

TEST_F(TelaTransportadoraTest, SemAEmpresaAtualNaoAbreEDizPorque)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CODIGO_EMPRESA = 9 WHERE CODIGO_EMPRESA = 1"));
    Entidade(600);
    dialogs.ExpectMessage(QStringLiteral("A empresa atual não está cadastrada. Não é possível abrir os dados de transportadora."));
    AbreTransportadora();
    EXPECT_EQ(F_Entidade2_Transportadora, nullptr);
}

} // namespace
} // namespace torka::registry::testing
