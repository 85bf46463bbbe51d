// The employee editor headless: opened on the entity shown by the entity editor, saved with
// OK into the entity's transaction and committed by the entity editor; the rights page only for
// the administrator, whose ticks are stored; a refused save shows the check's message and stays;
// a look-up searched with F3 fills its description; an invalid PIS is refused on exit; the
// rights that follow another's box are enabled or shown with it; the allowed companies (only
// once the worker has its company), subordinates and cost objects added from their tabs; the
// payroll tab's FPAS from the company and the experience contract from the admission date; a
// dependant added from its tab (the worker saved first), its child-only dates closed for a spouse;
// a dismissed worker shown read-only until readmitted.
#include "FuncionarioFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Dependente.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Subordinado.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/values/DateTime.h"

#include <QGroupBox>

namespace torka::registry::testing {
namespace {

class TelaFuncionarioTest : public FuncionarioTest {
public:
    // Opens the entity editor on 500 and the employee editor over it; fills runs in the shown
    // editor before its save button is clicked; esperados lists the dialogs the editor opens
    // before. Returns the editor's modal result.
    int Edita(const std::function<void(TF_Entidade2_Funcionario&)>& preenche, const QStringList& mensagens = {},
              const std::function<void()>& esperados = {})
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        F_Entidade2_Funcionario = new TF_Entidade2_Funcionario(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Funcionario&>(f);
            preenche(tela);
            tela.B_Grava->Click();
        });
        for (const QString& m : mensagens)
            dialogs.ExpectMessage(m);
        if (esperados)
            esperados();
        const int resultado = F_Entidade2_Funcionario->ShowModal();
        ui::FreeAndNil(F_Entidade2_Funcionario);
        EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        ui::FreeAndNil(F_Entidade2_Detalhe);
        return resultado;
    }
    static void Digita(TF_Entidade2_Funcionario& tela, const char* edicao, const QString& texto)
    {
        auto* e = tela.findChild<ui::DBEdit*>(QLatin1String(edicao));
        ASSERT_NE(e, nullptr) << edicao;
        tela.funcionario.qryFuncionario.FieldByName(e->property("dataField").toString()).SetValue(Variant(texto));
    }
};

TEST_F(TelaFuncionarioTest, UmUsuarioComumGravaSemVerAsPermissoes)
{
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  EXPECT_FALSE(tela.tsPermissoes->TabVisible());
                  Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                  Digita(tela, "dbeCnh", QStringLiteral("0123456789"));
              }),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FUNCIONARIO || ' ' || CNH || ' ' || CTE_PERMITIR_FATURAR FROM TORKA_RH.FUNCIONARIO "
                                   "WHERE ID_ENTIDADE = 500")),
              QStringLiteral("500 0123456789 1"));
}

TEST_F(TelaFuncionarioTest, OAdministradorMarcaDireitosNaPaginaDePermissoes)
{
    ConectaAdministrador();
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  EXPECT_TRUE(tela.tsPermissoes->TabVisible());
                  // One check box per flag of the shown groups, one choice per mode; the payroll
                  // group is not among them.
                  int flags = 0;
                  for (const Direito& d : Direitos())
                      if (*d.aba && QLatin1String(d.aba) != QLatin1String("Folha Pagamento") && !ModoDoDireito(QLatin1String(d.coluna)) &&
                          QLatin1String(d.coluna) != QLatin1String("APROVACAO_PEDIDO"))
                          ++flags;
                  EXPECT_EQ(tela.findChild<ui::PageControl*>(QStringLiteral("pcPermissoes"))->findChildren<ui::DBCheckBox*>().size(), flags);
                  EXPECT_EQ(tela.findChild<ui::DBCheckBox*>(QStringLiteral("PERMITE_CANCELAR_CALCULO_RH")), nullptr);
                  Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                  Digita(tela, "dbeUserName", QStringLiteral("PEDRO"));
                  tela.findChild<ui::DBCheckBox*>(QStringLiteral("LIBERAR_VENDA"))->click();
                  tela.findChild<ui::DBCheckBox*>(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC"))->click();
              }),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT USERNAME || ' ' || LIBERAR_VENDA || MODO_EMISSAO_DOCUMENTO_EDOC FROM TORKA_RH.FUNCIONARIO "
                                   "WHERE ID_ENTIDADE = 500")),
              QStringLiteral("PEDRO 1V"));
}

