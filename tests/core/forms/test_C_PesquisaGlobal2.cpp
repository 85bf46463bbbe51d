// TF_PesquisaGlobal2: what it does differently from TF_PesquisaGlobal5 (the match-mode order, no
// ending on a single match, ROWID listed, Enter anywhere in the search bar searching) and that
// its searches take the same bound, accent-aware condition.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal2.h"

namespace torka::forms::testing {
namespace {

using C = CaixaPesquisa;

TEST_F(PesquisaTest, TheOlderDialogListsASingleMatchAndStartsWithContendo) {
    struct Caso {
        int operador;
        C caixa;
        const char* texto;
        std::vector<int> listados;
    };
    const Caso casos[] = {
        {1, C::Maiusculas, "SÃO", {1, 5}},     // Contendo
        {2, C::Maiusculas, "são", {1}},        // Iniciado: listed, the dialog stays
        {3, C::Minusculas, "LTDA", {1}},       // Finalizado
        {4, C::Identico, "O'Brien Peças", {4}},  // =
        {1, C::Identico, "%", {1, 2, 3, 4, 5, 6}},  // the typed "%" stays a wildcard of the pattern
    };
    auto* tela = ui::NewForm<TF_PesquisaGlobal2>();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        dialogs.ExpectModal("F_PesquisaGlobal2", [&](ui::Form&) {
            tela->ComboBox2->setCurrentIndex(caso.operador - 1);
            Prepara(*tela, QStringLiteral("Nome"), tela->ComboBox2->currentText(), caso.caixa,
                    QString::fromUtf8(caso.texto));
            tela->B_Pesquisa->Click();
            EXPECT_EQ(Codigos(*tela), caso.listados);
            EXPECT_EQ(tela->ModalResult(), ui::mrNone);
            tela->B_Cancela->Click();
        });
        EXPECT_TRUE(tela->Open(kSqlFornecedores, 1, 2, caso.operador, pgWordSearch).isNull());
    }
}

TEST_F(PesquisaTest, TheOlderDialogListsRowidAndSearchesOnEnterInTheSearchBar) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal2>();
    dialogs.ExpectModal("F_PesquisaGlobal2", [&](ui::Form&) {
        EXPECT_EQ(tela->ComboBox1->count(), 2);
        EXPECT_TRUE(tela->DBGrid1->ColumnVisible(QStringLiteral("ROWID")));
        EXPECT_EQ(tela->ComboBox2->currentText(), QStringLiteral("Contendo"));
        Prepara(*tela, QStringLiteral("Nome"), QStringLiteral("Contendo"), C::Maiusculas, QStringLiteral("sa"));
        Tecla(tela->ComboBox1, Qt::Key_Return);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 5, 6}));
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);
        tela->Query.Next();
        Tecla(tela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open(QStringLiteral("SELECT CODIGO \"ROWID\", NOME \"Nome\" FROM TORKA.FORNECEDOR_DEMO ORDER BY 1"),
                         1, 2, 1, pgWordSearch)
                  .AsInteger(),
              5);
}

TEST_F(PesquisaTest, TheOlderDialogsGridConfirmsOnEnterThroughItsOwnKeyHandler) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal2>();
    dialogs.ExpectModal("F_PesquisaGlobal2", [&](ui::Form&) {
        // Without the menu's Enter the grid's own key handler confirms.
        tela->OK1->SetEnabled(false);
        Tecla(tela->DBGrid1, Qt::Key_Down);
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);  // other keys go on to the grid
        EXPECT_EQ(tela->Query.Fields(0).AsInteger(), 2);
        Tecla(tela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open(kSqlFornecedores, 2, 2, 1, pgWordSearch).AsString(), QStringLiteral("SANTOS & CIA"));
}

} // namespace
} // namespace torka::forms::testing
