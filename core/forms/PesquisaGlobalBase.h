// What the search dialogs share: the tool bar with OK and Cancela, the search bar (column list,
// match-mode list, search text, case buttons), the read-only grid over the wrapped statement and
// the form's pop-up menu. One Open is one modal run: the statement is built and opened (the grid
// shows the first rows and reads on as it scrolls), the user searches and re-sorts, and OK gives
// the wanted column of the current row; any other end gives Null. The search text and the case
// mode stay as the user left them for the next run.
#pragma once

#include "core/forms/PesquisaSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"

class QComboBox;
class QRadioButton;

namespace torka::ui {
class DBGrid;
class Edit;
}

namespace torka::forms {

enum pgStyle { pgSingle, pgWordSearch };

// The arguments of a search dialog's Open, by name. The screens' documents list them in more
// than one order (with the result as an argument or as the value of Open); a screen names each
// one, and the compiler refuses names out of this order, so two numbers are never swapped:
//   F_PesquisaGlobal5->Open({.SQL = sql, .ResultField = 1, .DefaultField = 2,
//                            .DefaultOperator = 1, .Style = pgWordSearch});
// The value of Open is the result: column ResultField of the confirmed row, or Null.
struct PedidoPesquisa {
    QString SQL;
    int ResultField = 1;      // 1-based column returned
    int DefaultField = 1;     // 1-based column the column list shows first
    int DefaultOperator = 1;  // 1-based match mode shown first, in the dialog's own list
    pgStyle Style = pgWordSearch;
    QString OrderField;       // initial ORDER BY column (TF_PesquisaGlobal5 only)
    // Values of the statement's own ":name" parameters, bound at every opening (TF_PesquisaGlobal5).
    QList<QPair<QString, Variant>> Valores;
    // The dialog's caption for this search; empty keeps the dialog's own ("Pesquisa ").
    QString Caption;
};

class PesquisaGlobalBase : public ui::Form {
    Q_OBJECT
public:
    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid3D1DblClick(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void DBGrid1TitleClick(int column);

    // The case mode of the case buttons.
    CaixaPesquisa Caixa() const;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;
    db::Query Query{QStringLiteral("Data_Base")};
    db::DataSource DataSource1{&Query};

protected:
    // Whether the base lays out the data grid DBGrid1 or the dialog brings a grid of its own
    // (then DBGrid1 is nullptr and the dialog sets Grade and attaches PopupMenu1 to it).
    enum class GradePesquisa { DBGrid, Propria };
    // modos: the match-mode list in the dialog's order; pesquisar: the caption of the F3 item.
    PesquisaGlobalBase(QWidget* owner, const QStringList& modos, const QString& pesquisar,
                       GradePesquisa grade = GradePesquisa::DBGrid);

    // Open's steps: builds and opens the statement, sets the search bar for the style, runs the
    // modal loop and gives column resultField of the current row on OK, else Null. The query is
    // closed on every way out; an error while opening reaches the caller without the dialog.
    Variant Executa(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                    const QString& orderField, bool listaRowid);
    // The search: the condition of the chosen column, mode and case replaces the previous one
    // (the ordering stays) and the query opens again.
    void Pesquisa();
    // Reopens the query after a change of its statement, the caller's values bound.
    virtual void Reabre();
    // The values Reabre binds (PedidoPesquisa::Valores); Open sets them for its run.
    QList<QPair<QString, Variant>> ValoresPesquisa;
    // A further condition the search adds to its own (" AND ..."); none by default.
    virtual QString CondicaoAdicional() const { return {}; }
    // The search text's menu item (Enter): searches, then gives the grid the focus unless the
    // search ended the dialog.
    void LocalizaEFocaGrade();

    ui::SpeedButton* BotaoPesquisa = nullptr;  // the dialog's search button
    QWidget* Grade = nullptr;                  // the grid that takes the focus after a search
};

} // namespace torka::forms
