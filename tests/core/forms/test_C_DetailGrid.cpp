// The record-editor bases through a demo heir over the demo table, driven headless: the save and
// delete orders with a failing OnCommit, the nested editor inside its parent's transaction, the
// read-only mode, the rights, the close question and the leaving check of the typed value.
#include "DemoCadastro.h"
#include "core/forms/C_DetailGrid2.h"
#include "core/forms/C_DetailGrid5.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QTest>
#include <memory>

namespace torka::forms::testing {
namespace {

// A demo heir: code, name and birth date edits over the caller's query, an added tool-bar button,
// a calc edit placed without being registered as a component, and a grid.
template <class Base>
class EditorCliente : public Base {
public:
    explicit EditorCliente(QWidget* owner) : Base(owner) {
        this->setObjectName(QStringLiteral("F_Cliente_Demo"));
        this->resize(420, 300);
        E_Codigo = this->template Add<ui::DBEdit>(QStringLiteral("E_Codigo"), this);
        E_Codigo->setGeometry(10, 50, 80, 22);
        E_Nome = this->template Add<ui::DBEdit>(QStringLiteral("E_Nome"), this);
        E_Nome->setGeometry(10, 80, 200, 22);
        E_Nascimento = this->template Add<ui::DBDateEdit>(QStringLiteral("E_Nascimento"), this);
        E_Nascimento->setGeometry(10, 110, 100, 22);
        E_Limite = new ui::DBCalcEdit(this);
        E_Limite->setGeometry(10, 140, 100, 22);
        G_Contatos = this->template Add<ui::DBGrid>(QStringLiteral("G_Contatos"), this);
        G_Contatos->setGeometry(10, 170, 300, 100);
        B_Extra = this->ToolBar1->AddButton(QStringLiteral("B_Extra"), QStringLiteral("&Extra"));
        E_Codigo->Bind(&DS, QStringLiteral("CODIGO"));
        E_Nome->Bind(&DS, QStringLiteral("NOME"));
        E_Nascimento->Bind(&DS, QStringLiteral("NASCIMENTO"));
        E_Limite->Bind(&DS, QStringLiteral("LIMITE"));
        this->FirstTabField = E_Codigo;
    }
    db::DataSource DS;
    ui::DBEdit* E_Codigo;
    ui::DBEdit* E_Nome;
    ui::DBDateEdit* E_Nascimento;
    ui::DBCalcEdit* E_Limite;
    ui::DBGrid* G_Contatos;
    ui::SpeedButton* B_Extra;
};

// The detail editor of the nested case: one phone edit.
class EditorContato : public TF_DetailGrid5 {
public:
    explicit EditorContato(QWidget* owner) : TF_DetailGrid5(owner) {
        setObjectName(QStringLiteral("F_Contato_Demo"));
        E_Fone = Add<ui::DBEdit>(QStringLiteral("E_Fone"), this);
        E_Fone->setGeometry(10, 50, 120, 22);
        E_Fone->Bind(&DS, QStringLiteral("FONE"));
        FirstTabField = E_Fone;
    }
    db::DataSource DS;
    ui::DBEdit* E_Fone;
};

void Digita(QWidget* edit, const QString& texto) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, texto);
}

void Espera(ui::Form& form) { ASSERT_TRUE(QTest::qWaitForWindowActive(&form)); }

template <class Base>
class EditorTest : public DemoTest {
protected:
    using Editor = EditorCliente<Base>;
    void SetUp() override {
        DemoTest::SetUp();
        Clientes.Open();
        editor = ui::NewForm<Editor>();
        editor->DS.SetDataSet(&Clientes);
    }
    static Editor& Tela(ui::Form& form) { return static_cast<Editor&>(form); }
    void Grava(Editor& tela) { QTest::mouseClick(tela.B_Grava, Qt::LeftButton); }
    Editor* editor = nullptr;
};

using Bases = ::testing::Types<TF_DetailGrid5, TF_DetailGrid2>;
TYPED_TEST_SUITE(EditorTest, Bases);

