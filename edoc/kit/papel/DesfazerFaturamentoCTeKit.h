// "Desfazer Manifestação" of the kit screen's trip page: the screen's selection, check, buttons
// and lists given to the managers' shared undo (edoc/server/cte/DesfazerFaturamentoCTe).
#pragma once

#include <functional>

class QObject;
class QTabWidget;
class QWidget;

namespace torka::db {
class Dataset;
class Query;
} // namespace torka::db

namespace torka::ui {
class SpeedButton;
}

namespace torka::edoc {

// What the undo reads of the kit screen: its button, its pages, its lists and routines.
struct TelaDesfazerFaturamentoCTeKit {
    QObject* dono = nullptr;  // the screen, context of the page handler
    ui::SpeedButton* botao = nullptr;  // btnDesfazerFaturamentoCTe
    QTabWidget* paginas = nullptr;     // PageControl1
    QWidget *paginaViagem = nullptr, *paginaRomaneio = nullptr, *paginaCTe = nullptr;
    db::Query *Q_Romaneio = nullptr, *Q_Cte = nullptr, *Q_Viagem = nullptr;
    std::function<db::Dataset*()> selecionarCTe;
    std::function<bool(db::Dataset& selecao)> verificaSelecaoFaturamento;
    std::function<void(bool habilitado)> habilitarBotoes;
    std::function<void(db::Dataset& selecao)> atualizarSelecaoCTe;
    std::function<void()> selecionarNFe;
};

class DesfazerFaturamentoCTeKit {
public:
    // Connects the screen's btnDesfazerFaturamentoCTe.
    explicit DesfazerFaturamentoCTeKit(TelaDesfazerFaturamentoCTeKit tela);

    // The right to invoice CT-e, the invoicing check of the selection, the confirmation, then
    // each ticked row of the current list. A failure stops at that CT-e (those undone before
    // stay undone), marks the selection again and is raised.
    void btnDesfazerFaturamentoCTeClick();
    void desfazerFaturamentoCTe(int IdViagem, int IdCTe);

private:
    // The screen manages a load whose sales notes travel with CT-e.
    bool romaneioComCTe();
    TelaDesfazerFaturamentoCTeKit t_;
};

} // namespace torka::edoc
