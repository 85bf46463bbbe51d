// TF_PesquisaGlobal5Report over a product table with an active flag: marks by hand, by the mark
// buttons and by a double click, the list OK gives for each row count (one row too), the active
// filter switched on only by a real column, a failing open giving no list, the ways out, and a
// picture of the dialog.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal5Report.h"

#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"

#include <QDir>

namespace torka::forms::testing {
namespace {

using C = CaixaPesquisa;

inline const char* const kTabelasProduto[] = {
    "CREATE TABLE TORKA.PRODUTO_REL (CODIGO NUMBER(6), DESCRICAO VARCHAR2(40), ATIVO NUMBER(1))",
    "INSERT INTO TORKA.PRODUTO_REL VALUES (1, 'Parafuso sextavado', 1)",
    "INSERT INTO TORKA.PRODUTO_REL VALUES (2, 'Porca 100%', 1)",
    "INSERT INTO TORKA.PRODUTO_REL VALUES (3, 'Prego', 0)",
    "INSERT INTO TORKA.PRODUTO_REL VALUES (4, 'Arruela de pressão', 1)",
    "INSERT INTO TORKA.PRODUTO_REL VALUES (5, 'Pião', 0)",
};

const QString kSqlMarcas = QStringLiteral(
    "SELECT 0 SEL, CODIGO \"Código\", DESCRICAO \"Descrição\", ATIVO FROM TORKA.PRODUTO_REL ORDER BY CODIGO");

class PesquisaReportTest : public PesquisaTest {
public:
    void SetUp() override {
        PesquisaTest::SetUp();
        ComoDono(kTabelasProduto);
        tela = ui::NewForm<TF_PesquisaGlobal5Report>();
    }
    // The products the list shows, by code.
    std::vector<int> Listados() const {
        std::vector<int> codigos;
        if (!tela->Query.Active()) return codigos;
        const db::Bookmark onde = tela->Query.GetBookmark();
        for (tela->Query.First(); !tela->Query.Eof(); tela->Query.Next())
            codigos.push_back(tela->Query.FieldByName(QStringLiteral("Código")).AsInteger());
        if (!onde.isNull()) tela->Query.GotoBookmark(onde);
        return codigos;
    }
    // Ticks the check box of the row at view row, as the grid's check-box editor does.
    void Marca(int linha, bool marcado = true) {
        ui::DatasetModel* modelo = tela->cxGrid1DBTableView1->Model();
        ASSERT_TRUE(modelo->setData(modelo->index(linha, 0), marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // Multi-select parameters over the product table, returning the code.
    void Multipla(const QString& sql = kSqlMarcas) {
        tela->parametrosPesquisa.Sql = sql;
        tela->parametrosPesquisa.utilizaMultiplasSelecao = true;
        tela->parametrosPesquisa.ResultField = 1;
    }
    TF_PesquisaGlobal5Report* tela = nullptr;
};

TEST_F(PesquisaReportTest, OkGivesTheResultColumnOfTheMarkedRowsInRowOrder) {
    struct Caso {
        const char* nome;
        std::function<void(PesquisaReportTest&)> marca;
        QStringList devolvidos;
    };
    const Caso casos[] = {
        {"none marked", [](PesquisaReportTest&) {}, {}},
        {"two by hand", [](PesquisaReportTest& t) { t.Marca(2); t.Marca(0); }, {"1", "4"}},
        {"ticked then cleared", [](PesquisaReportTest& t) { t.Marca(1); t.Marca(1, false); }, {}},
        {"select all",
         [](PesquisaReportTest& t) {
             t.tela->Query.Next();
             t.tela->b_SelecionarTodos->Click();
             EXPECT_EQ(t.tela->Query.FieldByName(QStringLiteral("Código")).AsInteger(), 2);  // the row stays
         },
         {"1", "2", "4"}},
        {"all then none",
         [](PesquisaReportTest& t) {
             t.tela->b_SelecionarTodos->Click();
             t.tela->b_DesmarcarTodos->Click();
         },
         {}},
        {"invert one", [](PesquisaReportTest& t) { t.Marca(1); t.tela->b_InverterSelecao->Click(); }, {"1", "4"}},
        {"marks dropped by a new search",
         [](PesquisaReportTest& t) {
             t.tela->b_SelecionarTodos->Click();
             t.tela->Pesquisar1->Click();
         },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Multipla();
        dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
            EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 4}));  // "Ativos" at every show
            caso.marca(*this);
            tela->B_OK->Click();
        });
        const std::optional<QStringList> lista = tela->Open();
        ASSERT_TRUE(lista.has_value());
        EXPECT_EQ(*lista, caso.devolvidos);
    }
    // Marks are never written.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TORKA.PRODUTO_REL").AsInteger(), 5);
}

TEST_F(PesquisaReportTest, OneRowAndASingleMatchGiveTheResultColumnLikeAnyOtherCount) {
    const QString umaLinha = QStringLiteral(
        "SELECT 0 SEL, CODIGO \"Código\", DESCRICAO \"Descrição\" FROM TORKA.PRODUTO_REL WHERE CODIGO = 4");
    Multipla(umaLinha);
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) { tela->B_OK->Click(); });
    EXPECT_EQ(tela->Open(), QStringList());
    Multipla(umaLinha);
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        Marca(0);
        tela->B_OK->Click();
    });
    EXPECT_EQ(tela->Open(), QStringList{"4"});
    // A double click marks the current row and confirms.
    Multipla();
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        Marca(0);
        tela->Query.Last();
        tela->cxGrid1DBTableView1DblClick(tela->cxGrid1DBTableView1);
    });
    EXPECT_EQ(tela->Open(), (QStringList{"1", "4"}));
    // A search that finds one row ends the dialog with that row chosen.
    Multipla();
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        Marca(0);
        Prepara(*tela, QStringLiteral("Descrição"), QStringLiteral("Contendo"), C::Maiusculas, QStringLiteral("PRESSÃO"));
        tela->B_Localiza->Click();
    });
    EXPECT_EQ(tela->Open(), QStringList{"4"});
}

