#include "finance/receivables/receipts/LeitorCmc7.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/devices/SerialSettingsDialog.h"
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

std::optional<LeitorDaEstacao> LeLeitorDaEstacao(int empresa, const QString& estacao)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #6018 */ TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, "
                                   "BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR FROM TORKA_PCP.PARAMETRO_BALANCA "
                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("ESTACAO")).SetAsString(estacao.toUpper());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    LeitorDaEstacao l;
    l.tipo = q.Fields(0).AsString().trimmed();
    l.colunas.porta = q.Fields(1).AsString();
    l.colunas.bitsSegundo = q.Fields(2).AsInteger();
    l.colunas.bitsDados = q.Fields(3).AsInteger();
    l.colunas.bitsParada = q.Fields(4).IsNull() ? 1 : q.Fields(4).AsFloat();
    l.colunas.paridade = q.Fields(5).AsString();
    l.colunas.controleFluxo = q.Fields(6).AsString();
    return l;
}

LeitorCmc7::LeitorCmc7(QObject* parent) : QObject(parent)
{
    porta_.Packet.Start = QByteArrayLiteral("\x02<");
    porta_.Packet.Stop = QByteArrayLiteral(":\x03");
    porta_.Packet.MaxSize = 256;
    ui::ConnectHandler(&porta_, &devices::SerialPort::PacketReceived, this,
                       [this](const QByteArray& bytes) { pacote(bytes); });
    ui::ConnectHandler(&porta_, &devices::SerialPort::LampChanged, this,
                       [this](devices::SerialLamp lamp) { emit ConexaoMudou(lamp == devices::SerialLamp::Open); });
}

void LeitorCmc7::Configura(QWidget* owner)
{
    try {
        if (porta_.Connected())
            porta_.Close();
        devices::EditSerialSettings(porta_.Settings, owner);
        if (!porta_.Connected())
            porta_.Open();
    } catch (const Exception&) {
        // The reader is optional: the cheque can still be typed.
    }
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

#include "moc_LeitorCmc7.cpp"
