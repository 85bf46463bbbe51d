// The client's tax switches: the tab "Suframa" (the PIS/COFINS benefit; its rates are cleared
// and closed while neither the benefit nor the invoice remark is ticked) and, on the tab
// "Preferências", "Não calcula Antecipação do ICMS ST" with its reason (0 "Possui Liminar",
// 1 "Envia Guia Paga"), open only while the box is ticked; unticking it puts a reason back to 0.
#pragma once

#include <QWidget>

namespace torka::ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}

namespace torka::registry {

class CadastroCliente;

class AbaSuframaCliente : public QWidget {
public:
    AbaSuframaCliente(QWidget* parent, CadastroCliente& cliente);

    // A click on either box: with both unticked the rates are cleared and disabled, else
    // enabled.
    void AplicaBeneficio(bool limpa);

    CadastroCliente& cliente;
    ui::DBCheckBox* DBCheckBox7;
    ui::DBCheckBox* DBCheckBox8;
    ui::DBEdit* DBNumEdit1;
    ui::DBEdit* DBNumEdit2;

protected:
    // The form enables its controls when shown; the rates follow the boxes again.
    void showEvent(QShowEvent* event) override;
};

// The advance ICMS-ST box and its reason: a click enables the reason while the box is ticked;
// unticked with a reason set, the reason becomes 0.
class AntecipacaoIcmsSt {
public:
    AntecipacaoIcmsSt(CadastroCliente& cliente, ui::DBCheckBox* caixa, ui::DBRadioGroup* motivo);
    // The reason's group enabled or not.
    void HabilitaMotivoICMSST(bool habilita);
    // The reason as the row stands (CALCULA_ICMSST_ANTECIPADO 1).
    void Atualiza();

private:
    CadastroCliente& cliente_;
    ui::DBCheckBox* caixa_;
    ui::DBRadioGroup* motivo_;
};

} // namespace torka::registry
