// The stock unit cost of an item over the chain of complementary invoices.
//
// A purchase invoice may be complemented by later invoices (a complementary invoice names the
// number and series of the invoice it complements, for the same partner: the supplier, or the
// client when the invoice's category is a return). The unit cost of an item is the sum of the
// stock costs of the material's first item in every invoice of the chain divided by the sum of
// their stock quantities (a total of 0 counts as 1), so every invoice of the chain shows the
// same cost. The edited invoice is counted with the item as it stands on the screen.
//
// The walk goes forward to the chain's last invoice, then back to its first. Chains are data
// users type, so a chain that loops (A complements B and B complements A) is walked once
// around: each invoice counts once and the walk stops with a message.
#pragma once

#include "purchasing/invoices/items/ValoresItem.h"

#include <QString>
#include <optional>

namespace torka::purchasing::items {

// One invoice of the chain: its key, company, partner and whether its category is a return.
struct NotaDaCadeia {
    double chave = 0;
    double empresa = 0;
    double parceiro = 0;
    int devolucao = 0;
};

// Where the walk reads the chain; `LeitorCadeiaBanco` reads it from the invoices' tables.
class LeitorCadeia {
public:
    virtual ~LeitorCadeia() = default;
    // The invoice that complements `nota`, if any.
    virtual std::optional<NotaDaCadeia> Complementar(const NotaDaCadeia& nota) = 0;
    // The invoice that `nota` complements, if any.
    virtual std::optional<NotaDaCadeia> Origem(const NotaDaCadeia& nota) = 0;
    // The first item of `material` in `nota` with its header's amounts, if any.
    virtual std::optional<LinhaCustoItem> ItemDoMaterial(const NotaDaCadeia& nota, double material) = 0;
};

struct CustoUnitario {
    double VALOR_UNITARIO = 0;
    QString aviso;  // the loop message when the chain closes on itself, else empty
};

// `editada` is the invoice on the screen and `itemEditado` its item as it stands (with the
// header's amounts already copied in).
CustoUnitario CustoUnitarioCadeia(LeitorCadeia& leitor, const NotaDaCadeia& editada, const LinhaCustoItem& itemEditado,
                                  double material);

// The chain as the invoices' tables hold it, on the main connection.
class LeitorCadeiaBanco final : public LeitorCadeia {
public:
    std::optional<NotaDaCadeia> Complementar(const NotaDaCadeia& nota) override;
    std::optional<NotaDaCadeia> Origem(const NotaDaCadeia& nota) override;
    std::optional<LinhaCustoItem> ItemDoMaterial(const NotaDaCadeia& nota, double material) override;
};

} // namespace torka::purchasing::items
