// TF_DevolucaoMercadoriaAssistente ("Assistente - Devolução Mercadoria"): the twelve pages of
// the merchandise-return assistant laid out from its .ui file; every button runs the page
// handler of AssistenteDevolucao and the screen then shows that class's page, captions and
// button states again. The screen closes when the wizard is concluded or cancelled.
#pragma once

#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "platform/ui/Form.h"

#include <map>

class QStackedWidget;
class QRadioButton;

namespace torka::ui {
class SpeedButton;
class NumEdit;
class Label;
}

namespace torka::receivables::returns {

class TF_DevolucaoMercadoriaAssistente : public ui::Form {
    Q_OBJECT
public:
    TF_DevolucaoMercadoriaAssistente(AssistenteDevolucao& assistente, QWidget* owner = nullptr);

    AssistenteDevolucao& Assistente() { return assistente_; }
    // Shows the model's page and button states.
    void Sincroniza();
    // The button of that name, or nullptr.
    ui::SpeedButton* Botao(const QString& nome) const;

    QStackedWidget* Notebook1;
    ui::NumEdit* CurrencyEdit1;
    ui::NumEdit* CurrencyEdit2;
    ui::Label* Label16;
    QRadioButton* rbInstrucao;

private:
    void liga(const char* nome, std::function<void()> acao);
    void clicaSeHabilitado(const char* nome);
    void pesquisa(ui::NumEdit* campo, void (AssistenteDevolucao::*prepara)(db::Query&) const, bool porTexto);

    AssistenteDevolucao& assistente_;
    std::map<QString, ui::SpeedButton*> botoes_;
};

} // namespace torka::receivables::returns
