// TF_FiltroGlobal: the field-list filter dialog of the older lists. The user writes a selection
// criterion (helped by the list of the list's fields and by operator buttons that append
// condition pieces) and picks the ordering columns; OK builds a statement that wraps the list's
// initial SQL, "SELECT * FROM ( ... ) X", with the criterion and the caller's extra condition
// after " where " and the ordering after the ORDER BY marker, and checks it by a trial open that
// fetches no row.
//
// The criterion is read over the list's own fields (CriterioFiltro.h): its values become bound
// parameters (ParametrosCriterio) and anything that is not a condition over those fields is
// refused with a message naming where it stops, keeping the dialog open. CONDICAO_EXTRA is the
// calling screen's own SQL and is taken as it stands.
#pragma once

#include "core/CriterioFiltro.h"
#include "core/forms/LegendasDosCampos.h"
#include "core/forms/ToolBarFrame.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

#include <vector>

class QListWidget;

namespace torka::ui {
class CheckBox;
class Label;
class Memo;
class PageControl;
class TabSheet;
}

namespace torka::forms {

class TF_FiltroGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    // Prepares the dialog for the list query and returns the statement to use: with Oculto the
    // OK action runs at once (a refused criterion ends the call silently after its message);
    // otherwise the dialog is shown, and Cancel gives the list's current SQL back.
    QString Filtro(db::Query& MainTable, bool Oculto);
    // A comparison piece for the selected field (the value asked in an input box titled titulo).
    QString Expressao(const QString& titulo, const QString& operador);
    // A LIKE piece: opcao 1 begins with, 2 contains, 3 ends with.
    QString ExpressaoLike(int opcao);
    QString ExpressaoPeriodo();

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void B_adicionaClick(QObject* sender);
    void B_RemoveClick(QObject* sender);

    // The criterion text, the ordering (comma text of "Classificar por") and the extra condition.
    QString Criterio() const;
    void SetCriterio(const QString& texto);
    QString OrdemCommaText() const;
    void SetOrdemCommaText(const QString& texto);

    struct ParametroSalvo {
        Variant Valor;
        QString Nome;
        db::FieldType Tipo;
    };
    QString SQLCommand;
    QString ResultCommand;
    std::vector<ParametroSalvo> ParametersValues;
    int ParametersCount = 0;
    QString Valor;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    // The titles of the list grid's columns: the field lists show them instead of the names.
    TitulosPorCampo TitulosDasColunasDaLista;
    // The values of the criterion, by parameter name, for the statement in ResultCommand.
    std::vector<sql::ParametroCriterio> ParametrosCriterio;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::TabSheet* TabSheet2;
    QListWidget* ListFieldWhere;
    ui::Memo* MemoWhere;
    ui::SpeedButton* SpeedButton1;  // "&Limpar"
    ui::SpeedButton* SpeedButton2;  // "&Restaurar"
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    ui::SpeedButton* B_adiciona;
    ui::SpeedButton* B_Remove;
    ui::CheckBox* ckDesc;
    db::Query Query1{QStringLiteral("Data_Base")};

private:
    QString CampoSelecionado() const;
    db::FieldType TipoDoCampo(const QString& nome) const;
    // The value as the piece writes it for the field; false after the invalid-date message.
    bool FormataValor(const QString& campo, const QString& valor, QString& texto);
    void Acrescenta(const QString& peca);
    // The ordering items as SQL ("\"NOME\" desc, \"CODIGO\""); raises for an unknown field.
    QString Ordenacao() const;

    // The caption of a field (its name when the list has none), and of an ordering item.
    QString Legenda(const QString& campo) const;
    QString LegendaOrdem(const QString& item) const;

    db::Query* MTable = nullptr;
    std::vector<LegendaDeCampo> legendas_;
    QString StrWhere;
    std::vector<sql::CampoDaLista> campos_;
};

} // namespace torka::forms
