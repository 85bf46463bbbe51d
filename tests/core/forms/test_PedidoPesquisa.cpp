// The search dialogs' Open by named arguments: the column list and the match mode start where the
// request names them, the result is the named column, and the older dialog refuses an initial
// ordering it does not have.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "core/forms/C_PesquisaGlobal5.h"

namespace torka::forms::testing {
namespace {

TEST_F(PesquisaTest, ANamedRequestOpensBothDialogsOnItsColumnAndMode) {
    auto* tela5 = ui::NewForm<TF_PesquisaGlobal5>();
    auto* tela2 = ui::NewForm<TF_PesquisaGlobal2>();
    struct Caso {
        PesquisaGlobalBase* tela;
        const char* nome;
        const char* modo;  // the mode DefaultOperator 3 names in the dialog's own list
        QString ordem;
        std::vector<int> listados;
        std::function<Variant(const PedidoPesquisa&)> abre;
    };
    const Caso casos[] = {
        {tela5, "F_PesquisaGlobal5", "Contendo", QStringLiteral("Nome"), {3, 4, 2, 6, 1, 5},
         [&](const PedidoPesquisa& p) { return tela5->Open(p); }},
        {tela2, "F_PesquisaGlobal2", "Finalizado", QString(), {1, 2, 3, 4, 5, 6},
         [&](const PedidoPesquisa& p) { return tela2->Open(p); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogs.ExpectModal(caso.nome, [&](ui::Form& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa Modelo Arquivo"));
            EXPECT_EQ(caso.tela->ComboBox1->currentText(), "Nome");
            EXPECT_EQ(caso.tela->ComboBox2->currentText(), caso.modo);
            EXPECT_EQ(Codigos(*caso.tela), caso.listados);
            caso.tela->Query.First();
            caso.tela->B_OK->Click();
        });
        const Variant escolhido = caso.abre({.SQL = kSqlFornecedores,
                                             .ResultField = 2,
                                             .DefaultField = 2,
                                             .DefaultOperator = 3,
                                             .Style = pgWordSearch,
                                             .OrderField = caso.ordem,
                                             .Caption = QStringLiteral("Pesquisa Modelo Arquivo")});
        const int primeiro = caso.listados.front();
        EXPECT_EQ(escolhido.AsString(), primeiro == 1 ? QStringLiteral("São Paulo Ltda") : QStringLiteral("100% Algodão"));
    }
    EXPECT_THROW(tela2->Open({.SQL = kSqlFornecedores, .OrderField = QStringLiteral("Nome")}), torka::Exception);
}

} // namespace
} // namespace torka::forms::testing
