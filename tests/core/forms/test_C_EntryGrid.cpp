// The list-form bases and their filter dialogs through demo heirs over the demo table: rights and
// buttons, the criteria-grid and field-list filters (OR groups, dates, values bound, injection
// attempts refused), the kept criteria, title-click ordering, the print, AplicaFiltro and the
// refresh of one row.
#include "DemoCadastro.h"
#include "core/forms/C_EntryGrid2.h"
#include "core/forms/C_EntryGrid5.h"
#include "core/forms/C_FiltroGlobal.h"
#include "core/forms/C_FiltroGlobal2.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QListWidget>
#include <QTest>

namespace torka::forms::testing {
namespace {

QStringList Nomes(db::Dataset& dados) {
    QStringList nomes;
    for (dados.First(); !dados.Eof(); dados.Next()) nomes << dados.FieldByName("NOME").AsString();
    dados.First();
    return nomes;
}

class ListaClientes5 : public TF_EntryGrid5 {
public:
    explicit ListaClientes5(QWidget* owner) : TF_EntryGrid5(owner) {
        setObjectName(QStringLiteral("F_Clientes5"));
        MainTable.SQL().Assign(QStringList{"SELECT CODIGO, NOME, NASCIMENTO, LIMITE FROM TORKA.CLIENTE_DEMO",
                                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO"});
        G_Lista = Add<ui::DBGrid>(QStringLiteral("G_Lista"), this);
        G_Lista->SetDataSource(&DS_MainTable);
        AlinhaCliente(G_Lista);
        Grid = G_Lista;
    }
    void Retranslate() override {
        TF_EntryGrid5::Retranslate();
        SetCaption(QStringLiteral("Clientes"));
    }
    ui::DBGrid* G_Lista;
};

class EntryGrid5Test : public DemoTest {
protected:
    ListaClientes5* Abre() {
        auto* lista = ui::NewForm<ListaClientes5>();
        lista->Show();
        return lista;
    }
    // The criteria dialog, shown by B_Filtro: rows added, then OK or Cancel (and what else).
    void Filtra(ListaClientes5* lista, std::vector<LinhaCriterio> linhas, std::function<void(TF_FiltroGlobal2&)> resto) {
        dialogs.ExpectModal("F_FiltroGlobal2", [linhas, resto](ui::Form& form) {
            auto& dlg = static_cast<TF_FiltroGlobal2&>(form);
            for (const LinhaCriterio& l : linhas) {
                dlg.Q_Criterio.Append();
                dlg.Q_Criterio.FieldByName("CONECTOR").SetAsString(l.Conector);
                dlg.Q_Criterio.FieldByName("CAMPO").SetAsString(l.Campo);
                dlg.Q_Criterio.FieldByName("OPERADOR").SetAsString(l.Operador);
                dlg.Q_Criterio.FieldByName("VALOR1").SetAsString(l.Valor1);
                dlg.Q_Criterio.FieldByName("VALOR2").SetAsString(l.Valor2);
                dlg.Q_Criterio.Post();
            }
            resto(dlg);
        });
        lista->B_Filtro->Click();
    }
    static void Ok(TF_FiltroGlobal2& dlg) { dlg.B_OK->Click(); }
};

TEST_F(EntryGrid5Test, ButtonsFollowTheRightsAndWhetherTheListHasRows) {
    struct Caso {
        int noInsert, noDelete;
        bool vazia;
        bool novo, altera, exclui, imprime;
    } casos[] = {
        {0, 0, false, true, true, true, true},
        {1, 0, false, false, true, true, true},
        {0, 1, false, true, true, false, true},
        {0, 0, true, true, false, false, false},
    };
    for (const Caso& c : casos) {
        Direitos(c.noInsert, 0, c.noDelete);
        if (c.vazia) Executa("DELETE FROM TORKA.CLIENTE_DEMO");
        auto* lista = Abre();
        EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista->Novo1->Enabled(), c.novo);
        EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista->Exclui1->Enabled(), c.exclui);
        EXPECT_EQ(lista->B_Print->isEnabled(), c.imprime);
        EXPECT_EQ(lista->Imprime1->Enabled(), c.imprime);
        if (c.vazia) {
            // The first row posted enables them.
            lista->MainTable.Append();
            lista->MainTable.FieldByName("CODIGO").SetAsInteger(9);
            lista->MainTable.FieldByName("NOME").SetAsString("NOVO");
            lista->MainTable.Post();
            EXPECT_TRUE(lista->B_Altera->isEnabled());
            EXPECT_TRUE(lista->Exclui1->Enabled());
        }
        lista->Free();
    }
    // A button the heir hid keeps its state.
    Direitos(0, 0, 0);
    auto* lista = ui::NewForm<ListaClientes5>();
    lista->B_Print->setVisible(false);
    lista->B_Print->setEnabled(false);
    lista->Show();
    EXPECT_FALSE(lista->B_Print->isEnabled());
    EXPECT_TRUE(lista->B_Print->isHidden());
}

TEST_F(EntryGrid5Test, OrGroupsAreParenthesisedAndTheTrialReturnsNoRow) {
    auto* lista = Abre();
    Filtra(lista,
           {{"E", "NOME", "IGUAL", "ANA", ""}, {"OU", "CODIGO", "IGUAL", "3", ""}, {"E", "LIMITE", "MAIOR", "1000", ""}},
           [](TF_FiltroGlobal2& dlg) {
               Ok(dlg);
               // The trial statement, opened again as it was run: no row.
               dlg.QryTeste.Open();
               EXPECT_TRUE(dlg.QryTeste.IsEmpty());
               EXPECT_TRUE(dlg.QryTeste.SQL().Text().contains("AND 1 = 0"));
               dlg.QryTeste.Close();
           });
    EXPECT_EQ(Nomes(lista->MainTable), QStringList{"ANA"});
    EXPECT_EQ(lista->MainTable.SQL().lines(),
              (QStringList{"SELECT CODIGO, NOME, NASCIMENTO, LIMITE FROM TORKA.CLIENTE_DEMO", "/* Clausula WHERE */",
                           "WHERE ((", "  \"NOME\" = :FILTRO_CRITERIO_1", ") OR (", "  \"CODIGO\" = :FILTRO_CRITERIO_2",
                           "AND  \"LIMITE\" > :FILTRO_CRITERIO_3", "))", "/* Clausula ORDER BY */", "ORDER BY CODIGO"}));
    // The criteria are kept for the next opening of the dialog.
    EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 3);
}

TEST_F(EntryGrid5Test, OperatorsAndTypedValues) {
    struct Caso {
        LinhaCriterio linha;
        QStringList nomes;
    } casos[] = {
        {{"E", "NOME", "INICIADO", "CA", ""}, {"CARLA"}},
        {{"E", "NOME", "CONTENDO", "R", ""}, {"BRUNO", "CARLA"}},
        {{"E", "NOME", "FINALIZADO", "A", ""}, {"ANA", "CARLA"}},
        {{"E", "CODIGO", "DENTRO", "1, 3", ""}, {"ANA", "CARLA"}},
        {{"E", "NOME", "DENTRO", "'ANA','BRUNO'", ""}, {"ANA", "BRUNO"}},
        {{"E", "NASCIMENTO", "ENTRE", "01/01/1980", "10/01/1980"}, {"ANA"}},
        {{"E", "NASCIMENTO", "NULO", "x", ""}, {"BRUNO"}},
        {{"E", "LIMITE", "MENOR IGUAL", "300", ""}, {"BRUNO", "CARLA"}},
        {{"E", "CODIGO", "DIFERENTE", "2", ""}, {"ANA", "CARLA"}},
        // What the user types is a value, never SQL.
        {{"E", "NOME", "IGUAL", "1=1) OR (1=1", ""}, {}},
        {{"E", "NOME", "IGUAL", "' OR '1'='1", ""}, {}},
        {{"E", "NOME", "CONTENDO", "A' OR NOME LIKE '%", ""}, {}},
    };
    for (const Caso& c : casos) {
        auto* lista = Abre();
        Filtra(lista, {c.linha}, Ok);
        EXPECT_EQ(Nomes(lista->MainTable), c.nomes) << c.linha.Operador.toStdString() << " " << c.linha.Valor1.toStdString();
        if (c.linha.Valor1.size() > 3)
            EXPECT_FALSE(lista->MainTable.SQL().Text().contains(c.linha.Valor1)) << c.linha.Valor1.toStdString();
        lista->Free();
    }
}

TEST_F(EntryGrid5Test, ARefusedCriterionKeepsTheDialogOpenWithTheRows) {
    struct Caso {
        LinhaCriterio linha;
        QString mensagem;
    } casos[] = {
        {{"E", "NASCIMENTO", "IGUAL", "31/02/2020", ""}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {{"E", "CODIGO", "IGUAL", "1; DELETE FROM TORKA.CLIENTE_DEMO", ""},
         "Erro no Critério de Seleção!\n'1; DELETE FROM TORKA.CLIENTE_DEMO' não é um valor de ponto flutuante válido"},
        {{"E", "NOME\" = 'ANA' OR \"CODIGO", "IGUAL", "1", ""},
         "Erro no Critério de Seleção!\nCampo inválido: NOME\" = 'ANA' OR \"CODIGO"},
        {{"E", "(SELECT 1 FROM DUAL)", "IGUAL", "1", ""}, "Erro no Critério de Seleção!\nCampo inválido: (SELECT 1 FROM DUAL)"},
        {{"E", "NOME", "= 'ANA' OR 1 =", "1", ""}, "Erro no Critério de Seleção!\nOperador inválido: = 'ANA' OR 1 ="},
    };
    for (const Caso& c : casos) {
        auto* lista = Abre();
        const QString antes = lista->MainTable.SQL().Text();
        Filtra(lista, {c.linha}, [this, &c](TF_FiltroGlobal2& dlg) {
            dialogs.ExpectMessage(c.mensagem);
            Ok(dlg);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.Q_Criterio.RecordCount(), 1);
            dlg.B_Cancela->Click();
        });
        EXPECT_EQ(lista->MainTable.SQL().Text(), antes);
        EXPECT_EQ(lista->MainTable.RecordCount(), 3);
        EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 0);
        EXPECT_EQ(Conta("TORKA.CLIENTE_DEMO"), 3);
        lista->Free();
    }
}

