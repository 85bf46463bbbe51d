// The tax segments of the Itaú SISPAG file: segment O for bills and taxes paid
// by their bar code (batch modalities 13, 19, 28), segment N for the tax forms
// without a bar code, each followed by a segment B with the contributor's
// address, and the trailer of a tax batch. The form of a segment N follows the
// batch's modality: 17 GPS ("01"), 16 DARF ("02"), 18 DARF Simples ("03"),
// 22 GARE ("05"), 25 IPVA ("07"), 27 DPVAT ("08").
//
// Every form carries the principal (the item's nominal value), its additions
// and the total paid; the total paid is the item's amount due, the same amount
// the batch trailer and the run's total add up.
#include "finance/payment_files/U_PagamentoItau.h"

#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentLayouts.h"

#include "core/U_Rotinas.h"

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace itau {

namespace {

#define TORKA_ITAU_DETALHE(segment)                                            \
    constant("341", 1, 3, N),                                                  \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A),                                               \
    constant("000", 15, 3, N)

// Positions 196-240 of every segment N, and the contributor's name at 166-195.
#define TORKA_ITAU_N_FIM                                                       \
    value("nome_contribuinte", 166, 30, A, Upper | CutRight),                  \
    value("seu_numero", 196, 20, A, Trimmed),                                  \
    filler(216, 25)

// Contributor: type of registration and number, positions 24-38.
#define TORKA_ITAU_CONTRIBUINTE                                                \
    value("tipo_contribuinte", 24, 1, N, CutRight),                            \
    value("id_contribuinte", 25, 14, N, Document | CutRight)

constexpr Field kSegmentoO[] = {
    TORKA_ITAU_DETALHE("O"), value("codigo_barras", 18, 48, A, CutRight),
    value("nome_concessionaria", 66, 30, A, CutRight), value("data_vencimento", 96, 8, N),
    constant("REA", 104, 3, A), value("valor_nominal", 107, 15, N), value("valor_pagamento", 122, 15, N),
    value("data_pagamento", 137, 8, N), filler(145, 15, N), filler(160, 15), value("seu_numero", 175, 20, A, Trimmed),
    filler(195, 46),
};

constexpr Field kSegmentoN01[] = {  // GPS
    TORKA_ITAU_DETALHE("N"), constant("01", 18, 2, N), value("codigo_pagamento", 20, 4, N, CutRight),
    value("competencia", 24, 6, N, CutRight), value("id_contribuinte", 30, 14, N, Document | CutRight),
    value("valor_principal", 44, 14, N), value("valor_outras_entidades", 58, 14, N), filler(72, 14, N),
    value("valor_pagamento", 86, 14, N), value("data_pagamento", 100, 8, N), filler(108, 58),
    TORKA_ITAU_N_FIM,
};

constexpr Field kSegmentoN02[] = {  // DARF
    TORKA_ITAU_DETALHE("N"), constant("02", 18, 2, N), value("codigo_receita", 20, 4, A, CutRight),
    TORKA_ITAU_CONTRIBUINTE, value("periodo_apuracao", 39, 8, N, CutRight),
    value("numero_referencia", 47, 17, N, CutRight), value("valor_principal", 64, 14, N), filler(78, 14, N),
    value("valor_juros", 92, 14, N), value("valor_pagamento", 106, 14, N), value("data_vencimento", 120, 8, N),
    value("data_pagamento", 128, 8, N), filler(136, 30),
    TORKA_ITAU_N_FIM,
};

constexpr Field kSegmentoN03[] = {  // DARF Simples
    TORKA_ITAU_DETALHE("N"), constant("03", 18, 2, N), value("codigo_receita", 20, 4, A, CutRight),
    TORKA_ITAU_CONTRIBUINTE, value("periodo_apuracao", 39, 8, N, CutRight), value("receita_bruta", 47, 9, N),
    value("percentual_receita", 56, 4, N), filler(60, 4), value("valor_principal", 64, 14, N),
    value("valor_multa", 78, 14, N), value("valor_juros", 92, 14, N), value("valor_pagamento", 106, 14, N),
    value("data_vencimento", 120, 8, N), value("data_pagamento", 128, 8, N), filler(136, 30),
    TORKA_ITAU_N_FIM,
};

constexpr Field kSegmentoN05[] = {  // GARE-SP (ICMS, DR, ITCMD)
    TORKA_ITAU_DETALHE("N"), constant("05", 18, 2, N), value("codigo_receita", 20, 4, A, CutRight),
    TORKA_ITAU_CONTRIBUINTE, value("inscricao_estadual", 39, 12, N, Digits | CutRight),
    value("divida_ativa", 51, 13, N, Digits | CutRight), value("referencia", 64, 6, N, CutRight),
    value("numero_parcela", 70, 13, N, Digits | CutRight), value("valor_principal", 83, 14, N),
    value("valor_juros", 97, 14, N), value("valor_multa", 111, 14, N), value("valor_pagamento", 125, 14, N),
    value("data_vencimento", 139, 8, N), value("data_pagamento", 147, 8, N), filler(155, 11),
    TORKA_ITAU_N_FIM,
};

// IPVA ("07") and DPVAT ("08"). The plate keeps its letters: a plate is three
// letters and four characters, and digits alone name no vehicle.
constexpr Field kSegmentoN07[] = {
    TORKA_ITAU_DETALHE("N"), value("codigo_tributo", 18, 2, N), filler(20, 4), TORKA_ITAU_CONTRIBUINTE,
    value("exercicio", 39, 4, N, CutRight), value("renavam", 43, 9, N, Digits | CutRight),
    value("uf", 52, 2, A, Upper | CutRight), value("codigo_municipio", 54, 5, N, Digits | CutRight),
    value("placa", 59, 7, A, LettersDigits | Upper | CutRight), value("opcao_pagamento", 66, 1, A, CutRight),
    value("valor_principal", 67, 14, N), value("valor_desconto", 81, 14, N), value("valor_pagamento", 95, 14, N),
    value("data_vencimento", 109, 8, N), value("data_pagamento", 117, 8, N), filler(125, 41),
    TORKA_ITAU_N_FIM,
};

#define TORKA_ITAU_B_TRIBUTO                                                   \
    constant("341", 1, 3, N), value("numero_lote", 4, 4, N),                   \
    constant("3", 8, 1, N), value("sequencial_registro", 9, 5, N),             \
    constant("B", 14, 1, A), filler(15, 18),                                   \
    value("endereco_fornecedor", 33, 30, A, Upper | CutRight), filler(63, 20), \
    value("bairro_fornecedor", 83, 15, A, Upper | CutRight),                   \
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight),                   \
    value("cep", 118, 8, N, CutRight), value("uf_fornecedor", 126, 2, A, Upper)

