// The modality screen's serial bar-code reader: the settings row of the company and
// workstation (TORKA_PCP.PARAMETRO_BALANCA) applied to the port, packets framed by CR
// LF, and which entry of the paying bank's tab a packet goes to.
#pragma once

#include "platform/devices/SerialPort.h"

#include <QObject>
#include <QString>

#include <optional>

namespace torka::modalidades {

// The reader's columns of the settings row.
struct ParametrosLeitor {
    QString porta;
    int bitsSegundo = 0;
    int bitsDados = 0;
    double bitsParada = 1;
    QString paridade;
    QString controleFluxo;
};

// The settings a row gives, from the port's current ones: a baud rate other than 2400,
// 4800, 9600, 14400, 19200 or 38400 and data bits other than 5 to 8 keep the current
// value; stop bits 1 one, 1.5 one and a half, other two; parity "Nenhum", "Par",
// "Ímpar", "Marca", other space; flow "Nenhum", "Hardware", "Software", other kept.
devices::SerialSettings AplicaParametros(devices::SerialSettings atual, const ParametrosLeitor& p);

// The row of the company and workstation (upper case); none when there is no row.
std::optional<ParametrosLeitor> LeParametrosLeitor(int empresa, const QString& estacao);

// Which entry of the paying bank's tab takes a packet: the free bar-code entry, or for
// banks 33, 41, 637, 756 and 237 with "CNAB 240" the tax bar-code entry when the
// modality is "11". Empty for a paying bank without one.
QString EntradaDoPacote(int bancoModalidade, const QString& leiautePagfor, const QString& modalidade);

inline const QString MsgBancoLeitor = QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
inline const QString MsgAbreLeitor = QStringLiteral(
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros ou "
    "no botão \"Leitor\" desta Tela!");

// The port and its packets (ComPortLeitor with ComDataPacketLeitor).
class LeitorCodBar : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodBar(QObject* parent = nullptr);

    devices::SerialPort ComPortLeitor;

    // AbreConexaoLeitor: closes the port, applies the settings row and opens it.
    // Without a row the port stays closed and true is returned; false when opening
    // failed (the caller shows MsgAbreLeitor and carries on without the reader).
    bool AbreConexao(int empresa, const QString& estacao);
    bool AbreConexao(const std::optional<ParametrosLeitor>& parametros);

signals:
    // A complete packet, trimmed.
    void CodigoLido(const QString& codigo);
};

} // namespace torka::modalidades
