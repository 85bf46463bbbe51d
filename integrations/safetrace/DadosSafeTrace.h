// The data of an order's SafeTrace document: the boxes shipped on the order (its production
// boxes with their product, weight, deboning date, the slaughter date and SIF of their raw
// material, the invoice, pallet and buyer) and the slaughter entries behind them (the
// animal, its carcass, the slaughter plant and the rural property), read on the main
// connection; the slaughter side of boxes received from another plant comes through that
// plant's database link. The values are the document's texts, in the order of its elements.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace torka::integrations::safetrace {

// One element of a box or entry; `aninhado`: written inside an element of its own name
// holding "inter" (the box's loteDesossa).
struct CampoSafeTrace {
    const char* nome;
    QString valor;
    bool aninhado = false;
};
using ObjetoSafeTrace = QList<CampoSafeTrace>;

struct DadosSafeTrace {
    QString tipoProteina;  // of the last entry read; empty without boxes
    QList<ObjetoSafeTrace> entradas;
    QList<ObjetoSafeTrace> caixas;
};

// The boxes and entries of the order; raises "Erro na geração dos dados de Integração Safe
// Trace: " + the reason (a product code or CNPJ that is empty or no number among them).
DadosSafeTrace CarregaDadosSafeTrace(double sequencialPedido);

// A list of ids put into SQL text: the integers in decimal, comma-separated.
QString ListaIdsSql(const QList<std::int64_t>& ids);

// The database link of another plant as it may stand in SQL text: the name of
// TORKA.UNIDADE.DBLINK trimmed, when it is an identifier (letters, digits, "_", "$",
// "#", dotted parts) and one of the configured links (letter case ignored); empty for
// an empty name. Any other name raises.
QString LinkBancoSafeTrace(const QString& dblink, const QStringList& linksConfigurados);

} // namespace torka::integrations::safetrace
