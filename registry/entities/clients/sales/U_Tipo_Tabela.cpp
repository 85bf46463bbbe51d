/*
 * Lists the price-table types in a read-only grid and sends every change through a separate
 * editor. The buttons, the menu items and the double click all end in Executa, which opens the
 * query if needed and runs a short-lived editor on it. List and editor share the same Tipos
 * object, so the editor works on the row the grid is on.
 */
#include "registry/entities/clients/sales/U_Tipo_Tabela.h"

#include "ui_U_Tipo_Tabela.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/sales/U_Tipo_Tabela_Detalhe.h"

namespace torka::registry::sales {

TF_Tipo_Tabela::TF_Tipo_Tabela(QWidget* owner) : forms::TF_EntryGrid2(owner)
{
    Ui_TF_Tipo_Tabela tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Tipo_Tabela"));
    SetCaption(QStringLiteral("Tipos Tabela"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &Tipos.DS_MainTable).Apply();
    DBGrid1 = tela.DBGrid1;
    Grid = DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("ID_TIPO_TABELA"), QStringLiteral("Código"), true, 60},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), true, 260},
        {QStringLiteral("CONFIRMAR"), QStringLiteral("Necessita Aprovação"), true, 120},
        {QStringLiteral("PERMISSAO"), QStringLiteral("Necessita Permissão"), false, 120},
        {QStringLiteral("ALTERACAO"), QStringLiteral("Permite Alterar Preço"), true, 130},
        {QStringLiteral("CUSTO"), QStringLiteral("Tabela Custo"), true, 90},
        {QStringLiteral("VENDA"), QStringLiteral("Tabela Venda"), true, 90},
    });
    MainTable = &Tipos.MainTable;
    B_Print->setEnabled(true);
    B_Novo->OnClick = [this](QObject*) { Executa(Operacao::Novo); };
    B_Altera->OnClick = [this](QObject*) { Executa(Operacao::Altera); };
    B_Exclui->OnClick = [this](QObject*) { Executa(Operacao::Exclui); };
    // The menu items and the double click take over the buttons' handlers as they are now, so the
    // buttons must be assigned first.
    Novo1->OnClick = B_Novo->OnClick;
    Altera1->OnClick = B_Altera->OnClick;
    Exclui1->OnClick = B_Exclui->OnClick;
    DBGrid1->OnDblClick = B_Altera->OnClick;
}

void TF_Tipo_Tabela::Executa(Operacao operacao)
{
    if (!Tipos.MainTable.Active())
        Tipos.Abre();
    // Altera and Exclui need a current row, so on an empty list they do nothing; Novo goes on.
    if (operacao != Operacao::Novo && Tipos.MainTable.IsEmpty())
        return;
    // The editor lives only for this call. Leaving the function destroys it, by return or by
    // exception, and Qt then takes it off its parent's list of children.
    TF_Tipo_Tabela_Detalhe editor(Tipos, this);
    switch (operacao) {
    case Operacao::Novo:
        editor.NovoRegistro(Tipos.MainTable);
        break;
    case Operacao::Altera:
        editor.AlteraRegistro(Tipos.MainTable);
        break;
    case Operacao::Exclui:
        editor.ExcluiRegistro(Tipos.MainTable);
        break;
    }
}

void MostraTiposTabela(QWidget* owner)
{
    auto* lista = ui::NewForm<TF_Tipo_Tabela>(owner);
    // The destructor deletes the form when the function is left, even if ShowModal raises.
    struct Libera {
        TF_Tipo_Tabela* f;
        ~Libera() { delete f; }
    } libera{lista};
    lista->ShowModal();
}

} // namespace torka::registry::sales

#include "moc_U_Tipo_Tabela.cpp"
