#include "finance/payables/views/U_Detalhe_Aprovacao_Titulo_Pagar.h"

#include "finance/payables/views/DetalhesAprovacao.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_Detalhe_Aprovacao_Titulo_Pagar.h"

namespace torka::payables::views {

TF_Detalhe_Aprovacao_Titulo_Pagar::TF_Detalhe_Aprovacao_Titulo_Pagar(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_Detalhe_Aprovacao_Titulo_Pagar>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Detalhe_Aprovacao_Titulo_Pagar"));
    SetCaption(QStringLiteral("Detalhe"));
    Q_Detalhe.Name = QStringLiteral("Q_Detalhe");
    Q_Detalhe.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Detalhe.SQL().SetText(QString::fromUtf8(kSqlDetalheAprovacao));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Detalhe"), &DS_Detalhe).Apply();
}

TF_Detalhe_Aprovacao_Titulo_Pagar::~TF_Detalhe_Aprovacao_Titulo_Pagar() = default;

} // namespace torka::payables::views

#include "moc_U_Detalhe_Aprovacao_Titulo_Pagar.cpp"
