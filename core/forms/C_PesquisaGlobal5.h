// TF_PesquisaGlobal5: the search dialog of the newer screens. Open wraps the caller's SELECT,
// lists its first rows, lets the user filter by any column (match mode and case mode, the typed
// text always bound) and re-sort by a title click, and returns column ResultField of the chosen
// row, or Null when the dialog ends any other way. A search that finds exactly one row ends the
// dialog with that row. A column named ROWID is neither listed nor shown but can be returned.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"

namespace torka::forms {

class TF_PesquisaGlobal5 : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    // The call of the screens (PedidoPesquisa); the positional form takes the same arguments in
    // the dialog's declaration order.
    Variant Open(const PedidoPesquisa& pedido);
    Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const QString& OrderField = {});
    // The condition after the column expression for a match mode; the value goes to the bound
    // parameter (see PesquisaSql.h).
    PredicadoPesquisa Predicado(const QString& operador, const QString& valor) const;

    void B_LocalizaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    void Word_SearchChange(QObject* sender);
    void Word_SearchKeyDown(QObject* sender, int& key);
    void QueryAfterOpen();
    void FormShow(QObject* sender);
    void B_SairClick(QObject* sender);
    void B_SairClick2(QObject* sender);

    ui::ToolDivider* ToolButton2;
    ui::SpeedButton* B_Localiza;

protected:
    void Reabre() override;
};

// The library's instance, created by the start-up block and freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace torka::forms