TYPED_TEST(EditorTest, AFailedSaveRollsBackAndKeepsTheTypedRowUntilItSaves) {
    bool falha = true;
    this->editor->OnCommit = [&](std::uint8_t operacao) {
        EXPECT_EQ(operacao, 0);
        // The row is applied inside the transaction when the hook runs.
        EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 4);
        if (falha) throw torka::Exception("ORA-20001: limite recusado");
    };
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        Digita(tela.E_Codigo, "4");
        Digita(tela.E_Nome, "DIANA");
        this->Grava(tela);
        EXPECT_EQ(this->TakeHandlerErrors(), QStringList{"ORA-20001: limite recusado"});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(this->Clientes.State(), db::DataSetState::Edit);
        EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "DIANA");
        EXPECT_TRUE(this->Clientes.UpdatesPending());
        EXPECT_FALSE(db::Database::ByName("Data_Base").InTransaction());
        EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 3);
        falha = false;
        this->Grava(tela);
    });
    this->editor->NovoRegistro(this->Clientes);
    EXPECT_FALSE(this->editor->isVisible());
    EXPECT_EQ(this->NomeNoBanco(4), "DIANA");
    EXPECT_FALSE(this->Clientes.UpdatesPending());
}

TYPED_TEST(EditorTest, AFailedEditKeepsTheDatabaseRowAndNoUndoesTheEdit) {
    this->editor->OnCommit = [](std::uint8_t) { throw torka::Exception("ORA-20002: recusado"); };
    this->Clientes.Locate("CODIGO", Variant(2));
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        Digita(tela.E_Nome, "BRUNA");
        this->Grava(tela);
        EXPECT_EQ(this->TakeHandlerErrors(), QStringList{"ORA-20002: recusado"});
        EXPECT_EQ(this->NomeNoBanco(2), "BRUNO");
        EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "BRUNA");
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
    });
    this->dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
    this->editor->AlteraRegistro(this->Clientes);
    EXPECT_EQ(this->NomeNoBanco(2), "BRUNO");
    EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "BRUNO");
    EXPECT_FALSE(this->Clientes.UpdatesPending());
}

TYPED_TEST(EditorTest, CancelAtTheCloseQuestionKeepsTheFormAndTheTypedValue) {
    this->Clientes.Locate("CODIGO", Variant(1));
    int saidas = 0;
    this->editor->E_Nome->OnExit = [&](QObject*) { ++saidas; };
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        Digita(tela.E_Nome, "ANITA");
        // Closed while the name is still being typed: the close check sees it.
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
        QCoreApplication::processEvents();  // the close is checked once the click's handler returned
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(saidas, 1);
        EXPECT_TRUE(tela.E_Nome->hasFocus());
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
    });
    this->dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrCancel);
    this->dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrYes);
    this->editor->AlteraRegistro(this->Clientes);
    EXPECT_EQ(this->NomeNoBanco(1), "ANITA");
    // Once for each close: the save after Yes does not run the check a second time.
    EXPECT_EQ(saidas, 2);
}

TYPED_TEST(EditorTest, AFailedLeavingCheckStopsTheSave) {
    this->Clientes.Locate("CODIGO", Variant(3));
    this->editor->E_Nome->OnExit = [&](QObject*) { throw torka::Exception("Nome inválido"); };
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        Digita(tela.E_Nome, "X");
        this->Grava(tela);
        EXPECT_EQ(this->TakeHandlerErrors(), QStringList{"Nome inválido"});
        EXPECT_EQ(this->NomeNoBanco(3), "CARLA");
        form.AbortModal();
    });
    this->editor->AlteraRegistro(this->Clientes);
    EXPECT_EQ(this->NomeNoBanco(3), "CARLA");
}

