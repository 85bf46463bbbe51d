// The host's password screen of the payment sending, `TF_Enviar_Pagamento_Banco_Senha`:
// the library uses it as the holder of the file dialog `OpenDialog1`, the
// CNPJ/CPF checks `CheckCGC1` and `CheckCPF1` and four working fields of a run.
// The file dialog is where the clerk names another file when the proposed one
// exists, so it is a save dialog: it takes a name that does not exist yet, and
// asks nothing about an existing one (the run never overwrites a file and
// warns again).
#pragma once

#include "platform/host_forms/PaymentScreens.h"
#include "host/CheckCnpjCpf.h"
#include "platform/ui/Form.h"

namespace torka::ui {
class SaveDialog;
}

namespace torka::host {

class TF_Enviar_Pagamento_Banco_Senha : public ui::Form, public payments::PasswordScreen {
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(QWidget* owner = nullptr);

    ui::SaveDialog* OpenDialog1 = nullptr;
    TCheckCGC CheckCGC1;
    TCheckCPF CheckCPF1;
    double TotalGeradoValue = 0;
    double TotalPagarValue = 0;
    double QtdRegistrosControleValue = 0;
    double QtdRegistrosValue = 0;

    // PasswordScreen.
    // Without a user to ask (a batch job), the file dialog answers as cancelled.
    // The dialog opens in the proposed file's folder with its name; a name typed
    // without an extension gets the proposed file's.
    bool Interactive = true;
    std::optional<QString> ChooseFile(const QString& proposedPath) override;
    bool ValidCnpj(const QString& cnpj) override;
    bool ValidCpf(const QString& cpf) override;
    double TotalGerado() const override { return TotalGeradoValue; }
    void SetTotalGerado(double value) override { TotalGeradoValue = value; }
    double TotalPagar() const override { return TotalPagarValue; }
    void SetTotalPagar(double value) override { TotalPagarValue = value; }
    double QtdRegistrosControle() const override { return QtdRegistrosControleValue; }
    void SetQtdRegistrosControle(double value) override { QtdRegistrosControleValue = value; }
    double QtdRegistros() const override { return QtdRegistrosValue; }
    void SetQtdRegistros(double value) override { QtdRegistrosValue = value; }
};

} // namespace torka::host
