#include "platform/devices/SerialSettings.h"

namespace torka::devices {

QList<int> BaudRates()
{
    return {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
}

QList<int> DataBitChoices()
{
    return {5, 6, 7, 8};
}

QString StopBitsText(StopBits stop)
{
    switch (stop) {
    case StopBits::One: return QStringLiteral("1");
    case StopBits::OneAndHalf: return QStringLiteral("1,5");
    case StopBits::Two: return QStringLiteral("2");
    }
    return {};
}

QString ParityText(Parity parity)
{
    switch (parity) {
    case Parity::None: return QStringLiteral("Nenhuma");
    case Parity::Odd: return QStringLiteral("Ímpar");
    case Parity::Even: return QStringLiteral("Par");
    case Parity::Mark: return QStringLiteral("Marca");
    case Parity::Space: return QStringLiteral("Espaço");
    }
    return {};
}

QString FlowControlText(FlowControl flow)
{
    switch (flow) {
    case FlowControl::None: return QStringLiteral("Nenhum");
    case FlowControl::Hardware: return QStringLiteral("Hardware (RTS/CTS)");
    case FlowControl::Software: return QStringLiteral("Software (XON/XOFF)");
    }
    return {};
}

QString Describe(const SerialSettings& settings)
{
    const char parity[] = {'N', 'O', 'E', 'M', 'S'};
    return QStringLiteral("%1 %2 %3-%4-%5")
        .arg(settings.Port)
        .arg(settings.BaudRate)
        .arg(settings.DataBits)
        .arg(QLatin1Char(parity[static_cast<int>(settings.ParityBits)]))
        .arg(StopBitsText(settings.Stop));
}

} // namespace torka::devices
