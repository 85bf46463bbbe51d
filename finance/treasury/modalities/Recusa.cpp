#include "finance/treasury/modalities/Recusa.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

namespace torka::modalidades {

void MostraRecusa(const Recusa& recusa)
{
    switch (recusa.forma) {
    case FormaMensagem::Erro: ui::MessageDlg(recusa.texto, ui::MsgDlgType::Error, ui::mbOK); break;
    case FormaMensagem::Advertencia: ui::MessageDlg(recusa.texto, ui::MsgDlgType::Warning, ui::mbOK); break;
    case FormaMensagem::CaixaPix:
        ui::MessageBox(recusa.texto, QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_ICONINFORMATION);
        break;
    }
    Abort();
}

} // namespace torka::modalidades
