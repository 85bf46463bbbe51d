#include "registry/entities/clients/details/LigacaoAbaCliente.h"

#include "platform/ui/Form.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QWidget>

namespace torka::registry {

void LigaAbaAoCliente(QWidget* paginas, QWidget* aba, db::DataSource& dsCliente)
{
    auto* form = qobject_cast<ui::Form*>(paginas->window());
    if (!form)
        throw Exception(QStringLiteral("A aba %1 não está numa tela.").arg(aba->objectName()));
    ui::UiBinder(*form).DataSource(QStringLiteral("dsCliente"), &dsCliente).Within(aba).Apply();
}

} // namespace torka::registry
