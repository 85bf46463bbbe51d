// U_TORKA's screen routines on a database file: the audit log and its switch, the permission
// check, the check-box preferences per user and form, switching controls, focusing a control on
// a hidden page, the tool-bar order and the grid export.
#include "FormsFixture.h"

#include "core/U_TORKA_Telas.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include "platform/ui/Containers.h"
#include "platform/ui/NumEdit.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTest>

namespace torka::forms::testing {
namespace {

class TelasTest : public FormsTest {
protected:
    int Logs() { return ValorDono("SELECT COUNT(*) FROM TORKA.LOG_TORKA").AsInteger(); }
};

TEST_F(TelasTest, AuditLogWritesOnlyWhenSwitchedOnForAUserThatIsNotTheOwner) {
    LogAuditoriaAtivo = false;
    GravaLogAuditoria("antes de uma lista", "abrir", "F_Teste");
    EXPECT_EQ(Logs(), 0);
    LogAuditoriaAtivo = true;
    GravaLogAuditoria("título 15", "excluir", "F_Titulo_Pagar");
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(ValorDono("SELECT USUARIO || '/' || FORM || '/' || ACTION || '/' || OBSERVACAO FROM TORKA.LOG_TORKA").AsString(),
              "JOAO/F_Titulo_Pagar/excluir/título 15");
    // "ativa_log_auditoria" 0 switches the log on; 1 or Null leave it off.
    Executa("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 1");
    GravaLogAuditoria("x", "y", "z");
    Executa("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = NULL");
    GravaLogAuditoria("x", "y", "z");
    EXPECT_EQ(Logs(), 1);
    // The schema owner is never logged.
    Executa("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0");
    database.reset();
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->Params().Assign(QStringList{"PATH=" + arquivo});
    database->Open();
    GravaLogAuditoria("x", "y", "z");
    EXPECT_EQ(Logs(), 1);
    LogAuditoriaAtivo = false;
}

TEST_F(TelasTest, AuditLogDoesNotCommitTheCallersTransaction) {
    LogAuditoriaAtivo = true;
    database->StartTransaction();
    Executa("INSERT INTO TORKA_FIS.EMPRESA VALUES (7, 'SETE')");
    GravaLogAuditoria("gravou empresa", "gravar", "F_Empresa");
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    EXPECT_EQ(ValorDono("SELECT COUNT(*) FROM TORKA_FIS.EMPRESA").AsInteger(), 0);
    EXPECT_EQ(Logs(), 0);
    // Outside a transaction the row commits by itself.
    GravaLogAuditoria("consultou", "abrir", "F_Empresa");
    EXPECT_EQ(Logs(), 1);
    LogAuditoriaAtivo = false;
}

TEST_F(TelasTest, PermissionFollowsTheRightsOfTheSession) {
    EXPECT_TRUE(TemPermissao("print", "F_Print_Form"));
    EXPECT_TRUE(TemPermissao("insert", "F_Titulo"));
    Conecta("MARIA", "Outra2");  // no insert, no delete in company 1
    EXPECT_TRUE(TemPermissao("print", "F_Print_Form"));
    EXPECT_FALSE(TemPermissao("insert", "F_Titulo"));
    EXPECT_TRUE(TemPermissao("update", "F_Titulo"));
    EXPECT_FALSE(TemPermissao("excluir", "F_Titulo"));
    // A company the user may not work in is refused, and the session stays in its own.
    try {
        Executa("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(9); END;");
        ADD_FAILURE() << "company 9 was set";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-20001"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Valor("SELECT TORKA.PKG_TORKA.GET_EMPRESA FROM DUAL").AsInteger(), 1);
    EXPECT_TRUE(TemPermissao("update", "F_Titulo"));
}

// A group box with a check box of its own and one on a panel inside it.
struct Grupo {
    Grupo() : box(new QGroupBox), direto(new ui::CheckBox(box)), painel(new QWidget(box)), aninhado(new ui::CheckBox(painel)) {
        direto->setObjectName("CB_Vencidos");
        aninhado->setObjectName("CB_Baixados");
    }
    ~Grupo() { delete box; }
    QGroupBox* box;
    ui::CheckBox* direto;
    QWidget* painel;
    ui::CheckBox* aninhado;
};

TEST_F(TelasTest, PreferencesAreOneRowPerUserAndFormAndReachNestedCheckBoxes) {
    Grupo g;
    g.direto->SetChecked(true);
    g.aninhado->SetChecked(false);
    GravaPreferenciasUsuario("F_Titulos", g.box);
    g.aninhado->SetChecked(true);
    GravaPreferenciasUsuario("F_Titulos", g.box);
    EXPECT_EQ(ValorDono("SELECT COUNT(*) FROM TORKA.PREFERENCIA_USUARIO").AsInteger(), 1);

    g.direto->SetChecked(false);
    g.aninhado->SetChecked(false);
    CarregaPreferenciasUsuario("F_Titulos", g.box);
    EXPECT_TRUE(g.direto->Checked());
    EXPECT_TRUE(g.aninhado->Checked());

    // Another user: a row of its own, and nothing stored yet restores nothing.
    Conecta("MARIA", "Outra2");
    g.direto->SetChecked(false);
    CarregaPreferenciasUsuario("F_Titulos", g.box);
    EXPECT_FALSE(g.direto->Checked());
    GravaPreferenciasUsuario("F_Titulos", g.box);
    EXPECT_EQ(ValorDono("SELECT COUNT(*) FROM TORKA.PREFERENCIA_USUARIO").AsInteger(), 2);
}

TEST_F(TelasTest, PreferencesTextIsAnIniAndIgnoresValuesThatAreNoBoolean) {
    Grupo g;
    g.direto->SetChecked(true);
    EXPECT_EQ(PreferenciasComoIni(g.box), "[CB_Vencidos]\r\nChecked=True\r\n\r\n[CB_Baixados]\r\nChecked=False\r\n\r\n");
    AplicaPreferenciasIni("[CB_Vencidos]\r\nChecked=talvez\r\n[cb_baixados]\r\nChecked=True\r\n", g.box);
    EXPECT_TRUE(g.direto->Checked());
    EXPECT_TRUE(g.aninhado->Checked());
}

TEST_F(TelasTest, EditingSwitchesMakeEditsReadOnlyAndButtonsDisabled) {
    QWidget tela;
    auto* painel = new QWidget(&tela);
    auto* edit = new ui::Edit(painel);
    auto* dbedit = new ui::DBEdit(painel);
    auto* botao = new ui::SpeedButton(&tela);
    auto* marca = new ui::CheckBox(&tela);
    HabilitaEdicaoControles(&tela, 0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(dbedit->ReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    HabilitaEdicaoControles(&tela, 1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(botao->isEnabled());

    HabilitaControles(&tela, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    HabilitaControles(&tela, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(marca->isEnabled());
    // Only the exact edit classes: a subclass of its own is left alone.
    ui::NumEdit numero;
    HabilitaEdicaoControle(&numero, false);
    EXPECT_FALSE(numero.isReadOnly());
}

TEST_F(TelasTest, ToolBarOrderFollowsTheTagsAndSkipsInvisibleButtons) {
    ui::ToolBar barra;
    auto* dois = barra.AddButton("B_Dois", "2");
    auto* zero = barra.AddButton("B_Zero", "0");
    auto* um = barra.AddButton("B_Um", "1");
    ui::SetTag(dois, 2);
    ui::SetTag(zero, 0);
    ui::SetTag(um, 1);
    OrdenaToolBar(&barra);
    EXPECT_EQ(zero->x(), 0);
    EXPECT_EQ(um->x(), 70);
    EXPECT_EQ(dois->x(), 140);
    um->setVisible(false);
    OrdenaToolBar(&barra);
    EXPECT_EQ(dois->x(), 70);
}

TEST_F(TelasTest, FocusingAControlOnAHiddenPageShowsThePage) {
    ui::Form* form = ui::NewForm<ui::Form>();
    auto* paginas = form->Add<ui::PageControl>("PageControl1", form);
    paginas->AddPage("TS_Geral", "Geral");
    ui::TabSheet* outra = paginas->AddPage("TS_Outra", "Outra");
    auto* edit = form->Add<ui::Edit>("E_Obs", outra);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    FocaControle(edit);
    EXPECT_EQ(paginas->ActivePage(), outra);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TelasTest, GridExportTakesXlsxForANameWithoutExtensionAndRefusesOthers) {
    db::MemoryDataset titulos;
    titulos.AddField("NUMERO", db::FieldType::Integer);
    titulos.AddField("VALOR", db::FieldType::Float);
    titulos.Open();
    for (int i = 1; i <= 3; ++i) {
        titulos.Append();
        titulos.FieldByName("NUMERO").SetAsInteger(i);
        titulos.FieldByName("VALOR").SetAsFloat(i * 10.5);
        titulos.Post();
    }
    db::DataSource ds(&titulos);
    ui::CxGrid grid;
    ui::CxGridDBTableView* view = grid.CreateTableView("cxGrid1DBTableView1");
    view->SetDataSource(&ds);
    view->CreateColumn("cxNumero", "NUMERO", "Número");
    view->CreateColumn("cxValor", "VALOR", "Valor");
    QStringList escritos;
    TabelaExportada lida;
    DefineEscritorPlanilha([&](const TabelaExportada& tabela, const QString& arquivo, const QString& formato) {
        escritos << QFileInfo(arquivo).fileName() + "/" + formato;
        lida = tabela;
        EXPECT_DOUBLE_EQ(tabela.Valor(2, 1).AsFloat(), 31.5);
    });
    const QString sem = pasta.filePath("titulos");
    dialogs.ExpectSaveFile(sem).ExpectMessage("Exportação do grid concluída.");
    ExportaGridExcel(view);
    EXPECT_EQ(escritos, QStringList({"titulos.xlsx/xlsx"}));
    EXPECT_EQ(lida.Titulos, QStringList({"Número", "Valor"}));
    EXPECT_EQ(lida.Linhas, 3);

    QFile existente(pasta.filePath("velho.xls"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    dialogs.ExpectSaveFile(existente.fileName()).ExpectMessage("Arquivo já existe. Deseja substituí-lo?", ui::mrNo);
    ExportaGridExcel(view);
    EXPECT_EQ(escritos.size(), 1);

    dialogs.ExpectSaveFile(pasta.filePath("titulos.csv"));
    EXPECT_THROW(ExportaGridExcel(view), torka::Exception);
    DefineEscritorPlanilha({});
}

} // namespace
} // namespace torka::forms::testing
