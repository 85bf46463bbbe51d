// TF_CartaCorrecaoEletronicaDetalhe ("Carta de Correcao Eletrônica Detalhe"): the editor of a
// new correction letter, shared by both list screens. "&OK" hands the text to the list that
// opened it; a registered letter closes the editor with its message, anything else leaves it
// open with the operation's log.
#pragma once

#include "core/forms/C_Form5.h"

#include <QColor>

#include <memory>

class QTextEdit;

namespace Ui {
class TF_CartaCorrecaoEletronicaDetalhe;
}

namespace torka::ui {
class Memo;
}

namespace torka::edoc {

class ListaCCe;

class TF_CartaCorrecaoEletronicaDetalhe : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaDetalhe(ListaCCe* lista, QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronicaDetalhe() override;

    void habilitarControles(bool habilitar);
    void limparFormulario();
    void B_GravaClick();
    // The text as typed, its lines ended by carriage return and line feed.
    QString TextoCorrecao() const;
    void exibirLog(const QString& texto, const QColor& cor);

    int vEmpresa = 0;
    ui::SpeedButton* B_Grava = nullptr;
    ui::Memo* cxMemoTextoCorrecao = nullptr;
    QTextEdit* logProgresso = nullptr;

private:
    ListaCCe* lista_;
    std::unique_ptr<Ui::TF_CartaCorrecaoEletronicaDetalhe> tela;
};

} // namespace torka::edoc
