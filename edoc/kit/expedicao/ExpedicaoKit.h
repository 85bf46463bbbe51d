// The kit manager's work after invoicing, as the screen holds it: the cargo insurance, the
// trip monitoring and traceability sends, the shipment files, and the routines other parts of
// the screen reach through it. The hooks at the end are routines of other parts of the screen;
// each has a default (the server-mode routine, or a "not connected" log line).
#pragma once

#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "edoc/kit/expedicao/ExportacaoKit.h"
#include "edoc/frame/viagem/MonitoramentoKit.h"

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::expedicao {

struct ExpedicaoKit {
    AverbacaoSeguroKit averbacao;
    MonitoramentoKit monitoramento;
    ExportacaoKit exportacao;

    // The retained ICMS-ST restore of one control row of an outgoing note (unset: the
    // server-mode recount of the note).
    std::function<void(double notaSaida, db::Dataset& controle)> restaurarIcmsStRetido;
    // The invoicing webhook of a load with its event (unset: the server-mode reclassification post).
    std::function<void(const QString& romaneio, const QString& evento)> webhookFaturamento;
    // The billing-date check of one date (validarDataFaturamento); unset it logs "not connected".
    std::function<void(const QString& data, const QString& dataSaida, int empresa)> validarDataFaturamento;
    // habilitarBotoes(habilitar, habilitarDocumentos) of the screen; unset it logs "not connected".
    std::function<void(bool, bool)> habilitarBotoes;
};

} // namespace torka::edoc::expedicao
