// TF_EntryGrid5: the newer list-form base. It owns the list query MainTable (cached updates, its
// update object UPD_MainTable, the data source DS_MainTable), reads the user's rights when shown,
// enables the tool-bar buttons by rights and by whether the list has rows, filters through the
// criteria-grid dialog (keeping the criteria rows in Q_Criterio_Filtro2 while the form is open),
// prints its grid as a run-time listing and orders by a clicked column title. New, change and
// delete are the heir's (normally its record editor's entry points with MainTable).
#pragma once

#include "core/forms/ToolBarFrame.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
class CxGridDBBandedTableView;
class CxGridColumn;
}

namespace torka::forms {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    void Ativa_Desativa_Botoes();

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void FormDestroy(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);
    void B_AlteraClick(QObject*) {}
    void B_ExcluiClick(QObject*) {}
    void B_LocalizaClick(QObject* sender);
    void B_FiltroClick(QObject* sender);
    void B_PrintClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // A data grid's title click (sender: the grid): the list ordered by the clicked column.
    void CliqueTitulo(QObject* sender, int Column);
    // A table view's column-header click: ordered by that column, in its sort order.
    void CliqueTituloCxGrid(ui::CxGridDBTableView* pGrid, ui::CxGridColumn* Column);

    ui::Panel* Template_Panel1;
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolDivider* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::ToolDivider* Template_Separator2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::ToolDivider* Template_Separator3;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;

    db::Query MainTable{QStringLiteral("Data_Base")};
    db::UpdateSQL UPD_MainTable;
    db::DataSource DS_MainTable{&MainTable};
    db::Query Q_Criterio_Filtro2{QStringLiteral("Data_base")};
    db::UpdateSQL Upd_Criterio;

    ui::DBGrid* Grid = nullptr;
    ui::CxGridDBTableView* cxGridTV = nullptr;
    ui::CxGridDBBandedTableView* cxGridBandTV = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void Retranslate() override;

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
};

} // namespace torka::forms
