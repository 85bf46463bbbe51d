// The serial port through a pseudo-terminal pair: the test holds the device's end (the master)
// and the port opens the other as its device; a reader that sends a line, a device with its
// own framing, a device that goes away, and the settings dialog.
#include "platform/devices/SerialPort.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace torka;
using namespace torka::devices;

namespace {

// A pseudo-terminal pair in raw mode: Send writes as the device would.
class FakeDevice {
public:
    FakeDevice()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        path_ = QString::fromLocal8Bit(name);
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
    }
    ~FakeDevice()
    {
        if (slave_ >= 0)
            close(slave_);
        if (master_ >= 0)
            close(master_);
    }
    bool Ok() const { return master_ >= 0; }
    const QString& Path() const { return path_; }
    void Send(const QByteArray& bytes) { ASSERT_EQ(write(master_, bytes.constData(), bytes.size()), bytes.size()); }
    // What the port sent to the device, once it arrived.
    QByteArray Receive(qsizetype size)
    {
        QByteArray got;
        while (got.size() < size) {
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        return got;
    }
    void HangUp()
    {
        close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

// Waits for the port's packets (the event loop delivers them as the bytes arrive).
QList<QByteArray> Packets(QSignalSpy& spy, int count)
{
    while (spy.count() < count)
        if (!spy.wait(10000))
            break;
    QList<QByteArray> packets;
    for (const QList<QVariant>& call : spy)
        packets << call.at(0).toByteArray();
    return packets;
}

class SerialPortTest : public ui::testing::ScreenTest {};

} // namespace

TEST_F(SerialPortTest, ABarCodeReaderSendsLinesEndingInCrLf)
{
    FakeDevice device;
    ASSERT_TRUE(device.Ok());
    SerialPort port;
    port.Settings.Port = device.Path();
    port.Settings.BaudRate = 9600;
    QSignalSpy packets(&port, &SerialPort::PacketReceived);
    QSignalSpy lamps(&port, &SerialPort::LampChanged);
    port.Open();
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(port.Lamp(), SerialLamp::Open);
    // One code in two pieces, then two codes at once.
    device.Send("78912345");
    device.Send("67895\r\n");
    device.Send("17891000100014\r\n0001\r\n");
    EXPECT_EQ(Packets(packets, 3), (QList<QByteArray>{"7891234567895", "17891000100014", "0001"}));
    // The port writes to the device too.
    port.Write("P\r\n");
    EXPECT_EQ(device.Receive(3), QByteArray("P\r\n"));
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Lamp(), SerialLamp::Closed);
    ASSERT_GE(lamps.count(), 2);
    EXPECT_THROW(port.Write("x"), torka::Exception);
}

TEST_F(SerialPortTest, FramingOfADeviceWithStartAndStopBytes)
{
    // A cheque reader frames its line with STX and ETX; noise before a start is dropped.
    struct Case {
        const char* name;
        QByteArray start, stop, sent;
        QList<QByteArray> packets;
    };
    const Case cases[] = {
        {"STX/ETX", "\x02", "\x03", QByteArray("ruido\x02<0011234<0123456789>123456789012:\x03"), {"<0011234<0123456789>123456789012:"}},
        {"start split across reads", "\x02<", ":\x03", QByteArray("x\x02<12:\x03\x02<34:\x03"), {"12", "34"}},
        {"line", "", "\r\n", QByteArray("a\r\n\r\nb\r\n"), {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketFramer framer;
        framer.Start = c.start;
        framer.Stop = c.stop;
        QList<QByteArray> got;
        // Byte by byte, as a slow line delivers them.
        for (char byte : c.sent)
            for (QByteArray& packet : framer.Feed(QByteArray(1, byte)))
                got << packet;
        EXPECT_EQ(got, c.packets);
    }
    // A packet that never ends is dropped at MaxSize, and the next one still comes.
    PacketFramer framer;
    framer.MaxSize = 8;
    EXPECT_TRUE(framer.Feed("0123456789abcdef").empty());
    EXPECT_EQ(framer.Feed("ok\r\n"), std::vector<QByteArray>{"ok"});

    FakeDevice device;
    ASSERT_TRUE(device.Ok());
    SerialPort port;
    port.Settings.Port = device.Path();
    port.Packet.Start = "\x02";
    port.Packet.Stop = "\x03";
    QSignalSpy packets(&port, &SerialPort::PacketReceived);
    port.Open();
    device.Send("\x02<001:\x03");
    EXPECT_EQ(Packets(packets, 1), QList<QByteArray>{"<001:"});
}

TEST_F(SerialPortTest, APortThatCannotOpenOrGoesAwayLightsItsLamp)
{
    SerialPort port;
    EXPECT_THROW(port.Open(), torka::Exception);  // no port named
    port.Settings.Port = QStringLiteral("/dev/nao-existe-porta");
    try {
        port.Open();
        ADD_FAILURE() << "opened a port that does not exist";
    } catch (const torka::Exception& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("/dev/nao-existe-porta"))) << error.Message().toStdString();
    }
    EXPECT_EQ(port.Lamp(), SerialLamp::Failed);
    EXPECT_FALSE(port.LastError().isEmpty());
    EXPECT_EQ(SerialPort::DevicePath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(SerialPort::DevicePath(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));

    // The device's end closes: the port closes and says it failed.
    FakeDevice device;
    ASSERT_TRUE(device.Ok());
    port.Settings.Port = device.Path();
    port.Open();
    QSignalSpy lamps(&port, &SerialPort::LampChanged);
    device.HangUp();
    while (port.Lamp() != SerialLamp::Failed && lamps.wait(10000)) {
    }
    EXPECT_EQ(port.Lamp(), SerialLamp::Failed);
    EXPECT_FALSE(port.Connected());
}

TEST_F(SerialPortTest, SettingsDialogShowsAndReturnsTheSettings)
{
    SerialSettings settings;
    settings.Port = QStringLiteral("ttyUSB0");
    settings.BaudRate = 4800;
    settings.DataBits = 7;
    settings.ParityBits = Parity::Even;
    EXPECT_EQ(Describe(settings), QStringLiteral("ttyUSB0 4800 7-E-1"));

    dialogs.ExpectModal(QStringLiteral("F_ConfiguraPortaSerial"), [](ui::Form& form) {
        auto& dialog = static_cast<SerialSettingsDialog&>(form);
        EXPECT_EQ(dialog.Caption(), QStringLiteral("Configuração da Porta Serial"));
        EXPECT_EQ(dialog.CB_Porta->currentText(), QStringLiteral("ttyUSB0"));
        EXPECT_EQ(dialog.CB_Velocidade->currentText(), QStringLiteral("4800"));
        EXPECT_EQ(dialog.CB_Paridade->currentText(), QStringLiteral("Par"));
        dialog.CB_Porta->setCurrentText(QStringLiteral("ttyS1"));
        dialog.CB_Velocidade->setCurrentText(QStringLiteral("115200"));
        dialog.CB_BitsParada->setCurrentText(QStringLiteral("2"));
        dialog.CB_Fluxo->setCurrentText(QStringLiteral("Hardware (RTS/CTS)"));
        dialog.B_OK->Click();
    });
    ASSERT_TRUE(EditSerialSettings(settings));
    EXPECT_EQ(settings.Port, QStringLiteral("ttyS1"));
    EXPECT_EQ(settings.BaudRate, 115200);
    EXPECT_EQ(settings.DataBits, 7);
    EXPECT_EQ(settings.Stop, StopBits::Two);
    EXPECT_EQ(settings.ParityBits, Parity::Even);
    EXPECT_EQ(settings.Flow, FlowControl::Hardware);

    // Cancelled: the settings stay.
    const SerialSettings before = settings;
    dialogs.ExpectModal(QStringLiteral("F_ConfiguraPortaSerial"), [](ui::Form& form) {
        static_cast<SerialSettingsDialog&>(form).CB_Porta->setCurrentText(QStringLiteral("ttyS9"));
        static_cast<SerialSettingsDialog&>(form).B_Cancela->Click();
    });
    EXPECT_FALSE(EditSerialSettings(settings));
    EXPECT_EQ(settings, before);
}
