// A load (TORKA_VEN.ROMANEIO) sent to the Ravex trip-monitoring service as a
// trip over SOAP, the trip cancelled again, and the outcome recorded on the
// load, for companies whose trip-monitoring layout is "R"; and the coloured
// log line with which the e-document managers report these calls.
//
// Under layout "R" the load's STATUS_MONITORAMENTO holds letters: "P" pending
// (null reads as "P"), "A" sent, "M" sent by hand (set elsewhere), "C"
// cancelled. A send with a positive result marks the load "A" with its date,
// user and protocol (the trip's id at Ravex); one without marks it "P". A
// cancel with a positive result marks it "C", one without leaves the status
// null. Any recorded send replaces both stored copies.
//
// Numbers go into the messages with "." as decimal separator, written so
// without touching the process's format settings.
#pragma once

#include "platform/net/soap/SoapMessage.h"

#include <QColor>
#include <QString>

class QTextEdit;

namespace torka::integrations::soap {

// The operation a stored copy is of; its name names the copy's operation element.
enum class TServico { ImportarViagem, CancelarViagem };

// Sends the load. `resultado` is the id the service gave the trip (positive on
// success) or -1 when no call took place; `mensagem` the id, " - " and the
// service's message, or a failure text. With `grava` the outcome is written on
// the load. Monitoring off or another layout: -1, no message, nothing sent.
void EnviaViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, int& resultado, double codigoEmpresa,
                              double sequencialRomaneio, bool grava, QString& mensagem);

// Cancels the trip `idViagem` (the load's PROTOCOLO_ENVIO_MONI); `identificador`
// is the load sequence as text. Result and message as for the send.
void CancelaViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj, double codigoEmpresa,
                                QString& xmlRetorno, int& resultado, bool grava, QString& mensagem);

// Appends the line to the log in the colour, bold unless black, and shows it at once.
void AdicionaLogMonitoramento(QTextEdit* log, const QString& linha, const QColor& cor);

// The trip of the load, filled from its header, deliveries, invoices and items.
void PreencheViagemMonitoramento(net::soap::SoapObject& viagem, double sequencialRomaneio);

// The stored copy of a request (modo 0: the operation element holds the login,
// an empty password and the object) or of a response (modo 1: the operation's
// "Response" element holding the object as an element of the same name), in
// the namespace given. With a file name whose folder exists the copy is also
// saved there ("XMLEnvioViagem.xml" when the name is only a folder).
QString GeraXMLMonitoramento(const net::soap::SoapObject& objeto, const QString& login, const QString& arquivo,
                             TServico servico, int modo, const QString& namespaceUri);

// The load's columns after a send and after a cancel.
void GravaEnvioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int resultado, double sequencialRomaneio);
void GravaCancelamentoMonitoramento(int resultado, double sequencialRomaneio);

} // namespace torka::integrations::soap
