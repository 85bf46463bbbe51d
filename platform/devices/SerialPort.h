// The serial port of a reader (bar codes, scales, cheques) on QSerialPort: opened with its
// settings, it cuts what the device sends into packets and hands each one over as it is
// complete. A packet begins after Start (empty: with the first byte) and ends with Stop;
// bytes before a Start are dropped, and a packet longer than MaxSize without its Stop is
// dropped too (a device that talks in another framing, not a reason to grow without end).
// The lamps tell whether the port is open, and whether the last read or write failed.
#pragma once

#include "platform/devices/SerialSettings.h"

#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

class QSerialPort;

namespace torka::devices {

class PacketFramer {
public:
    QByteArray Start;
    QByteArray Stop = QByteArrayLiteral("\r\n");
    int MaxSize = 4096;

    // The packets completed by these bytes, without their Start and Stop.
    std::vector<QByteArray> Feed(const QByteArray& bytes);
    void Clear() { buffer_.clear(); inPacket_ = false; }

private:
    QByteArray buffer_;
    bool inPacket_ = false;
};

enum class SerialLamp { Closed, Open, Failed };

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    SerialSettings Settings;
    PacketFramer Packet;

    // Opens the port with Settings; raises torka::Exception naming the port and the system's
    // reason when it cannot be opened or set up. Opening an open port reopens it.
    void Open();
    void Close();
    bool Connected() const;
    SerialLamp Lamp() const { return lamp_; }
    QString LastError() const { return lastError_; }
    // Sends bytes to the device; raises when the port is closed or the write fails.
    void Write(const QByteArray& bytes);
    // The full path of a port name ("ttyUSB0" is "/dev/ttyUSB0"; a path stays as it is).
    static QString DevicePath(const QString& port);
    // The ports the system offers, by name.
    static QStringList AvailablePorts();

signals:
    void PacketReceived(const QByteArray& packet);
    void LampChanged(torka::devices::SerialLamp lamp);

private:
    void readAvailable();
    void fail(const QString& reason);
    void setLamp(SerialLamp lamp);

    std::unique_ptr<QSerialPort> port_;
    SerialLamp lamp_ = SerialLamp::Closed;
    QString lastError_;
};

} // namespace torka::devices
