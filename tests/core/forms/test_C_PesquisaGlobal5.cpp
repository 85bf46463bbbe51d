// TF_PesquisaGlobal5 over the supplier table: every match and case mode (accents included), the
// typed text bound whatever it holds, the single-match road, the ways out, the re-sort on
// statements whose names and subqueries look like clauses, ROWID, a failing open, the first
// page of a large table and the keys.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal5.h"

#include "platform/ui/Cursor.h"

#include <QTest>

namespace torka::forms::testing {
namespace {

using C = CaixaPesquisa;

struct CasoPesquisa {
    const char* modo;
    C caixa;
    const char* texto;
    std::vector<int> listados;  // what the grid lists after the search
    Variant devolvido;          // what Open returns (a single match ends the dialog with OK)
};

TEST_F(PesquisaTest, EachMatchAndCaseModeListsTheRowsItNamesAndASingleMatchEndsTheDialog) {
    const CasoPesquisa casos[] = {
        {"Iniciado", C::Maiusculas, "sa", {2, 5, 6}, Variant()},
        {"Iniciado", C::Maiusculas, "são", {1}, Variant(1)},
        {"Contendo", C::Maiusculas, "SÃO", {1, 5}, Variant()},
        {"Contendo", C::Minusculas, "SÃO", {1, 5}, Variant()},
        {"Contendo", C::Identico, "são", {5}, Variant(5)},
        {"Finalizado", C::Identico, "Rita", {6}, Variant(6)},
        {"Finalizado", C::Maiusculas, "  peças \t", {4}, Variant(4)},
        {"Contendo", C::Maiusculas, "o'brien", {4}, Variant(4)},
        {"Contendo", C::Identico, "x' OR '1'='1", {}, Variant()},
        {"Iniciado", C::Identico, "100%", {3}, Variant(3)},
        {"=", C::Identico, "SANTOS & CIA", {2}, Variant(2)},
        {"<>", C::Identico, "SANTOS & CIA", {1, 3, 4, 5, 6}, Variant()},
        {">=", C::Identico, "Santa", {1, 5, 6}, Variant()},
        {"Contendo", C::Maiusculas, "", {1, 2, 3, 4, 5, 6}, Variant()},
        {"=", C::Identico, "", {}, Variant()},
    };
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    for (const CasoPesquisa& caso : casos) {
        SCOPED_TRACE(std::string(caso.modo) + " [" + caso.texto + "]");
        std::vector<int> listados;
        dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
            Prepara(*tela, QStringLiteral("Nome"), QString::fromUtf8(caso.modo), caso.caixa, QString::fromUtf8(caso.texto));
            tela->Pesquisar1->Click();  // F3: searches also with an empty text
            listados = Codigos(*tela);
            if (tela->ModalResult() == ui::mrNone) tela->B_Cancela->Click();
        });
        const Variant valor = tela->Open(kSqlFornecedores, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(listados, caso.listados);
        EXPECT_EQ(valor.isNull(), caso.devolvido.isNull());
        if (!caso.devolvido.isNull()) EXPECT_EQ(valor.AsInteger(), caso.devolvido.AsInteger());
        EXPECT_FALSE(tela->Query.Active());
    }
}

TEST_F(PesquisaTest, TheTypedTextIsBoundAndNeverPartOfTheStatement) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        Prepara(*tela, QStringLiteral("Nome"), QStringLiteral("Contendo"), C::Maiusculas, QStringLiteral("x'; DROP"));
        tela->B_Localiza->Click();
        const QString texto = tela->Query.SQL().Text();
        EXPECT_FALSE(texto.contains(QStringLiteral("DROP")));
        EXPECT_TRUE(texto.contains(QStringLiteral("WHERE Upper(\"Nome\") LIKE :PESQUISA_VALOR")));
        EXPECT_EQ(tela->Query.ParamByName(QStringLiteral("PESQUISA_VALOR")).AsString(), QStringLiteral("%X'; DROP%"));
        tela->B_Cancela->Click();
    });
    EXPECT_TRUE(tela->Open(kSqlFornecedores, 1, 2, 3, pgWordSearch).isNull());
    EXPECT_THROW(tela->Predicado(QStringLiteral("= 1 OR 1 ="), QStringLiteral("x")), torka::Exception);
}