TEST_F(EntryGrid5Test, KeptCriteriaSurviveACancelAndGoWithTheForm) {
    auto* lista = Abre();
    Filtra(lista, {{"E", "NOME", "IGUAL", "ANA", ""}}, Ok);
    // Cancelling the next use keeps the criteria and the list.
    Filtra(lista, {{"E", "CODIGO", "IGUAL", "2", ""}}, [](TF_FiltroGlobal2& dlg) {
        EXPECT_EQ(dlg.Q_Criterio.RecordCount(), 2);
        dlg.B_Cancela->Click();
    });
    EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 1);
    EXPECT_EQ(Nomes(lista->MainTable), QStringList{"ANA"});
    // Confirming with no rows removes the filter and keeps the ordering part.
    Filtra(lista, {}, [](TF_FiltroGlobal2& dlg) {
        dlg.Q_Criterio.First();
        dlg.Q_Criterio.Delete();
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->MainTable), (QStringList{"ANA", "BRUNO", "CARLA"}));
    EXPECT_TRUE(lista->MainTable.SQL().Text().endsWith("/* Clausula ORDER BY */\nORDER BY CODIGO\n"));
    lista->Close();
    EXPECT_FALSE(lista->Q_Criterio_Filtro2.Active());
}

TEST_F(EntryGrid5Test, AStatementWithoutMarkersAndItsOwnWhereAndOrderIsFilteredSoundly) {
    auto* lista = ui::NewForm<ListaClientes5>();
    lista->MainTable.SQL().SetText("SELECT CODIGO, NOME, NASCIMENTO, LIMITE FROM TORKA.CLIENTE_DEMO WHERE LIMITE >= 100\n"
                                   "ORDER BY NOME DESC");
    lista->Show();
    Filtra(lista, {{"E", "NOME", "CONTENDO", "A", ""}, {"OU", "CODIGO", "IGUAL", "2", ""}}, Ok);
    // The statement's own condition still holds for every group: BRUNO's limit is 20.
    EXPECT_EQ(Nomes(lista->MainTable), (QStringList{"CARLA", "ANA"}));
    Filtra(lista, {}, [](TF_FiltroGlobal2& dlg) { Ok(dlg); });
    EXPECT_EQ(Nomes(lista->MainTable), (QStringList{"CARLA", "ANA"}));
}

