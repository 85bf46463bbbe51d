#include "platform/devices/SerialSettingsDialog.h"

#include "platform/devices/SerialPort.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torka::devices {

namespace {

const StopBits kStops[] = {StopBits::One, StopBits::OneAndHalf, StopBits::Two};
const Parity kParities[] = {Parity::None, Parity::Odd, Parity::Even, Parity::Mark, Parity::Space};
const FlowControl kFlows[] = {FlowControl::None, FlowControl::Hardware, FlowControl::Software};

} // namespace

SerialSettingsDialog::SerialSettingsDialog(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_ConfiguraPortaSerial"));
    SetCaption(QStringLiteral("Configuração da Porta Serial"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    auto combo = [&](const QString& name, const QString& label) {
        auto* box = Add<QComboBox>(name, this);
        fields->addRow(label, box);
        return box;
    };
    CB_Porta = combo(QStringLiteral("CB_Porta"), QStringLiteral("Porta"));
    CB_Porta->setEditable(true);
    CB_Porta->addItems(SerialPort::AvailablePorts());
    CB_Velocidade = combo(QStringLiteral("CB_Velocidade"), QStringLiteral("Velocidade"));
    for (int rate : BaudRates())
        CB_Velocidade->addItem(QString::number(rate), rate);
    CB_BitsDados = combo(QStringLiteral("CB_BitsDados"), QStringLiteral("Bits de dados"));
    for (int bits : DataBitChoices())
        CB_BitsDados->addItem(QString::number(bits), bits);
    CB_BitsParada = combo(QStringLiteral("CB_BitsParada"), QStringLiteral("Bits de parada"));
    for (StopBits stop : kStops)
        CB_BitsParada->addItem(StopBitsText(stop));
    CB_Paridade = combo(QStringLiteral("CB_Paridade"), QStringLiteral("Paridade"));
    for (Parity parity : kParities)
        CB_Paridade->addItem(ParityText(parity));
    CB_Fluxo = combo(QStringLiteral("CB_Fluxo"), QStringLiteral("Controle de fluxo"));
    for (FlowControl flow : kFlows)
        CB_Fluxo->addItem(FlowControlText(flow));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_OK = Add<ui::SpeedButton>(QStringLiteral("B_OK"), this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_Cancela = Add<ui::SpeedButton>(QStringLiteral("B_Cancela"), this);
    B_Cancela->SetCaption(QStringLiteral("&Cancelar"));
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    layout->addLayout(buttons);
    B_OK->OnClick = [this](QObject*) {
        Chosen();  // an empty port stops here, with its message
        SetModalResult(ui::mrOk);
    };
    B_Cancela->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    Load(SerialSettings{});
}

void SerialSettingsDialog::Load(const SerialSettings& settings)
{
    CB_Porta->setCurrentText(settings.Port);
    const int rate = CB_Velocidade->findData(settings.BaudRate);
    if (rate >= 0)
        CB_Velocidade->setCurrentIndex(rate);
    else
        CB_Velocidade->setCurrentIndex(CB_Velocidade->findData(9600));
    CB_BitsDados->setCurrentIndex(std::max(0, CB_BitsDados->findData(settings.DataBits)));
    CB_BitsParada->setCurrentIndex(static_cast<int>(settings.Stop));
    CB_Paridade->setCurrentIndex(static_cast<int>(settings.ParityBits));
    CB_Fluxo->setCurrentIndex(static_cast<int>(settings.Flow));
}

SerialSettings SerialSettingsDialog::Chosen() const
{
    SerialSettings settings;
    settings.Port = CB_Porta->currentText().trimmed();
    if (settings.Port.isEmpty())
        throw Exception(QStringLiteral("Informe a porta serial."));
    settings.BaudRate = CB_Velocidade->currentData().toInt();
    settings.DataBits = CB_BitsDados->currentData().toInt();
    settings.Stop = kStops[std::clamp(CB_BitsParada->currentIndex(), 0, 2)];
    settings.ParityBits = kParities[std::clamp(CB_Paridade->currentIndex(), 0, 4)];
    settings.Flow = kFlows[std::clamp(CB_Fluxo->currentIndex(), 0, 2)];
    return settings;
}

bool EditSerialSettings(SerialSettings& settings, QWidget* owner)
{
    SerialSettingsDialog* dialog = ui::NewForm<SerialSettingsDialog>(owner);
    struct Free {
        SerialSettingsDialog* form;
        ~Free() { form->Free(); }
    } free{dialog};
    dialog->Load(settings);
    if (dialog->ShowModal() != ui::mrOk)
        return false;
    settings = dialog->Chosen();
    return true;
}

} // namespace torka::devices

#include "moc_SerialSettingsDialog.cpp"
