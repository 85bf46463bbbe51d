#include "core/forms/EditorDeRegistro.h"

#include "core/ClausulasSql.h"
#include "core/U_TORKA.h"
#include "core/forms/DireitosUsuario.h"
#include "core/forms/TeclaEnter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAware.h"

#include <QAbstractButton>
#include <QSet>
#include <optional>

namespace torka::forms {

QString MensagemSemDireitoInclusao() { return QStringLiteral("Usuário sem permissão para incluir registros."); }
QString MensagemSemDireitoAlteracao() { return QStringLiteral("Usuário sem permissão para alterar registros."); }
QString MensagemSemDireitoExclusao() { return QStringLiteral("Usuário sem permissão para excluir registros."); }
QString MensagemRegistroAlteradoPorOutraEstacao()
{
    return QStringLiteral("Outra estação de trabalho alterou este registro depois que você o abriu, "
                          "e nada do que você fez foi gravado.\n\n"
                          "Deseja recarregar o registro como ele está agora? As suas alterações serão descartadas.\n"
                          "Escolha Não para continuar com o que você digitou na tela.");
}

namespace {

// A control that declares a VCL class somewhere in its class chain: the controls of the
// screens toolkit, not the inner widgets Qt builds them from.
bool EControleVcl(const QObject* obj)
{
    for (const QMetaObject* meta = obj->metaObject(); meta; meta = meta->superClass())
        if (meta->indexOfClassInfo("VclClass") >= 0)
            return true;
    return false;
}

// Every control of the form that may change data: its components, then the controls an heir
// placed without registering them.
QList<QObject*> ControlesDoForm(ui::Form& form)
{
    QList<QObject*> controles;
    QSet<QObject*> vistos;
    const auto junta = [&](QObject* obj) {
        if (obj && obj != &form && !vistos.contains(obj)) {
            vistos.insert(obj);
            controles.append(obj);
        }
    };
    for (QObject* obj : form.Components())
        junta(obj);
    for (QObject* obj : form.findChildren<QObject*>())
        if (EControleVcl(obj))
            junta(obj);
    return controles;
}

} // namespace

EditorDeRegistro::EditorDeRegistro(QWidget* owner, const Regras& regras) : ui::Form(owner), regras_(regras)
{
    KeyPreview = true;
    const ToolBarFrame frame = CriaToolBarFrame(*this, regras.larguraBotao, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    if (regras.comSeparadores)
        Template_Separator1 = ToolBar1->AddDivider(QStringLiteral("Template_Separator1"));
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), {}, regras.larguraBotao);
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), {}, regras.larguraBotao);
    if (regras.comSeparadores)
        Template_Separator2 = ToolBar1->AddDivider(QStringLiteral("Template_Separator2"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                                 regras.larguraBotao);
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->Add(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    PopupMenu1->AttachTo(this);

    PopupMenu2 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu2"), nullptr, this);
    Adiciona1 = PopupMenu2->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->Add(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

db::Query& EditorDeRegistro::Tabela() const
{
    if (!MainTable)
        throw torka::Exception(QStringLiteral("O editor não tem tabela principal"));
    return *MainTable;
}

db::Database& EditorDeRegistro::Banco() const { return db::Database::ByName(Tabela().DatabaseName()); }

void EditorDeRegistro::LeDireitos()
{
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void EditorDeRegistro::Recusa(const QString& mensagem)
{
    ui::MessageDlg(mensagem, ui::MsgDlgType::Warning, ui::mbOK);
    torka::Abort();
}

// --- entry points -----------------------------------------------------------------------

void EditorDeRegistro::NovoRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    LeDireitos();
    DevolveEstados();
    SaveObjectsNow = false;
    somenteLeitura_ = false;
    if (NO_Insert)
        Recusa(MensagemSemDireitoInclusao());
    transacaoDoChamador_ = Banco().InTransaction();
    Novo();
    MostraModal();
}

void EditorDeRegistro::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    LeDireitos();
    DevolveEstados();
    SaveObjectsNow = NO_Update;
    somenteLeitura_ = NO_Update;
    transacaoDoChamador_ = Banco().InTransaction();
    Altera();
    MostraModal();
}

void EditorDeRegistro::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    DevolveEstados();
    SaveObjectsNow = false;
    somenteLeitura_ = false;
    transacaoDoChamador_ = Banco().InTransaction();
    struct Estado {
        QWidget* botao;
        ui::MenuItem* item;
        bool habilitado;
    };
    std::vector<Estado> estados;
    for (QWidget* botao : {static_cast<QWidget*>(B_Grava), static_cast<QWidget*>(B_Novo)}) {
        estados.push_back({botao, nullptr, botao->isEnabled()});
        botao->setEnabled(false);
    }
    for (ui::MenuItem* item : {Grava1, Novo1}) {
        estados.push_back({nullptr, item, item->Enabled()});
        item->SetEnabled(false);
    }
    const auto devolve = [&] {
        for (const Estado& e : estados) {
            const bool habilitado = regras_.consultaDevolveEstados ? e.habilitado : true;
            if (e.botao)
                e.botao->setEnabled(habilitado);
            else
                e.item->SetEnabled(habilitado);
        }
    };
    try {
        ShowModal();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void EditorDeRegistro::MostraModal()
{
    try {
        ShowModal();
    } catch (...) {
        DepoisDoModal();
        throw;
    }
    DepoisDoModal();
}

void EditorDeRegistro::DepoisDoModal()
{
    if (MainTable && MainTable->Active() &&
        (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert))
        MainTable->Cancel();
    // A transaction the heir opened during this showing and that no save committed holds
    // nothing the user confirmed.
    if (MainTable && !transacaoDoChamador_ && Banco().InTransaction())
        Banco().Rollback();
}

// --- editing ------------------------------------------------------------------------------

void EditorDeRegistro::Novo() { Tabela().Insert(); }

void EditorDeRegistro::Altera() { Tabela().Edit(); }

void EditorDeRegistro::Cancela()
{
    Tabela().CancelUpdates();
    if (!transacaoDoChamador_ && Banco().InTransaction())
        Banco().Rollback();
}

void EditorDeRegistro::Grava()
{
    db::Database& banco = Banco();
    if (somenteLeitura_)
        Recusa(MensagemSemDireitoAlteracao());
    const bool aninhado = transacaoDoChamador_ && banco.InTransaction();
    std::optional<db::Savepoint> ponto;
    if (aninhado)
        ponto.emplace(banco);
    else if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(0);
        if (aninhado)
            ponto->Release();
        else if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        if (aninhado)
            ponto->RollbackTo();
        else if (banco.InTransaction())
            banco.Rollback();
        try {
            Altera();
        } catch (...) {
            // The save's own error is the one the user must see.
        }
        throw;
    }
    MainTable->CommitUpdates();
}

void EditorDeRegistro::ConfereExclusao(db::Query& MTable)
{
    MainTable = &MTable;
    LeDireitos();
    if (NO_Delete)
        Recusa(MensagemSemDireitoExclusao());
}

void EditorDeRegistro::ExcluiSemPerguntar(db::Query& MTable)
{
    MainTable = &MTable;
    db::Database& banco = Banco();
    const bool aninhado = banco.InTransaction();
    std::optional<db::Savepoint> ponto;
    if (aninhado)
        ponto.emplace(banco);
    else
        banco.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(1);
        if (aninhado)
            ponto->Release();
        else if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        if (aninhado)
            ponto->RollbackTo();
        else if (banco.InTransaction())
            banco.Rollback();
        try {
            MainTable->CancelUpdates();
        } catch (...) {
            // The delete's own error is the one the user must see.
        }
        throw;
    }
    MainTable->CommitUpdates();
}

void EditorDeRegistro::ExecutaOnExit()
{
    if (digitacaoFinalizada_)
        return;
    QWidget* focado = focusWidget();
    auto* controle = dynamic_cast<ui::DataAware*>(focado);
    if (!controle || !controle->IsBound())
        return;
    // The typed value goes into its field, then the control's own leaving check runs once.
    ui::NotifyEvent saida = std::move(controle->OnExit);
    controle->OnExit = nullptr;
    try {
        controle->UpdateRecord();
        if (saida)
            saida(focado);
    } catch (...) {
        controle->OnExit = std::move(saida);
        if (focado->isEnabled())
            focado->setFocus();
        throw;
    }
    controle->OnExit = std::move(saida);
}

bool EditorDeRegistro::HaAlteracoes() const
{
    return MainTable && MainTable->Active() && MainTable->CachedUpdates() &&
           (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
}

// --- actions and events -------------------------------------------------------------------

bool EditorDeRegistro::GravaDigitacaoFinalizada()
{
    // The typed value was finished just before: the override's or the base's Grava does not
    // run the control's leaving check a second time.
    digitacaoFinalizada_ = true;
    try {
        Grava();
    } catch (const db::RecordChangedError&) {
        digitacaoFinalizada_ = false;
        // Nothing was written: the user chooses between the record as it is now and what
        // was typed, which stays on the screen for another look.
        if (ui::MessageDlg(MensagemRegistroAlteradoPorOutraEstacao(), ui::MsgDlgType::Warning, ui::mbYesNo) == ui::mrYes)
            Recarrega();
        return false;
    } catch (...) {
        digitacaoFinalizada_ = false;
        throw;
    }
    digitacaoFinalizada_ = false;
    return true;
}

void EditorDeRegistro::Recarrega()
{
    db::Query& tabela = Tabela();
    if (tabela.State() == db::DataSetState::Edit || tabela.State() == db::DataSetState::Insert)
        tabela.Cancel();
    tabela.CancelUpdates();
    // The row is found again by its key, which the update statement names.
    bool comChave = false;
    for (int i = 0; i < tabela.FieldCount(); ++i)
        comChave = comChave || (tabela.Fields(i).ProviderFlags() & db::pfInKey);
    if (!comChave && tabela.UpdateObject())
        for (const QString& nome : tabela.UpdateObject()->KeyFields())
            if (db::Field* campo = tabela.FindField(nome))
                campo->SetProviderFlags(campo->ProviderFlags() | db::pfInKey);
    try {
        tabela.RefreshRecord();
    } catch (const db::DatabaseError&) {
        ui::MessageDlg(QStringLiteral("O registro foi excluído por outra estação de trabalho."), ui::MsgDlgType::Warning,
                       ui::mbOK);
        Close();
        return;
    }
    Altera();
}

void EditorDeRegistro::B_NovoClick(QObject* sender)
{
    ExecutaOnExit();
    if (!GravaDigitacaoFinalizada())
        return;
    Novo();
    if (OnShow)
        OnShow(sender);
}

void EditorDeRegistro::B_GravaClick(QObject*)
{
    ExecutaOnExit();
    if (GravaDigitacaoFinalizada())
        Close();
}

void EditorDeRegistro::B_SairClick(QObject*) { Close(); }

void EditorDeRegistro::FormCreate(QObject*)
{
    if (!OnCommit)
        OnCommit = [](std::uint8_t) {};
    OnCancel = [](std::uint8_t) {};
    if (regras_.primeiroCampoDoControleAtivo && !FirstTabField)
        FirstTabField = focusWidget();
}

void EditorDeRegistro::FormShow(QObject*)
{
    QWidget* campo = FirstTabField;
    // A first field that cannot take the focus leaves the form without one.
    if (campo && campo->isEnabled() && campo->isVisibleTo(this) && campo->focusPolicy() != Qt::NoFocus)
        campo->setFocus();
}

void EditorDeRegistro::FormActivate(QObject*)
{
    if (!SaveObjectsNow)
        return;
    AplicaSomenteLeitura();
}

void EditorDeRegistro::AplicaSomenteLeitura()
{
    raise();
    SavedObjects.clear();
    TSavedObject formulario;
    formulario.SavedObject = this;
    formulario.SavedClass = ui::VclClassName(this);
    formulario.OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjects.push_back(std::move(formulario));

    for (QObject* obj : ControlesDoForm(*this)) {
        if (obj == B_Sair || obj == Sair1)
            continue;
        TSavedObject salvo;
        salvo.SavedObject = obj;
        salvo.SavedClass = ui::VclClassName(obj);
        if (auto* item = qobject_cast<ui::MenuItem*>(obj)) {
            if (item->IsSeparator())
                continue;
            salvo.Enabled = item->Enabled();
            item->SetEnabled(false);
        } else if (auto* dados = dynamic_cast<ui::DataAware*>(obj)) {
            if (!dados->IsBound())
                continue;
            salvo.ReadOnly = dados->ReadOnly();
            dados->SetReadOnly(true);
        } else if (auto* grade = qobject_cast<ui::DBGrid*>(obj)) {
            salvo.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else if (auto* vista = qobject_cast<ui::CxGridDBTableView*>(obj)) {
            salvo.ReadOnly = vista->Model()->ReadOnly;
            vista->Model()->ReadOnly = true;
        } else if (auto* botao = qobject_cast<QAbstractButton*>(obj);
                   botao || ui::VclClassName(obj) == QLatin1String("TDBNavigator")) {
            auto* controle = static_cast<QWidget*>(obj);
            salvo.Enabled = controle->isEnabled();
            controle->setEnabled(false);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(salvo));
    }
    SaveObjectsNow = false;
}

void EditorDeRegistro::DevolveEstados()
{
    for (TSavedObject& salvo : SavedObjects) {
        QObject* obj = salvo.SavedObject;
        if (!obj)
            continue;
        if (obj == this) {
            if (!OnShow)
                OnShow = std::move(salvo.OnShow);
        } else if (auto* item = qobject_cast<ui::MenuItem*>(obj)) {
            item->SetEnabled(salvo.Enabled);
        } else if (auto* dados = dynamic_cast<ui::DataAware*>(obj)) {
            dados->SetReadOnly(salvo.ReadOnly);
        } else if (auto* grade = qobject_cast<ui::DBGrid*>(obj)) {
            grade->SetReadOnly(salvo.ReadOnly);
        } else if (auto* vista = qobject_cast<ui::CxGridDBTableView*>(obj)) {
            vista->Model()->ReadOnly = salvo.ReadOnly;
        } else if (auto* controle = qobject_cast<QWidget*>(obj)) {
            controle->setEnabled(salvo.Enabled);
        }
    }
    SavedObjects.clear();
}

void EditorDeRegistro::FormClose(QObject*, ui::CloseAction& action)
{
    if (!MainTable || !MainTable->Active())
        return;
    if (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert)
        ExecutaOnExit();
    if (!HaAlteracoes())
        return;
    if (somenteLeitura_) {
        // Nothing can be saved in this mode; the user is told that the changes go.
        ui::MessageDlg(MensagemSemDireitoAlteracao(), ui::MsgDlgType::Warning, ui::mbOK);
        Cancela();
        return;
    }
    switch (ui::MessageDlg(PerguntaGravar(), ui::MsgDlgType::Confirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        if (!GravaDigitacaoFinalizada())
            action = ui::CloseAction::None;
        break;
    case ui::mrNo:
        Cancela();
        break;
    default:
        action = ui::CloseAction::None;
        break;
    }
}

void EditorDeRegistro::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::Filter); }

} // namespace torka::forms

#include "moc_EditorDeRegistro.cpp"
