// The kit manager's small questions about a load, a note and a cattle purchase order.
#pragma once

#include "edoc/server/OrdemCompraGado.h"

#include <QColor>
#include <QString>
#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::expedicao {

// verificaGuiaRecolhimento and possuiAbateApurado: edoc/server/OrdemCompraGado.h.
using edoc::possuiAbateApurado;
using edoc::verificaGuiaRecolhimento;

// Some order of the load carries a stock reclassification (the invoicing webhook asks).
bool romaneioPossuiItensPedido(double SequencialRomaneio);
// The company of the note (0 when there is no such note).
double empresaNotaFiscal(double IdNotaFiscal);
// The load holds an order (not cancelled "C" or returned "R") of a category that needs the
// acquirer's key whose acquirer note has no key yet, or whose remittance is not closed. A
// failure of the question is written in red (translated) and answers false.
bool romaneioPendenteChaveAdquirente(int SequencialRomaneio,
                                     const std::function<void(const QString& texto, const QColor& cor)>& exibirLog = {});
// The billing-date check of every row of the romaneio list in the normal emission mode
// (forma_emissao 1), with the date chosen on the main screen; only when the control is on.
// The check ends the action with its own dialog (it raises).
void verificarDataFaturamentoRomaneio(db::Dataset& Q_Romaneio, int vParametroDataFaturamento, const QString& vDataFaturamento,
                                      int vCodigoEmpresa,
                                      const std::function<void(const QString& data, const QString& dataSaida, int empresa)>& validarDataFaturamento);

} // namespace torka::edoc::expedicao
