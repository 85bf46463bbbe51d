// The special items of a purchase invoice as the editor holds them: the three cached-update
// lists with their update objects (free-description, cattle-species and customer-return items),
// the copy of a row into the engines' values and back, the register attributes of the items'
// situation codes, and what a save runs after the item is written, inside the save's
// transaction: the regeneration of the invoice's summary taxes (and for a customer return the
// invoice's totals first).
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchasing/invoices/special_items/ItemDescricao.h"
#include "purchasing/invoices/special_items/ItemDevolucao.h"
#include "purchasing/invoices/special_items/ItemEspecie.h"

namespace torka::purchasing::special_items {

class ItensEspeciais {
public:
    ItensEspeciais();
    ItensEspeciais(const ItensEspeciais&) = delete;
    ItensEspeciais& operator=(const ItensEspeciais&) = delete;

    // (Re)opens the three lists for the invoice.
    void Abre(double sequencialNota);

    db::Query Q_ItemNotaServico, Q_ItemEspecieNota, Q_Item_Devolucao;
    db::UpdateSQL Upd_ItemNota, Upd_ItemEspecieNota, Upd_Item_Devolucao;
    db::DataSource DS_ItemNotaServico, DS_ItemEspecieNota, DS_Item_Devolucao;
};

// The current row as the engines' values, and the values back into the row (a column changes
// only when its value does).
ItemDescricao LeItemDescricao(const db::Dataset& q);
void PoeItemDescricao(const ItemDescricao& item, db::Dataset& q);
ItemEspecie LeItemEspecie(const db::Dataset& q);
void PoeItemEspecie(const ItemEspecie& item, db::Dataset& q);
ItemDevolucao LeItemDevolucao(const db::Dataset& q);
void PoeItemDevolucao(const ItemDevolucao& item, db::Dataset& q);

// The kind of taxation of an ICMS, IPI or PIS/COFINS situation code (0 when it has no row),
// and the ICMS code's reduction type, substitution and deferral flags.
struct AtributosIcms {
    int tipo = 0, tipoReducao = 0, substituicao = 0, diferimento = 0;
};
AtributosIcms LeAtributosIcms(const QString& codigo);
int TipoTributacaoIpi(const QString& codigo);
int TipoTributacaoPisCofins(const QString& codigo);

// The invoice's figures the return computation reads: the company's branch and regime flags,
// the client's SUFRAMA registration, the invoice's issue date.
NotaDevolucao LeNotaDevolucao(double sequencialNota);
// The CFOP's PIS and COFINS rules for the company, client and fiscal classification.
RegrasPisCofins LeRegrasPisCofins(double codigoEmpresa, double cfop, double codigoCliente, double idClassificacao);

// After a free-description item is written: GERA_TRIB_GADO_AVULSA.
void DepoisDeGravarItemDescricao(double sequencialNota, double codigoEmpresa);
// After a cattle-species item is written: GERA_TRIBUTACAO_RESUMIDA.
void DepoisDeGravarItemEspecie(double sequencialNota);
// After the return's items changed: the invoice's totals from the return, then its summary.
void DepoisDeGravarItemDevolucao(double idDevolucaoCliente, double sequencialNota);

} // namespace torka::purchasing::special_items
