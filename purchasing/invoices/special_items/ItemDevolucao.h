// The customer-return item of a purchase invoice (TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM): the item
// total, the situation-code rule, and the recomputation of the sale's taxes as the sale taxed
// the item (reference price and modality for meat-packers, SUFRAMA, public bodies, ICMS-ST
// margin, PIS/COFINS by the CFOP's tax rules). Plain functions over the item's and the
// invoice's values; the record form reads the registers and hands them in.
#pragma once

#include "purchasing/invoices/taxes/EstadoTela.h"

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>

namespace torka::purchasing::special_items {

using torka::Currency;

// Quantities, weights, rates and percentages double; prices, bases and amounts Currency.
struct ItemDevolucao {
    QString CODIGO_UNIDADE_MEDIDA;
    double QUANTIDADE = 0, PESO = 0;
    Currency VALOR_UNITARIO, VALOR_TOTAL;
    double ALIQUOTA_ICMS_NFE = 0, REDUCAO_BASE_ICMS = 0, ICMS_DIFERIDO = 0;
    Currency BASE_CALCULO_ICMS, VALOR_ICMS_NFE;
    double ALIQUOTA_ICMS_ST = 0, ALIQUOTA_REDUCAO_ICMS_ST = 0;
    Currency BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST;
    double ALIQUOTA_IPI_NFE = 0;
    Currency BASE_CALCULO_IPI, VALOR_IPI_NFE;
    double ALIQUOTA_PERCENTUAL_PIS = 0, ALIQUOTA_PERCENTUAL_COFINS = 0;
    Currency BASE_CALCULO_PIS, BASE_CALCULO_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE;
    Currency VALOR_FRETE, VALOR_SEGURO;
    int VENDA_ORGAO_PUBLICO = 0;
    double DESCONTO_PROMOCIONAL = 0, DESCONTO_CONCEDIDO = 0, MARGEM_LUCRO = 0;
    Currency VALOR_UNITARIO_PAUTA;
    double ANULACAO_PROPORCIONAL = 0;
    QDate DATA_EMISSAO;
    int AGREGAR_IPI_ICMS = 0;
    double ALIQUOTA_DESCONTO_ICMS_ISENTO = 0;
    Currency VALOR_DESCONTO_ICMS_ISENTO, BASE_ICMS_ISENTAS_OUTRAS;
    int MODALIDADE_ICMS = 0;
    Currency BASE_REDUCAO;
    int CODIGO_TIPO_TRIBUTACAO_ICMS = 0, CODIGO_TIPO_TRIBUTACAO_IPI = 0, SUBSTITUICAO_TRIBUTARIA = 0;
};

// What the computation reads of the invoice and its company.
struct NotaDevolucao {
    QString ramoAtividade;  // "FRIG", "SOAP", ...
    QString suframa;        // the client's SUFRAMA registration
    QDate validadeSuframa;
    QDate dataEmissao;      // the invoice's
    int beneficioPisCofins = 0, deduzIcmsPis = 0, deduzIcmsCofins = 0;
};

// The attributes of the item's three codes (0 when a code has no row).
struct SituacoesDevolucao {
    int tipoIcms = 0, tipoReducao = 0, substituicao = 0, diferimento = 0;
    int tipoIpi = 0, tipoPis = 0;
};

struct ChavesDevolucao {
    bool icms = true, icmsSt = true, ipi = true, pis = true, cofins = true;
};
inline constexpr ChavesDevolucao TodasChaves{};
inline constexpr ChavesDevolucao ChavesIcmsStIpi{true, true, true, false, false};

// The CFOP's PIS and COFINS tax rules found for the company, client and classification.
struct RegrasPisCofins {
    bool pis = false, cofins = false;
};

// The item total on leaving quantity, unit price or weight: for a meat-packer ("FRIG") by
// weight when the unit is "KG" and the weight is above 0, otherwise by quantity; cents rounded
// halves to even.
Currency TotalDevolucao(const QString& ramoAtividade, const QString& unidade, double quantidade, double peso,
                        Currency valorUnitario);

// The situation-code rule.
void RegraCstDevolucao(ItemDevolucao& item, const SituacoesDevolucao& s, taxes::EstadoTela& tela);

// The tax computation with its five switches.
void CalculaDevolucao(ItemDevolucao& item, const NotaDevolucao& nota, ChavesDevolucao chaves, RegrasPisCofins regras);

// The values a watched field had when it was entered, reset for each item the form opens.
struct AnterioresDevolucao {
    double quantidade = 0, peso = 0, aliquota = 0, reducao = 0;
    Currency base;
    QString cfop, situacao, situacaoIpi;
    double aliquotaIpi = 0, aliquotaSt = 0, reducaoSt = 0;
    Currency seguro, frete;
};
AnterioresDevolucao AnterioresDoItem(const ItemDevolucao& item, const QString& cfop, const QString& situacaoIcms,
                                     const QString& situacaoIpi);

} // namespace torka::purchasing::special_items
