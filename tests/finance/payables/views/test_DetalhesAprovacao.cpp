// The approval worklist's drill-downs: the keys the cancellation history binds per item kind,
// each view opened modally on its row with what it shows, and that opening one (the payable
// title in consultation included) writes nothing to the database.
#include "VistasFixture.h"

#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "finance/payables/views/DetalhesAprovacao.h"
#include "finance/payables/views/U_AprovacaoTituloPagarOcorrencia.h"
#include "finance/payables/views/U_AprovacaoTituloPagarTitulosConvertido.h"
#include "finance/payables/views/U_Detalhe_Aprovacao_Titulo_Pagar.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QTest>

namespace torka::payables::views::testing {
namespace {

class DetalhesTest : public VistasTest {
protected:
    void SetUp() override
    {
        VistasTest::SetUp();
        for (const char* linha : {
                 "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
                 "VALUES (1, 501, 'V', 'VITOR', TIMESTAMP '2026-10-02 09:15:00')",
                 "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
                 "VALUES (2, 501, 'A', 'ALICE', TIMESTAMP '2026-10-03 14:20:00')",
                 "INSERT INTO TORKA_FIN.OCORRENCIA_APROVACAO_PAGAMENTO (ID_OCORRENCIA_APROVACAO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                 "USUARIO_LIBERACAO, USUARIO_SOLICITANTE, MOTIVO) VALUES (1, 501, TIMESTAMP '2026-10-04 10:00:00', 'ALICE', 'ANA', "
                 "'Valor errado')",
                 "INSERT INTO TORKA_FIN.OCORRENCIA_APROVACAO_PAGAMENTO (ID_OCORRENCIA_APROVACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, "
                 "USUARIO_LIBERACAO, USUARIO_SOLICITANTE, MOTIVO) VALUES (2, 1, TIMESTAMP '2026-10-05 10:00:00', 'BETO', 'ANA', "
                 "'Conta trocada')",
                 "INSERT INTO TORKA_FIN.OCORRENCIA_APROVACAO_PAGAMENTO (ID_OCORRENCIA_APROVACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, "
                 "USUARIO_LIBERACAO, USUARIO_SOLICITANTE, MOTIVO) VALUES (3, 501, TIMESTAMP '2026-10-06 10:00:00', 'BETO', 'ANA', "
                 "'Outro movimento')",
                 "INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) "
                 "VALUES (1, 502, 501)",
                 "INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) "
                 "VALUES (1, 503, 501)",
                 "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO) VALUES (900, 1, DATE '2026-10-02')",
                 "UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 900 WHERE SEQUENCIAL_TITULO_PAGAR = 502"})
            Executa(QString::fromUtf8(linha));
        mudancas = session->totalChanges();
    }
    // Whether anything was written since the set-up.
    bool Escreveu() const { return session->totalChanges() != mudancas; }

    long long mudancas = 0;
};

TEST(ChavesHistoricoTest, TheRowsKindGetsTheKeyTheOtherThreeZero)
{
    struct Caso {
        const char* tipo;
        std::array<double, 4> valores;
    };
    for (const Caso& c : std::initializer_list<Caso>{{"T", {7, 0, 0, 0}}, {"I", {0, 7, 0, 0}}, {"M", {0, 0, 7, 0}}, {"O", {0, 0, 0, 7}},
                                                     {"X", {0, 0, 0, 0}}})
        EXPECT_EQ(ChavesDoItem(QString::fromLatin1(c.tipo), 7).Valores, c.valores) << c.tipo;
}

TEST_F(DetalhesTest, TheDetailShowsCreationVisaAndApprovalDates)
{
    dialogs.ExpectModal(QStringLiteral("F_Detalhe_Aprovacao_Titulo_Pagar"), [](ui::Form& form) {
        auto& tela = static_cast<TF_Detalhe_Aprovacao_Titulo_Pagar&>(form);
        EXPECT_EQ(F_Detalhe_Aprovacao_Titulo_Pagar, &tela);
        EXPECT_EQ(tela.findChild<ui::DBText*>(QStringLiteral("DBText1"))->text(), QStringLiteral("01/10/2026 08:30"));
        EXPECT_EQ(tela.findChild<ui::DBText*>(QStringLiteral("DBText2"))->text(), QStringLiteral("02/10/2026 09:15"));
        EXPECT_EQ(tela.findChild<ui::DBText*>(QStringLiteral("DBText3"))->text(), QStringLiteral("03/10/2026 14:20"));
        form.Close();
    });
    AbreDetalheAprovacao(nullptr, 501);
    EXPECT_EQ(F_Detalhe_Aprovacao_Titulo_Pagar, nullptr);
    EXPECT_FALSE(Escreveu());
}

TEST_F(DetalhesTest, TheCancellationHistoryOfAMovementListsOnlyThatMovement)
{
    QStringList motivos;
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarOcorrencia"), [&](ui::Form& form) {
        auto& q = static_cast<TF_AprovacaoTituloPagarOcorrencia&>(form).Q_Ocorrencia;
        for (q.First(); !q.Eof(); q.Next())
            motivos << q.FieldByName(QStringLiteral("DATA")).AsString() + QLatin1Char(' ') + q.FieldByName(QStringLiteral("MOTIVO")).AsString();
        form.Close();
    });
    AbreHistoricoCancelamento(nullptr, QStringLiteral("M"), 501);
    EXPECT_EQ(motivos, QStringList{QStringLiteral("06/10/2026 10:00 Outro movimento")});
    motivos.clear();
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarOcorrencia"), [&](ui::Form& form) {
        auto& q = static_cast<TF_AprovacaoTituloPagarOcorrencia&>(form).Q_Ocorrencia;
        for (q.First(); !q.Eof(); q.Next())
            motivos << q.FieldByName(QStringLiteral("MOTIVO")).AsString();
        form.Close();
    });
    AbreHistoricoCancelamento(nullptr, QStringLiteral("T"), 501);
    EXPECT_EQ(motivos, QStringList{QStringLiteral("Valor errado")});
    EXPECT_FALSE(Escreveu());
}

