/*
 * Shows the banks in a modal grid and hands inserts, changes and deletions to the bank editor.
 * Buttons, menu items and a double-click end in three handlers, which check the list's state and
 * pass Q_Banco to Detalhe. The editor holds Q_Banco and DS_Banco by reference, so it works on the
 * list's current row. Up_Banco supplies the SQL for the cached changes, while two hooks prepare a
 * new bank and adjust a row before it is posted.
 */
#include "finance/treasury/U_Banco.h"

#include "ui_U_Banco.h"

#include "finance/treasury/BancoRegistro.h"
#include "finance/treasury/U_Banco_Detalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"

namespace torka::treasury {

TF_Banco::TF_Banco(QWidget* owner) : forms::TF_EntryGrid2(owner)
{
    Ui_TF_Banco tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Banco"), &DS_Banco).Apply();
    DBGrid1 = tela.DBGrid1;
    Grid = DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), true, 70},
        {QStringLiteral("NOME"), QStringLiteral("Nome"), true, 300},
        {QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), true, 220},
    });
    Q_Banco.SQL().SetText(QString::fromUtf8(kSqlBanco));
    Q_Banco.SetCachedUpdates(true);
    Up_Banco.InsertSQL().SetText(SqlInsereBanco());
    Up_Banco.ModifySQL().SetText(SqlAlteraBanco());
    Up_Banco.DeleteSQL().SetText(QString::fromUtf8(kSqlExcluiBanco));
    Q_Banco.SetUpdateObject(&Up_Banco);
    Q_Banco.AfterInsert = [](db::Dataset& d) { PreencheNovoBanco(d); };
    Q_Banco.BeforePost = [](db::Dataset& d) { AjustaRemessaInicial(d); };
    MainTable = &Q_Banco;
    F_Banco = this;
    Detalhe = new TF_Banco_Detalhe(Q_Banco, DS_Banco, this);

    // Menu items and the double-click call the same handlers as the buttons, so the enabled and
    // empty-list checks sit inside the handlers.
    B_Novo->OnClick = [this](QObject*) { B_NovoClick(); };
    B_Altera->OnClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->OnClick = [this](QObject*) { B_ExcluiClick(); };
    Novo1->OnClick = [this](QObject*) { B_NovoClick(); };
    Altera1->OnClick = [this](QObject*) { B_AlteraClick(); };
    Exclui1->OnClick = [this](QObject*) { B_ExcluiClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { B_AlteraClick(); };
}

TF_Banco::~TF_Banco()
{
    // Clears the shared pointer only while it still names this list, so another list's
    // registration survives.
    if (F_Banco == this)
        F_Banco = nullptr;
}

void TF_Banco::B_NovoClick()
{
    if (B_Novo->isEnabled())
        Detalhe->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick()
{
    if (B_Altera->isEnabled() && Q_Banco.Active() && !Q_Banco.IsEmpty())
        Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick()
{
    if (B_Exclui->isEnabled() && Q_Banco.Active() && !Q_Banco.IsEmpty())
        Detalhe->ExcluiRegistro(Q_Banco);
}

void MostraCadastroBancos(QWidget* owner)
{
    // ShowModal returns once the list is closed; deleting it then also resets F_Banco through the
    // destructor.
    auto* lista = ui::NewForm<TF_Banco>(owner);
    lista->ShowModal();
    delete lista;
}

} // namespace torka::treasury

#include "moc_U_Banco.cpp"
