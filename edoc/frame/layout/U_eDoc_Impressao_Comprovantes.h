// TF_eDoc_Impressao_Comprovantes ("Impressão Comprovantes"): the manager asks which delivery
// documents it prints (the delivery receipt, the list of stubs) and whether it previews them;
// it prints the ticked ones itself once the dialog closes with OK.
#pragma once

#include "core/reports/C_Print_Form5.h"

#include <memory>

class QCheckBox;

namespace Ui {
class TF_eDoc_Impressao_Comprovantes;
}

namespace torka::edoc {

class TF_eDoc_Impressao_Comprovantes : public reports::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* owner = nullptr);
    ~TF_eDoc_Impressao_Comprovantes() override;

    void B_VisualizaClick(QObject* Sender);
    void B_SairClick(QObject* Sender);

    QCheckBox* cbxComprovanteEntrega = nullptr;
    QCheckBox* cbxRelacaoCanhotos = nullptr;
    bool vVisualiza = false;  // preview instead of print

private:
    std::unique_ptr<Ui::TF_eDoc_Impressao_Comprovantes> tela;
};

} // namespace torka::edoc
