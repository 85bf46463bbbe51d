// The employee editor headless: opened on the entity shown by the entity editor, saved with
// OK into the entity's transaction and committed by the entity editor; the rights page only for
// the administrator, whose ticks are stored; a refused save shows the check's message and stays.
#include "FuncionarioFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

namespace torka::registry::testing {
namespace {

class TelaFuncionarioTest : public FuncionarioTest {
public:
    // Opens the entity editor on 500 and the employee editor over it; fills runs in the shown
    // editor before its save button is clicked. Returns the editor's modal result.
    int Edita(const std::function<void(TF_Entidade2_Funcionario&)>& preenche, const QStringList& mensagens = {})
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

} // namespace
} // namespace torka::registry::testing
