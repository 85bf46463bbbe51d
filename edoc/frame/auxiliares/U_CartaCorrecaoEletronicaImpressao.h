// TF_CartaCorrecaoEletronicaImpressao ("Carta de Correção Eletrônica - Impressão"): prints the
// letter of the list's note on a printer of the e-document server (the user's preferred one
// proposed) or, unticked, on the workstation's default printer: the server's PDF, or the kit's
// for the companies that send through the kit.
#pragma once

#include "core/forms/C_Form5.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class TF_CartaCorrecaoEletronicaImpressao;
}

namespace torka::ui {
class GroupBox;
}

namespace torka::edoc {

class ListaCCe;

class TF_CartaCorrecaoEletronicaImpressao : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    TF_CartaCorrecaoEletronicaImpressao(ListaCCe* lista, QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronicaImpressao() override;

    void FormShowImpressao();
    void CheckUtilizaImpressaoEdocClick();
    void B_PrintClick();
    // The server printer chosen: the selected entry when the box is ticked, else empty.
    QString ImpressoraEscolhida() const;

    int vEmpresa = 0;
    ui::SpeedButton* B_Print = nullptr;
    ui::GroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    QComboBox* ComboBoxImpressoras = nullptr;
    // How the printed file reaches the default printer (tests record it).
    std::function<bool(const QString& arquivo)> Imprime;

private:
    ListaCCe* lista_;
    QString mensageiro_;
    std::unique_ptr<Ui::TF_CartaCorrecaoEletronicaImpressao> tela;
};

} // namespace torka::edoc
