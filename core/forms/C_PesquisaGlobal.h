// TF_PesquisaGlobal: the oldest search dialog. The caller writes its own statement into Query,
// with the bound text parameter WordSearch when the search bar is wanted, sets ResultField and
// WordSearch and calls Open: the value of column ResultField of the confirmed row, or Null.
// Its search bar is its own (C_PesquisaGlobal.ui): the match mode as three radio buttons and the
// text; it has no column list. The form has no pop-up menu: the grid's menu gives Enter, F3 and
// Esc in the grid, the search bar's gives Enter there, and Esc and F3 do nothing in the bar.
// OrdenaGridPorColuna re-sorts any grid's query by a clicked column, ascending then descending.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/values/Variant.h"

#include <initializer_list>
#include <utility>
#include <vector>

class QRadioButton;

namespace torka::ui {
class DBGrid;
class Edit;
}

namespace torka::forms {

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    Variant Open();
    // The dialog over a statement whose values are bound by name: the value of column 1 of the
    // confirmed row, or Null. With wordSearch the statement takes the search bar's :WORDSEARCH.
    static Variant Pesquisa(QWidget* owner, const QString& sql,
                            std::initializer_list<std::pair<QString, Variant>> valores = {}, bool wordSearch = true);
    // The value at 1-based index of the row confirmed last; Null outside it.
    Variant GetResults(int index) const;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid3D1DblClick(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void Pesquisar2Click(QObject* sender);
    void B_PesquisaClick(QObject* sender);
    void FormShow(QObject* sender);
    void DBGrid1TitleClick(QObject* sender, int column);

    std::vector<Variant> Results;
    int ResultField = 1;
    bool WordSearch = true;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::ToolDivider* ToolButton1;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    ui::Label* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Pesquisar2;
    db::Query Query{QStringLiteral("Data_Base")};
    db::DataSource DataSource1{&Query};

private:
    void AplicaParametro();
};

// Orders the grid's query by the column, ascending on the first click and descending on the next;
// the query's condition and parameters stay. A statement that does not open so is put back, with
// the message "Erro no filtro!".
void OrdenaGridPorColuna(ui::DBGrid*& grid, int column);

extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace torka::forms