TEST_F(PesquisaTest, OkGivesTheResultColumnOfTheCurrentRowAndEveryOtherEndGivesNull) {
    // Each run on a dialog of its own: the offscreen platform gives the keyboard focus to a
    // window only on its first showing.
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5&)>>> saidas = {
        {"Cancela", [](TF_PesquisaGlobal5& t) { t.B_Cancela->Click(); }},
        {"Esc", [](TF_PesquisaGlobal5& t) { Tecla(t.DBGrid1, Qt::Key_Escape); }},
        {"close box", [](TF_PesquisaGlobal5& t) { t.close(); }},
    };
    for (const auto& [nome, sai] : saidas) {
        SCOPED_TRACE(nome);
        auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
        dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) { sai(*tela); });
        EXPECT_TRUE(tela->Open(kSqlFornecedores, 1, 2, 1, pgWordSearch).isNull());
    }
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        tela->Query.Next();
        Tecla(tela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open(kSqlFornecedores, 2, 2, 1, pgWordSearch).AsString(), QStringLiteral("SANTOS & CIA"));
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) { tela->B_OK->Click(); });
    EXPECT_THROW(tela->Open(kSqlFornecedores, 3, 2, 1, pgWordSearch), torka::Exception);
}

TEST_F(PesquisaTest, EnterInTheSearchTextSearchesAndTheSearchBarCarriesOverToTheNextRun) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_EQ(tela->ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(tela->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_FALSE(tela->B_Localiza->isEnabled());
        tela->RadioIdentico->setChecked(true);
        tela->Word_Search->SetText(QStringLiteral("S"));
        EXPECT_TRUE(tela->B_Localiza->isEnabled());
        Tecla(tela->Word_Search, Qt::Key_Return);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 2, 6}));
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);
        Tecla(tela->DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(tela->Open(kSqlFornecedores, 1, 2, 3, pgWordSearch).isNull());
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_EQ(tela->Word_Search->Text(), QStringLiteral("S"));
        EXPECT_TRUE(tela->RadioIdentico->isChecked());
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 2, 3, 4, 5, 6}));  // the condition does not carry over
        tela->B_Cancela->Click();
    });
    tela->Open(kSqlFornecedores, 1, 2, 1, pgWordSearch);
}

TEST_F(PesquisaTest, TitleClicksAndSearchesKeepEachOtherOnStatementsThatLookLikeClauses) {
    const QString sql = QStringLiteral(
        "SELECT F.CODIGO \"Código\", F.NOME \"nowhere\",\n"
        "       (SELECT COUNT(*) FROM TORKA.FORNECEDOR_DEMO G WHERE G.CODIGO < F.CODIGO) \"ORDER BY\"\n"
        "  FROM TORKA.FORNECEDOR_DEMO F -- a WHERE of its own\n"
        " WHERE F.CODIGO > 0\n"
        " ORDER BY F.CODIGO DESC -- newest first");
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{6, 5, 4, 3, 2, 1}));
        tela->DBGrid1TitleClick(1);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{3, 4, 2, 6, 1, 5}));
        Prepara(*tela, QStringLiteral("nowhere"), QStringLiteral("Contendo"), C::Maiusculas, QStringLiteral("sa"));
        tela->B_Localiza->Click();
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 6, 5}));
        tela->DBGrid1TitleClick(2);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 5, 6}));
        tela->DBGrid1TitleClick(2);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 5, 6}));
        EXPECT_EQ(tela->Query.SQL().Text().count(QStringLiteral("WHERE Upper(")), 1);
        tela->B_Cancela->Click();
    });
    tela->Open(sql, 1, 2, 3, pgWordSearch);
}

