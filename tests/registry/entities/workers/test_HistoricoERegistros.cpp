// The employee's registrations and earlier contracts, and the outside worker's pictures and block
// history, as the user reaches them: where payroll is in use the employee role opens the list of
// registrations by company, whose "&Altera" opens the line's registration and whose "&Novo" an
// empty one; "Exibir Detalhes" shows a dismissed contract read-only until B_Retornar, and
// nothing is saved meanwhile; a line removed only by a user the database lets delete workers;
// the integrated-load right's caption names the company's route planner; the outside worker's
// pictures added (a bitmap stored as JPEG, a false picture refused), listed apart from other
// files and removed, and the entity's block history listed newest first; a stored outside
// worker takes its company's FPAS on its first tab and is saved by the close question's Yes.
#include "FuncionarioFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/ArquivosFuncionario.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "registry/entities/workers/U_Entidade2_Funcionario.h"
#include "registry/entities/workers/U_Entidade2_Terceiro.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace torka::registry::testing {
namespace {

class HistoricoERegistrosTest : public FuncionarioTest {
public:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        RegistraEditorFuncionario();
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Funcionario, {});
        FuncionarioTest::TearDown();
    }
    // Entity 500 with payroll in use: a contract dismissed (500, registration 7) and the current
    // one (501, registration 8), both in company 1.
    void DoisContratos()
    {
        for (const char* sql :
             {"UPDATE TORKA.CONFIG_TORKA SET UTILIZA_FOLHA_PAGAMENTO = 1",
              "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, "
              "DATA_ADMISSAO, DATA_DEMISSAO, CODIGO_RE, CNH) VALUES (500, 500, 'PR', 1, 'ACOUGUE BOM CORTE LTDA', 'D', "
              "TO_DATE('01/03/2024', 'DD/MM/YYYY'), TO_DATE('10/01/2025', 'DD/MM/YYYY'), 7, 'ANTIGA')",
              "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, "
              "DATA_ADMISSAO, CODIGO_RE, CNH) VALUES (501, 500, 'PR', 1, 'ACOUGUE BOM CORTE LTDA', 'A', "
              "TO_DATE('01/02/2025', 'DD/MM/YYYY'), 8, 'ATUAL')"})
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    static void AbrePapel()
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        (*EditorPapel(Papel::Funcionario))(*F_Entidade2_Detalhe);
        // As the role button does when its editor returns: the entity's transaction committed.
        EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
    static QString Cnh(TF_Entidade2_Funcionario& tela)
    {
        return tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CNH")).AsString();
    }
};

TEST_F(HistoricoERegistrosTest, ListaDeRegistrosAbreOContratoEOHistoricoSoLeitura)
{
    DoisContratos();
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_EXPORTACAO_DADOS) VALUES (1, 3)"));
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [](ui::Form& f) {
        auto& lista = static_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        EXPECT_EQ(lista.Caption(), QStringLiteral("Funcionário: 500 - ACOUGUE BOM CORTE LTDA"));
        ASSERT_EQ(lista.MainTable.RecordCount(), 1) << "one line per company";
        EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("CODIGO_RE")).AsInteger(), 8);
        EXPECT_FALSE(lista.B_Filtro->isVisible());
        lista.B_Altera->Click();
        lista.B_Sair->Click();
    });
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario"), [](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Funcionario&>(f);
        EXPECT_EQ(Cnh(tela), QStringLiteral("ATUAL"));
        EXPECT_EQ(tela.findChild<QCheckBox*>(QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"))->text(),
                  QStringLiteral("Permite alterar Romaneio já Integrado no Pathfind"));
        auto* detalhes = tela.findChild<ui::SpeedButton*>(QStringLiteral("btnExibirDetalhes"));
        ASSERT_TRUE(detalhes->isEnabled()) << "the dismissed contract is in the history";
        tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CNH")).SetValue(Variant(QStringLiteral("NOVA")));
        detalhes->Click();
        EXPECT_EQ(Cnh(tela), QStringLiteral("ANTIGA"));
        EXPECT_TRUE(tela.MostraHistorico());
        EXPECT_TRUE(tela.B_Retornar->isEnabled());
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        EXPECT_FALSE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeCnh"))->isEnabled());
        tela.B_Grava->Click();
        EXPECT_TRUE(tela.isVisible()) << "a past contract is not saved";
        tela.B_Retornar->Click();
        EXPECT_FALSE(tela.MostraHistorico());
        EXPECT_EQ(Cnh(tela), QStringLiteral("NOVA")) << "the current contract was saved before the history showed";
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
    AbrePapel();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CNH FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 500")), QStringLiteral("ANTIGA"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CNH FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 501")), QStringLiteral("NOVA"));
}

