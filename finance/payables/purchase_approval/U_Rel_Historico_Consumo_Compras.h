// TF_Rel_Historico_Consumo_Compras (title "Solicitação de Compras"): one block per purchase
// request: the request, its material and requester, the material's issues of the last months
// with their average, minimum stock, current stock and lead time, its three latest receipts
// ("3 Últimas Compras") and its four newest open requests and undelivered orders ("4 Últimas
// Solicitações"). The monthly, stock, receipt and order figures are read for each band's
// material and company as the band prints.
#pragma once

#include "core/reports/U_Relatorio_Default.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"

namespace torka::payables::compras {

class TF_Rel_Historico_Consumo_Compras : public reports::TF_Relatorio_Default {
public:
    TF_Rel_Historico_Consumo_Compras();
    ~TF_Rel_Historico_Consumo_Compras() override;

    // Reads the figures of a band's material and company into its texts.
    void PreencheBanda(double material, double empresa);
    // Clears them after the band printed.
    void LimpaBanda();

    db::Query Q_Relatorio, Q_Mes, Q_Dados, Q_Ultima_Compra, Q_Ultimo_Pedido;
    report::Band* QRBand3;  // a request
    report::Label* QRLabel_Solicitacao;
    report::Memo* QRMemo_Consumo;
    report::Label* QRLabel_Media;
    report::Label* QRLabel_Minimo;
    report::Label* QRLabel_Estoque;
    report::Label* QRLabel_LeadTime;
    report::Memo* QRMemo_Compras;
    report::Memo* QRMemo_Pedidos;

private:
    report::DatasetPipeline pipeline_{Q_Relatorio};
};

} // namespace torka::payables::compras
