// TF_Titulo_Pagar_Detalhe_Anexos ("Título Pagar Detalhe Anexos"): the entry of one attachment
// of the payable editor's title. It owns no data: its controls are bound to AnexosTitulo's
// dataset. Picking a file writes its name without the folder into the row and keeps its full
// path in AnexosTitulo::arquivoAnexado, whose content is stored with the row.
#pragma once

#include "core/forms/C_DetailGrid5.h"

#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Detalhe_Anexos;
}

namespace torka::ui {
class OpenDialog;
}

namespace torka::payables {

class AnexosTitulo;

class TF_Titulo_Pagar_Detalhe_Anexos : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(QWidget* owner, AnexosTitulo& anexos);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    void FormShowAnexos(QObject* sender);
    void B_AnexoClick();

    ui::OpenDialog* OpenDialogAnexo = nullptr;
    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Anexos> tela;

private:
    AnexosTitulo& anexos_;
};

} // namespace torka::payables
