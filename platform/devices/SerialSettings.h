// The settings of a serial port as the readers' set-up stores them: port name, speed, data
// bits, stop bits, parity and flow control, each with the texts the settings dialog lists.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::devices {

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };
enum class FlowControl { None, Hardware, Software };

struct SerialSettings {
    QString Port;          // "ttyS0", "ttyUSB0" or a full device path
    int BaudRate = 9600;
    int DataBits = 8;      // 5 to 8
    StopBits Stop = StopBits::One;
    Parity ParityBits = Parity::None;
    FlowControl Flow = FlowControl::None;

    bool operator==(const SerialSettings&) const = default;
};

// The choices the dialog offers, in its order, and their texts ("9600", "8", "1", "1,5",
// "Nenhuma", "Ímpar", "Par", "Marca", "Espaço", "Hardware (RTS/CTS)", "Software (XON/XOFF)").
QList<int> BaudRates();
QList<int> DataBitChoices();
QString StopBitsText(StopBits stop);
QString ParityText(Parity parity);
QString FlowControlText(FlowControl flow);
// The text of the settings, for the reader's status line: "ttyUSB0 9600 8-N-1".
QString Describe(const SerialSettings& settings);

} // namespace torka::devices
