// The read-only lists of the payable editor's tabs beside the payment history, without a
// screen: the title's purchase invoices or an advance's compensation, its cancelled electronic
// payments, the conversion it took part in, the advances that paid it, its cancelled
// settlements and its approval history. Each opens for one title key and writes nothing.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QString>

namespace torka::payables::views {

class ConsultasTituloPagar {
public:
    ConsultasTituloPagar();

    // The invoices the title pays: its own invoice (when that invoice has no due dates), the
    // invoices whose due dates point to it, and those of a cattle settlement it pays.
    db::Query Q_NotaEntrada{QStringLiteral("Data_Base")};
    // An advance's totals: VALOR_TITULO, COMPENSADO, RESSARCIDO, SALDO.
    db::Query Q_Total{QStringLiteral("Data_Base")};
    // The settlements paid with the advance: the paid title's number, date, supplier, amount.
    db::Query Q_TipoBaixa{QStringLiteral("Data_Base")};
    db::Query Q_HistoricoCancelamentoPagFor{QStringLiteral("Data_Base")};
    // The title's conversion (the first one it is origin or destination of), its origins with
    // their values and its destinations.
    db::Query Q_Conversao{QStringLiteral("Data_Base")};
    db::Query Q_ConversaoOrigem{QStringLiteral("Data_Base")};
    db::Query Q_ConversaoDestino{QStringLiteral("Data_Base")};
    db::Query Q_TitulosAdiantamento{QStringLiteral("Data_Base")};
    db::Query Q_HistoricoCancelamento{QStringLiteral("Data_Base")};
    db::Query Q_HistoricoAprovacao{QStringLiteral("Data_Base")};

    db::DataSource DS_NotaEntrada{&Q_NotaEntrada};
    db::DataSource DS_TipoBaixa{&Q_TipoBaixa};
    db::DataSource DS_HistoricoCancelamentoPagFor{&Q_HistoricoCancelamentoPagFor};
    db::DataSource DS_ConversaoOrigem{&Q_ConversaoOrigem};
    db::DataSource DS_ConversaoDestino{&Q_ConversaoDestino};
    db::DataSource DS_TitulosAdiantamento{&Q_TitulosAdiantamento};
    db::DataSource DS_HistoricoCancelamento{&Q_HistoricoCancelamento};
    db::DataSource DS_HistoricoAprovacao{&Q_HistoricoAprovacao};

    void Abre(double titulo);
    // The conversion's key, 0 when the title took part in none.
    double Conversao() const;
    // What the advance paid in all ("Total Pago") and what the invoices' grid pays ("Valor Pago").
    double TotalPagoAdiantamentos() const;
    double TotalPagoNotas() const;
    // The approvals an item of the company needs: the largest over its rows, a null as 1; 0
    // without a row.
    static int QtdeAprovacao(int empresa);
};

} // namespace torka::payables::views
