// The free-description item of a purchase invoice (TORKA_PEC.ITEM_DESCRICAO_NOTA) as its record
// form computes it: the item total, the four tax values over the total, and the rules of its
// three situation codes, which lock or open the tax edits (as data in EstadoTela) and zero what
// a code does not tax. Plain functions over the item's values; the form reads the registers.
//
// These field rules are shared by the cattle-species and customer-return items.
#pragma once

#include "purchasing/invoices/taxes/EstadoTela.h"

#include "platform/values/Currency.h"

#include <QString>

namespace torka::purchasing::special_items {

using torka::Currency;

// Quantities, weights and rates double; prices and amounts Currency.
struct ItemDescricao {
    QString CODIGO_UNIDADE_MEDIDA;
    double QUANTIDADE = 0, PESO = 0;
    Currency VALOR_UNITARIO;
    Currency VALOR_TOTAL;  // "Valor Total", shown
    Currency VALOR_TOTAL_ITEM;  // stored total
    double ALIQUOTA_ICMS = 0, ICMS_DIFERIDO = 0;
    Currency VALOR_ICMS_NFE;
    double ALIQUOTA_IPI = 0;
    Currency VALOR_IPI;
    double ALIQUOTA_PERCENTUAL_PIS = 0;
    Currency VALOR_PIS_NFE;
    double ALIQUOTA_PERCENTUAL_COFINS = 0;
    Currency VALOR_COFINS_NFE;
    double CRED_PRESUMIDO_PISCOFINS = 0;
};

// Unit price times weight for the unit "KG", times quantity for any other unit or none: the
// same rule as the list's statement.
Currency TotalItemDescricao(const QString& unidade, double quantidade, double peso, Currency valorUnitario);

// Leaving quantity, weight or unit price with a change: the total, and the stored total with it.
void AtualizaTotalDescricao(ItemDescricao& item);

enum class ImpostoDescricao { Icms, Ipi, Pis, Cofins };
// The tax value on leaving its rate (ICMS also on leaving the deferred share), over the total,
// unrounded; the ICMS less its deferred share.
void CalculaImpostoDescricao(ItemDescricao& item, ImpostoDescricao imposto);

// The ICMS situation rule: the code's kind of taxation and deferral flag (both 0 when the code
// has no row). The caller runs it only for a code in the register.
void RegraIcmsDescricao(ItemDescricao& item, int tipoTributacao, int diferimento, taxes::EstadoTela& tela);
// The IPI situation rule for a code in the register.
void RegraIpiDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela);
// The PIS/COFINS situation rule: kind 2 zeroes and locks rates and values (and zeroes the
// presumed credit, whose edit stays open); any other kind opens them.
void RegraPisCofinsDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela);

// The deferred-share checks before a post of any special item; none when 0..100.
const char* ChecaIcmsDiferido(double icmsDiferido);

} // namespace torka::purchasing::special_items
