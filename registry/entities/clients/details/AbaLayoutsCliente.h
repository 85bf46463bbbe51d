// The client form's tab "Layouts": the client row's shipping label layout, the expedition file
// mailed at invoicing (its layout typed only while the mail is ticked) and the file exported at
// invoicing. Each is typed or searched with F3; leaving a code checks it while the client row
// is edited (a refused one shows its error, is cleared and keeps the cursor).
#pragma once

#include <QWidget>

namespace torka::ui {
class DBCheckBox;
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CadastroCliente;

class AbaLayoutsCliente : public QWidget {
public:
    AbaLayoutsCliente(QWidget* parent, CadastroCliente& cliente);

    // The expedition file's layout and its search, enabled with the mail ticked.
    void HabilitaLayoutExpedicao(bool habilitar);

    CadastroCliente& cliente;
    ui::DBEdit* DBE_LayoutEtiqueta;
    ui::SpeedButton* Btn_LayoutEtiqueta;
    ui::DBCheckBox* DBCHK_enviaemail;
    ui::DBEdit* DBEdit_LayoutExpedicao;
    ui::SpeedButton* btn_LayoutExpedicao;
    ui::DBEdit* edtArquivoExportarFaturamento;
    ui::SpeedButton* btnArquivoExportarFaturamento;

protected:
    // The form enables its controls when shown; the layout follows the mail again.
    void showEvent(QShowEvent* event) override;
};

} // namespace torka::registry
