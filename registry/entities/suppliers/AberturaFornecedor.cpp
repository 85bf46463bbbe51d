#include "registry/entities/suppliers/AberturaFornecedor.h"

#include "core/forms/AberturaFornecedor.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>

namespace torka::registry {

void MostraFornecedorSomenteSair(QWidget* dono, const QString& idEntidade)
{
    ui::CreateForm(F_Entidade2);
    struct Libera {
        ~Libera()
        {
            ui::FreeAndNil(F_Entidade2_Fornecedor);
            ui::FreeAndNil(F_Entidade2_Detalhe);
            ui::FreeAndNil(F_Entidade2);
        }
    } libera;
    F_Entidade2->FormShow(F_Entidade2);
    F_Entidade2->ComboBox1->setCurrentIndex(19);
    F_Entidade2->ComboBox2->setCurrentIndex(3);
    F_Entidade2->Word_Search->setText(idEntidade);
    F_Entidade2->B_Pesquisa->Click();
    if (F_Entidade2->qryEntidades.IsEmpty())
        return;
    ui::CreateForm(F_Entidade2_Detalhe, dono);
    F_Entidade2_Detalhe->PreparaDetalhe(F_Entidade2->qryEntidades.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat(), false);
    ui::CreateForm(F_Entidade2_Fornecedor, dono, *F_Entidade2_Detalhe);
    F_Entidade2_Fornecedor->SomenteSair();
    F_Entidade2_Fornecedor->ShowModal();
}

void InstalaAberturaFornecedor() { forms::AbreFornecedor() = MostraFornecedorSomenteSair; }
void RemoveAberturaFornecedor() { forms::AbreFornecedor() = nullptr; }

} // namespace torka::registry