TEST_F(PesquisaTest, ARowidColumnIsNeitherListedNorShownButCanBeReturned) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_EQ(tela->ComboBox1->count(), 1);
        EXPECT_EQ(tela->ComboBox1->itemText(0), QStringLiteral("Nome"));
        EXPECT_FALSE(tela->DBGrid1->ColumnVisible(QStringLiteral("ROWID")));
        Prepara(*tela, QStringLiteral("Nome"), QStringLiteral("Iniciado"), C::Maiusculas, QStringLiteral("o'b"));
        tela->B_Localiza->Click();
        EXPECT_FALSE(tela->DBGrid1->ColumnVisible(QStringLiteral("ROWID")));
    });
    EXPECT_EQ(tela->Open(QStringLiteral("SELECT NOME \"Nome\", CODIGO \"ROWID\" FROM TORKA.FORNECEDOR_DEMO"), 2, 1, 1,
                         pgWordSearch)
                  .AsInteger(),
              4);
}

TEST_F(PesquisaTest, AStatementThatDoesNotOpenReachesTheCallerWithoutTheDialog) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    EXPECT_ANY_THROW(tela->Open(QStringLiteral("SELECT X FROM TORKA.NAO_EXISTE"), 1, 1, 1, pgWordSearch));
    EXPECT_FALSE(tela->Query.Active());
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(PesquisaTest, ARejectedSearchGoesToTheErrorHandlerAndTheUserCanSearchAgain) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        tela->ComboBox1->setCurrentIndex(-1);  // no column chosen: an empty name the database refuses
        tela->Word_Search->SetText(QStringLiteral("x"));
        Tecla(tela->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(TakeHandlerErrors().size(), 1);
        EXPECT_EQ(ui::ScreenCursor(), ui::Cursor::Default);
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);
        Prepara(*tela, QStringLiteral("Nome"), QStringLiteral("Iniciado"), C::Maiusculas, QStringLiteral("santa"));
        Tecla(tela->DBGrid1, Qt::Key_F3);
    });
    EXPECT_EQ(tela->Open(kSqlFornecedores, 1, 2, 1, pgWordSearch).AsInteger(), 6);
}

TEST_F(PesquisaTest, TheSingleStyleHasNoSearchBar) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_FALSE(tela->Panel1->isVisible());
        EXPECT_FALSE(tela->B_Localiza->isVisible());
        EXPECT_FALSE(tela->Pesquisar1->Enabled());
        Tecla(tela->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(Codigos(*tela).size(), 6u);
        Tecla(tela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open(kSqlFornecedores, 1, 1, 1, pgSingle).AsInteger(), 1);
}

TEST_F(PesquisaTest, ALargeTableOpensWithItsFirstPageOnly) {
    QStringList tabelas{QStringLiteral("CREATE TABLE TORKA.PRODUTO_DEMO (CODIGO NUMBER(8), DESCRICAO VARCHAR2(40))"),
                        QStringLiteral("CREATE TABLE TORKA.DIGITO_DEMO (I NUMBER(1))")};
    for (int i = 0; i < 10; ++i) tabelas << QStringLiteral("INSERT INTO TORKA.DIGITO_DEMO VALUES (%1)").arg(i);
    tabelas << QStringLiteral("INSERT INTO TORKA.PRODUTO_DEMO SELECT A.I * 1000 + B.I * 100 + C.I * 10 + D.I + 1, "
                              "'PRODUTO ' || (A.I * 1000 + B.I * 100 + C.I * 10 + D.I + 1) "
                              "FROM TORKA.DIGITO_DEMO A, TORKA.DIGITO_DEMO B, TORKA.DIGITO_DEMO C, TORKA.DIGITO_DEMO D");
    ComoDono(tabelas);
    auto* tela = ui::NewForm<TF_PesquisaGlobal5>();
    dialogs.ExpectModal("F_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_LT(tela->Query.FetchedCount(), 1000);
        EXPECT_GT(tela->DBGrid1->Model()->ShownRows(), 0);
        Prepara(*tela, QStringLiteral("DESCRICAO"), QStringLiteral("="), C::Maiusculas, QStringLiteral("produto 1234"));
        tela->B_Localiza->Click();
    });
    EXPECT_EQ(tela->Open(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA.PRODUTO_DEMO"), 1, 2, 1, pgWordSearch)
                  .AsInteger(),
              1234);
}

} // namespace
} // namespace torka::forms::testing
