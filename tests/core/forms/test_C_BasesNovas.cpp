// The consultation, detail and newest bases, each through an heir as a screen builds on it: the
// tool bar each lays out, what its buttons and menus do, the Enter rule, and the provider flags
// that SetFlagField and SetFlagKey give a dataset's fields. Also what the simple and list bases
// record: that a screen was created and which one is current.
#include "core/forms/C_Consult_Form.h"
#include "core/forms/C_DETAIL_FORM.h"
#include "core/forms/C_DetailGrid7.h"
#include "core/forms/C_Form.h"
#include "core/forms/C_Form5.h"
#include "core/forms/FormularioAtual.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"

#include <QTest>

namespace torka::forms::testing {
namespace {

// A consultation screen: binds the detail and print buttons, as heirs do.
class TF_ConsultaTeste : public TF_Consult_Form {
public:
    explicit TF_ConsultaTeste(QWidget* owner) : TF_Consult_Form(owner) {
        setObjectName(QStringLiteral("F_ConsultaTeste"));
        E_Busca = Add<ui::Edit>(QStringLiteral("E_Busca"), this);
        E_Busca->setGeometry(10, 50, 120, 22);
        b_detalhe->OnClick = [this](QObject*) { ++detalhes; };
        b_imprime->OnClick = [this](QObject*) { ++impressoes; };
    }
    ui::Edit* E_Busca;
    int detalhes = 0;
    int impressoes = 0;
};

// A detail dialog whose OK ends it with OK.
class TDetalheTeste : public TDetail_Form {
public:
    explicit TDetalheTeste(QWidget* owner) : TDetail_Form(owner) {
        B_OK->OnClick = [this](QObject*) { SetModalResult(ui::mrOk); };
    }
};

// A record editor on TCF_DetailGrid7: two edits, OnShow preparing a new entry, B_Grava counted.
class TF_EditorTeste : public TCF_DetailGrid7 {
public:
    explicit TF_EditorTeste(QWidget* owner, bool comOnShow = true) : TCF_DetailGrid7(owner) {
        setObjectName(QStringLiteral("F_EditorTeste"));
        E_Um = Add<ui::Edit>(QStringLiteral("E_Um"), this);
        E_Um->setGeometry(10, 50, 120, 22);
        E_Dois = Add<ui::Edit>(QStringLiteral("E_Dois"), this);
        E_Dois->setGeometry(10, 80, 120, 22);
        if (comOnShow)
            OnShow = [this](QObject*) {
                ++preparos;
                E_Um->SetText({});
            };
        B_Grava->OnClick = [this](QObject*) { ++gravacoes; };
    }
    ui::Edit* E_Um;
    ui::Edit* E_Dois;
    int preparos = 0;
    int gravacoes = 0;
};

class BasesNovasTest : public ui::testing::ScreenTest {
protected:
    template <class F, class... Args>
    F* Mostra(Args&&... args) {
        F* form = ui::NewForm<F>(nullptr, std::forward<Args>(args)...);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    // The tool bar's visible controls, by name, left to right.
    static QStringList Barra(ui::ToolBar* barra) {
        QStringList nomes;
        for (QWidget* controle : barra->Controls())
            if (controle->isVisibleTo(barra)) nomes << controle->objectName();
        return nomes;
    }
};

TEST_F(BasesNovasTest, EachBaseLaysOutItsToolBarAndCaption) {
    auto* consulta = Mostra<TF_ConsultaTeste>();
    auto* detalhe = Mostra<TDetalheTeste>();
    auto* editor = Mostra<TF_EditorTeste>();
    auto* global7 = Mostra<TCF_Global_Form7>();
    EXPECT_EQ(consulta->Caption(), "F_Consult_Form");
    EXPECT_EQ(detalhe->Caption(), "Detail_Form");
    EXPECT_EQ(editor->Caption(), "CF_DetailGrid7");
    EXPECT_EQ(global7->Caption(), "<Inserir um Título>");
    EXPECT_EQ(Barra(consulta->ToolBar1), (QStringList{"B_Sair", "ToolButton1", "b_detalhe", "b_imprime"}));
    EXPECT_EQ(Barra(detalhe->ToolBar1), (QStringList{"B_OK", "B_Sair"}));
    EXPECT_EQ(Barra(global7->ToolBar1), (QStringList{"Template_Separator1"}));
    EXPECT_EQ(Barra(editor->ToolBar1),
              (QStringList{"Template_Separator1", "B_Novo", "B_Grava", "Template_Separator2", "B_Sair"}));
    // The white separator panel sits in the bar as in TF_Global_Form5, outside its button row.
    EXPECT_EQ(global7->Panel_Separator_1->parentWidget(), global7->ToolBar1);
    for (ui::Form* form : std::initializer_list<ui::Form*>{consulta, detalhe, editor, global7}) {
        SCOPED_TRACE(form->objectName().toStdString());
        for (const char* name : {"Panel_ToolBar", "Bevel_Panel", "Panel_TopToolBar", "ToolBar1"})
            EXPECT_NE(form->FindComponent(name), nullptr) << name;
        EXPECT_EQ(form->Component<QWidget>("Panel_ToolBar")->height(), 37);
    }
    // Hidden, present for heirs that show them.
    EXPECT_NE(consulta->FindComponent("b_legenda"), nullptr);
    EXPECT_EQ(consulta->b_grafico->Hint(), "Exibe gráfico");
    EXPECT_FALSE(consulta->b_grafico->isVisibleTo(consulta));
    EXPECT_EQ(consulta->b_detalhe->Hint(), "Exibe detalhes");
    EXPECT_EQ(consulta->b_imprime->Hint(), "Imprime os dados");
    EXPECT_NE(consulta->FindComponent("PrintDialog1"), nullptr);
    EXPECT_TRUE(consulta->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(detalhe->B_OK->width(), 67);
    EXPECT_EQ(detalhe->B_Sair->Caption(), "&Cancela");
    EXPECT_EQ(detalhe->B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(detalhe->B_OK->Hint(), "Grava e insere um novo registro");
    EXPECT_EQ(editor->B_Novo->Hint(), "Gravar e inserir um registro");
    EXPECT_EQ(editor->B_Grava->Hint(), "Gravar e fechar a tela");
    EXPECT_EQ(editor->B_Sair->Hint(), "Fechar a janela");
    EXPECT_EQ(editor->Panel_Separator_1->width(), 1);
}

TEST_F(BasesNovasTest, TheConsultationHeirsButtonsRunTheHeirsHandlersAndEscCloses) {
    auto* consulta = Mostra<TF_ConsultaTeste>();
    QTest::mouseClick(consulta->b_detalhe, Qt::LeftButton);
    QTest::mouseClick(consulta->b_imprime, Qt::LeftButton);
    EXPECT_EQ(consulta->detalhes, 1);
    EXPECT_EQ(consulta->impressoes, 1);
    consulta->E_Busca->setFocus();
    QTest::keyClick(consulta->E_Busca, Qt::Key_Escape);
    EXPECT_FALSE(consulta->isVisible());
}

TEST_F(BasesNovasTest, TheDetailDialogEndsWithTheHeirsOkOrWithItsCancela) {
    const struct {
        const char* botao;
        int resultado;
    } casos[] = {{"B_OK", ui::mrOk}, {"B_Sair", ui::mrCancel}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        auto* detalhe = ui::NewForm<TDetalheTeste>();
        dialogs.ExpectModal("Detail_Form", [&](ui::Form& form) {
            QTest::mouseClick(form.Component<QWidget>(caso.botao), Qt::LeftButton);
        });
        EXPECT_EQ(detalhe->ShowModal(), caso.resultado);
        detalhe->Free();
    }
}

TEST_F(BasesNovasTest, NovoRunsTheHeirsOnShowAgainAndTheMenuGivesItsKeysToTheButtons) {
    auto* editor = Mostra<TF_EditorTeste>();
    EXPECT_EQ(editor->preparos, 1);
    editor->E_Um->SetText(QStringLiteral("123"));
    QTest::mouseClick(editor->B_Novo, Qt::LeftButton);
    EXPECT_EQ(editor->preparos, 2);
    EXPECT_EQ(editor->E_Um->Text(), "");
    editor->E_Dois->setFocus();
    QTest::keyClick(editor->E_Dois, Qt::Key_Insert);
    EXPECT_EQ(editor->preparos, 3);
    QTest::keyClick(editor->E_Dois, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(editor->gravacoes, 1);
    // Sair1 has no action: Ctrl+F4 leaves the editor open.
    QTest::keyClick(editor->E_Dois, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ui::PopupMenu::Of(editor), editor->Detail_PopupMenu);
    EXPECT_EQ(editor->Child_PopupMenu->AttachedTo(), nullptr);
    EXPECT_EQ(editor->Modifica1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    QTest::mouseClick(editor->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(BasesNovasTest, NovoOfAnHeirWithoutOnShowDoesNothing) {
    auto* editor = Mostra<TF_EditorTeste>(false);
    editor->E_Um->SetText(QStringLiteral("123"));
    QTest::mouseClick(editor->B_Novo, Qt::LeftButton);
    EXPECT_EQ(editor->E_Um->Text(), "123");
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(BasesNovasTest, EnterInTheNewestBasesMovesToTheNextControl) {
    auto* editor = Mostra<TF_EditorTeste>();
    editor->E_Um->setFocus();
    QTest::keyClick(editor->E_Um, Qt::Key_Return);
    EXPECT_TRUE(editor->E_Dois->hasFocus());
}

TEST_F(BasesNovasTest, SetFlagKeyAndSetFlagFieldGiveTheFieldsTheirProviderFlags) {
    db::MemoryDataset itens;
    itens.AddField("CODIGO_EMPRESA", db::FieldType::Integer);
    itens.AddField("SEQUENCIAL", db::FieldType::Integer);
    itens.AddField("DESCRICAO", db::FieldType::String, 40);
    itens.AddField("CALCULADO", db::FieldType::String, 10);
    itens.Open();
    itens.FieldByName("DESCRICAO").SetRequired(true);
    itens.FieldByName("CALCULADO").SetRequired(true);
    itens.FieldByName("CALCULADO").SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfHidden);
    auto* editor = ui::NewForm<TF_EditorTeste>();
    editor->SetFlagKey(itens, {"codigo_empresa", "SEQUENCIAL"});
    const unsigned chave = db::pfInUpdate | db::pfInWhere | db::pfInKey;
    const struct {
        const char* campo;
        unsigned flags;
    } depoisDaChave[] = {
        {"CODIGO_EMPRESA", chave},
        {"SEQUENCIAL", chave},
        {"DESCRICAO", db::pfInUpdate},
        {"CALCULADO", db::pfInUpdate | db::pfHidden},
    };
    for (const auto& caso : depoisDaChave)
        EXPECT_EQ(itens.FieldByName(caso.campo).ProviderFlags(), caso.flags) << caso.campo;
    editor->SetFlagField(itens, {"CALCULADO"}, 0);
    EXPECT_EQ(itens.FieldByName("CALCULADO").ProviderFlags(), 0u);
    EXPECT_FALSE(itens.FieldByName("CALCULADO").Required());
    EXPECT_TRUE(itens.FieldByName("DESCRICAO").Required());
    EXPECT_THROW(editor->SetFlagField(itens, {"NAO_EXISTE"}, 0), std::exception);
    editor->Free();
}

TEST_F(BasesNovasTest, TheSimpleBasesRecordTheCreatedFlagAndTheCurrentScreen) {
    FormularioCriado = false;
    NomeFormularioAtual.clear();
    auto* consulta = ui::NewForm<TF_ConsultaTeste>();
    EXPECT_TRUE(FormularioCriado);
    EXPECT_EQ(NomeFormularioAtual, "");
    consulta->Show();
    EXPECT_EQ(NomeFormularioAtual, "F_ConsultaTeste");
    auto* outra = ui::NewForm<TF_Single_Form5>();
    outra->Show();
    EXPECT_EQ(NomeFormularioAtual, "F_Single_Form5");
    // A screen freed after another was shown leaves the other's name.
    consulta->Free();
    EXPECT_EQ(NomeFormularioAtual, "F_Single_Form5");
    outra->Free();
    EXPECT_EQ(NomeFormularioAtual, "");
}

} // namespace
} // namespace torka::forms::testing
