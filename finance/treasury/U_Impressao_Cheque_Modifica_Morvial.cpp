#include "finance/treasury/U_Impressao_Cheque_Modifica_Morvial.h"

#include "ui_U_Impressao_Cheque_Modifica_Morvial.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

namespace torka::treasury {

TF_Impressao_Cheque_Modifica_Morvial::TF_Impressao_Cheque_Modifica_Morvial(QWidget* owner, db::DataSource* fonte)
    : TF_Detail_Grid(owner), tela_(new Ui_TF_Impressao_Cheque_Modifica_Morvial)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Morvial"));
    SetCaption(QStringLiteral("Modificar Cheque"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Work_Cheque"), fonte).Apply();
    DBEdit1 = tela_->DBEdit1;
    DBEdit2 = tela_->DBEdit2;
    DBEdit3 = tela_->DBEdit3;
    FirstTabField = DBEdit2;
}

TF_Impressao_Cheque_Modifica_Morvial::~TF_Impressao_Cheque_Modifica_Morvial() = default;

} // namespace torka::treasury

#include "moc_U_Impressao_Cheque_Modifica_Morvial.cpp"