TEST_F(EntryGrid5Test, TitleClickOrdersAndPrintListsTheGrid) {
    auto* lista = Abre();
    Filtra(lista, {{"E", "CODIGO", "DIFERENTE", "2", ""}}, Ok);
    const int nome = 1;
    lista->CliqueTitulo(lista->G_Lista, nome);
    lista->CliqueTitulo(lista->G_Lista, nome);
    EXPECT_EQ(lista->MainTable.SQL().Text().count("\nORDER BY "), 1);
    EXPECT_EQ(Nomes(lista->MainTable), (QStringList{"ANA", "CARLA"}));

    QStringList titulos;
    auto anterior = report::SetPreviewHandler([&](report::Report& r) {
        titulos << r.FindItem<report::Label>("QRLabel1")->Caption;
    });
    lista->B_Print->Click();
    ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Spanish);
    lista->B_Print->Click();
    ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Portuguese);
    lista->Grid = nullptr;
    lista->B_Print->Click();  // nothing set: nothing printed
    report::SetPreviewHandler(anterior);
    EXPECT_EQ(titulos, (QStringList{"Listagem Clientes", "ListadoClientes"}));
}

TEST_F(EntryGrid5Test, ATableViewOrdersByTheClickedColumnInItsOwnSortOrder) {
    auto* lista = Abre();
    auto* grade = lista->Add<ui::CxGrid>(QStringLiteral("cxGrid1"), lista);
    ui::CxGridDBTableView* vista = grade->CreateTableView(QStringLiteral("cxGridTV1"));
    vista->SetDataSource(&lista->DS_MainTable);
    ui::CxGridColumn* codigo = vista->CreateColumn(QStringLiteral("colCodigo"), QStringLiteral("CODIGO"));
    ui::CxGridColumn* nome = vista->CreateColumn(QStringLiteral("colNome"), QStringLiteral("NOME"));
    vista->SetFocusedColumn(codigo);
    nome->SetSortOrder(ui::SortOrder::Descending);
    lista->CliqueTituloCxGrid(vista, nome);
    EXPECT_TRUE(lista->MainTable.SQL().Text().endsWith("ORDER BY \"NOME\" DESC\n"));
    EXPECT_EQ(lista->MainTable.FieldByName("NOME").AsString(), "CARLA");
    nome->SetSortOrder(ui::SortOrder::Ascending);
    lista->CliqueTituloCxGrid(vista, nome);
    EXPECT_EQ(lista->MainTable.FieldByName("NOME").AsString(), "ANA");
}

