// The cheque reader on a serial port: its settings from the station's reader row, the
// framing of its packets (STX and "<" before the line, ":" and ETX after it), and each
// packet read as a CMC-7 line whose three check digits must match before the cheque's
// bank, agency, number and account are taken.
#pragma once

#include "finance/receivables/receipts/Cmc7.h"
#include "platform/devices/SerialPort.h"

#include <QObject>
#include <QWidget>
#include <QString>
#include <optional>

namespace torka::receivables::receipts {

// The reader columns of a station's row as stored: speed (2400 ... 38400, any other
// keeps the default), data bits (5 to 8, any other keeps the default), stop bits (1,
// 1.5, other: two), parity ("Nenhum", "Par", "Ímpar", "Marca", other: space) and flow
// control ("Nenhum", "Hardware", "Software", other keeps the default). The default is
// the reader's own: 2400 baud, 7 data bits, one stop bit, no parity, no flow control.
struct ColunasLeitor {
    QString porta;
    int bitsSegundo = 0;
    int bitsDados = 0;
    double bitsParada = 1;
    QString paridade, controleFluxo;
};
devices::SerialSettings ConfiguracaoLeitor(const ColunasLeitor& colunas);

// The cheque reader of a company's station (TORKA_PCP.PARAMETRO_BALANCA, the station in
// capitals): its kind (TIPO_LEITOR "S" serial, "L" typing into the code field, anything
// else none) and its serial columns; empty without a row.
struct LeitorDaEstacao {
    QString tipo;
    ColunasLeitor colunas;
};
std::optional<LeitorDaEstacao> LeLeitorDaEstacao(int empresa, const QString& estacao);

class LeitorCmc7 : public QObject {
    Q_OBJECT
public:
    explicit LeitorCmc7(QObject* parent = nullptr);

    // Opens the port; raises with "Problemas ao abrir conexão com o leitor de CodBar! ..."
    // when it cannot.
    void Abre(const devices::SerialSettings& settings);
    void Fecha();
    bool Aberto() const;
    // The port's own settings dialog ("Configurar"): closes the port while it is open,
    // shows the dialog and opens the port again with what was chosen. A port that still
    // does not open leaves the reader closed; its light says so.
    void Configura(QWidget* owner);
    const devices::SerialSettings& Configuracao() const { return porta_.Settings; }

signals:
    void ChequeLido(const torka::receivables::receipts::Cmc7& cheque);
    void LeituraRecusada(const QString& mensagem);
    // The port opened or closed.
    void ConexaoMudou(bool aberto);

private:
    void pacote(const QByteArray& bytes);

    devices::SerialPort porta_;
};

} // namespace torka::receivables::receipts
