// The entity registry's screen export of libtorka.so, which the host's menu opens: the entity
// list, from which the entity editor and the pre-registrations open.
#include "library/Exports.h"

#include "platform/ui/Form.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/livestock/CadastroPecuarista.h"
#include "registry/entities/livestock/U_Entidade2_AssessorPecuario.h"
#include "registry/entities/livestock/U_Entidade2_Cooperado.h"
#include "registry/entities/livestock/U_Entidade2_Pecuarista.h"
#include "registry/entities/representatives/U_Entidade2_Representante.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "registry/entities/workers/U_Entidade2_Funcionario.h"
#include "registry/entities/workers/U_Entidade2_Terceiro.h"

extern "C" TORKA_EXPORT void torka_entidades(void*, bool modal)
{
    using torka::registry::F_Entidade2;
    // A change of an entity's document reaches its rancher row.
    torka::registry::RegistraPapelPecuarista();
    // The role editors the entity editor's "&Detalhe" opens.
    torka::registry::RegistraEditorCliente();
    torka::registry::RegistraEditorFornecedor();
    torka::registry::RegistraEditorFuncionario();
    torka::registry::RegistraEditorTerceiro();
    torka::registry::RegistraEditorAssessor();
    torka::registry::RegistraEditorCooperado();
    torka::registry::RegistraEditorPecuarista();
    torka::registry::RegistraEditorTransportadora();
    torka::registry::RegistraEditorRepresentante();
    if (modal) {
        torka::ui::CreateForm(F_Entidade2);
        F_Entidade2->ShowModal();
        torka::ui::FreeAndNil(F_Entidade2);
        return;
    }
    auto* lista = torka::ui::NewForm<torka::registry::TF_Entidade2>();
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
