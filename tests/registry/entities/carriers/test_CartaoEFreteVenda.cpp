// The carrier editor's card page and sale-freight grid as the user works them: the card's type,
// the bearer's mobile operator and home ownership chosen from their lists, shown from the stored
// row and written by the save (a second process reads them); the sale-freight grid's ellipsis
// buttons on the code columns search as F3 does.
#include "TransportadoraFixture.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataNavigator.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora.h"

#include <QRadioButton>
#include <QTest>

namespace torka::registry::testing {
namespace {

class CartaoEFreteVendaTest : public TransportadoraTest {
public:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        for (const char* sql :
             {"INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO')",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO) VALUES (1, 14, 1)",
              "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, SUBCONTRATADO, "
              "TIPO_SUBCONTRATACAO, TIPO_CARTAO, OPERADORA_CELULAR, TIPO_PROPRIEDADE) VALUES (600, 600, 'JOSE CAMINHONEIRO', 0, "
              "NULL, 2, 9, NULL)",
              "INSERT INTO TORKA_FIS.TIPO_CARTAO_FRETE (CODIGO, DESCRICAO) VALUES (1, 'CARTAO A')",
              "INSERT INTO TORKA_FIS.TIPO_CARTAO_FRETE (CODIGO, DESCRICAO) VALUES (2, 'CARTAO B')",
              "INSERT INTO TORKA_VEN.OPERADORA_CELULAR (ID, DESCRICAO) VALUES (5, 'OPERADORA X')",
              "INSERT INTO TORKA_FIS.TIPO_PROPRIEDADE_PORTADOR (ID, DESCRICAO) VALUES (1, 'PROPRIA')",
              "INSERT INTO TORKA_FIS.TIPO_PROPRIEDADE_PORTADOR (ID, DESCRICAO) VALUES (2, 'ALUGADA')",
              "INSERT INTO TORKA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, 'POR KM')"})
            ExecutaComoDono(QString::fromUtf8(sql));
        RegistraEditorTransportadora();
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Transportadora, {});
        TransportadoraTest::TearDown();
    }
    static void AbreTransportadora()
    {
        F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbTransportadora"))->setChecked(true);
        F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    }
    static void Escolhe(ui::DBLookupComboBox* caixa, int linha)
    {
        caixa->setCurrentIndex(linha);
        emit caixa->activated(linha);
    }
};

TEST_F(CartaoEFreteVendaTest, ListasDoCartaoMostramOGravadoEGravamOEscolhido)
{
    Entidade(600);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        auto* tipo = f.findChild<ui::DBLookupComboBox*>(QStringLiteral("cbxTipoCartao"));
        auto* operadora = f.findChild<ui::DBLookupComboBox*>(QStringLiteral("cbxOperadoraCelular"));
        auto* propriedade = f.findChild<ui::DBLookupComboBox*>(QStringLiteral("cbxTipoPropriedade"));
        ASSERT_TRUE(tipo && operadora && propriedade);
        EXPECT_EQ(tipo->Text(), QStringLiteral("CARTAO B")) << "the stored code shown";
        EXPECT_TRUE(operadora->KeyValue().isNull()) << "a stored code not in the list shows nothing";
        EXPECT_TRUE(propriedade->KeyValue().isNull());
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        Escolhe(tipo, 0);
        Escolhe(propriedade, 1);
        EXPECT_TRUE(tela.B_Grava->isEnabled()) << "a choice edits the row";
        tela.B_Grava->Click();
    });
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_CARTAO || '|' || OPERADORA_CELULAR || '|' || TIPO_PROPRIEDADE FROM "
                                   "TORKA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 600")),
              QStringLiteral("1|9|2"))
        << "the operator not chosen keeps its stored code";
}

TEST_F(CartaoEFreteVendaTest, BotoesDasCelulasDoFreteVendaPesquisamComoF3)
{
    Entidade(600);
    const auto primeira = [](ui::Form& form) {
        auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
        pesquisa.Query.First();
        pesquisa.B_OK->Click();
    };
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Transportadora"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Transportadora&>(f);
        f.findChild<ui::SpeedButton*>(QStringLiteral("b_adiciona"))->Click();
        auto* venda = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid2"));
        const auto clica = [venda](int coluna) {
            venda->SetSelectedIndex(coluna);
            const QRect botao = venda->EditButtonRect(venda->currentIndex());
            if (!botao.isEmpty())
                QTest::mouseClick(venda->viewport(), Qt::LeftButton, {}, botao.center());
            return !botao.isEmpty();
        };
        EXPECT_TRUE(clica(0));
        EXPECT_FALSE(clica(1)) << "a name column has no button";
        EXPECT_TRUE(clica(2));
        db::Query& frete = tela.filhos.Q_Transportadora_Frete_Venda;
        EXPECT_EQ(frete.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString() + u'|' +
                      frete.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString() + u'|' +
                      frete.FieldByName(QStringLiteral("DESCRICAO_CALCULO_FRETE")).AsString(),
                  QStringLiteral("1|FRIGORIFICO DEMO LTDA|POR KM"));
        tela.B_Grava->Click();
    });
    // The company's and the method's searches, in the order their buttons are clicked.
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), primeira);
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), primeira);
    AbreTransportadora();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_EMPRESA || '-' || ID_CALCULO_FRETE FROM TORKA_VEN.TRANSPORTADORA_FRETE_VENDA")),
              QStringLiteral("1-1"));
}

} // namespace
} // namespace torka::registry::testing
