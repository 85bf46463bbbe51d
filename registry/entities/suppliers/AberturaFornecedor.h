// The supplier screen as other subsystems open it (core/forms/AberturaFornecedor.h): the entity
// list, created and never shown, searches the entity by its id; its detail and the supplier
// role editor follow, the editor shown modally with only Sair enabled. All three are released
// when it closes. An id the list does not find opens nothing.
#pragma once

#include <QString>

class QWidget;

namespace torka::registry {

void MostraFornecedorSomenteSair(QWidget* dono, const QString& idEntidade);

void InstalaAberturaFornecedor();
void RemoveAberturaFornecedor();

} // namespace torka::registry