TEST_F(EntryGrid5Test, ANewCriteriaRowHasItsDefaultsAndNuloClearsTheValues) {
    auto* lista = Abre();
    Filtra(lista, {}, [](TF_FiltroGlobal2& dlg) {
        dlg.Q_Criterio.Append();
        EXPECT_EQ(dlg.Q_Criterio.FieldByName("CONECTOR").AsString().trimmed(), "E");
        EXPECT_EQ(dlg.Q_Criterio.FieldByName("OPERADOR").AsString().trimmed(), "IGUAL");
        EXPECT_EQ(dlg.Q_Criterio.FieldByName("CAMPO").AsString().trimmed(), "CODIGO");
        EXPECT_EQ(dlg.DBComboBox1->Items(), (QStringList{"CODIGO", "NOME", "NASCIMENTO", "LIMITE"}));
        dlg.Q_Criterio.FieldByName("VALOR1").SetAsString("1");
        dlg.Q_Criterio.FieldByName("VALOR2").SetAsString("2");
        dlg.Q_Criterio.FieldByName("OPERADOR").SetAsString("IGUAL");
        dlg.DBComboBox2->SetItemIndex(dlg.DBComboBox2->Items().indexOf("IGUAL"));
        dlg.DBComboBox2Change(dlg.DBComboBox2);
        EXPECT_TRUE(dlg.Q_Criterio.FieldByName("VALOR2").IsNull());
        EXPECT_EQ(dlg.Q_Criterio.FieldByName("VALOR1").AsString(), "1");
        dlg.DBComboBox2->SetItemIndex(dlg.DBComboBox2->Items().indexOf("NULO"));
        dlg.DBComboBox2Change(dlg.DBComboBox2);
        EXPECT_TRUE(dlg.Q_Criterio.FieldByName("VALOR1").IsNull());
        dlg.Q_Criterio.FieldByName("OPERADOR").SetAsString("NULO");
        dlg.Q_Criterio.FieldByName("CAMPO").SetAsString("NASCIMENTO");
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->MainTable), QStringList{"BRUNO"});
}

