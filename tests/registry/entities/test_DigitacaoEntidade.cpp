// The entity editor as a clerk types into it: keys into its edits, the focus moved on, its
// buttons clicked; what reaches the database read back by a second process.
#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>

namespace torka::registry::testing {
namespace {

// Replaces an edit's text by typing; then leaves it (its exit runs, as the focus watcher runs
// it) or, with sai false, stays in it as a clerk does who presses a button's shortcut next.
void Tecla(ui::Form& f, const char* edicao, const QString& texto, bool sai = true)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(edicao));
    ASSERT_NE(e, nullptr) << edicao;
    e->setFocus();
    e->DoEnter();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
    if (sai)
        e->DoExit();
}

class DigitacaoTest : public EntidadeTest {
protected:
    void Abre(int id, bool nova)
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(id, nova);
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EntidadeTest::TearDown();
    }
};

// A document with a wrong check digit, still in its edit when "Grava" is pressed, is refused
// with the check's message; the row keeps its document until a valid one is typed.
TEST_F(DigitacaoTest, CnpjComDigitoErradoAindaNaEdicaoERecusadoAoGravar)
{
    Abre(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        Tecla(f, "dbeCPF_CNPJ", QStringLiteral("11.222.333/0001-82"), false);
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        Tecla(f, "dbeCPF_CNPJ", QStringLiteral("11.222.333/0001-81"), false);
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("CNPJ inválido! "));
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT CPF_CNPJ FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("11.222.333/0001-81"));
}

// The legal form's three choices are there, each visible inside its box, and a click on one
// is the entity's TIPO_ENTIDADE.
TEST_F(DigitacaoTest, FormaJuridicaMostraAsTresEscolhasEEscolhe)
{
    Abre(0, true);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        auto* grupo = tela.dbrgFormaJuridica;
        const QStringList esperados{QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física"), QStringLiteral("Exterior")};
        ASSERT_EQ(grupo->Items(), esperados);
        QRect anterior;
        for (int i = 0; i < 3; ++i) {
            QRadioButton* b = grupo->Buttons(i);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << i;
            EXPECT_GE(b->height(), b->sizeHint().height()) << i;
            EXPECT_GE(b->width(), b->sizeHint().width()) << i;
            EXPECT_TRUE(grupo->contentsRect().contains(b->geometry())) << i;
            EXPECT_FALSE(b->geometry().intersects(anterior)) << i;
            anterior = b->geometry();
        }
        EXPECT_TRUE(grupo->Buttons(0)->isChecked());
        QTest::mouseClick(grupo->Buttons(1), Qt::LeftButton);
        EXPECT_EQ(tela.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString(), QStringLiteral("F"));
        QTest::mouseClick(grupo->Buttons(0), Qt::LeftButton);
        EXPECT_EQ(tela.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString(), QStringLiteral("J"));
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        tela.B_Sair->Click();
    });
    F_Entidade2_Detalhe->ShowModal();
}

// A new company typed key by key: the CEP, typed with or without its hyphen, fills street,
// district, city and state; the document reaches the row; the save stores the entity.
TEST_F(DigitacaoTest, NovaEmpresaDigitadaCepPreencheEDocumentoChegaAoRegistro)
{
    for (const QString cep : {QStringLiteral("01310100"), QStringLiteral("01310-100")}) {
        SCOPED_TRACE(cep.toStdString());
        Abre(0, true);
        int id = 0;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
            id = tela.cadastro.IdEntidade();
            Tecla(f, "dbeNome", QStringLiteral("FRIGORIFICO NOVO LTDA"));
            Tecla(f, "dbeCPF_CNPJ", QStringLiteral("12ABC34501DE35"));
            Tecla(f, "dbeRG_IE", QStringLiteral("ISENTO"));
            Tecla(f, "dbeCEP", cep);
            const auto texto = [&](const char* nome) { return f.findChild<ui::DBEdit*>(QLatin1String(nome))->text(); };
            EXPECT_EQ(texto("dbeEndereco"), QStringLiteral("AVENIDA PAULISTA"));
            EXPECT_EQ(texto("dbeBairro"), QStringLiteral("BELA VISTA"));
            EXPECT_EQ(texto("dbeCidade"), QStringLiteral("SAO PAULO"));
            EXPECT_EQ(texto("dbeUF"), QStringLiteral("SP"));
            Tecla(f, "dbeNumero", QStringLiteral("10"));
            tela.cadastro.Aplica();
            db::Query q(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (:ID, :ID)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.ExecSQL();
            tela.cadastro.GravaRelacionamento(Papel::Cliente);
            EXPECT_TRUE(tela.PapelEditado());
            Tecla(f, "dbeFantasia", QStringLiteral("NOVO"), false);
            tela.B_Grava->Click();
        });
        EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EXPECT_EQ(Probe(QStringLiteral("SELECT CPF_CNPJ || '|' || CEP || '|' || ENDERECO || '|' || BAIRRO || '|' || CIDADE || '|' || "
                                       "UF FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = %1")
                            .arg(id)),
                  QStringLiteral("12.ABC.345/01DE-35|01310-100|AVENIDA PAULISTA|BELA VISTA|SAO PAULO|SP"));
        for (const char* tabela : {"TORKA_VEN.RELACIONAMENTO_ENTIDADE", "TORKA_FIN.CLIENTE", "TORKA_VEN.ENTIDADE"})
            ExecutaComoDono(QStringLiteral("DELETE FROM %1 WHERE ID_ENTIDADE = %2").arg(QLatin1String(tabela)).arg(id));
    }
}

// A client registered after the installation began asking for a billing e-mail cannot be left
// with "&Sair" without one, though nothing of the entity is pending.
TEST_F(DigitacaoTest, SairSemEmailDeFaturamentoERecusado)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ENTIDADE_INICIO_VALIDA_EMAIL = DATE '2026-01-01'"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET DATA_CADASTRO = DATE '2026-03-02' WHERE ID_ENTIDADE = 500"));
    Abre(500, false);
    const QString mensagem =
        QStringLiteral("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!");
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        dialogs.ExpectMessage(mensagem);
        tela.B_Sair->Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'|').toStdString();
        f.AbortModal(ui::mrCancel);
    });
    F_Entidade2_Detalhe->ShowModal();
}

// With telemarketing and phones required, an entity without a phone row is not left, though
// nothing of it was changed.
TEST_F(DigitacaoTest, SairSemTelefoneComTelemarketingERecusado)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET OBRIGATORIEDADE_TELEFONE = 1, UTILIZA_TELEMARKETING = 1"));
    Abre(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        dialogs.ExpectMessage(
            QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! "));
        static_cast<TF_Entidade2_Detalhe&>(f).B_Sair->Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'|').toStdString();
        f.AbortModal(ui::mrCancel);
    });
    F_Entidade2_Detalhe->ShowModal();
}

} // namespace
} // namespace torka::registry::testing
