// The "Distribuição Financeira" tab's data: the item's shares by cost object and commitment
// (TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA, by material, storehouse and invoice) as a cached list
// whose row the detail form edits and saves, the distribution totals the detail form shows, the
// checks of a row before it is posted, and the check that the shares add up to the item's value
// when the item editor closes.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>
#include <optional>

namespace torka::purchasing::item_editor {

class ObjetosCustoItem {
public:
    ObjetosCustoItem();
    ObjetosCustoItem(const ObjetosCustoItem&) = delete;
    ObjetosCustoItem& operator=(const ObjetosCustoItem&) = delete;

    // (Re)opens the item's shares and the totals.
    void Abre(double material, double almoxarifado, double nota, double valorDescontoItem);
    // The totals again (after a share's value changed).
    void AbreTotais();

    db::Query Q_ObjetoCusto;
    db::UpdateSQL Upd_ObjetoCusto;
    db::DataSource DS_ObjetoCusto;
    db::Query Q_TotalRateio;

private:
    double material_ = 0, almoxarifado_ = 0, nota_ = 0, desconto_ = 0;
};

// Before a share is posted: the key from the sequence, the item's material, storehouse and
// invoice where the row has none, and under the unified chart the account rules (the cost
// object the account allows, none without cost centres, the commitment a leaf expense account
// of the company group); the refusal's message.
struct ItemDaLinha {
    double material = 0, almoxarifado = 0, nota = 0;
    Variant empresa;
    bool planoUnificado = false;
};
std::optional<QString> PreparaLinhaObjetoCusto(db::Dataset& linha, const ItemDaLinha& item);

// The item's value against its shares, compared as the texts "##,###,###,##0.00" show them.
struct ValoresRateio {
    double VALOR_MERCADORIA = 0, VALOR_TOTAL = 0, DESCONTO_NOTA = 0, VALOR_FRETE = 0, DESPESAS_ACESSORIAS = 0;
    double descontosNota = 0;         // the header's DESCONTOS
    double produtosServicosNota = 0;  // the header's TOTAL_PRODUTOS + VALOR_SERVICO
    double distribuido = 0;
};
std::optional<QString> VerificaRateio(const ValoresRateio& v);
// The sum of the shares of the invoice's material in the storehouse.
double DistribuidoDoItem(double nota, double material, double almoxarifado);

} // namespace torka::purchasing::item_editor
