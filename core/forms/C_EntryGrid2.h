// TF_EntryGrid2: the older list-form base. The heir sets MainTable (and may set another query
// to filter, MainTableFiltro); when shown, the base keeps the list's initial SQL, which every
// filter wraps ("SELECT * FROM ( ... ) X") through the field-list dialog, reads the rights and
// opens the list. AplicaFiltro applies an extra condition without the dialog; AtualizaValueFields
// shows one row's values from the database again; a title click orders ascending, then
// descending, by the clicked column. OrdenaPorColuna is the same ordering for other screens'
// grids, always ascending.
#pragma once

#include "core/CriterioFiltro.h"
#include "core/forms/ToolBarFrame.h"
#include "platform/ui/Controls.h"

#include <vector>

namespace torka::db {
class Query;
}

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
class CxGridDBBandedTableView;
}

namespace torka::forms {

class TF_EntryGrid2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);

    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Filters with Condicao as the extra condition, with the last criterion and ordering, without
    // showing the dialog. A criterion the dialog refuses ends the call silently after its message.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current row of MainTable again from the database by its key column and shows the
    // database's values, leaving no pending update. Nothing changes when no row is found.
    void AtualizaValueFields(const QString& pChaveUnica);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormDestroy(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);
    void B_AlteraClick(QObject*) {}
    void B_ExcluiClick(QObject*) {}
    void B_FiltroClick(QObject* sender);
    void B_PrintClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // A data grid's title click (sender: the grid).
    void OnCliqueTitulo(QObject* sender, int Column);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::ToolDivider* ToolButton5;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::ToolDivider* ToolButton6;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;
    ui::MenuItem* Permisses1;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    // The audit text of the heir's last change or deletion (GravaLogAuditoria); the base does
    // not use it.
    QString Log_Torka;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    db::Query* MainTableFiltro = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::CxGridDBTableView* cxGridTV = nullptr;
    ui::CxGridDBBandedTableView* cxGridBandTV = nullptr;
    db::Query* MainTable = nullptr;

private:
    void Filtra(bool oculto, const QString& condicao);
};

// Orders a data grid's query by the clicked column (ascending), as the older lists' title click
// without its direction; form is the calling screen, not consulted.
void OrdenaPorColuna(ui::Form* form, ui::DBGrid* grid, int column);

} // namespace torka::forms