TEST_F(PesquisaReportTest, WithoutMultiSelectOkGivesEveryColumnOfTheCurrentRow) {
    tela->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", NULL \"Obs\" FROM TORKA.PRODUTO_REL ORDER BY CODIGO");
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        EXPECT_FALSE(tela->pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(tela->grdColunSelecionado->Visible());
        EXPECT_FALSE(tela->pnlAtivo->isVisible());
        EXPECT_EQ(tela->ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(tela->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 3, 4, 5}));
        Prepara(*tela, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), C::Identico, QStringLiteral("P"));
        tela->B_Localiza->Click();
        EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 3, 5}));
        tela->Query.Next();
        tela->B_OK->Click();
    });
    EXPECT_EQ(tela->Open(), (QStringList{"2", "Porca 100%", ""}));
}

TEST_F(PesquisaReportTest, TheActiveFilterComesOnlyFromARealColumnAndNeedsOneOfItsBoxes) {
    struct Caso {
        const char* nome;
        QString sql;
        QString nomeCampoAtivo;
        bool escondeCaixas;
        bool filtra;
    };
    const Caso casos[] = {
        {"ATIVO column", kSqlMarcas, {}, false, true},
        {"named by the caller",
         QStringLiteral("SELECT 0 SEL, CODIGO \"Código\", DESCRICAO \"Descrição\", ATIVO \"Situacao\" "
                        "FROM TORKA.PRODUTO_REL ORDER BY 2"),
         QStringLiteral("situacao"), false, true},
        {"boxes hidden", kSqlMarcas, {}, true, true},
        {"INATIVO and 'ATIVO' are not the column",
         QStringLiteral("SELECT 0 SEL, CODIGO \"Código\", DESCRICAO \"Descrição\" FROM TORKA.PRODUTO_REL "
                        "WHERE 1 - ATIVO >= 0 AND DESCRICAO <> 'INATIVO' ORDER BY 2"),
         {}, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Multipla(caso.sql);
        tela->parametrosPesquisa.nomeCampoAtivo = caso.nomeCampoAtivo;
        tela->parametrosPesquisa.EscondeCheckAtivoInativo = caso.escondeCaixas;
        dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
            EXPECT_EQ(tela->pnlAtivo->isVisible(), caso.filtra);
            EXPECT_EQ(tela->chkAtivos->isVisible(), caso.filtra && !caso.escondeCaixas);
            EXPECT_EQ(tela->ComboBox1->count(), 2);  // neither SEL nor the flag is listed
            EXPECT_FALSE(tela->cxGrid1DBTableView1->isColumnHidden(2));
            EXPECT_TRUE(tela->cxGrid1DBTableView1->isColumnHidden(3));
            if (!caso.filtra) {
                EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 3, 4, 5}));
                tela->B_Cancela->Click();
                return;
            }
            EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 4}));
            tela->b_SelecionarTodos->Click();
            tela->chkInativos->click();
            EXPECT_EQ(Listados(), (std::vector<int>{1, 2, 3, 4, 5}));
            tela->chkAtivos->click();
            EXPECT_EQ(Listados(), (std::vector<int>{3, 5}));
            Marca(1);
            dialogs.ExpectMessage(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
            tela->chkInativos->click();
            EXPECT_EQ(Listados(), (std::vector<int>{3, 5}));  // the list and its mark stay
            tela->B_OK->Click();
        });
        const std::optional<QStringList> lista = tela->Open();
        if (caso.filtra) EXPECT_EQ(lista, QStringList{"5"});
        else EXPECT_FALSE(lista.has_value());
    }
}

