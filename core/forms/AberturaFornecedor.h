// The supplier screen of an entity, opened from outside the entity registry (the purchase-order
// approval's supplier button) with only its Sair enabled. The registry gives this opening at the
// library's start (registry/entities/suppliers/AberturaFornecedor.h); without it nothing opens.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torka::forms {

using TelaFornecedor = std::function<void(QWidget* dono, const QString& idEntidade)>;
TelaFornecedor& AbreFornecedor();

} // namespace torka::forms
