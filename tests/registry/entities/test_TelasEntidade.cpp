// The entity screens headless: the editor shown modally, its save refused with the check's
// message and the row kept, saved and closed with OK (a second process sees it) or left with
// "&Sair" (nothing stays); the list's search with a quote in the typed value.
#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2.h"

#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

namespace torka::registry::testing {
namespace {

// Types into the row the editor's controls are bound to, by the control's name.
void Digita(ui::Form& f, const char* edicao, const QString& texto)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(edicao));
    ASSERT_NE(e, nullptr) << edicao;
    auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
    if (tela.qryEntidade.State() == db::DataSetState::Browse)
        tela.qryEntidade.Edit();
    tela.qryEntidade.FieldByName(e->property("dataField").toString()).SetValue(Variant(texto));
}

TEST_F(EntidadeTest, EditorRecusaComAMensagemGravaEFechaComOk)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbCliente"))->isChecked());
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbTransportadora"))->isChecked());
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        tela.qryEntidade.Edit();
        Digita(f, "dbeFone", QStringLiteral("11111111"));
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        Digita(f, "dbeFone", QStringLiteral("1132105000"));
        Digita(f, "dbeNome", QStringLiteral("ACOUGUE BOM CORTE S/A"));
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Número de Telefone Inválido!"));
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.FONE || '|' || C.RAZAO_SOCIAL FROM TORKA_VEN.ENTIDADE E JOIN "
                                   "TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = 500")),
              QStringLiteral("ACOUGUE BOM CORTE S/A|1132105000|ACOUGUE BOM CORTE S/A"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(EntidadeTest, EditorRecusaDuplicadoECepEDeixaNadaAoSair)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ATIVA) VALUES (501, 501, "
        "'OUTRA LTDA', 'J', '12.ABC.345/01DE-35', 1)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        tela.qryEntidade.Edit();
        // The document unchanged passes the duplicate check; another entity's is refused.
        Digita(f, "dbeCEP", QStringLiteral("99999-999"));
        tela.B_Grava->Click();
        Digita(f, "dbeCEP", QStringLiteral("01310-100"));
        Digita(f, "dbeCPF_CNPJ", QStringLiteral("12.ABC.345/01DE-35"));
        tela.B_Grava->Click();
        Digita(f, "dbeNome", QStringLiteral("NOME ABANDONADO"));
        Digita(f, "dbeCPF_CNPJ", QStringLiteral("11.222.333/0001-81"));
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("CEP não encontrado!"));
    dialogs.ExpectMessage(QStringLiteral("A entidade \"OUTRA LTDA\" (código 501) já possui o CPF/CNPJ \"12.ABC.345/01DE-35\"."));
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("ACOUGUE BOM CORTE LTDA"));
}

TEST_F(EntidadeTest, NovaEntidadeComPapelFechaComOkEOSegundoProcessoAVe)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(0, true);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        for (const auto& [edicao, texto] : {std::pair{"dbeNome", "FRIGORIFICO NOVO LTDA"}, {"dbeCPF_CNPJ", "12.ABC.345/01DE-35"},
                                            {"dbeRG_IE", "ISENTO"}, {"dbeCEP", "01310-100"}, {"dbeEndereco", "AV PAULISTA"},
                                            {"dbeNumero", "10"}, {"dbeBairro", "BELA VISTA"}, {"dbeCidade", "SAO PAULO"},
                                            {"dbeUF", "SP"}})
            Digita(f, edicao, QString::fromUtf8(texto));
        // Opening a role editor applies the entity first; the role editor writes its row and
        // link, and on its return the editor commits and goes on in a new transaction.
        tela.cadastro.Aplica();
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (:ID, :ID)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(tela.cadastro.IdEntidade());
        q.ExecSQL();
        tela.cadastro.GravaRelacionamento(Papel::Cliente);
        EXPECT_TRUE(tela.PapelEditado());
        EXPECT_TRUE(tela.findChild<ui::CheckBox*>(QStringLiteral("cbCliente"))->isChecked());
        Digita(f, "dbeFantasia", QStringLiteral("NOVO"));
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.FANTASIA || '|' || C.CGC FROM TORKA_VEN.ENTIDADE E JOIN "
                                   "TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE >= 1000")),
              QStringLiteral("FRIGORIFICO NOVO LTDA|NOVO|12.ABC.345/01DE-35"));
}

TEST_F(EntidadeTest, PesquisaDaListaComAspasNaoAchaOQueNaoDeve)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (501, 501, "
                                   "'D''ALMEIDA CARNES', 1)"));
    ui::CreateForm(F_Entidade2);
    F_Entidade2->FormShow(F_Entidade2);
    struct Caso {
        int operador;
        const char* texto;
        int linhas;
    };
    const Caso casos[] = {
        {0, "' OR '1'='1", 0}, {0, "%' OR NOME LIKE '%", 0}, {0, "D'ALMEIDA", 1}, {1, "d'alm", 1}, {0, "CORTE", 1},
    };
    for (const Caso& c : casos) {
        F_Entidade2->ComboBox1->setCurrentIndex(0);
        F_Entidade2->ComboBox2->setCurrentIndex(c.operador);
        F_Entidade2->Word_Search->setText(QString::fromUtf8(c.texto));
        F_Entidade2->B_Pesquisa->Click();
        EXPECT_EQ(F_Entidade2->qryEntidades.RecordCount(), c.linhas) << c.texto;
    }
    // By key, as the purchase approval finds its supplier's entity.
    F_Entidade2->ComboBox1->setCurrentIndex(19);
    F_Entidade2->ComboBox2->setCurrentIndex(3);
    F_Entidade2->Word_Search->setText(QStringLiteral("500"));
    F_Entidade2->B_Pesquisa->Click();
    EXPECT_EQ(F_Entidade2->qryEntidades.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    ui::FreeAndNil(F_Entidade2);
}

} // namespace
} // namespace torka::registry::testing
