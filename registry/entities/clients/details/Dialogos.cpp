#include "registry/entities/clients/details/Dialogos.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"

namespace torka::registry {

Recusa Erro(const QString& mensagem, const QString& campo) { return Recusa{mensagem, TipoMensagem::Erro, campo}; }
Recusa Aviso(const QString& mensagem, const QString& campo) { return Recusa{mensagem, TipoMensagem::Aviso, campo}; }
Recusa Informacao(const QString& mensagem) { return Recusa{mensagem, TipoMensagem::Informacao, {}}; }

void RecusaEAborta(const Recusa& r)
{
    MostraRecusa(r);
    Abort();
}

bool Pergunta(const QString& pergunta)
{
    return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
}

} // namespace torka::registry
