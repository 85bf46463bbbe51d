#include "finance/receivables/receipts/LeitorCmc7.h"

#include "platform/ui/Application.h"
#include "platform/values/Exceptions.h"

namespace torka::receivables::receipts {

devices::SerialSettings ConfiguracaoLeitor(const ColunasLeitor& c)
{
    devices::SerialSettings s;
    s.Port = c.porta;
    s.BaudRate = 2400;
    s.DataBits = 7;
    for (int velocidade : {2400, 4800, 9600, 14400, 19200, 38400})
        if (c.bitsSegundo == velocidade)
            s.BaudRate = velocidade;
    if (c.bitsDados >= 5 && c.bitsDados <= 8)
        s.DataBits = c.bitsDados;
    s.Stop = c.bitsParada == 1 ? devices::StopBits::One
             : c.bitsParada == 1.5 ? devices::StopBits::OneAndHalf
                                   : devices::StopBits::Two;
    if (c.paridade == QStringLiteral("Nenhum"))
        s.ParityBits = devices::Parity::None;
    else if (c.paridade == QStringLiteral("Par"))
        s.ParityBits = devices::Parity::Even;
    else if (c.paridade == QStringLiteral("Ímpar"))
        s.ParityBits = devices::Parity::Odd;
    else if (c.paridade == QStringLiteral("Marca"))
        s.ParityBits = devices::Parity::Mark;
    else
        s.ParityBits = devices::Parity::Space;
    if (c.controleFluxo == QStringLiteral("Nenhum"))
        s.Flow = devices::FlowControl::None;
    else if (c.controleFluxo == QStringLiteral("Hardware"))
        s.Flow = devices::FlowControl::Hardware;
    else if (c.controleFluxo == QStringLiteral("Software"))
        s.Flow = devices::FlowControl::Software;
    return s;
}

LeitorCmc7::LeitorCmc7(QObject* parent) : QObject(parent)
{
    porta_.Packet.Start = QByteArrayLiteral("\x02<");
    porta_.Packet.Stop = QByteArrayLiteral(":\x03");
    porta_.Packet.MaxSize = 256;
    ui::ConnectHandler(&porta_, &devices::SerialPort::PacketReceived, this,
                       [this](const QByteArray& bytes) { pacote(bytes); });
}

void LeitorCmc7::Abre(const devices::SerialSettings& settings)
{
    porta_.Settings = settings;
    try {
        porta_.Open();
    } catch (const Exception&) {
        throw Exception(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                       "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"));
    }
}

void LeitorCmc7::Fecha() { porta_.Close(); }

bool LeitorCmc7::Aberto() const { return porta_.Connected(); }

void LeitorCmc7::pacote(const QByteArray& bytes)
{
    QString erro;
    const auto cheque = LeCmc7(QString::fromLatin1(bytes), &erro);
    if (cheque)
        emit ChequeLido(*cheque);
    else
        emit LeituraRecusada(erro);
}

} // namespace torka::receivables::receipts
