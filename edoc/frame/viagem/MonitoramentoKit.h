// What either manager sends about a load once its invoices are authorised or cancelled: the
// trip to the carrier's monitoring service (and its cancellation), the orders to meat
// traceability, the trip to the company's trip-monitoring integration; and the term of
// commitment of the selected loads printed from its document template. Every step is a line of
// the progress log; one load's failure never stops the others. The loads are those of the
// invoices under key 1 (key 14 for the trip-monitoring integration) of TORKA.CLAUSULA_IN.
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QList>
#include <QVariant>
#include <functional>

namespace torka::edoc::expedicao {

class MonitoramentoKit {
public:
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // The codigo_empresa of the screen's current document.
    std::function<double()> codigoEmpresa;
    // A question with Yes and No; true on Yes.
    std::function<bool(const QString& pergunta)> confirma;
    std::function<void(const QString& aviso)> avisa;

    // The services (the integrations' routines unless a test gives others): a result above 0
    // is success; the message is what the service said.
    std::function<void(double romaneio, double empresa, int& resultado, QString& mensagem)> enviaViagem;
    std::function<void(int protocolo, double romaneio, double empresa, int& resultado, QString& mensagem)> cancelaViagem;
    std::function<void(QString& mensagem, double romaneio, double empresa)> enviaPedidoSafeTrace;
    // The trip-monitoring integration of one load, as its form gives it back: whether the trip
    // was taken (vViagemFaturada) and the form's reply text.
    struct RetornoIntegracao {
        bool faturada = false;
        QString texto;
    };
    std::function<RetornoIntegracao(double romaneio, double empresa)> integraViagem;
    // The document-template printer without its screen (the template and its parameters).
    std::function<void(double idDocumento, const QHash<QString, QString>& parametros)> imprimeModelo;

    MonitoramentoKit();

    void BtnMonitoramentoClick(bool habilitado);
    void enviarViagensMonitoramento();
    void cancelarViagensMonitoramento();
    void enviarRomaneiosSafeTrace();
    // After an NF-e batch send, for the loads under key 14.
    void enviarMonitoramentoViagens();
    // The term of the loads of the marked invoices (their ID_NOTA_FISCAL), from the template
    // of the company's sales parameters (ID_DOCUMENTO_TERMO_COMPROMISSO, null when none).
    void btnTermoCompromissoClick(const QList<double>& notasMarcadas, const QVariant& idDocumentoTermo);

private:
    void log(const QString& texto, const QColor& cor = QColor(Qt::black)) const;
};

} // namespace torka::edoc::expedicao