TEST_F(DetalhesTest, AConvertedTitleListsItsOriginsAndTheInvoiceButtonFollowsTheRow)
{
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarTitulosConvertido"), [](ui::Form& form) {
        auto& tela = static_cast<TF_AprovacaoTituloPagarTitulosConvertido&>(form);
        // The button and the grid's columns as the screen's file places them.
        const QList<QWidget*> barra = tela.ToolBar1->Controls();
        ASSERT_EQ(barra.size(), 2);
        EXPECT_EQ(barra[0], tela.B_Sair);
        EXPECT_EQ(barra[1], tela.b_Nota);
        EXPECT_EQ(tela.b_Nota->width(), 85);
        EXPECT_EQ(tela.b_Nota->text(), QStringLiteral("&Nota Fiscal"));
        auto* grade = tela.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->ColumnCount(), 9);
        EXPECT_EQ(grade->Column(5).FieldName, QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_EQ(grade->Column(5).Caption, QStringLiteral("Razão Social"));
        EXPECT_EQ(grade->Column(5).Width, 220);
        auto& q = tela.Q_TItulos;
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("NF-502"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CNPJ")).AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_EMPRESA_NOTA")).AsInteger(), 1);
        // Without an invoice screen the button waits with its hint; with one it opens the invoice.
        EXPECT_FALSE(tela.b_Nota->isEnabled());
        EXPECT_EQ(tela.b_Nota->toolTip(), QString::fromUtf8(kNotaEntradaIndisponivel));
        int nota = 0;
        tela.AbreNotaFiscal = [&](int, const Variant&, double chave) { nota = static_cast<int>(chave); };
        tela.HabilitaNota();
        EXPECT_TRUE(tela.b_Nota->isEnabled());
        tela.b_NotaClick(&tela);
        EXPECT_EQ(nota, 900);
        q.Next();
        EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("NF-503"));
        EXPECT_FALSE(tela.b_Nota->isEnabled());  // no invoice behind this origin
        form.Close();
    });
    AbreTitulosConvertidos(nullptr, 501);
    EXPECT_FALSE(Escreveu());
}

TEST_F(DetalhesTest, TheConvertedTitlesInvoiceButtonOpensTheInstalledInvoiceScreen)
{
    struct Tela {
        ~Tela() { AbreNotaEntrada() = nullptr; }
    } instalada;
    int empresa = 0;
    double nota = 0;
    AbreNotaEntrada() = [&](QWidget*, int e, const Variant&, double n) {
        empresa = e;
        nota = n;
    };
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarTitulosConvertido"), [](ui::Form& form) {
        auto& tela = static_cast<TF_AprovacaoTituloPagarTitulosConvertido&>(form);
        tela.Q_TItulos.First();
        ASSERT_TRUE(tela.b_Nota->isEnabled());
        EXPECT_EQ(tela.b_Nota->toolTip(), QStringLiteral("Nota Fiscal"));
        tela.b_Nota->Click();
        form.Close();
    });
    AbreTitulosConvertidos(nullptr, 501);
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(nota, 900);
    EXPECT_FALSE(Escreveu());
}

TEST_F(DetalhesTest, ThePayableTitleOpensReadOnlyAndClosingWritesNothing)
{
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_TRUE(editor.consulta);
        EXPECT_TRUE(editor.aprovacao);
        EXPECT_EQ(editor.tela_aprovacao_titulo_chamou, QStringLiteral("SIM"));
        EXPECT_TRUE(editor.B_Sair->isEnabled());
        EXPECT_FALSE(editor.Grava1->isVisible());
        EXPECT_FALSE(editor.Novo1->isVisible());
        EXPECT_FALSE(editor.tela->DBEdit7->isEnabled());  // the value
        EXPECT_FALSE(editor.tela->TabSheet4->isEnabled());
        // The distribution grid's pop-up items (the editor's second menu) are switched off.
        for (ui::MenuItem* item : {editor.Adiciona1, editor.Modifica1, editor.Exclui1})
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_EQ(editor.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("NF-501"));
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 501, false));
    EXPECT_FALSE(Escreveu());
}

// A title of an entry taxation seen from the worklist: its own lock leaves the lines,
// modalities and occurrences changeable, the view only to be seen does not.
TEST_F(DetalhesTest, ATaxationsTitleSeenReadOnlyOffersNoChange)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 501"));
    mudancas = session->totalChanges();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        auto* t = editor.tela.get();
        for (QWidget* w : std::initializer_list<QWidget*>{t->b_modifica, t->SpeedButton2, t->SpeedButton3, t->DBMemo1,
                                                          t->b_add_ocorrencia, t->b_del_ocorrencia, editor.b_parcela})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 501, false));
    EXPECT_FALSE(Escreveu());
}

TEST_F(DetalhesTest, AnOccurrenceOpensItsTitleOnTheOccurrencesTabWithTheOtherTabsHidden)
{
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        auto* t = editor.tela.get();
        EXPECT_EQ(t->PageControl1->currentWidget(), t->TabSheet5);
        for (ui::TabSheet* aba : {t->TabSheet1, t->TabSheet2, t->TabSheet3, t->TabSheet4})
            EXPECT_FALSE(aba->TabVisible()) << aba->objectName().toStdString();
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 502, true));
    EXPECT_FALSE(AbreTituloPagarConsulta(nullptr, 999999, false));
    EXPECT_FALSE(Escreveu());
}

} // namespace
} // namespace torka::payables::views::testing