constexpr Field kSegmentoBTributo[] = {TORKA_ITAU_B_TRIBUTO, filler(128, 113)};

// GARE: the contributor's phone, the charges and the fees.
constexpr Field kSegmentoBTributoGare[] = {
    TORKA_ITAU_B_TRIBUTO, value("fone", 128, 11, A, Digits | CutRight), value("valor_encargos", 139, 14, N),
    value("valor_honorario", 153, 14, N), filler(167, 74),
};

#undef TORKA_ITAU_DETALHE
#undef TORKA_ITAU_N_FIM
#undef TORKA_ITAU_CONTRIBUINTE
#undef TORKA_ITAU_B_TRIBUTO

using cnab240::col;

const RecordLayout& formOf(const QString& modality)
{
    if (modality == QLatin1String("17")) return SegmentoN01;
    if (modality == QLatin1String("16")) return SegmentoN02;
    if (modality == QLatin1String("18")) return SegmentoN03;
    if (modality == QLatin1String("22")) return SegmentoN05;
    return SegmentoN07;
}

QString formCode(const QString& modality)
{
    if (modality == QLatin1String("17")) return QStringLiteral("01");
    if (modality == QLatin1String("16")) return QStringLiteral("02");
    if (modality == QLatin1String("18")) return QStringLiteral("03");
    if (modality == QLatin1String("22")) return QStringLiteral("05");
    if (modality == QLatin1String("25")) return QStringLiteral("07");
    return QStringLiteral("08");
}

