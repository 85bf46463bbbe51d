// The lots of a purchase-invoice item: the checks a lot row must pass before it is posted, in
// their order, and the comparison of the lot total with the item's stock quantity after a post
// and on closing the item screen.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <optional>

namespace torka::purchasing::items {

// A lot row being posted; an empty field is a missing optional or an empty text.
struct LoteEmEdicao {
    double QUANTIDADE = 0;
    std::optional<DateTime> DATA_VALIDADE;
    QString NUMERO_LOTE_FABRICA;
    std::optional<double> SEQUENCIAL_ITEM_ENTRADA;
};

// The lot grid's column a refusal selects.
enum class ColunaLote { Nenhuma, Quantidade, Validade, LoteFabrica };

struct RecusaLote {
    QString mensagem;
    ColunaLote coluna = ColunaLote::Nenhuma;
};

// `agora` is the database's current date and time: a validity date of today (midnight) is
// not later than it and is refused.
std::optional<RecusaLote> ChecaLote(const LoteEmEdicao& lote, DateTime agora);

// After a lot was written: the total of the item's lots above its stock quantity is reported
// (the row stays written).
std::optional<QString> ExcessoLote(double totalLote, double quantidadeUnd);
// On closing the item screen: the lots must add up to the stock quantity exactly.
std::optional<QString> DivergenciaLote(double totalLote, double quantidadeUnd);

} // namespace torka::purchasing::items