TEST_F(TelaFuncionarioTest, UmaGravacaoRecusadaMostraAMensagemEFica)
{
    EXPECT_EQ(Edita(
                  [](TF_Entidade2_Funcionario& tela) {
                  Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                  Digita(tela, "dbeUserName", QStringLiteral("PEDRO"));
                  tela.B_Grava->Click();
                  EXPECT_TRUE(tela.isVisible());
                  Digita(tela, "dbeUserName", QString());
              },
                  {QStringLiteral("Somente o administrador pode definir o usuário do funcionário!")}),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(USERNAME, '-') FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("-"));
}

TEST_F(TelaFuncionarioTest, PesquisaPorF3PisNaSaidaEDireitosQueSeguemOutro)
{
    ConectaAdministrador();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCAO (CODIGO_FUNCAO, DESCRICAO) VALUES (10, 'MOTORISTA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCAO (CODIGO_FUNCAO, DESCRICAO) VALUES (11, 'DESOSSADOR')"));
    QStringList listadas;
    const auto esperados = [&] {
        dialogs.ExpectMessage(QStringLiteral("Número do PIS/PASEP Inválido!"));
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&listadas](ui::Form& form) {
            auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                listadas << pesquisa.Query.Fields(0).AsString();
            pesquisa.Query.First();
            while (pesquisa.Query.Fields(0).AsString() != u"MOTORISTA")
                pesquisa.Query.Next();
            pesquisa.B_OK->Click();
        });
    };
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  db::Query& q = tela.funcionario.qryFuncionario;
                  Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                  auto* pis = tela.findChild<ui::DBEdit*>(QStringLiteral("dbePisPasep"));
                  pis->setText(QStringLiteral("12345678901"));
                  pis->OnExit(pis);
                  pis->setText(QString());
                  Digita(tela, "dbePisPasep", QString());

                  auto* funcao = tela.findChild<ui::DBEdit*>(QStringLiteral("DBECodigoFuncao"));
                  int f3 = Qt::Key_F3;
                  funcao->OnKeyDown(funcao, f3, Qt::NoModifier);
                  EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_FUNCAO")).AsInteger(), 10);
                  EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_FUNCAO")).AsString(), QStringLiteral("MOTORISTA"));

                  const auto caixa = [&](const char* nome) { return tela.findChild<ui::DBCheckBox*>(QLatin1String(nome)); };
                  EXPECT_FALSE(caixa("PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
                  caixa("PERMITE_LIBERAR_PRECO_VENDA")->click();
                  EXPECT_TRUE(caixa("PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
                  caixa("PERMITE_PREC_FORA_FX_LIBERACAO")->click();
                  caixa("PERMITE_LIBERAR_PRECO_VENDA")->click();
                  EXPECT_FALSE(caixa("PERMITE_PREC_FORA_FX_LIBERACAO")->isEnabled());
                  EXPECT_EQ(q.FieldByName(QStringLiteral("PERMITE_PREC_FORA_FX_LIBERACAO")).AsInteger(), 0);

                  auto* modo = tela.findChild<ui::DBRadioGroup*>(QStringLiteral("APROVACAO_MODO"));
                  EXPECT_TRUE(modo->isHidden());
                  caixa("APROVACAO_PAGAMENTO")->click();
                  EXPECT_FALSE(modo->isHidden());
                  EXPECT_EQ(modo->ItemIndex(), 0) << "Visto";
              },
                    {}, esperados),
              ui::mrOk);
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("MOTORISTA"), QStringLiteral("DESOSSADOR")}));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FUNCAO || ' ' || APROVACAO_PAGAMENTO || APROVACAO_MODO || ' ' || "
                                   "PERMITE_PREC_FORA_FX_LIBERACAO FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("10 1V 0"));
}

