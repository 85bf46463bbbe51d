// TF_FiltroGlobal2: the criteria-grid filter dialog of the newer lists. The user builds rows of
// connector, field, operator and values; OK turns them into the list statement's condition
// between the markers (ClausulasSql.h), keeps its ordering part, checks the statement by a trial
// open that returns no row, and reopens the list. Every typed value is a bound parameter typed by
// its field's class; the rows joined by OU form parenthesised groups. A criterion that cannot be
// used (an invalid date, a field or operator the list does not have, a statement that does not
// open) keeps the dialog open with a message and the user's rows.
#pragma once

#include "core/CriterioFiltro.h"
#include "core/forms/LegendasDosCampos.h"
#include "core/forms/ToolBarFrame.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"

#include <vector>

namespace torka::ui {
class DBNavigator;
class DBCtrlGrid;
class DBComboBox;
class DBEdit;
class Label;
}

namespace torka::forms {

// One criteria row as the user left it.
struct LinhaCriterio {
    QString Conector;  // "E" / "OU"
    QString Campo;
    QString Operador;  // "IGUAL", "ENTRE", ...
    QString Valor1;
    QString Valor2;
};

// A date criterion whose text is no dd/mm/yyyy date.
class EDataInvalida : public torka::Exception {
public:
    using Exception::Exception;
};

// The condition lines the rows give: "/* Clausula WHERE */", then "WHERE ((" (or "AND ((" when the
// statement has a WHERE of its own), one line per row, ") OR (" before a row joined by OU, and
// "))": the whole condition in parentheses, so what follows it (the trial's "AND 1 = 0") holds
// for every group; nothing without rows. Values become parameters named FILTRO_CRITERIO_n.
struct CondicaoCriterios {
    QStringList linhas;
    std::vector<sql::ParametroCriterio> parametros;
};
CondicaoCriterios MontaCondicaoCriterios(const std::vector<LinhaCriterio>& linhas,
                                         const std::vector<sql::CampoDaLista>& campos, bool whereProprio);

// The operators of the dialog's list, in its order.
const QStringList& OperadoresCriterio();

// The five text columns of a criteria query, no row.
void PreparaQueryCriterio(db::Query& query, db::UpdateSQL& upd);
// Empties target and copies every row of source into it, field by field by position.
void CopiaCriterios(db::Dataset& source, db::Dataset& target);

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    // Runs the dialog for the list query; on OK the list is filtered and reopened (OK true).
    void Filtro(db::Query& MTable);
    // The titles of the list grid's columns: the field list shows them instead of the names.
    TitulosPorCampo TitulosDasColunasDaLista;
    bool OK = false;

    void B_OK1Click(QObject* sender);
    void B_Cancela1Click(QObject* sender);
    void Q_CriterioAfterInsert(db::Dataset& dataset);
    void DBComboBox2Change(QObject* sender);
    void DBEdit1Click(QObject* sender);
    void DBEdit2Click(QObject* sender);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::Panel* Panel1;
    ui::Panel* Panel2;
    ui::Label* Label5;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::DBNavigator* DBNavigator1;
    ui::DBCtrlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;
    ui::DBComboBox* DBComboBox1;
    ui::DBComboBox* DBComboBox2;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    db::Query Q_Criterio{QStringLiteral("Data_base")};
    db::UpdateSQL Upd_Criterio;
    db::DataSource DS_Criterio{&Q_Criterio};
    db::Query QryTeste{QStringLiteral("Data_Base")};

private:
    // Filters the list; false (with the message shown) when the criteria cannot be used.
    bool Aplica();
    // The trial open of the statement with the list's own parameters and the criteria's values.
    bool TestaCriterio(const QStringList& linhas, const CondicaoCriterios& condicao);

    db::Query* MTable_ = nullptr;
    QString CampoDefault;
};

} // namespace torka::forms