// A column declared with two decimals (LIMITE NUMBER(15,2)) shows as an amount in the list's
// grid; a whole number (CODIGO NUMBER(6)) as it is.
TEST_F(EntryGrid5Test, AmountColumnsShowInTheOneMoneyFormat) {
    auto* lista = Abre();
    QAbstractItemModel* modelo = lista->G_Lista->model();
    ASSERT_EQ(modelo->columnCount(), 4);
    QStringList limites, codigos;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        codigos << modelo->index(linha, 0).data().toString();
        limites << modelo->index(linha, 3).data().toString();
    }
    EXPECT_EQ(codigos, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(limites, (QStringList{"1.500,00", "20,00", "300,00"}));
    // A format of the field's own still wins.
    lista->MainTable.FieldByName("LIMITE").SetDisplayFormat("0.0");
    EXPECT_EQ(modelo->index(1, 3).data().toString(), "20,0");
}

// The criteria rows' field list shows the grid's captions; the row keeps the field's name.
TEST_F(EntryGrid5Test, CriteriaFieldListShowsTheGridsCaptions) {
    auto* lista = Abre();
    lista->G_Lista->SetColumns({{"CODIGO", "Código"}, {"NOME", "Nome"}, {"NASCIMENTO", "Nascimento"}, {"LIMITE", "Limite de Crédito"}});
    Filtra(lista, {}, [](TF_FiltroGlobal2& dlg) {
        EXPECT_EQ(dlg.DBComboBox1->Items(), (QStringList{"Código", "Nome", "Nascimento", "Limite de Crédito"}));
        dlg.Q_Criterio.Append();
        EXPECT_EQ(dlg.DBComboBox1->Text(), "Código");
        dlg.Q_Criterio.FieldByName("CAMPO").SetAsString("LIMITE");
        EXPECT_EQ(dlg.DBComboBox1->Text(), "Limite de Crédito");
        dlg.DBComboBox1->setFocus();
        dlg.DBComboBox1->SetItemIndex(1);
        emit dlg.DBComboBox1->activated(1);
        EXPECT_EQ(dlg.Q_Criterio.FieldByName("CAMPO").AsString().trimmed(), "NOME");
        dlg.Q_Criterio.FieldByName("OPERADOR").SetAsString("INICIADO");
        dlg.Q_Criterio.FieldByName("VALOR1").SetAsString("CA");
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->MainTable), QStringList{"CARLA"});
}

