#include "host/U_Enviar_Pagamento_Banco_Senha.h"

#include "platform/ui/Dialogs.h"

namespace torka::host {

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Enviar_Pagamento_Banco_Senha"));
    SetCaption(QStringLiteral("Enviar Pagamento Eletrônico - Senha"));
    OpenDialog1 = new ui::OpenDialog(this, QStringLiteral("OpenDialog1"));
    OpenDialog1->DefaultExt = QStringLiteral("REM");
    OpenDialog1->Filter = QStringLiteral("Remessa|*.REM;*.TXT|Todos|*.*");
}

std::optional<QString> TF_Enviar_Pagamento_Banco_Senha::ChooseFile(const QString& proposedPath)
{
    if (!Interactive)
        return std::nullopt;
    OpenDialog1->FileName = proposedPath;
    if (!OpenDialog1->Execute())
        return std::nullopt;
    return OpenDialog1->FileName;
}

bool TF_Enviar_Pagamento_Banco_Senha::ValidCnpj(const QString& cnpj)
{
    CheckCGC1.SetCGC(cnpj);
    return CheckCGC1.Valid();
}

bool TF_Enviar_Pagamento_Banco_Senha::ValidCpf(const QString& cpf)
{
    CheckCPF1.SetCPF(cpf);
    return CheckCPF1.Valid();
}

} // namespace torka::host