TYPED_TEST(EditorTest, ReadOnlyModeSwitchesOffEveryControlThatCanChangeData) {
    this->Direitos(0, 1, 0);
    this->Clientes.Locate("CODIGO", Variant(1));
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        for (ui::SpeedButton* botao : {tela.B_Novo, tela.B_Grava, tela.B_Extra})
            EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
        for (ui::MenuItem* item : {tela.Novo1, tela.Grava1, tela.Adiciona1, tela.Exclui1})
            EXPECT_FALSE(item->Enabled()) << item->objectName().toStdString();
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        EXPECT_TRUE(tela.Sair1->Enabled());
        EXPECT_TRUE(tela.E_Nome->ReadOnly());
        EXPECT_TRUE(tela.E_Nascimento->ReadOnly());
        EXPECT_TRUE(tela.E_Limite->ReadOnly());
        EXPECT_TRUE(tela.G_Contatos->ReadOnly());
        // Typing changes nothing, and a save asked for by code is refused with a message.
        Digita(tela.E_Nome, "ZZZ");
        EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "ANA");
        EXPECT_THROW(tela.Grava(), torka::EAbort);
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
    });
    this->dialogs.ExpectMessage("Usuário sem permissão para alterar registros.");
    this->editor->AlteraRegistro(this->Clientes);
    EXPECT_EQ(this->NomeNoBanco(1), "ANA");

    // The next entry point gives every state back, and the form's OnShow works again.
    this->Direitos(0, 0, 0);
    int mostrado = 0;
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        EXPECT_TRUE(tela.B_Extra->isEnabled());
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        EXPECT_TRUE(tela.Grava1->Enabled());
        EXPECT_FALSE(tela.E_Nome->ReadOnly());
        EXPECT_FALSE(tela.E_Limite->ReadOnly());
        EXPECT_FALSE(tela.G_Contatos->ReadOnly());
        form.AbortModal();
    });
    auto anterior = this->editor->OnShow;
    this->editor->OnShow = [&, anterior](QObject* s) {
        ++mostrado;
        if (anterior) anterior(s);
    };
    this->editor->NovoRegistro(this->Clientes);
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(this->Clientes.State(), db::DataSetState::Browse);
    EXPECT_EQ(this->Clientes.RecordCount(), 3);
}

TYPED_TEST(EditorTest, RightsRefuseInsertAndDeleteAndAFailingRightsQueryShowsNothing) {
    this->Direitos(1, 0, 1);
    this->dialogs.ExpectMessage("Usuário sem permissão para incluir registros.");
    EXPECT_THROW(this->editor->NovoRegistro(this->Clientes), torka::EAbort);
    this->dialogs.ExpectMessage("Usuário sem permissão para excluir registros.");
    if constexpr (std::is_same_v<TypeParam, TF_DetailGrid5>) {
        EXPECT_THROW(this->editor->ExcluiRegistro(this->Clientes, false, ui::mrYes), torka::EAbort);
    } else {
        EXPECT_THROW(this->editor->ExcluiRegistro(this->Clientes), torka::EAbort);
    }
    EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 3);

    db::oracle::PackageRegistry::instance().setError("TORKA.PKG_TORKA.GET_NO_UPDATE",
                                                      "ORA-04063: package body has errors");
    EXPECT_ANY_THROW(this->editor->AlteraRegistro(this->Clientes));
    EXPECT_FALSE(this->editor->isVisible());
}

// Another workstation changes the name typed here while the record is open: the save writes
// nothing and says so; No keeps the typed values, Yes shows the record as it is now, and the
// save after that keeps the other station's change of the limit.
TYPED_TEST(EditorTest, ARecordChangedByAnotherStationIsNotOverwritten) {
    this->Clientes.Locate("CODIGO", Variant(2));
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        Digita(tela.E_Nome, "BRUNA");
        db::EngineSession::open(this->arquivo)->execute(
            "UPDATE TORKA.CLIENTE_DEMO SET NOME = 'BRUNO S', LIMITE = 99 WHERE CODIGO = 2");
        this->dialogs.ExpectMessage(MensagemRegistroAlteradoPorOutraEstacao(), ui::mrNo);
        this->Grava(tela);
        EXPECT_TRUE(this->TakeHandlerErrors().isEmpty());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(this->NomeNoBanco(2), "BRUNO S");
        EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "BRUNA");
        EXPECT_FALSE(db::Database::ByName("Data_Base").InTransaction());

        this->dialogs.ExpectMessage(MensagemRegistroAlteradoPorOutraEstacao(), ui::mrYes);
        this->Grava(tela);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(this->Clientes.FieldByName("NOME").AsString(), "BRUNO S");
        EXPECT_EQ(this->Clientes.FieldByName("LIMITE").AsInteger(), 99);
        EXPECT_EQ(this->Clientes.State(), db::DataSetState::Edit);
        Digita(tela.E_Nome, "BRUNA");
        this->Grava(tela);
    });
    this->editor->AlteraRegistro(this->Clientes);
    EXPECT_EQ(this->NomeNoBanco(2), "BRUNA");
    EXPECT_EQ(this->Valor("SELECT LIMITE FROM TORKA.CLIENTE_DEMO WHERE CODIGO = 2").AsInteger(), 99);
}