// The older list: the heir's own query, the field-list dialog.
class ListaClientes2 : public TF_EntryGrid2 {
public:
    explicit ListaClientes2(QWidget* owner) : TF_EntryGrid2(owner) {
        setObjectName(QStringLiteral("F_Clientes2"));
        Q_Lista.Name = QStringLiteral("Q_Lista");
        PreparaClientes(Q_Lista, Upd_Lista);
        Q_Lista.SQL().SetText("SELECT CODIGO, NOME, NASCIMENTO, LIMITE FROM TORKA.CLIENTE_DEMO WHERE LIMITE >= :MINIMO");
        Q_Lista.ParamByName("MINIMO").SetAsFloat(0);
        MainTable = &Q_Lista;
        G_Lista = Add<ui::DBGrid>(QStringLiteral("G_Lista"), this);
        G_Lista->SetDataSource(&DS);
        Grid = G_Lista;
    }
    ~ListaClientes2() override { Q_Lista.Close(); }
    db::Query Q_Lista{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Lista;
    db::DataSource DS{&Q_Lista};
    ui::DBGrid* G_Lista;
};

class EntryGrid2Test : public DemoTest {
protected:
    ListaClientes2* Abre() {
        auto* lista = ui::NewForm<ListaClientes2>();
        lista->Show();
        return lista;
    }
    // The field-list dialog shown by B_Filtro, with its criterion typed in.
    void Filtra(ListaClientes2* lista, const QString& criterio, std::function<void(TF_FiltroGlobal&)> resto) {
        dialogs.ExpectModal("F_FiltroGlobal", [criterio, resto](ui::Form& form) {
            auto& dlg = static_cast<TF_FiltroGlobal&>(form);
            if (!criterio.isNull()) dlg.SetCriterio(criterio);
            resto(dlg);
        });
        lista->B_Filtro->Click();
    }
    static void Ok(TF_FiltroGlobal& dlg) { dlg.B_OK->Click(); }
    static void Seleciona(QListWidget* lista, const QString& item) {
        const auto achados = lista->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << item.toStdString();
        lista->setCurrentItem(achados.first());
    }
};

TEST_F(EntryGrid2Test, RightsSetTheButtonsOnce) {
    Direitos(1, 1, 1);
    auto* lista = Abre();
    EXPECT_FALSE(lista->B_Novo->isEnabled());
    EXPECT_EQ(lista->B_Altera->Caption(), "&Visualiza");
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_FALSE(lista->Exclui1->Enabled());
    EXPECT_FALSE(lista->B_Print->isEnabled());
    EXPECT_EQ(lista->GetSQLPrincipal().trimmed(), lista->Q_Lista.SQL().Text().trimmed());
}

TEST_F(EntryGrid2Test, TheCriterionIsReadOverTheFieldsAndItsValuesAreBound) {
    auto* lista = Abre();
    Filtra(lista, "\"NOME\" like 'A%' OR codigo = 3", [this](TF_FiltroGlobal& dlg) {
        Seleciona(dlg.ListFieldOrder, "NOME");
        dlg.ckDesc->SetChecked(true);
        dlg.B_adiciona->Click();
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->Q_Lista), (QStringList{"CARLA", "ANA"}));
    const QString sql = lista->Q_Lista.SQL().Text();
    EXPECT_TRUE(sql.startsWith("SELECT * FROM ( SELECT CODIGO"));
    EXPECT_TRUE(sql.contains("where (\"NOME\" LIKE :FILTRO_CRITERIO_1 OR \"CODIGO\" = :FILTRO_CRITERIO_2)"));
    EXPECT_TRUE(sql.contains("/* Clausula ORDER BY */ order by \"NOME\" desc"));
    EXPECT_FALSE(sql.contains("'A%'"));
    EXPECT_EQ(lista->GetCriterioFiltro(), "\"NOME\" like 'A%' OR codigo = 3");
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"NOME desc\"");

    // The same text with another value is another filter.
    Filtra(lista, "\"NOME\" like 'B%' OR codigo = 3", Ok);
    EXPECT_EQ(Nomes(lista->Q_Lista), (QStringList{"CARLA", "BRUNO"}));
    // The list's own parameter keeps its value.
    EXPECT_EQ(lista->Q_Lista.ParamByName("MINIMO").AsFloat(), 0);
}

TEST_F(EntryGrid2Test, InjectionAttemptsAreRefusedNamingWhereReadingStopped) {
    const char* const tentativas[] = {
        "1=1) OR (1=1",
        "\"NOME\" = 'X' OR 1=1",
        "\"CODIGO\" IN (SELECT CODIGO FROM TORKA.CLIENTE_DEMO)",
        "\"NOME\" = 'X'; DELETE FROM TORKA.CLIENTE_DEMO",
    };
    for (const char* tentativa : tentativas) {
        auto* lista = Abre();
        const QString antes = lista->Q_Lista.SQL().Text();
        Filtra(lista, QString::fromUtf8(tentativa), [&](TF_FiltroGlobal& dlg) {
            dialogs.ExpectMessage(std::nullopt);
            QTest::mouseClick(dlg.B_OK, Qt::LeftButton);  // the refusal ends the click silently
            EXPECT_TRUE(dlg.isVisible());
            const ui::DialogCall& aviso = dialogs.Calls().back();
            EXPECT_TRUE(aviso.text.startsWith(
                "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\rCritério inválido na posição"))
                << aviso.text.toStdString();
            dlg.B_Cancela->Click();
        });
        EXPECT_EQ(lista->Q_Lista.SQL().Text(), antes) << tentativa;
        EXPECT_EQ(lista->Q_Lista.RecordCount(), 3);
        EXPECT_EQ(Conta("TORKA.CLIENTE_DEMO"), 3);
        lista->Free();
    }
}