TEST_F(TelaFuncionarioTest, EmpresasSubordinadosEObjetosDeCustoPelasAbas)
{
    // The subordinates are the administrator's to define.
    ConectaAdministrador();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, "
                                   "SITUACAO) VALUES (700, 700, 'PR', 1, 'JOSE SUBORDINADO', 'A')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES "
                                   "(5, 'PRODUCAO', 1, '1')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES "
                                   "(6, 'DESOSSA', 1, '1.01')"));
    const auto clica = [](TF_Entidade2_Funcionario& tela, const char* botao) { tela.findChild<ui::SpeedButton*>(QLatin1String(botao))->Click(); };
    const auto esperados = [&] {
        dialogs.ExpectMessage(QStringLiteral("Preencha o campo código da empresa."));
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario_Subordinado"), [](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Funcionario_Subordinado&>(f);
            editor.dbeSubordinado->setText(QStringLiteral("700"));
            editor.dbeSubordinado->OnExit(editor.dbeSubordinado);
            EXPECT_EQ(editor.lbNome->text(), QStringLiteral("JOSE SUBORDINADO"));
            editor.cbAprovacaoTitulo->setChecked(true);
            editor.B_Grava->Click();
        });
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [](ui::Form& f) {
            auto* empresa = f.findChild<ui::Edit*>(QStringLiteral("edtEmpresa"));
            empresa->setText(QStringLiteral("1"));
            empresa->OnExit(empresa);
            static_cast<forms::TF_DetailGrid2&>(f).B_Grava->Click();
        });
    };
    EXPECT_EQ(Edita(
                  [&](TF_Entidade2_Funcionario& tela) {
                      clica(tela, "B_IncluiEmpresa");
                      EXPECT_EQ(tela.PageControl1->currentIndex(), 0);
                      Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                      clica(tela, "B_IncluiSubordinado");
                      clica(tela, "B_IncluiEmpresa");
                      EXPECT_EQ(tela.vinculos.qryFuncSubordinado.RecordCount(), 1);
                      EXPECT_EQ(tela.vinculos.qryFuncEmpresa.RecordCount(), 1);
                      EXPECT_TRUE(tela.findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiEmpresa"))->isEnabled());
                      db::Query& objetos = tela.vinculos.qryFuncObjCusto;
                      ASSERT_TRUE(objetos.Locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), Variant(6)));
                      auto* grade = tela.findChild<ui::DBGrid*>(QStringLiteral("grdObjCusto"));
                      grade->OnDblClick(grade);
                      ASSERT_TRUE(objetos.Locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), Variant(6)));
                      EXPECT_EQ(objetos.FieldByName(QStringLiteral("PERMITIDO")).AsInteger(), 1);
                  },
                  {}, esperados),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT (SELECT CODIGO_SUBORDINADO || '/' || APROVACAO_TITULO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO "
                                   "WHERE CODIGO_FUNCIONARIO = 500) || ' ' || (SELECT CODIGO_EMPRESA FROM TORKA_RH.FUNCIONARIO_EMPRESA "
                                   "WHERE CODIGO_FUNCIONARIO = 500) || ' ' || (SELECT CODIGO_OBJETO_CUSTO FROM "
                                   "TORKA_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 500) FROM DUAL")),
              QStringLiteral("700/1 1 6"));
}

TEST_F(TelaFuncionarioTest, FolhaTrazOFpasDaEmpresaEOContratoDeExperiencia)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_FOLHA_PAGAMENTO = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (41, '507', 'INDUSTRIA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS, PERMITE_PERSONALIZAR_FPAS) VALUES "
                                   "(1, 41, 0)"));
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  db::Query& q = tela.funcionario.qryFuncionario;
                  const auto valor = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
                  Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                  tela.PageControl1->setCurrentWidget(tela.findChild<QWidget*>(QStringLiteral("tsFolha")));
                  EXPECT_EQ(valor("CODIGO_FPAS") + u' ' + valor("DESCRICAO_FPAS"), QStringLiteral("507 INDUSTRIA"));
                  EXPECT_FALSE(tela.findChild<QWidget*>(QStringLiteral("dbe_CODIGO_FPAS"))->isEnabled()) << "the company's own FPAS";

                  auto* admissao = tela.findChild<ui::DBDateEdit*>(QStringLiteral("dbdDataAdmissao"));
                  admissao->OnEnter(admissao);
                  q.FieldByName(QStringLiteral("DATA_ADMISSAO")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 1))));
                  admissao->OnExit(admissao);
                  const auto data = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).Value().AsDateTime().toQDate(); };
                  EXPECT_EQ(data("DATA_INICIO_EXPERIENCIA"), QDate(2026, 3, 1));
                  EXPECT_EQ(data("DATA_FINAL_EXPERIENCIA"), QDate(2026, 3, 30));
                  EXPECT_EQ(valor("DIAS_PRORROGACAO"), QStringLiteral("60"));
                  EXPECT_EQ(data("DATA_INICIO_PRORROGACAO"), QDate(2026, 3, 31));
                  EXPECT_EQ(data("DATA_FINAL_PRORROGACAO"), QDate(2026, 5, 29));
                  EXPECT_EQ(data("DATA_ULTIMO_EXAME"), QDate(2026, 3, 1));

                  auto* percentual = tela.findChild<QWidget*>(QStringLiteral("dbePercentualInsalubridade"));
                  EXPECT_TRUE(percentual->isHidden());
                  tela.findChild<ui::DBCheckBox*>(QStringLiteral("cb_POSSUI_ADICIONAL_INSALUBRIDADE"))->click();
                  EXPECT_FALSE(percentual->isHidden());
              }),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_FPAS || ' ' || TO_CHAR(DATA_FINAL_PRORROGACAO, 'DD/MM/YYYY') || ' ' || "
                                   "POSSUI_ADICIONAL_INSALUBRIDADE FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("41 29/05/2026 1"));
}