// The percentage of form 03 in hundredths of a per cent; four positions.
constexpr long long kPercentLimit = 10000;

} // namespace

const RecordLayout SegmentoO{"Segmento O", 240, kSegmentoO};
const RecordLayout SegmentoN01{"Segmento N (GPS)", 240, kSegmentoN01};
const RecordLayout SegmentoN02{"Segmento N (DARF)", 240, kSegmentoN02};
const RecordLayout SegmentoN03{"Segmento N (DARF Simples)", 240, kSegmentoN03};
const RecordLayout SegmentoN05{"Segmento N (GARE)", 240, kSegmentoN05};
const RecordLayout SegmentoN07{"Segmento N (IPVA e DPVAT)", 240, kSegmentoN07};
const RecordLayout SegmentoBTributo{"Segmento B (tributo)", 240, kSegmentoBTributo};
const RecordLayout SegmentoBTributoGare{"Segmento B (GARE)", 240, kSegmentoBTributoGare};

QStringList taxProblems(const PaymentItem& item, const ItemAmounts& amounts, const QString& modality)
{
    QStringList problems;
    if (modality != QLatin1String("18"))
        return problems;
    const QString name = item.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO"));
    const auto percent = cnab240::revenuePercent(amounts.nominal, item.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")));
    if (!percent)
        problems << QStringLiteral("Pagamento %1: o DARF Simples não tem a receita bruta acumulada, sem a qual o "
                                   "percentual não pode ser calculado!").arg(name);
    else if (*percent >= kPercentLimit || *percent < 0)
        problems << QStringLiteral("Pagamento %1: o percentual da receita bruta do DARF Simples (%2%) não cabe no "
                                   "arquivo do Itaú, que aceita menos de 100%!")
                        .arg(name, QString::number(static_cast<double>(*percent) / 100.0, 'f', 2));
    return problems;
}

std::vector<QByteArray> taxSegments(const ItemContext& c, int& sequence, TaxSums& sums)
{
    const PaymentItem& it = c.item;
    const ItemAmounts& a = c.amounts;
    const Currency due = cnab240::amountDue(it);
    const QString vencimento = cnab240::ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO")));
    const QString pagamento = cnab240::ddmmyyyy(c.paymentDate);
    std::vector<QByteArray> lines;
    if (kindOf(c.batchModality) == BatchKind::O) {
        RecordWriter o(SegmentoO);
        detailStart(o, c, sequence);
        o.set("codigo_barras", it.trimmed(TORKA_COLUMN("LINHA_DIGITAVEL_BOLETO")))
            .set("nome_concessionaria", it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")))
            .set("data_vencimento", vencimento)
            .setAmount("valor_nominal", a.nominal)
            .setAmount("valor_pagamento", due)
            .set("data_pagamento", pagamento)
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
        lines.push_back(o.line());
        sums.principal += a.nominal;
        return lines;
    }

    const QString& m = c.batchModality;
    const RecordLayout& form = formOf(m);
    RecordWriter n(form);
    detailStart(n, c, sequence);
    n.set("nome_contribuinte", it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")))
        .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
        .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")))
        .setAmount("valor_principal", a.nominal)
        .setAmount("valor_pagamento", due)
        .set("data_pagamento", pagamento);
    if (form.find("tipo_contribuinte"))
        n.set("tipo_contribuinte", it.trimmed(TORKA_COLUMN("TIPO_CONTRIBUINTE")));
    if (form.find("data_vencimento"))
        n.set("data_vencimento", vencimento);
    if (form.find("codigo_receita"))
        n.set("codigo_receita", it.trimmed(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")));
    const QString exercicio = it.trimmed(TORKA_COLUMN("EXERCICIO"));
    if (&form == &SegmentoN01) {
        n.set("codigo_pagamento", it.trimmed(TORKA_COLUMN("CODIGO_PARAMETRO_PAG_INSS")))
            .set("competencia", exercicio)
            .setAmount("valor_outras_entidades", a.charges);
    } else if (&form == &SegmentoN02) {
        n.set("periodo_apuracao", exercicio)
            .set("numero_referencia", it.trimmed(TORKA_COLUMN("NUMERO_REFERENCIA_TRIBUTO")))
            .setAmount("valor_juros", a.charges);
    } else if (&form == &SegmentoN03) {
        const auto percent = cnab240::revenuePercent(a.nominal, it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")));
        if (!percent || *percent >= kPercentLimit)
            throw LayoutError(QStringLiteral("Segmento N (DARF Simples), campo percentual_receita: percentual fora "
                                             "de 0 a 99,99%"),
                              QStringLiteral("Segmento N (DARF Simples)"), QStringLiteral("percentual_receita"));
        n.set("periodo_apuracao", exercicio)
            .setAmount("receita_bruta", it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")))
            .set("percentual_receita", *percent)
            .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
            .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")));
    } else if (&form == &SegmentoN05) {
        n.set("inscricao_estadual", it.text(TORKA_COLUMN("INSCRICAO_ESTADUAL_TRIBUTO")))
            .set("divida_ativa", it.text(TORKA_COLUMN("CODIGO_DIVIDA_ATIVA")))
            .set("referencia", exercicio)
            .set("numero_parcela", it.text(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
            .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")))
            .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")));
    } else {
        n.set("codigo_tributo", formCode(m))
            .set("exercicio", exercicio)
            .set("renavam", it.text(TORKA_COLUMN("RENAVAM")))
            .set("uf", it.trimmed(TORKA_COLUMN("UNIDADE_FEDERATIVA")))
            .set("codigo_municipio", it.text(TORKA_COLUMN("CODIGO_MUNICIPIO")))
            .set("placa", it.text(TORKA_COLUMN("PLACA")))
            .set("opcao_pagamento", it.trimmed(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
            .setAmount("valor_desconto", a.deductions);
        if (m == QLatin1String("25"))
            sums.ipvaDeductions += a.deductions;
    }
    lines.push_back(n.line());
    sums.principal += a.nominal;
    sums.charges += a.charges;
    sums.lastForm = formCode(m);

    const bool gare = m == QLatin1String("22");
    RecordWriter b(gare ? SegmentoBTributoGare : SegmentoBTributo);
    detailStart(b, c, sequence);
    b.set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")))
        .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
        .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")))
        .set("cep", FormataNumero8(it.text(TORKA_COLUMN("CEP_FORNECEDOR"))))
        .set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")));
    if (gare)
        b.set("fone", it.text(TORKA_COLUMN("FONE_FORNECEDOR")))
            .setAmount("valor_encargos", a.charges)
            .setAmount("valor_honorario", it.amount(TORKA_COLUMN("VALOR_HONORARIO")));
    lines.push_back(b.line());
    return lines;
}

QByteArray taxTrailer(BatchKind kind, long long lote, long long records, const TaxSums& sums)
{
    if (kind == BatchKind::O) {
        RecordWriter t(TrailerLoteO);
        t.set("numero_lote", lote)
            .set("quantidade_registros", records)
            .setAmount("valor_total", sums.paid)
            .setAmount("valor_total_moeda", sums.paid);
        return t.line();
    }
    RecordWriter t(TrailerLoteN);
    Currency other;
    if (sums.lastForm == QLatin1String("07") || sums.lastForm == QLatin1String("08"))
        other = sums.ipvaDeductions;
    else if (sums.lastForm == QLatin1String("01"))
        other = sums.principal;
    t.set("numero_lote", lote)
        .set("quantidade_registros", records)
        .setAmount("valor_principal", sums.principal)
        .setAmount("valor_outras_entidades", other)
        .setAmount("valor_acrescimos", sums.charges)
        .setAmount("valor_total", sums.paid);
    return t.line();
}

} // namespace itau
} // namespace torka::payments