TYPED_TEST(EditorTest, AFailedDeleteBringsTheRowBack) {
    this->editor->OnCommit = [](std::uint8_t operacao) {
        EXPECT_EQ(operacao, 1);
        throw torka::Exception("ORA-02292: registro filho encontrado");
    };
    this->Clientes.Locate("CODIGO", Variant(2));
    if constexpr (std::is_same_v<TypeParam, TF_DetailGrid5>) {
        EXPECT_THROW(this->editor->ExcluiRegistro(this->Clientes, false, ui::mrYes), torka::Exception);
    } else {
        this->dialogs.ExpectMessage("Deseja excluir registro?", ui::mrYes);
        EXPECT_THROW(this->editor->ExcluiRegistro(this->Clientes), torka::Exception);
    }
    EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 3);
    EXPECT_EQ(this->Clientes.RecordCount(), 3);
    EXPECT_FALSE(this->Clientes.UpdatesPending());

    this->editor->OnCommit = nullptr;
    if constexpr (std::is_same_v<TypeParam, TF_DetailGrid5>) {
        this->editor->ExcluiRegistro(this->Clientes, false, 0);  // not Yes: nothing happens
        EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 3);
        this->dialogs.ExpectMessage("Deseja excluir registro?", ui::mrYes);
        this->editor->ExcluiRegistro(this->Clientes, true, 0);
    } else {
        this->dialogs.ExpectMessage("Deseja excluir registro?", ui::mrNo);
        this->editor->ExcluiRegistro(this->Clientes);
        EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 3);
        this->dialogs.ExpectMessage("Deseja excluir registro?", ui::mrYes);
        this->editor->ExcluiRegistro(this->Clientes);
    }
    EXPECT_EQ(this->Conta("TORKA.CLIENTE_DEMO"), 2);
}

TYPED_TEST(EditorTest, ConsultationDisablesTheSaveActionsAndEnterMovesOn) {
    this->editor->B_Novo->setEnabled(false);  // the heir disabled it
    this->Clientes.Locate("CODIGO", Variant(1));
    this->dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        auto& tela = this->Tela(form);
        Espera(form);
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        EXPECT_FALSE(tela.Grava1->Enabled());
        EXPECT_FALSE(tela.Novo1->Enabled());
        tela.E_Codigo->setFocus();
        QTest::keyClick(tela.E_Codigo, Qt::Key_Return);
        EXPECT_TRUE(tela.E_Nome->hasFocus());
        form.AbortModal();
    });
    this->editor->ConsultaRegistro(this->Clientes);
    EXPECT_EQ(this->Clientes.State(), db::DataSetState::Browse);
    // The newer base gives each its own state back; the older one enables all four.
    EXPECT_EQ(this->editor->B_Novo->isEnabled(), (std::is_same_v<TypeParam, TF_DetailGrid2>));
    EXPECT_TRUE(this->editor->B_Grava->isEnabled());
    EXPECT_TRUE(this->editor->Grava1->Enabled());
}

// The parent editor opens the transaction its details are saved in (its heir starts it when the
// form is shown); a detail editor saves inside it and leaves the commit to the parent.
class NestedEditorTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        Clientes.Open();
        Contatos.Open();
        pai = ui::NewForm<EditorCliente<TF_DetailGrid5>>();
        pai->DS.SetDataSet(&Clientes);
        auto mostra = pai->OnShow;
        pai->OnShow = [this, mostra](QObject* s) {
            db::Database::ByName("Data_Base").StartTransaction();
            mostra(s);
        };
        filho = ui::NewForm<EditorContato>();
        filho->DS.SetDataSet(&Contatos);
        Clientes.Locate("CODIGO", Variant(1));
    }
    // The detail editor adds one phone; ok tells whether its save goes through.
    void AdicionaContato(const QString& fone, bool ok) {
        filho->OnCommit = [ok](std::uint8_t) {
            if (!ok) throw torka::Exception("ORA-20003: fone recusado");
        };
        dialogs.ExpectModal("F_Contato_Demo", [this, fone, ok](ui::Form& form) {
            Espera(form);
            Digita(filho->E_Fone, fone);
            QTest::mouseClick(filho->B_Grava, Qt::LeftButton);
            if (!ok) {
                EXPECT_EQ(TakeHandlerErrors(), QStringList{"ORA-20003: fone recusado"});
                QTest::mouseClick(filho->B_Sair, Qt::LeftButton);
            }
        });
        if (!ok) dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        filho->NovoRegistro(Contatos);
    }
    int ContatosDono() { return ValorDono("SELECT COUNT(*) FROM TORKA.CONTATO_DEMO").AsInteger(); }

    EditorCliente<TF_DetailGrid5>* pai = nullptr;
    EditorContato* filho = nullptr;
};