TEST_F(TelaFuncionarioTest, DependenteAdicionadoPelaAbaComAsDatasDeFilhoSoParaFilho)
{
    const auto esperados = [&] {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Funcionario_Dependente&>(f);
            db::Dataset& d = *editor.dsDependente.DataSet();
            const auto valor = [&d](const char* c) { return d.FieldByName(QLatin1String(c)).AsString(); };
            EXPECT_EQ(valor("GRAU_PARENTESCO") + valor("SEXO") + valor("DEPENDE_SALARIO_FAMILIA") + valor("DEPENDE_IMPOSTO_RENDA") +
                          valor("DEPENDE_PLANO_SAUDE"),
                      QStringLiteral("1F000"));
            auto* vacina = f.findChild<QWidget*>(QStringLiteral("dbdUltimaVacinacao"));
            EXPECT_TRUE(vacina->isEnabled());
            d.FieldByName(QStringLiteral("NOME")).SetValue(Variant(QStringLiteral("MARIA")));
            d.FieldByName(QStringLiteral("DATA_ULTIMA_VACINACAO")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 1, 10))));
            f.findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup1"))->ClickItem(3);
            EXPECT_FALSE(vacina->isEnabled()) << "Conjuge";
            EXPECT_TRUE(d.FieldByName(QStringLiteral("DATA_ULTIMA_VACINACAO")).IsNull());
            editor.B_Grava->Click();
        });
    };
    EXPECT_EQ(Edita(
                  [](TF_Entidade2_Funcionario& tela) {
                      Digita(tela, "dbeEmpresa", QStringLiteral("1"));
                      tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton21"))->Click();
                      EXPECT_EQ(tela.dependentes.qryLista.RecordCount(), 1);
                      EXPECT_EQ(tela.dependentes.qryLista.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("MARIA"));
                  },
                  {}, esperados),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT D.NOME || ' ' || D.GRAU_PARENTESCO || ' ' || NVL(TO_CHAR(D.DATA_ULTIMA_VACINACAO), '-') FROM "
                                   "TORKA_RH.DEPENDENTE D JOIN TORKA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = D.CODIGO_FUNCIONARIO "
                                   "WHERE F.ID_ENTIDADE = 500")),
              QStringLiteral("MARIA 4 -"));
}

TEST_F(TelaFuncionarioTest, DemitidoSoLeituraAteSerReadmitido)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, "
                                   "SITUACAO, DATA_DEMISSAO, CODIGO_RE) VALUES (500, 500, 'PR', 1, 'ENTIDADE 500', 'D', "
                                   "TO_DATE('10/01/2026', 'DD/MM/YYYY'), 7)"));
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  auto* cnh = tela.findChild<ui::DBEdit*>(QStringLiteral("dbeCnh"));
                  auto* readmite = tela.findChild<ui::SpeedButton*>(QStringLiteral("btnReadmitir"));
                  EXPECT_FALSE(cnh->isEnabled());
                  EXPECT_TRUE(readmite->isEnabled());
                  readmite->Click();
                  EXPECT_TRUE(cnh->isEnabled());
                  EXPECT_TRUE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->isEnabled());
                  EXPECT_FALSE(readmite->isEnabled());
                  EXPECT_TRUE(tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull());
                  Digita(tela, "dbeCnh", QStringLiteral("99887766"));
              }),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(CASE WHEN DATA_DEMISSAO IS NULL THEN CNH END) FROM TORKA_RH.FUNCIONARIO "
                                   "WHERE ID_ENTIDADE = 500")),
              QStringLiteral("2 99887766"));
}

