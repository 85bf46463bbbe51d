// TF_Cotacao_Novo ("Cotação"): the suppliers' proposals and quotations for the material of the
// item focused in F_Aprovar_Compra_Detalhes_Novo, within its order's purchase process, the
// winner first: the material at the top and one panel per quotation. An order without a
// process (a direct purchase) has none.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/Query.h"

#include <functional>

class QVBoxLayout;

namespace torka::ui {
class Label;
}

namespace torka::payables::compras {

// The purchase process and the material whose quotations show.
struct OrigemCotacao {
    double ano = 0, numero = 0, material = 0;
};

class TF_Cotacao_Novo : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Cotacao_Novo(QWidget* owner = nullptr);

    void FormShow(QObject* sender);
    // The panel texts of a quotation as "caption: value" lines, in the panel's order.
    QStringList TextosDoPainel(int indice) const;

    // Asked at each show: the process of the order and the material of the item focused in
    // F_Aprovar_Compra_Detalhes_Novo, zeros without that screen or where its list is closed or
    // empty. The approval screen, which opens this one, gives it; none: zeros.
    std::function<OrigemCotacao()> Origem;

    db::Query Q_Proposta;
    ui::Label* lblMaterial;

private:
    void MontaPaineis();
    QVBoxLayout* paineis_;
    std::vector<QStringList> textos_;
};

inline TF_Cotacao_Novo* F_Cotacao_Novo = nullptr;

} // namespace torka::payables::compras
