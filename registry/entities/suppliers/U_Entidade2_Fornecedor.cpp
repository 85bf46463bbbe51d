#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "ui_U_Entidade2_Fornecedor.h"

#include "core/U_TORKA_Telas.h"
#include "platform/db/Params.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/U_Entidade2.h"

#include <QAbstractButton>
#include <QTableView>

namespace torka::registry {

TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(QWidget* owner, TF_Entidade2_Detalhe& entidade) : TF_DetailGrid2(owner)
{
    Ui_TF_Entidade2_Fornecedor tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor"));
    SetCaption(QStringLiteral("Fornecedor"));
    Q_Fornecedor.Name = QStringLiteral("Q_Fornecedor");
    Q_Fornecedor.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Fornecedor.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    Q_Fornecedor.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade.cadastro.IdEntidade());
    Q_Fornecedor.Open();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Entidade"), &entidade.dsEntidade)
        .DataSource(QStringLiteral("DS_Fornecedor"), &DS_Fornecedor)
        .Apply();
}

void TF_Entidade2_Fornecedor::SomenteSair()
{
    HabilitaControles(this, false);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w))
            w->setEnabled(false);
    B_Sair->setEnabled(true);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor.cpp"