TEST_F(EntryGrid2Test, OperatorButtonsWriteReadablePieces) {
    auto* lista = Abre();
    Filtra(lista, QString(), [this](TF_FiltroGlobal& dlg) {
        // Without a field the comparison asks for the value first, then refuses.
        dialogs.ExpectInput(std::nullopt, QString("x"));
        dialogs.ExpectMessage("Selecione um campo disponível!");
        dlg.Expressao("Valor igual a", "=");
        Seleciona(dlg.ListFieldWhere, "NOME");
        dialogs.ExpectInput(std::nullopt, QString("D'Avila"));
        dlg.findChild<ui::SpeedButton*>("SpeedButton3")->Click();
        EXPECT_EQ(dlg.Criterio(), " \"NOME\" = 'D''Avila'");
        dlg.findChild<ui::SpeedButton*>("SpeedButton8")->Click();
        dialogs.ExpectInput(std::nullopt, QString("ab"));
        dlg.findChild<ui::SpeedButton*>("SpeedButton7")->Click();
        EXPECT_EQ(dlg.Criterio(), " \"NOME\" = 'D''Avila' OR  \"NOME\" like 'ab%'");
        dlg.findChild<ui::SpeedButton*>("SpeedButton8")->Click();
        Seleciona(dlg.ListFieldWhere, "NASCIMENTO");
        dialogs.ExpectInput(std::nullopt, QString("01/01/1980"));
        dialogs.ExpectInput(std::nullopt, QString("31/12/1990"));
        dlg.findChild<ui::SpeedButton*>("SpeedButton12")->Click();
        EXPECT_TRUE(dlg.Criterio().endsWith(
            " \"NASCIMENTO\" BETWEEN TO_DATE('01/01/1980', 'DD-MM-YYYY') AND TO_DATE('31/12/1990', 'DD-MM-YYYY')"));
        // "&Restaurar" gives back what the dialog was opened with.
        dlg.SpeedButton2->Click();
        EXPECT_EQ(dlg.Criterio(), "");
        dlg.SetCriterio(" \"NASCIMENTO\" BETWEEN TO_DATE('01/01/1980', 'DD-MM-YYYY') AND "
                        "TO_DATE('31/12/1990', 'DD-MM-YYYY')");
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->Q_Lista), QStringList{"ANA"});
}

// The field lists show the captions of the list grid's columns (a field without a column its
// name); what is picked by its caption is written and kept by its field name.
TEST_F(EntryGrid2Test, FieldListsShowTheGridsCaptionsAndTheCriterionKeepsTheNames) {
    auto* lista = Abre();
    lista->G_Lista->SetColumns({{"CODIGO", "Código"}, {"NOME", "Nome do &Cliente"}, {"NASCIMENTO", "Data de\nNascimento"}});
    const auto textos = [](const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    };
    Filtra(lista, QString(), [&](TF_FiltroGlobal& dlg) {
        // The lists are sorted by what they show.
        EXPECT_EQ(textos(dlg.ListFieldWhere), (QStringList{"Código", "Data de Nascimento", "LIMITE", "Nome do Cliente"}));
        EXPECT_EQ(textos(dlg.ListFieldOrder), textos(dlg.ListFieldWhere));
        Seleciona(dlg.ListFieldWhere, "Nome do Cliente");
        dialogs.ExpectInput(std::nullopt, QString("B"));
        dlg.findChild<ui::SpeedButton*>("SpeedButton7")->Click();
        EXPECT_EQ(dlg.Criterio(), " \"NOME\" like 'B%'");
        Seleciona(dlg.ListFieldOrder, "Data de Nascimento");
        dlg.ckDesc->SetChecked(true);
        dlg.B_adiciona->Click();
        EXPECT_EQ(textos(dlg.ListFieldOrderSelect), QStringList{"Data de Nascimento (decrescente)"});
        EXPECT_EQ(dlg.OrdemCommaText(), "\"NASCIMENTO desc\"");
        Ok(dlg);
    });
    EXPECT_EQ(Nomes(lista->Q_Lista), QStringList{"BRUNO"});
    // Opened again, the kept ordering shows its caption and moves back by it.
    Filtra(lista, QString(), [&](TF_FiltroGlobal& dlg) {
        EXPECT_EQ(textos(dlg.ListFieldOrderSelect), QStringList{"Data de Nascimento (decrescente)"});
        EXPECT_FALSE(textos(dlg.ListFieldOrder).contains("Data de Nascimento"));
        Seleciona(dlg.ListFieldOrderSelect, "Data de Nascimento (decrescente)");
        dlg.B_Remove->Click();
        EXPECT_TRUE(textos(dlg.ListFieldOrder).contains("Data de Nascimento"));
        EXPECT_EQ(dlg.OrdemCommaText(), "");
        dlg.B_CancelaClick(nullptr);
    });
}