TEST_F(TelaFuncionarioTest, DemissaoMostraCausaAvisoECagedDaUltimaDemissaoSemALinhaDeEmpresaInvalida)
{
    for (const char* sql :
         {"INSERT INTO TORKA_RH.CAUSA_DEMISSAO (ID_CAUSA_DEMISSAO, CODIGO, DESCRICAO) VALUES (4, '11', 'SEM JUSTA CAUSA')",
          "INSERT INTO TORKA_RH.TIPO_AVISO (ID_TIPO_AVISO, DESCRICAO) VALUES (2, 'INDENIZADO')",
          "INSERT INTO TORKA_RH.CAGED (ID_CAGED, CODIGO, DESCRICAO) VALUES (9, '31', 'DISPENSA SEM JUSTA CAUSA')",
          // An active row of a company that does not exist: not shown.
          "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, CODIGO_RE) "
          "VALUES (498, 500, 'PR', 77, 'ENTIDADE 500', 'A', 5)",
          "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, DATA_DEMISSAO, "
          "CODIGO_RE) VALUES (499, 500, 'PR', 1, 'ENTIDADE 500', 'D', TO_DATE('10/01/2024', 'DD/MM/YYYY'), 6)",
          "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME, SITUACAO, DATA_DEMISSAO, "
          "CODIGO_RE, ID_CAUSA_DEMISSAO, ID_TIPO_AVISO, ID_CAGED_DEMISSAO) VALUES (500, 500, 'PR', 1, 'ENTIDADE 500', 'D', "
          "TO_DATE('10/01/2026', 'DD/MM/YYYY'), 7, 4, 2, 9)"})
        ExecutaComoDono(QLatin1String(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Funcionario = new TF_Entidade2_Funcionario(nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario"), [](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Funcionario&>(f);
        db::Query& q = tela.funcionario.qryFuncionario;
        EXPECT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 500) << "the latest dismissal first";
        const auto texto = [&tela](const char* nome) {
            auto* e = tela.findChild<ui::DBEdit*>(QLatin1String(nome));
            return e ? e->text() : QStringLiteral("<sem controle>");
        };
        EXPECT_EQ(texto("dbeCausaDemissao"), QStringLiteral("11 - SEM JUSTA CAUSA"));
        EXPECT_EQ(texto("dbeTipoAviso"), QStringLiteral("2 - INDENIZADO"));
        EXPECT_EQ(texto("dbeCagedDemissao"), QStringLiteral("31 - DISPENSA SEM JUSTA CAUSA"));
        tela.B_Sair->Click();
    });
    F_Entidade2_Funcionario->ShowModal();
    ui::FreeAndNil(F_Entidade2_Funcionario);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(TelaFuncionarioTest, GravarEsperaAPrimeiraMudancaEOFocoComecaNaEmpresaOuNoObjetoDeCusto)
{
    // A new worker: the company takes the focus; saving waits for the first typed value.
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  EXPECT_FALSE(tela.B_Grava->isEnabled());
                  EXPECT_EQ(tela.focusWidget(), tela.findChild<QWidget*>(QStringLiteral("dbeEmpresa")));
                  tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
                  EXPECT_TRUE(tela.B_Grava->isEnabled());
              }),
              ui::mrOk);
    // The saved worker opened again: the cost object takes the focus, and saving waits again.
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  EXPECT_FALSE(tela.B_Grava->isEnabled());
                  EXPECT_EQ(tela.focusWidget(), tela.findChild<QWidget*>(QStringLiteral("dbeObjCusto")));
                  Digita(tela, "dbeCnh", QStringLiteral("55443322"));
                  EXPECT_TRUE(tela.B_Grava->isEnabled());
              }),
              ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT CNH FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("55443322"));
}

TEST_F(TelaFuncionarioTest, DocumentosAgrupadosEmIdentidadeHabilitacaoESeguro)
{
    EXPECT_EQ(Edita([](TF_Entidade2_Funcionario& tela) {
                  const struct {
                      const char* grupo;
                      const char* titulo;
                      const char* campo;
                  } grupos[] = {{"gbIdentidade", "Carteira de Identidade", "dbeOrgaoEmissor"},
                                {"gbHabilitacao", "Carteira de Habilitação", "dbeCnh"},
                                {"gbSeguro", "Seguro", "dbeCodigoSeguro"}};
                  for (const auto& g : grupos) {
                      auto* grupo = tela.findChild<QGroupBox*>(QLatin1String(g.grupo));
                      ASSERT_NE(grupo, nullptr) << g.grupo;
                      EXPECT_EQ(grupo->title(), QString::fromUtf8(g.titulo));
                      EXPECT_EQ(tela.findChild<QWidget*>(QLatin1String(g.campo))->parentWidget(), grupo) << g.campo;
                  }
                  tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
              }),
              ui::mrOk);
}

} // namespace
} // namespace torka::registry::testing
