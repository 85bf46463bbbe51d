#include "finance/boletos/preprinted/DuplicataPorNome.h"

#include "core/RotinaExportada.h"
#include "platform/ui/Dialogs.h"

namespace torka::boletos::preimpresso {

QStringList NomesImpressaoDuplicata()
{
    return {QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE"), QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA"),
            QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANDVELLE")};
}

bool ImprimeDuplicataPorNome(const QString& nome, FormImpressaoDuplicata** tela)
{
    using Rotina = void (*)(FormImpressaoDuplicata**);
    // Only the duplicata prints are taken: another export under a configured name would be
    // called with arguments it does not read.
    void* encontrada = NomesImpressaoDuplicata().contains(NomeRotinaExportada(nome)) ? ProcuraRotinaExportada(nome) : nullptr;
    if (!encontrada) {
        ui::MessageDlg(kFalhaImpressaoDuplicata, ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    reinterpret_cast<Rotina>(encontrada)(tela);
    return true;
}

} // namespace torka::boletos::preimpresso
