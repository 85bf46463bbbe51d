// What both managers' "Imprime" and "Preview" decide alike: which documents print as fiscal
// documents (the others are conference copies), a note's print facts, and the closing message
// of a print run.
#pragma once

#include "platform/ui/Dialogs.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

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

// A column of the row as text, or as a number (padrao when absent or null).
QString CampoImpressao(db::Dataset& linha, const char* nome);
int InteiroImpressao(db::Dataset& linha, const char* nome, int padrao);

// One CT-e "Preview" run, both managers' rules: keys 5 and 25 cleared; authorised, cancelled and
// FS-DA CT-e get their DACTE (a failure logged in red with the number), merged into one "Dactes"
// file that is opened; any other goes to the conference DACTE, manual ones under key 25, the
// others under key 5, each kind's report once at the end. The merged file, or empty.
struct CTeImpressao {
    QString situacao, chave, numero;
    int forma = 1;
    bool manual = false;
};
struct RoteiroPreviewCTe {
    std::function<CTeImpressao(db::Dataset& linha)> documento;
    std::function<QString(db::Dataset& linha, const CTeImpressao& cte)> pdf;
    std::function<bool(const QString& arquivo)> abreArquivo;
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void(const MensagemFinal& mensagem)> mensagem;
    std::function<void(bool habilitar)> habilitarBotoes;
    std::function<void(bool manual)> conferencia;  // null: logged as not connected
};
QString PreviewSelecaoCTe(db::Dataset& selecao, const RoteiroPreviewCTe& roteiro);

// One "Imprime" run over the NF-e (or NFS-e) selection, the rules both managers share: the
// conference copies under key 5 of TORKA.CLAUSULA_IN (cleared first); with PDF printing (the
// first note's setting) each printable note's PDF, all merged into one "Danfe" file printed
// through the desktop; else each printable note printed, a cancelled conference note counted as
// printed when the company stamps cancelled notes; the closing message; the cancelled stamp's
// copy when the last note is such a note. A note whose print or PDF fails is logged in red with
// its number and named among the not printed; the run goes on.
struct RoteiroImpressaoNFe {
    TipoAba tipo = TipoAba::NFe;
    std::function<QString(const NotaImpressao& nota)> pdf;  // the note's PDF file
    std::function<void(const NotaImpressao& nota)> imprime; // printed on the printer; raises on a refusal
    std::function<bool(const QString& arquivo)> imprimeArquivo;
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void(const MensagemFinal& mensagem)> mensagem;
    std::function<void()> copiaCancelada;  // the conference report with "Documento", " ", "Cancelado"
};
void ImprimeSelecaoNFe(db::Dataset& selecao, const RoteiroImpressaoNFe& roteiro);

// The conference copy a print run asks for: the service invoice's on its page, else the note's
// with its title words; one whose report is not connected is logged as such.
void ImprimeCopiaConferencia(const std::function<void(const QStringList& titulo, bool naTela)>& nfe,
                             const std::function<void(bool naTela)>& nfse, const QStringList& titulo, bool naTela,
                             bool paginaNFSe, const std::function<void(const QString& texto, const QColor& cor)>& log);

} // namespace torka::edoc