TEST_F(EntryGrid2Test, AplicaFiltroTitleClicksAndAnUnchangedFilter) {
    auto* lista = Abre();
    lista->AplicaFiltro("CODIGO <= 2");
    EXPECT_EQ(Nomes(lista->Q_Lista), (QStringList{"ANA", "BRUNO"}));
    EXPECT_EQ(lista->ULTIMA_CONDICAO_EXTRA, "CODIGO <= 2");

    int aberturas = 0;
    lista->Q_Lista.AfterOpen = [&](db::Dataset&) { ++aberturas; };
    Filtra(lista, QString(), [](TF_FiltroGlobal& dlg) { dlg.B_Cancela->Click(); });
    Filtra(lista, QString(), Ok);  // the same statement: the list is not reopened
    EXPECT_EQ(aberturas, 0);

    QStringList ordens;
    for (int clique = 0; clique < 3; ++clique) {
        lista->OnCliqueTitulo(lista->G_Lista, 1);
        ordens << lista->Q_Lista.SQL().lines().last();
    }
    EXPECT_EQ(ordens, (QStringList{"ORDER BY \"NOME\" ASC /* ORDER ASC */", "ORDER BY \"NOME\" DESC /* ORDER DESC */",
                                   "ORDER BY \"NOME\" ASC /* ORDER ASC */"}));
    EXPECT_EQ(lista->Q_Lista.SQL().Text().count("SELECT * FROM"), 2);  // the filter's wrap and the first click's
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(Nomes(lista->Q_Lista), (QStringList{"ANA", "BRUNO"}));

    ui::DBGrid outra;
    db::DataSource fonte(&Clientes);
    outra.SetDataSource(&fonte);
    Clientes.Open();
    OrdenaPorColuna(lista, &outra, 1);
    EXPECT_TRUE(Clientes.SQL().Text().endsWith("ORDER BY \"NOME\"\n"));
}

TEST_F(EntryGrid2Test, RefreshingOneRowReadsItByNameAndLeavesNothingPending) {
    auto* lista = Abre();
    lista->AplicaFiltro("CODIGO >= 2");
    lista->Q_Lista.Locate("CODIGO", Variant(3));
    Executa("UPDATE TORKA.CLIENTE_DEMO SET NOME = 'CARLA SOUZA', LIMITE = 350 WHERE CODIGO = 3");
    const QStringList modificacao = lista->Upd_Lista.ModifySQL().lines();
    lista->AtualizaValueFields("codigo");
    EXPECT_EQ(lista->Q_Lista.FieldByName("NOME").AsString(), "CARLA SOUZA");
    EXPECT_EQ(lista->Q_Lista.FieldByName("LIMITE").AsFloat(), 350);
    EXPECT_FALSE(lista->Q_Lista.UpdatesPending());
    EXPECT_EQ(lista->Upd_Lista.ModifySQL().lines(), modificacao);
    EXPECT_EQ(Nomes(lista->Q_Lista), (QStringList{"BRUNO", "CARLA SOUZA"}));

    // A failing statement still gives the update object its statement back.
    lista->SQL_INICIAL_Filtro = "SELECT CODIGO FROM TORKA.TABELA_QUE_NAO_EXISTE";
    EXPECT_THROW(lista->AtualizaValueFields("CODIGO"), torka::Exception);
    EXPECT_EQ(lista->Upd_Lista.ModifySQL().lines(), modificacao);
    // Pending changes of other rows are not taken as applied.
    lista->Q_Lista.First();
    lista->Q_Lista.Edit();
    lista->Q_Lista.FieldByName("NOME").SetAsString("BRUNO X");
    lista->Q_Lista.Post();
    EXPECT_THROW(lista->AtualizaValueFields("CODIGO"), torka::Exception);
    EXPECT_TRUE(lista->Q_Lista.UpdatesPending());
}

} // namespace
} // namespace torka::forms::testing
