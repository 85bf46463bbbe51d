// TF_PesquisaGlobal5Report: the search dialog of the report filters. The caller fills
// parametrosPesquisa and calls Open; the search bar, match and case modes and the bound search
// text are those of TF_PesquisaGlobal5. In multi-select mode the caller's statement brings the
// mark column SEL (0 or 1) first, the user ticks rows (the marks live only in the query's update
// cache and are never written) and OK gives the ResultField value of every marked row, whatever
// the number of rows listed; without multi-select OK gives every column of the current row. A
// column of the statement named by nomeCampoAtivo, or else one named ATIVO, switches on the
// "Ativos" / "Inativos" filter. Cancel, Esc and the close box give no list; an error while
// opening is shown and gives no list either. The parameters are reset after every run.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/UpdateSQL.h"

#include <functional>
#include <optional>

namespace torka::ui {
class CheckBox;
class CxGrid;
class CxGridColumn;
class CxGridDBTableView;
struct CustomDrawArgs;
}

namespace torka::forms {

struct TParametrosPesquisa {
    QString Sql;
    // Multi-select: 0-based position in the statement's columns of the value returned for each
    // marked row (SEL is position 0).
    int ResultField = 1;
    int DefaultField = 2;     // 1-based entry of the column list shown at first
    int DefaultOperator = 3;  // 1-based entry of the match-mode list ("Contendo")
    QString nomeCampoAtivo;   // the active-flag column (1 active, 0 inactive); empty: none
    pgStyle Style = pgWordSearch;  // the dialog always shows the search bar
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;  // filter by the flag without showing the two boxes
};

class TF_PesquisaGlobal5Report : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    // One modal run over parametrosPesquisa (see above); nullopt: no list.
    std::optional<QStringList> Open();
    PredicadoPesquisa Predicado(const QString& operador, const QString& valor) const;

    void B_LocalizaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    void Word_SearchChange(QObject* sender);
    void Word_SearchKeyDown(QObject* sender, int& key);
    void chkAtivosClick(QObject* sender);
    void chkInativosClick(QObject* sender);
    void cxGrid1DBTableView1DblClick(QObject* sender);
    void cxGrid1DBTableView1CustomDrawCell(QObject* sender, ui::CustomDrawArgs& args);
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);

    TParametrosPesquisa parametrosPesquisa;

    ui::ToolDivider* ToolButton2;
    ui::SpeedButton* B_Localiza;
    ui::Panel* Panel3;
    ui::Panel* Panel4;
    ui::Panel* Panel5;
    ui::Panel* pnlAtivo;
    ui::CheckBox* chkAtivos;
    ui::CheckBox* chkInativos;
    ui::Panel* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::CxGrid* cxGrid1;
    ui::CxGridDBTableView* cxGrid1DBTableView1;
    ui::CxGridColumn* grdColunSelecionado;  // view column 0: the mark
    ui::CxGridColumn* grdAtivo;             // view column 10: the active flag, never shown
    db::UpdateSQL UPD_Query;

protected:
    QString CondicaoAdicional() const override;

private:
    // The statement of the run, without a search condition.
    QStringList Declaracao() const;
    // Binds the view's columns to the open query's fields and fills the column list.
    void LigaColunas();
    // Gives every row's mark the value novo(old mark), then goes back to the current row.
    void Marca(const std::function<int(int)>& novo);
    void MarcaLinhaAtual();
    QStringList Resultado();

    TParametrosPesquisa execucao_;  // the parameters of the run under way
    QString campoAtivo_;            // the active-flag field of the run; empty: no filter
    bool mostrando_ = false;        // the first search, while the dialog is being shown
};

// The library's instance, created by the start-up block and freed by LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

} // namespace torka::forms
