// TF_PesquisaGlobal on the caller's own statement with WordSearch and a further parameter, and
// OrdenaGridPorColuna toggling the order on statements whose names look like clauses.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal.h"

#include "platform/ui/Cursor.h"

namespace torka::forms::testing {
namespace {

TEST_F(PesquisaTest, TheOldestDialogSearchesItsCallersStatementAndReSortsKeepingItsParameters) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal>();
    tela->Query.SQL().Assign(QStringList{
        QStringLiteral("SELECT CODIGO, NOME \"nowhere\" FROM TORKA.FORNECEDOR_DEMO"),
        QStringLiteral("WHERE upper(NOME) like :wordsearch AND CODIGO < :LIMITE ORDER BY CODIGO")});
    tela->Query.ParamByName(QStringLiteral("LIMITE")).SetAsInteger(6);
    tela->ResultField = 2;
    dialogs.ExpectModal("F_PesquisaGlobal", [&](ui::Form&) {
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 2, 3, 4, 5}));
        tela->Word_Search->SetText(QStringLiteral("são"));
        tela->B_Pesquisa->Click();
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 5}));
        tela->DBGrid1->OnTitleClick(tela->DBGrid1, 0);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 5}));
        tela->DBGrid1->OnTitleClick(tela->DBGrid1, 0);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{5, 1}));
        tela->B_OK->Click();
    });
    EXPECT_EQ(tela->Open().AsString(), QStringLiteral("sapataria são jorge"));
    EXPECT_EQ(tela->GetResults(1).AsInteger(), 5);
    EXPECT_TRUE(tela->GetResults(3).isNull());
    dialogs.ExpectModal("F_PesquisaGlobal", [&](ui::Form&) { tela->B_Cancela->Click(); });
    EXPECT_TRUE(tela->Open().isNull());
    EXPECT_EQ(tela->GetResults(1).AsInteger(), 5);
}

TEST_F(PesquisaTest, AReSortTheDatabaseRefusesShowsErroNoFiltroAndTheDialogGoesOn) {
    auto* tela = ui::NewForm<TF_PesquisaGlobal>();
    // The database refuses to order by the count's title ("COUNT(*)": not a column name).
    tela->Query.SQL().Assign(QStringList{
        QStringLiteral("SELECT CODIGO, COUNT(*) FROM TORKA.FORNECEDOR_DEMO"),
        QStringLiteral("WHERE upper(NOME) like :WordSearch GROUP BY CODIGO ORDER BY CODIGO DESC")});
    dialogs.ExpectModal("F_PesquisaGlobal", [&](ui::Form&) {
        tela->Word_Search->SetText(QStringLiteral("sa"));
        tela->B_Pesquisa->Click();
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{6, 5, 2}));
        const QString antes = tela->Query.SQL().Text();
        dialogs.ExpectMessage(QStringLiteral("Erro no filtro!"));
        tela->DBGrid1->OnTitleClick(tela->DBGrid1, 1);
        EXPECT_EQ(tela->Query.SQL().Text(), antes);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{6, 5, 2}));  // the search's parameter kept
        EXPECT_EQ(ui::ScreenCursor(), ui::Cursor::Default);
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);
        tela->DBGrid1->OnTitleClick(tela->DBGrid1, 0);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 5, 6}));
        tela->Word_Search->SetText(QStringLiteral("santos"));
        tela->B_Pesquisa->Click();
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2}));
        Tecla(tela->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open().AsInteger(), 2);
}

} // namespace
} // namespace torka::forms::testing

namespace torka::forms::testing {
namespace {

TEST_F(PesquisaTest, OrdenaGridPorColunaTogglesOnStatementsWithSubqueriesAndClauseLikeNames) {
    db::Query lista(QStringLiteral("Data_Base"));
    db::DataSource fonte(&lista);
    lista.SQL().SetText(QStringLiteral(
        "SELECT F.CODIGO, F.NOME \"nowhere\" FROM TORKA.FORNECEDOR_DEMO F\n"
        " WHERE F.CODIGO IN (SELECT G.CODIGO FROM TORKA.FORNECEDOR_DEMO G WHERE G.CODIGO > :MINIMO ORDER BY 1)\n"
        " ORDER BY \"nowhere\""));
    lista.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(2);
    lista.Open();
    auto* tela = ui::NewForm<TF_PesquisaGlobal>();
    ui::DBGrid* grade = tela->DBGrid1;
    grade->SetDataSource(&fonte);
    const auto codigos = [&] {
        std::vector<int> c;
        for (lista.First(); !lista.Eof(); lista.Next()) c.push_back(lista.Fields(0).AsInteger());
        return c;
    };
    EXPECT_EQ(codigos(), (std::vector<int>{3, 4, 6, 5}));
    OrdenaGridPorColuna(grade, 0);
    EXPECT_EQ(codigos(), (std::vector<int>{3, 4, 5, 6}));
    OrdenaGridPorColuna(grade, 0);
    EXPECT_EQ(codigos(), (std::vector<int>{6, 5, 4, 3}));
    OrdenaGridPorColuna(grade, 1);
    EXPECT_EQ(codigos(), (std::vector<int>{3, 4, 6, 5}));
    grade->SetDataSource(nullptr);
}

} // namespace
} // namespace torka::forms::testing
