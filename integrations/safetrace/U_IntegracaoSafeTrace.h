// The SafeTrace meat-traceability export of a shipment load: one document per order
// of the load whose client (by CNPJ root) takes part, stored in TORKA_VEN.SAFETRACE
// (per load, the last order stored) and TORKA_VEN.SAFETRACE_PEDIDO (per order), then
// sent order by order to the service by our HTTP client (the XML posted to the
// configured endpoint with the configured user and password). A reply containing
// "FALHA" in any letter case, or any error of an order, marks the load pending ("P"),
// queues an e-mail notice in TORKA.NOTIFICACAO and reaches the caller as
// "Falha no envio do XML. Erro: " + the inner message; the later orders wait.
//
// One run at a time sends a load: it claims the load's row first (a claim not renewed
// for the company's MINUTOS_RESERVA_SAFE_TRACE, 10 when empty, is taken over), and a
// run finding the load claimed raises without sending. Rows are stored pending ("P");
// an order's row turns "E" once its send succeeded, and such orders are skipped later.
//
// The document holds the order's header, its boxes and the slaughter entries behind them:
// as the local database knows them (the slaughter and the reprocessing paths), and, for
// boxes received from another plant of the group, the slaughter side read through that
// plant's database link (TORKA.UNIDADE.DBLINK, which must be an identifier and a link the
// installation configures).
#pragma once

#include "integrations/safetrace/DadosSafeTrace.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QTextEdit;

#include <cstdint>

namespace torka::integrations::safetrace {

// One order's document: its header, boxes and entries (tipoProteina among them).
struct PedidoSafeTrace {
    QString numeroPedido;
    QString emailRetorno;
    QString sifFrigorifico;
    DadosSafeTrace dados;
};

// The order's document as sent: the XML declaration line, then one <pedido> element
// without indentation (texts escaped; an empty value or list as an empty element).
QString GeraXMLSafeTrace(const PedidoSafeTrace& pedido);

// The e-document managers' progress line about the export: Texto appended as a new line of
// the log in Cor (bold unless black), the log focused when it can take it and repainted at
// once.
void AdicionaLogSafeTrace(QTextEdit* Log, const QString& Texto, const QColor& Cor);

// Mensagem: cleared for every order that has no stored document yet (both callers
// pass it empty). Modo not 0: store the documents before sending. Returns normally
// when done or when the export is off for the company; raises otherwise.
void EnviaPedidoSafeTrace(QString& Mensagem, int Modo, double CodigoEmpresa, double SequencialRomaneio);

} // namespace torka::integrations::safetrace
