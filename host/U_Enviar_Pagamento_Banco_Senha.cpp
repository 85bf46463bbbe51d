#include "host/U_Enviar_Pagamento_Banco_Senha.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace torka::host {

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Enviar_Pagamento_Banco_Senha"));
    SetCaption(QStringLiteral("Enviar Pagamento Eletrônico - Senha"));
    OpenDialog1 = new ui::SaveDialog(this, QStringLiteral("OpenDialog1"));
    OpenDialog1->Title = QStringLiteral("Outro nome para o arquivo de remessa");
    OpenDialog1->Filter = QStringLiteral("Remessa|*.REM;*.TXT;*.rem;*.txt|Todos|*");
}

std::optional<QString> TF_Enviar_Pagamento_Banco_Senha::ChooseFile(const QString& proposedPath)
{
    if (!Interactive)
        return std::nullopt;
    const QFileInfo proposed(proposedPath);
    OpenDialog1->InitialDir = proposed.absolutePath();
    OpenDialog1->FileName = proposed.fileName();
    OpenDialog1->DefaultExt = proposed.suffix();
    if (!OpenDialog1->Execute() || OpenDialog1->FileName.trimmed().isEmpty())
        return std::nullopt;
    // A bare name is a file of the proposed folder.
    return QFileInfo(OpenDialog1->FileName).isRelative() ? QDir(OpenDialog1->InitialDir).filePath(OpenDialog1->FileName)
                                                          : OpenDialog1->FileName;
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

#include "moc_U_Enviar_Pagamento_Banco_Senha.cpp"