TEST_F(HistoricoERegistrosTest, NovoDaListaAbreVazioEExcluirPedeODireitoDoBanco)
{
    DoisContratos();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [](ui::Form& f) {
        static_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f).B_Novo->Click();
    });
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario"), [](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Funcionario&>(f);
        EXPECT_EQ(tela.funcionario.qryFuncionario.State(), db::DataSetState::Insert) << "an empty registration";
        EXPECT_TRUE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->isEnabled());
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
    AbrePapel();

    // An ordinary user may not delete a worker row: the database says so and the line stays.
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [](ui::Form& f) {
        auto& lista = static_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        lista.B_Exclui->Click();
        EXPECT_EQ(lista.MainTable.RecordCount(), 1);
        lista.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    dialogs.ExpectMessage(std::nullopt);
    AbrePapel();
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("2"));

    // The administrator removes the line's latest row.
    ConectaAdministrador();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [](ui::Form& f) {
        auto& lista = static_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        lista.B_Exclui->Click();
        EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 500);
        lista.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    AbrePapel();
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(CODIGO_FUNCIONARIO) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("1 500"));
}

TEST_F(HistoricoERegistrosTest, LegendaDoRomaneioIntegradoPeloRoteirizadorDaEmpresa)
{
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    EXPECT_FALSE(LegendaRomaneioIntegrado(1)) << "without parameters the caption stays";
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
    const std::pair<const char*, const char*> casos[] = {{"NULL", ""},
                                                         {"1", " no Roteirizador"},
                                                         {"2", " no Roteirizador Visilog"},
                                                         {"3", " no Pathfind"},
                                                         {"7", ""}};
    for (const auto& [layout, sufixo] : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = %1 WHERE CODIGO_EMPRESA = 1")
                            .arg(QLatin1String(layout)));
        EXPECT_EQ(LegendaRomaneioIntegrado(1).value_or(QString()),
                  QStringLiteral("Permite alterar Romaneio já Integrado") + QString::fromUtf8(sufixo))
            << layout;
    }
}

