// TF_Transferencia_Manual ("Transferência Bancária"): moves a value between the
// account chosen on the bank movements list and another current account, in
// either direction, on the list's day; between currencies it shows the
// destination's rate of the day, which the user may correct. The transfer is
// recorded by TransferenciaManual in one transaction.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/treasury/TransferenciaManual.h"

namespace torka::ui {
class Edit;
class Label;
class NumberEdit;
class RadioGroup;
}

class Ui_TF_Transferencia_Manual;

namespace torka::treasury {

class TF_Transferencia_Manual : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Transferencia_Manual(QWidget* owner = nullptr);
    ~TF_Transferencia_Manual() override;

    // The list's account number as typed, its key and company, and the day.
    void SetDados(const QString& numeroConta, double conta, double empresa, DateTime dia);
    // The counterpart account's key (0: none chosen).
    double ContaDialogo = 0;

    ui::RadioGroup* RadioEnviarReceber = nullptr;
    ui::Edit* edEmpresa = nullptr;
    ui::Edit* edConta = nullptr;
    ui::NumberEdit* edtCambio = nullptr;
    ui::Edit* edHistorico = nullptr;
    ui::Edit* edDocumento = nullptr;
    ui::Edit* edComplemento = nullptr;
    ui::NumberEdit* edValor = nullptr;
    ui::Label* L_NomeEmpresa = nullptr;
    ui::Label* L_NomeConta = nullptr;
    ui::Label* L_Indice = nullptr;
    ui::Label* L_Banco = nullptr;
    ui::Label* L_Agencia = nullptr;
    ui::Label* L_DescricaoHistorico = nullptr;

    void edEmpresaExit();
    void edContaExit();
    void edHistoricoExit();
    // The searches (F3): a permitted company, an active account of the typed company
    // (only those with the number when it was found more than once), a transfer history.
    void b_EmpresaClick();
    void b_contaClick(const QString& numeroRepetido = {});
    void b_historicoClick();
    // Shows or hides the exchange row for the two accounts' currencies.
    void AtualizaCambio();
    bool CambioVisivel() const;
    void B_OKClick();

private:
    void MostraContaDialogo(double conta);
    bool Enviar() const;
    LadoTransferencia LadoLista() const;
    LadoTransferencia LadoDialogo() const;
    Ui_TF_Transferencia_Manual* tela_;
    QString numeroLista_;
    double contaLista_ = 0;
    double empresaLista_ = 0;
    DateTime dia_;
    bool procuraConta_ = false;
};

} // namespace torka::treasury
