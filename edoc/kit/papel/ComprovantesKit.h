// The kit screen's own paper: "Comprovantes" (the delivery receipt of the selected notes and
// their stub list, after the choice dialog) and the conference copies the print and preview
// runs ask for (the notes' with its title words, the service invoices', the CT-e's).
//
// A selection with a note that is neither authorised nor cancelled, in the normal emission
// mode, of a category that produces fiscal documents, prints nothing and names those notes.
#pragma once

#include "edoc/frame/conferencia/SaidaConferencia.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Query;
}

namespace torka::ui {
class SpeedButton;
}

namespace torka::edoc {

class ImpressaoKit;

// What the paper reads of the kit screen: its two receipt buttons, the print runs' hooks, its
// trip list and NF-e selection, its log and its action buttons.
struct TelaComprovantesKit {
    ui::SpeedButton *comprovante = nullptr, *comprovantePy = nullptr;  // btnComprovante, btnComprovantePy
    ImpressaoKit* impressao = nullptr;
    db::Query *Q_Viagem = nullptr, *Q_NFeSelecionada = nullptr;
    // The marked notes under key 1, Q_NFeSelecionada reopened.
    std::function<db::Query*()> selecionarNFe;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    std::function<void(bool habilitar)> habilitarBotoes;
};

class ComprovantesKit {
public:
    // Connects "Comprovantes", "Comprovante" of the print-only panel, and the print runs'
    // conference copies.
    explicit ComprovantesKit(TelaComprovantesKit tela);

    // Where the reports go (the preview window, or the printer without a dialog).
    SaidaConferencia saida;

    void btnComprovanteClick();
    // The receipt of the notes under key 1, pages of linhas item lines.
    void imprimeComprovante(int linhas, bool visualiza);
    // The stub list of the selected notes (key 13).
    void imprimirCanhotos(bool visualiza);

    // The conference copies under key 5 (manual CT-e: key 25), the buttons off while shown.
    void conferenciaNFe(const QStringList& titulo, bool naTela);
    void conferenciaNFSe(bool naTela);
    void conferenciaCTe(bool manual);

private:
    TelaComprovantesKit t_;
};

} // namespace torka::edoc