TEST_F(PesquisaReportTest, AFailingOpenIsShownAndGivesNoListAndTheParametersAreReset) {
    struct Caso {
        const char* nome;
        QString sql;
        bool multipla;
        int resultField;
    };
    const Caso casos[] = {
        {"rejected statement", QStringLiteral("SELECT X FROM TORKA.NAO_EXISTE"), false, 1},
        {"no SEL column", QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA.PRODUTO_REL"), true, 1},
        {"more columns than the grid",
         QStringLiteral("SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL"), true, 1},
        {"result column outside the row", kSqlMarcas, true, 9},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        tela->parametrosPesquisa.Sql = caso.sql;
        tela->parametrosPesquisa.utilizaMultiplasSelecao = caso.multipla;
        tela->parametrosPesquisa.ResultField = caso.resultField;
        if (caso.resultField > 1)
            dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
                Marca(0);
                tela->B_OK->Click();
            });
        EXPECT_FALSE(tela->Open().has_value());
        EXPECT_EQ(TakeHandlerErrors().size(), 1);
        EXPECT_FALSE(tela->Query.Active());
        EXPECT_TRUE(tela->parametrosPesquisa.Sql.isEmpty());
        EXPECT_FALSE(tela->parametrosPesquisa.utilizaMultiplasSelecao);
        EXPECT_EQ(tela->parametrosPesquisa.ResultField, 1);
    }
}

TEST_F(PesquisaReportTest, CancelEscAndTheCloseBoxGiveNoList) {
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5Report&)>>> saidas = {
        {"Cancela", [](TF_PesquisaGlobal5Report& t) { t.B_Cancela->Click(); }},
        {"Esc", [](TF_PesquisaGlobal5Report& t) { Tecla(t.cxGrid1DBTableView1, Qt::Key_Escape); }},
        {"close box", [](TF_PesquisaGlobal5Report& t) { t.close(); }},
    };
    for (const auto& [nome, sai] : saidas) {
        SCOPED_TRACE(nome);
        auto* dialogo = ui::NewForm<TF_PesquisaGlobal5Report>();
        dialogo->parametrosPesquisa.Sql = kSqlMarcas;
        dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
            dialogo->b_SelecionarTodos->Click();
            sai(*dialogo);
        });
        EXPECT_FALSE(dialogo->Open().has_value());
        EXPECT_TRUE(dialogo->parametrosPesquisa.Sql.isEmpty());
    }
}

TEST_F(PesquisaReportTest, SpaceTicksTheMarkAndEnterConfirms) {
    Multipla();
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        ui::CxGridDBTableView* grade = tela->cxGrid1DBTableView1;
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        grade->setFocus();
        grade->setCurrentIndex(grade->Model()->index(1, 0));
        QTest::keyClick(grade, Qt::Key_Space);
        Tecla(grade, Qt::Key_Return);
    });
    EXPECT_EQ(tela->Open(), QStringList{"2"});
}

// The dialog as the user sees it: the search bar with the active filter, the mark column, an
// inactive row in red and the mark buttons under the grid.
TEST_F(PesquisaReportTest, Picture) {
    Multipla();
    QImage imagem;
    dialogs.ExpectModal("F_PesquisaGlobal5Report", [&](ui::Form&) {
        tela->chkInativos->click();
        Marca(1);
        Marca(3);
        tela->Query.First();
        QApplication::processEvents();
        imagem = tela->grab().toImage();
        tela->B_Cancela->Click();
    });
    tela->Open();
    ASSERT_FALSE(imagem.isNull());
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) imagem.save(QDir(pasta).filePath(QStringLiteral("pesquisa5report.png")));
    // An inactive row's text is red somewhere in the grid.
    bool vermelho = false;
    for (int y = 0; y < imagem.height() && !vermelho; ++y)
        for (int x = 0; x < imagem.width() && !vermelho; ++x) {
            const QColor c = imagem.pixelColor(x, y);
            vermelho = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(vermelho);
}

} // namespace
} // namespace torka::forms::testing