TEST_F(HistoricoERegistrosTest, FotosDoTerceiroEHistoricoDeBloqueio)
{
    QTemporaryDir pasta;
    const QString bmp = pasta.filePath(QStringLiteral("rosto.bmp"));
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(bmp, "BMP"));
    const QString falsa = pasta.filePath(QStringLiteral("falsa.jpg"));
    {
        QFile f(falsa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma imagem");
    }
    for (const char* sql :
         {"INSERT INTO TORKA_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO) VALUES (90, 500, "
          "'contrato.pdf', NULL)",
          "INSERT INTO TORKA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE, SITUACAO, MOTIVO) VALUES "
          "(1, 500, 'B', 'DOCUMENTO VENCIDO')",
          "INSERT INTO TORKA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE, SITUACAO, MOTIVO) VALUES "
          "(2, 500, 'D', 'DOCUMENTO RENOVADO')",
          "INSERT INTO TORKA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE, SITUACAO, MOTIVO) VALUES "
          "(3, 600, 'B', 'OUTRA ENTIDADE')"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Terceiro = new TF_Entidade2_Terceiro(nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Terceiro"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Terceiro&>(f);
        db::Query& historico = tela.historico.Q_Historico;
        ASSERT_EQ(historico.RecordCount(), 2) << "the entity's own rows";
        EXPECT_EQ(historico.FieldByName(QStringLiteral("MOTIVO")).AsString() + u'|' +
                      historico.FieldByName(QStringLiteral("DESCRICAO_SITUACAO")).AsString(),
                  QStringLiteral("DOCUMENTO RENOVADO|Desbloqueado"))
            << "newest first";

        tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        auto* lista = tela.findChild<QListWidget*>(QStringLiteral("lstFotos"));
        tela.PageControl3->setCurrentWidget(tela.findChild<QWidget*>(QStringLiteral("tsFotos")));
        EXPECT_EQ(lista->count(), 0) << "the contract is no picture";
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton);
        auto* adiciona = tela.findChild<ui::SpeedButton*>(QStringLiteral("B_AdicionaArquivo"));
        adiciona->Click();
        adiciona->Click();
        ASSERT_EQ(lista->count(), 1);
        EXPECT_TRUE(lista->item(0)->text().startsWith(QStringLiteral("rosto.bmp")));
        EXPECT_EQ(tela.fotos.Conteudo(lista->item(0)->data(Qt::UserRole).toInt()).left(2), QByteArray("\xFF\xD8"))
            << "the bitmap stored as JPEG";
        tela.findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiArquivo"))->Click();
        EXPECT_EQ(lista->count(), 0);
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Não há foto a ser exbida, cadastre ao menos uma!"));
    dialogs.ExpectOpenFile(bmp);
    dialogs.ExpectOpenFile(falsa);
    dialogs.ExpectMessage(QStringLiteral("Erro ao Carregar Arquivo!"));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir o arquivo?"), ui::mrYes);
    F_Entidade2_Terceiro->ShowModal();
    ui::FreeAndNil(F_Entidade2_Terceiro);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(HistoricoERegistrosTest, TerceiroGravadoTrazOFpasDaEmpresaEPerguntaAoFechar)
{
    for (const char* sql :
         {"INSERT INTO TORKA_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (41, '507', 'INDUSTRIA')",
          "INSERT INTO TORKA_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS, PERMITE_PERSONALIZAR_FPAS) VALUES (1, 41, 0)",
          "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, SEXO) VALUES "
          "(700, 500, 'TR', 1, 'ACOUGUE BOM CORTE LTDA', 'A', 'M')",
          "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (902, "
          "500, 20)"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Terceiro = new TF_Entidade2_Terceiro(nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Terceiro"), [](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Terceiro&>(f);
        db::Query& q = tela.funcionario.qryFuncionario;
        EXPECT_EQ(tela.Caption(), QStringLiteral("Terceiro: 700 - ACOUGUE BOM CORTE LTDA"));
        EXPECT_EQ(q.State(), db::DataSetState::Browse) << "a stored row waits for a change";
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        EXPECT_FALSE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->isEnabled()) << "its company stays";
        tela.PageControl3->setCurrentIndex(1);
        tela.PageControl3->setCurrentIndex(0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_FPAS")).AsString(), QStringLiteral("507")) << "the company's FPAS";
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        // The lists' pop-up menus: the references' (no "&Modifica") and the allowed companies' on
        // the block history.
        for (const char* grade : {"grdReferencias", "grdHistoricoBloqueio", "DBGrid1"}) {
            const ui::PopupMenu* menu = ui::PopupMenu::Of(tela.findChild<QWidget*>(QLatin1String(grade)));
            ASSERT_NE(menu, nullptr) << grade;
            ASSERT_EQ(menu->Menu()->actions().size(), 3) << grade;
            EXPECT_EQ(menu->Menu()->actions().at(1)->isEnabled(), QLatin1String(grade) == u"DBGrid1") << grade;
        }
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
    F_Entidade2_Terceiro->ShowModal();
    ui::FreeAndNil(F_Entidade2_Terceiro);
    EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_FPAS FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 700")), QStringLiteral("41"));
}

} // namespace
} // namespace torka::registry::testing
