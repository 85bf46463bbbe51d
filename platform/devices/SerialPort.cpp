#include "platform/devices/SerialPort.h"

#include "platform/values/Exceptions.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace torka::devices {

// ---- packets -----------------------------------------------------------------------------

std::vector<QByteArray> PacketFramer::Feed(const QByteArray& bytes)
{
    std::vector<QByteArray> packets;
    buffer_ += bytes;
    for (;;) {
        if (!inPacket_) {
            if (Start.isEmpty()) {
                inPacket_ = true;
            } else {
                const qsizetype at = buffer_.indexOf(Start);
                if (at < 0) {
                    // Keep only what may still be the beginning of a Start.
                    buffer_ = buffer_.right(Start.size() - 1);
                    break;
                }
                buffer_.remove(0, at + Start.size());
                inPacket_ = true;
            }
        }
        const qsizetype end = Stop.isEmpty() ? -1 : buffer_.indexOf(Stop);
        if (end < 0) {
            if (buffer_.size() > MaxSize) {
                buffer_.clear();
                inPacket_ = false;
            }
            break;
        }
        packets.push_back(buffer_.left(end));
        buffer_.remove(0, end + Stop.size());
        inPacket_ = false;
        if (buffer_.isEmpty())
            break;
    }
    return packets;
}

// ---- the port ----------------------------------------------------------------------------

namespace {

QSerialPort::Parity QtParity(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits QtStopBits(StopBits stop)
{
    switch (stop) {
    case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case StopBits::Two: return QSerialPort::TwoStop;
    case StopBits::One: break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl QtFlow(FlowControl flow)
{
    switch (flow) {
    case FlowControl::Hardware: return QSerialPort::HardwareControl;
    case FlowControl::Software: return QSerialPort::SoftwareControl;
    case FlowControl::None: break;
    }
    return QSerialPort::NoFlowControl;
}

} // namespace

SerialPort::SerialPort(QObject* parent) : QObject(parent) {}

SerialPort::~SerialPort()
{
    if (port_)
        port_->close();
}

QString SerialPort::DevicePath(const QString& port)
{
    return port.startsWith(u'/') ? port : QStringLiteral("/dev/") + port;
}

QStringList SerialPort::AvailablePorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

bool SerialPort::Connected() const
{
    return port_ && port_->isOpen();
}

void SerialPort::Open()
{
    Close();
    if (Settings.Port.trimmed().isEmpty())
        throw Exception(QStringLiteral("A porta serial não foi informada."));
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(DevicePath(Settings.Port));
    const auto reason = [this] { return port_->errorString(); };
    if (!port_->open(QIODevice::ReadWrite)) {
        const QString why = reason();
        port_.reset();
        fail(why);
        throw Exception(QStringLiteral("Não foi possível abrir a porta serial %1: %2").arg(Settings.Port, why));
    }
    const bool set = port_->setBaudRate(Settings.BaudRate) &&
                     port_->setDataBits(static_cast<QSerialPort::DataBits>(std::clamp(Settings.DataBits, 5, 8))) &&
                     port_->setParity(QtParity(Settings.ParityBits)) && port_->setStopBits(QtStopBits(Settings.Stop)) &&
                     port_->setFlowControl(QtFlow(Settings.Flow));
    if (!set) {
        const QString why = reason();
        port_->close();
        port_.reset();
        fail(why);
        throw Exception(QStringLiteral("Não foi possível configurar a porta serial %1: %2").arg(Settings.Port, why));
    }
    Packet.Clear();
    lastError_.clear();
    connect(port_.get(), &QSerialPort::readyRead, this, &SerialPort::readAvailable);
    connect(port_.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A device pulled out or a line that broke: the port closes and its lamp says so.
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError) {
            const QString why = port_->errorString();
            port_->close();
            fail(why);
        }
    });
    setLamp(SerialLamp::Open);
}

void SerialPort::Close()
{
    if (!port_)
        return;
    port_->disconnect(this);
    port_->close();
    port_.reset();
    setLamp(SerialLamp::Closed);
}

void SerialPort::Write(const QByteArray& bytes)
{
    if (!Connected())
        throw Exception(QStringLiteral("A porta serial %1 não está aberta.").arg(Settings.Port));
    // Handed to the line now, not when the event loop next runs: a command is on its way when
    // Write returns.
    if (port_->write(bytes) != bytes.size() || !port_->flush()) {
        const QString why = port_->errorString();
        fail(why);
        throw Exception(QStringLiteral("Não foi possível enviar à porta serial %1: %2").arg(Settings.Port, why));
    }
}

void SerialPort::readAvailable()
{
    if (!port_)
        return;
    for (const QByteArray& packet : Packet.Feed(port_->readAll()))
        emit PacketReceived(packet);
}

void SerialPort::fail(const QString& reason)
{
    lastError_ = reason;
    setLamp(SerialLamp::Failed);
}

void SerialPort::setLamp(SerialLamp lamp)
{
    if (lamp == lamp_)
        return;
    lamp_ = lamp;
    emit LampChanged(lamp);
}

} // namespace torka::devices

#include "moc_SerialPort.cpp"
