// The port's set-up dialog (the serial component's own): the port (those the system offers,
// or a name typed), speed, data bits, stop bits, parity and flow control, with OK and
// Cancelar. The form is "F_ConfiguraPortaSerial"; a test drives it as any modal screen.
#pragma once

#include "platform/devices/SerialSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QComboBox;

namespace torka::devices {

class SerialSettingsDialog : public ui::Form {
    Q_OBJECT
public:
    explicit SerialSettingsDialog(QWidget* owner = nullptr);

    QComboBox* CB_Porta;
    QComboBox* CB_Velocidade;
    QComboBox* CB_BitsDados;
    QComboBox* CB_BitsParada;
    QComboBox* CB_Paridade;
    QComboBox* CB_Fluxo;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    void Load(const SerialSettings& settings);
    // The settings as the controls show them; raises torka::Exception for an empty port.
    SerialSettings Chosen() const;
};

// Shows the dialog over settings; true, with settings changed, when the user confirmed.
bool EditSerialSettings(SerialSettings& settings, QWidget* owner = nullptr);

} // namespace torka::devices
