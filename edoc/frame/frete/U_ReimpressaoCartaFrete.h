// TF_ReimpressaoCartaFrete ("Reimpressão de Carta frete"): asks a user allowed to reprint
// whether the letters already printed go out again ("Sim" / "Não"), and whether as a draft
// ("Modo Rascunho.", ticked: marked "Sem Valor" and not registered).
#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace Ui {
class TF_ReimpressaoCartaFrete;
}

namespace torka::edoc::frete {

class TF_ReimpressaoCartaFrete : public ui::Form {
    Q_OBJECT
public:
    // numeros: the letters' numbers joined by ", ".
    explicit TF_ReimpressaoCartaFrete(const QString& numeros, QWidget* owner = nullptr);
    ~TF_ReimpressaoCartaFrete() override;

    QLabel* lblMensagem = nullptr;
    QCheckBox* chkRascunho = nullptr;
    void btnSimClick();
    void btnNaoClick();

private:
    std::unique_ptr<Ui::TF_ReimpressaoCartaFrete> tela;
};

} // namespace torka::edoc::frete