TEST_F(NestedEditorTest, TheParentsCancelUndoesTheDetailsItsChildSaved) {
    dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        Espera(form);
        Digita(pai->E_Nome, "ANA MARIA");
        AdicionaContato("1111", true);
        EXPECT_TRUE(db::Database::ByName("Data_Base").InTransaction());
        EXPECT_EQ(Conta("TORKA.CONTATO_DEMO"), 1);
        EXPECT_EQ(ContatosDono(), 0);  // nothing committed yet
        dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        QTest::mouseClick(pai->B_Sair, Qt::LeftButton);
    });
    pai->AlteraRegistro(Clientes);
    EXPECT_FALSE(db::Database::ByName("Data_Base").InTransaction());
    EXPECT_EQ(Conta("TORKA.CONTATO_DEMO"), 0);
    EXPECT_EQ(NomeNoBanco(1), "ANA");
}

TEST_F(NestedEditorTest, AFailedDetailSaveUndoesOnlyItselfAndTheParentCommitsTheRest) {
    dialogs.ExpectModal("F_Cliente_Demo", [&](ui::Form& form) {
        Espera(form);
        Digita(pai->E_Nome, "ANA MARIA");
        AdicionaContato("1111", true);
        AdicionaContato("2222", false);
        EXPECT_TRUE(db::Database::ByName("Data_Base").InTransaction());
        EXPECT_EQ(Conta("TORKA.CONTATO_DEMO"), 1);
        QTest::mouseClick(pai->B_Grava, Qt::LeftButton);
    });
    pai->AlteraRegistro(Clientes);
    EXPECT_FALSE(db::Database::ByName("Data_Base").InTransaction());
    EXPECT_EQ(ContatosDono(), 1);
    EXPECT_EQ(ValorDono("SELECT FONE FROM TORKA.CONTATO_DEMO").AsString(), "1111");
    EXPECT_EQ(ValorDono("SELECT NOME FROM TORKA.CLIENTE_DEMO WHERE CODIGO = 1").AsString(), "ANA MARIA");
}

class DetailGrid5Test : public DemoTest {};

TEST_F(DetailGrid5Test, TitleClickOrdersByTheClickedColumnOnce) {
    auto* editor = ui::NewForm<EditorCliente<TF_DetailGrid5>>();
    db::DataSource fonte(&Clientes);
    editor->G_Contatos->SetDataSource(&fonte);
    Clientes.Open();
    const int nome = 1;
    ASSERT_EQ(editor->G_Contatos->Column(nome).FieldName, "NOME");
    editor->CliqueTitulo(editor->G_Contatos, nome);
    editor->CliqueTitulo(editor->G_Contatos, nome);
    EXPECT_TRUE(Clientes.Active());
    EXPECT_EQ(Clientes.SQL().Text().count("\nORDER BY "), 1);
    EXPECT_FALSE(Clientes.SQL().Text().contains("CODIGO\n/*"));
    EXPECT_TRUE(Clientes.SQL().Text().contains("ORDER BY \"NOME\""));
    editor->CliqueTitulo(editor->G_Contatos, 0);
    EXPECT_EQ(Clientes.FieldByName("CODIGO").AsInteger(), 1);
}

TEST_F(DetailGrid5Test, QuestionsFollowTheActiveLanguage) {
    auto* editor = ui::NewForm<TF_DetailGrid5>();
    auto* antigo = ui::NewForm<TF_DetailGrid2>();
    Clientes.Open();
    struct Caso {
        int idioma;
        const char* pergunta;
    } casos[] = {{ui::LanguageDispatcher::English, "Do you delete record?"},
                 {ui::LanguageDispatcher::Spanish, "Desea borrar el registro?"},
                 {ui::LanguageDispatcher::Portuguese, "Deseja excluir registro?"}};
    for (const Caso& c : casos) {
        ui::LanguageDispatcher::Instance().SetActiveLanguage(c.idioma);
        dialogs.ExpectMessage(QString::fromUtf8(c.pergunta), ui::mrNo);
        editor->ExcluiRegistro(Clientes, true, 0);
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mrNo);
        antigo->ExcluiRegistro(Clientes);
    }
    EXPECT_EQ(editor->B_Novo->Caption(), "&Novo");
}

} // namespace
} // namespace torka::forms::testing
