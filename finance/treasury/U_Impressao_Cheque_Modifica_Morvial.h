// TF_Impressao_Cheque_Modifica_Morvial ("Modificar Cheque"): only the payee of the cheque
// screen's current work row changes; its number and value are shown.
#pragma once

#include "finance/treasury/C_Detail_Grid.h"

#include <memory>

namespace torka::db {
class DataSource;
}
namespace torka::ui {
class DBEdit;
}

class Ui_TF_Impressao_Cheque_Modifica_Morvial;

namespace torka::treasury {

class TF_Impressao_Cheque_Modifica_Morvial : public TF_Detail_Grid {
    Q_OBJECT
public:
    TF_Impressao_Cheque_Modifica_Morvial(QWidget* owner, db::DataSource* fonte);
    ~TF_Impressao_Cheque_Modifica_Morvial() override;
    ui::DBEdit* DBEdit1;  // "Nº"
    ui::DBEdit* DBEdit2;  // "Nominal"
    ui::DBEdit* DBEdit3;  // "Valor"

private:
    std::unique_ptr<Ui_TF_Impressao_Cheque_Modifica_Morvial> tela_;
};

} // namespace torka::treasury
