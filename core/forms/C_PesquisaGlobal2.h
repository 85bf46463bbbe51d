// TF_PesquisaGlobal2: the search dialog of the older design. The same wrapped statement,
// search and re-sort as TF_PesquisaGlobal5, with its own match-mode order ("Contendo" first), the
// search button "&Pesquisar" in the search bar and always enabled, Enter in any control of the
// search bar searching, no ending on a single match and the ROWID column listed like any other.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"

namespace torka::forms {

class TF_PesquisaGlobal2 : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    // The call of the screens (PedidoPesquisa); this dialog takes no OrderField and refuses one.
    // The positional form takes the same arguments in the dialog's declaration order.
    Variant Open(const PedidoPesquisa& pedido);
    Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    PredicadoPesquisa Predicado(const QString& operador, const QString& valor) const;

    void B_PesquisaClick(QObject* sender);
    void Pesquisar1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    void Word_SearchChange(QObject* sender);
    void DBGrid1KeyDown(QObject* sender, int& key);
    void FormShow(QObject* sender);

    ui::ToolDivider* ToolButton1;
    ui::SpeedButton* B_Pesquisa;

protected:
    // The grid's key-down (DBGrid1KeyDown); a key the handler sets to 0 goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The library's instance, created by the start-up block and freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace torka::forms
