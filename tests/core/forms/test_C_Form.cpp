// The simple base forms and the parameter dialog bases: the tool-bar frame, Esc through Sair1
// and B_Sair, the Enter rules of each base, and how OK and Cancel end the dialogs.
#include "core/forms/C_Filter.h"
#include "core/forms/C_Filter5.h"
#include "core/forms/C_Form.h"
#include "core/forms/C_Form5.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Format.h"

#include <QTest>

namespace torka::forms::testing {
namespace {

// An heir with an edit, a memo and a second edit, in tab order.
template <class Base>
class Heir : public Base {
public:
    explicit Heir(QWidget* owner) : Base(owner) {
        E_Um = this->template Add<ui::Edit>(QStringLiteral("E_Um"), this);
        E_Um->setGeometry(10, 50, 120, 22);
        M_Obs = this->template Add<ui::Memo>(QStringLiteral("M_Obs"), this);
        M_Obs->setGeometry(10, 80, 200, 60);
        E_Dois = this->template Add<ui::Edit>(QStringLiteral("E_Dois"), this);
        E_Dois->setGeometry(10, 150, 120, 22);
        G_Itens = this->template Add<ui::DBGrid>(QStringLiteral("G_Itens"), this);
        G_Itens->setGeometry(10, 180, 300, 100);
    }
    ui::Edit* E_Um;
    ui::Memo* M_Obs;
    ui::Edit* E_Dois;
    ui::DBGrid* G_Itens;
};

class BaseFormsTest : public ui::testing::ScreenTest {
protected:
    template <class F>
    F* Mostra() {
        F* form = ui::NewForm<F>();
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
};

TEST_F(BaseFormsTest, TheFrameAndTheExitButtonAreComponentsOfEveryBase) {
    auto* single = Mostra<TF_Single_Form>();
    auto* single5 = Mostra<TF_Single_Form5>();
    for (ui::Form* form : std::initializer_list<ui::Form*>{single, single5}) {
        for (const char* name : {"Panel_ToolBar", "Bevel_Panel", "Panel_TopToolBar", "ToolBar1", "B_Sair", "PopupMenu3", "Sair1"})
            EXPECT_NE(form->FindComponent(name), nullptr) << name;
        EXPECT_EQ(ui::VclClassName(form->FindComponent("B_Sair")), "TSpeedButton");
        EXPECT_EQ(ui::VclClassName(form->FindComponent("Sair1")), "TMenuItem");
        EXPECT_EQ(form->Caption(), "<Inserir um Título>");
        EXPECT_EQ(form->Component<QWidget>("Panel_ToolBar")->height(), 37);
        EXPECT_EQ(form->Component<QWidget>("Panel_ToolBar")->y(), 0);
    }
    EXPECT_EQ(single->B_Sair->Hint(), "Cerra la pantalla");
    EXPECT_EQ(single->Sair1->Caption(), "&Salir");
    EXPECT_EQ(single->B_Sair->width(), 80);
    EXPECT_EQ(single5->B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(single5->B_Sair->width(), 65);
    EXPECT_NE(single5->FindComponent("Panel_Separator_1"), nullptr);
}

TEST_F(BaseFormsTest, EscClosesThroughSair1AndB_Sair) {
    auto* single = Mostra<Heir<TF_Single_Form>>();
    int saidas = 0;
    single->B_Sair->OnClick = [&](QObject* sender) {
        ++saidas;
        single->B_SairClick(sender);
    };
    single->E_Um->setFocus();
    QTest::keyClick(single->E_Um, Qt::Key_Escape);
    EXPECT_EQ(saidas, 1);
    EXPECT_FALSE(single->isVisible());

    auto* single5 = Mostra<Heir<TF_Single_Form5>>();
    single5->M_Obs->setFocus();
    QTest::keyClick(single5->M_Obs, Qt::Key_Escape);
    EXPECT_FALSE(single5->isVisible());
}

TEST_F(BaseFormsTest, EnterMovesTheFocusByTheRuleOfEachBase) {
    struct Case {
        const char* base;
        std::function<ui::Form*()> cria;
        bool memoGuardaEnter;
    };
    auto cria = [this](auto* tipo) {
        using F = std::remove_pointer_t<decltype(tipo)>;
        return static_cast<ui::Form*>(Mostra<F>());
    };
    const Case cases[] = {
        {"TF_Single_Form", [&] { return cria((Heir<TF_Single_Form>*)nullptr); }, false},
        {"TF_Single_Form5", [&] { return cria((Heir<TF_Single_Form5>*)nullptr); }, true},
        {"TFilter", [&] { return cria((Heir<TFilter>*)nullptr); }, true},
        {"TFilter5", [&] { return cria((Heir<TFilter5>*)nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ui::Form* form = c.cria();
        auto* um = form->Component<ui::Edit>("E_Um");
        auto* memo = form->Component<ui::Memo>("M_Obs");
        um->setFocus();
        QTest::keyClick(um, Qt::Key_Return);
        EXPECT_TRUE(memo->hasFocus());
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        if (c.memoGuardaEnter) {
            EXPECT_TRUE(memo->hasFocus());
            EXPECT_EQ(memo->Text(), "a\n");
        } else {
            EXPECT_TRUE(form->Component<ui::Edit>("E_Dois")->hasFocus());
            EXPECT_EQ(memo->Text(), "a");
        }
        form->Free();
    }
}

TEST_F(BaseFormsTest, EnterInTheLastColumnOfADataGridGoesBackToTheFirst) {
    db::MemoryDataset itens;
    itens.AddField("A", db::FieldType::Integer);
    itens.AddField("B", db::FieldType::Integer);
    itens.Open();
    itens.Append();
    itens.FieldByName("A").SetAsInteger(1);
    itens.Post();
    db::DataSource ds(&itens);
    auto* form = Mostra<Heir<TF_Single_Form>>();
    form->G_Itens->SetDataSource(&ds);
    form->G_Itens->SetReadOnly(true);
    form->G_Itens->setFocus();
    form->G_Itens->SetSelectedIndex(1);
    QTest::keyClick(form->G_Itens, Qt::Key_Return);
    EXPECT_EQ(form->G_Itens->SelectedIndex(), 0);
    EXPECT_TRUE(form->G_Itens->hasFocus());
}

TEST_F(BaseFormsTest, FilterOkAndCancelOnlyCloseWithCancel) {
    for (const char* botao : {"B_OK", "B_Cancela"}) {
        SCOPED_TRACE(botao);
        auto* filtro = ui::NewForm<TFilter>();
        dialogs.ExpectModal("Filter", [&](ui::Form& form) {
            QTest::mouseClick(form.Component<QWidget>(botao), Qt::LeftButton);
        });
        EXPECT_EQ(filtro->ShowModal(), ui::mrCancel);
        filtro->Free();
    }
}

TEST_F(BaseFormsTest, Filter5OkHandsTheTypedValueToItsFieldBeforeTheDialogEnds) {
    db::MemoryDataset parametros;
    parametros.AddField("DATA_PAGAMENTO", db::FieldType::DateTime);
    parametros.Open();
    parametros.Append();
    db::DataSource ds(&parametros);
    auto* filtro = ui::NewForm<TFilter5>();
    auto* data = filtro->Add<ui::DBDateEdit>("E_Data", filtro);
    data->setGeometry(10, 50, 100, 22);
    data->Bind(&ds, "DATA_PAGAMENTO");
    dialogs.ExpectModal("Filter5", [&](ui::Form& form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        data->setFocus();
        data->selectAll();
        QTest::keyClicks(data, "15012027");
        QTest::mouseClick(filtro->SpeedButton2, Qt::LeftButton);
    });
    EXPECT_EQ(filtro->ShowModal(), ui::mrOk);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", parametros.FieldByName("DATA_PAGAMENTO").AsDateTime()), "15/01/2027");
    filtro->Free();
}

} // namespace
} // namespace torka::forms::testing
