// What both managers' "Imprime" and "Preview" decide alike: which documents print as fiscal
// documents (the others are conference copies), a note's print facts, and the closing message
// of a print run.
#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The kind of document the working page holds: MDF-e page, CT-e or trip page, NFS-e page,
// else NF-e.
enum class TipoAba { NFe, NFSe, CTe, MDFe };

// Whether a document prints as a fiscal document: authorised, or issued in a contingency mode
// (before authorisation); CT-e also cancelled; MDF-e also closed or cancelled.
bool documentoImprimivel(TipoAba tipo, const QString& situacao, int formaEmissao);

struct MensagemFinal {
    QString texto;
    ui::MsgDlgType tipo = ui::MsgDlgType::Information;
};
// The closing message of a print run from the refused numbers and the count printed.
MensagemFinal mensagemFinalImpressao(const QStringList& recusados, int impressos);

// What a note's print needs beyond the selection: its state, key and XML, and the company's
// print settings (the cancelled stamp, PDF printing) from TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC.
struct NotaImpressao {
    double id = 0;
    QString numero, serie, situacao, chave, xml;
    int forma = 1, tarja = 0, pdf = 0;
};
// The note of the selection's current row (ID_NOTA_FISCAL).
NotaImpressao LeNotaImpressao(db::Dataset& selecao);

} // namespace torka::edoc
