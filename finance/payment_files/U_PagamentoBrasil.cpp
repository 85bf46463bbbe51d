// Banco do Brasil payment file (bank 001), FEBRABAN CNAB 240: a file header,
// one batch per pair of service and modality of the items, the detail segments
// of each item (A and B for credits and transfers, J and J-52 for boletos, O
// and W for bar-coded bills, N for taxes), a trailer per batch and a file
// trailer. Every record has 240 positions.
#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"
#include "finance/payment_files/PaymentValidation.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA_Verificacoes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace brasil {

namespace {

// Company block, positions 18-102: the same in the file and batch headers.
#define TORKA_BB_EMPRESA                                                       \
    value("tipo_inscricao_empresa", 18, 1, N),                                 \
    value("cnpj_empresa", 19, 14, N, Document | CutRight),                       \
    value("codigo_convenio_pagamento", 33, 9, N, CutRight),                    \
    constant("0126", 42, 4, A),                                                \
    filler(46, 7),                                                             \
    value("codigo_agencia", 53, 5, N, CutRight),                               \
    value("digito_agencia", 58, 1, A, CutRight),                               \
    value("numero_conta", 59, 12, N, CutRight),                                \
    value("digito_conta_1", 71, 1, A, Upper),                                  \
    value("digito_conta_2", 72, 1, A, Upper),                                  \
    value("razao_social_empresa", 73, 30, A, Upper | CutRight)

// Positions 1-14 of every detail segment.
#define TORKA_BB_DETALHE(segment)                                              \
    constant("001", 1, 3, N),                                                  \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A)

constexpr Field kHeaderArquivo[] = {
    constant("001", 1, 3, N), constant("0000", 4, 4, N), constant("0", 8, 1, N), filler(9, 9),
    TORKA_BB_EMPRESA,
    constant("BANCO DO BRASIL               ", 103, 30, A), filler(133, 10), constant("1", 143, 1, N),
    value("data_geracao", 144, 8, N), value("hora_geracao", 152, 6, N), value("numero_pagamento", 158, 6, N),
    constant("030", 164, 3, N), constant("00000", 167, 5, N), filler(172, 51), filler(223, 3),
    constant("000", 226, 3, N), filler(229, 12),
};

constexpr Field kHeaderLote[] = {
    constant("001", 1, 3, N), value("numero_lote", 4, 4, N), constant("1", 8, 1, N), constant("C", 9, 1, A),
    value("finalidade_doc", 10, 2, N), value("modalidade_pagamento", 12, 2, N), constant("020", 14, 3, N),
    filler(17, 1),
    TORKA_BB_EMPRESA,
    filler(103, 40), value("endereco", 143, 30, A, Upper | CutRight), filler(173, 20),
    value("cidade", 193, 20, A, Upper | CutRight), value("cep", 213, 5, N), value("complemento_cep", 218, 3, N),
    value("uf", 221, 2, A, Upper | CutRight), filler(223, 18),
};

#define TORKA_BB_SEGMENTO_A_FIM                                                \
    value("razao_social_favorecido", 44, 30, A, Upper | CutRight),             \
    value("seu_numero", 74, 20, A, Trimmed),                                   \
    value("data_pagamento", 94, 8, N),                                         \
    constant("BRL", 102, 3, A),                                                \
    filler(105, 15, N),                                                        \
    value("valor_pagamento", 120, 15, N),                                      \
    filler(135, 20),                                                           \
    filler(155, 8, N),                                                         \
    filler(163, 15, N),                                                        \
    filler(178, 52),                                                           \
    constant("0", 230, 1, N),                                                  \
    filler(231, 10)

constexpr Field kSegmentoA[] = {
    TORKA_BB_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N), value("codigo_camara", 18, 3, N),
    value("banco_favorecido", 21, 3, N), value("agencia_favorecido", 24, 5, N),
    value("digito_agencia_favorecido", 29, 1, A), value("conta_favorecido", 30, 12, N),
    value("digito_conta_favorecido_1", 42, 1, A), value("digito_conta_favorecido_2", 43, 1, A),
    TORKA_BB_SEGMENTO_A_FIM,
};

// Modality "10" (payment order): no account of the payee.
constexpr Field kSegmentoA10[] = {
    TORKA_BB_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N), value("codigo_camara", 18, 3, N),
    filler(21, 23),
    TORKA_BB_SEGMENTO_A_FIM,
};

constexpr Field kSegmentoB[] = {
    TORKA_BB_DETALHE("B"), filler(15, 3), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    filler(63, 20), value("bairro_fornecedor", 83, 15, A, Upper | CutRight),
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight), value("cep", 118, 5, N),
    value("complemento_cep", 123, 3, A), value("uf_fornecedor", 126, 2, A, Upper), value("data_vencimento", 128, 8, N),
    value("valor_documento", 136, 15, N), value("valor_abatimento", 151, 15, N), value("valor_desconto", 166, 15, N),
    value("valor_mora", 181, 15, N), filler(196, 15, N), filler(211, 30),
};

constexpr Field kSegmentoJ[] = {
    TORKA_BB_DETALHE("J"), constant("0", 15, 1, N), constant("00", 16, 2, N), value("codigo_barras", 18, 44, N),
    value("razao_social_favorecido", 62, 30, A, Upper | CutRight), value("data_vencimento", 92, 8, N),
    value("valor_nominal", 100, 15, N), value("valor_desconto", 115, 15, N), value("valor_acrescimo", 130, 15, N),
    value("data_pagamento", 145, 8, N), value("valor_pagamento", 153, 15, N), filler(168, 15, N),
    value("seu_numero", 183, 20, A, Upper | CutRight), value("nosso_numero", 203, 20, A, CutRight),
    value("codigo_indice", 223, 2, N), filler(225, 16),
};

constexpr Field kSegmentoJ52[] = {
    value("codigo_banco", 1, 3, N), value("numero_lote", 4, 4, N), constant("3", 8, 1, N),
    value("sequencial_registro", 9, 5, N), constant("J", 14, 1, A), filler(15, 1), constant("00", 16, 2, N),
    constant("52", 18, 2, N), value("tipo_pagador", 20, 1, N), value("cnpj_pagador", 21, 15, N, Document | CutRight),
    value("razao_social_pagador", 36, 40, A, Upper | CutRight), value("tipo_favorecido", 76, 1, N),
    value("cnpj_favorecido", 77, 15, N, Document | CutRight), value("razao_social_favorecido", 92, 40, A, Upper | CutRight),
    value("tipo_sacador", 132, 1, N), value("cnpj_sacador", 133, 15, N, Document | CutRight),
    value("razao_social_sacador", 148, 40, A, Upper | CutRight), filler(188, 53),
};

constexpr Field kSegmentoO[] = {
    TORKA_BB_DETALHE("O"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_barras", 18, 44, A, Upper | CutRight), value("razao_social_favorecido", 62, 30, A, Upper | CutRight),
    value("data_vencimento", 92, 8, N), value("data_pagamento", 100, 8, N), value("valor_pagamento", 108, 15, N),
    value("seu_numero", 123, 20, A, Upper | CutRight), value("nosso_numero", 143, 20, A, CutRight), filler(163, 78),
};

constexpr Field kSegmentoW[] = {
    TORKA_BB_DETALHE("W"), constant("1", 15, 1, N), constant("1", 16, 1, N), filler(17, 160),
    constant("01", 177, 2, N), value("codigo_receita_tributo", 179, 6, A, CutRight),
    value("tipo_contribuinte", 185, 2, A, CutRight), value("id_contribuinte", 187, 14, A, Document | CutRight),
    value("id_fgts", 201, 16, A, CutRight), value("numero_lacre_conect_social", 217, 9, N, CutRight),
    value("digito_lacre_conect_social", 226, 2, N, CutRight), filler(228, 13),
};

// Positions 14-132 of segment N: the tax's common part and the taxpayer block.
#define TORKA_BB_SEGMENTO_N                                                    \
    TORKA_BB_DETALHE("N"), constant("0", 15, 1, N), constant("00", 16, 2, N),  \
    value("seu_numero", 18, 20, A, Upper | CutRight), filler(38, 20),          \
    value("nome_contribuinte", 58, 30, A, Upper | CutRight),                   \
    value("data_pagamento", 88, 8, N), value("valor_pagamento", 96, 15, N),    \
    value("codigo_receita_tributo", 111, 6, N, CutRight),                      \
    value("tipo_contribuinte", 117, 2, N, CutRight),                           \
    value("id_contribuinte", 119, 14, N, Document | CutRight)

constexpr Field kSegmentoN16[] = {  // DARF
    TORKA_BB_SEGMENTO_N, value("modalidade", 133, 2, A), value("exercicio", 135, 8, N, CutRight),
    value("numero_referencia_tributo", 143, 17, N, CutRight), value("valor_principal", 160, 15, N),
    value("valor_multa", 175, 15, N), value("valor_juros", 190, 15, N), value("data_vencimento", 205, 8, N),
    filler(213, 18), filler(231, 10),
};

constexpr Field kSegmentoN17[] = {  // GPS
    TORKA_BB_SEGMENTO_N, value("modalidade", 133, 2, A), value("exercicio", 135, 6, N, CutRight),
    value("valor_principal", 141, 15, N), value("valor_outras_entidades", 156, 15, N), filler(171, 15, N),
    filler(186, 45), filler(231, 10),
};

constexpr Field kSegmentoN18[] = {  // DARF Simples
    TORKA_BB_SEGMENTO_N, value("modalidade", 133, 2, A), value("exercicio", 135, 8, N, CutRight),
    value("valor_receita_bruta", 143, 15, N), value("percentual_receita", 158, 7, N),
    value("valor_principal", 165, 15, N), value("valor_multa", 180, 15, N), value("valor_juros", 195, 15, N),
    filler(210, 21), filler(231, 10),
};

constexpr Field kSegmentoN21[] = {  // DARJ
    TORKA_BB_SEGMENTO_N, value("inscricao_estadual_tributo", 133, 8, N, Digits | CutRight),
    value("numero_titulo", 141, 16, N, Digits | CutRight), value("valor_principal", 157, 15, N),
    filler(172, 15, N), value("valor_juros", 187, 15, N), value("valor_multa", 202, 15, N),
    value("data_vencimento", 217, 8, N), value("exercicio", 225, 6, N, CutRight), filler(231, 10),
};

constexpr Field kSegmentoN22[] = {  // GARE-SP ICMS, DR, ITCMD
    TORKA_BB_SEGMENTO_N, value("modalidade", 133, 2, N), value("data_vencimento", 135, 8, N),
    value("inscricao_estadual_tributo", 143, 12, N, Digits | CutRight),
    value("codigo_divida_ativa", 155, 13, N, Digits | CutRight), value("exercicio", 168, 6, N, CutRight),
    value("numero_parcela_notificacao", 174, 13, N, Digits | CutRight), value("valor_principal", 187, 15, N),
    value("valor_juros", 202, 14, N), value("valor_multa", 216, 14, N), filler(230, 1), filler(231, 10),
};

#define TORKA_BB_TRAILER_LOTE                                                  \
    constant("001", 1, 3, N), value("numero_lote", 4, 4, N),                   \
    constant("5", 8, 1, N), filler(9, 9),                                      \
    value("quantidade_registros", 18, 6, N), value("valor_total", 24, 18, N),  \
    filler(42, 18, N)

constexpr Field kTrailerLote[] = {TORKA_BB_TRAILER_LOTE, filler(60, 181)};
constexpr Field kTrailerLoteBoleto[] = {TORKA_BB_TRAILER_LOTE, filler(60, 6, N), filler(66, 175)};

constexpr Field kTrailerArquivo[] = {
    constant("001", 1, 3, N), constant("9999", 4, 4, N), constant("9", 8, 1, N), filler(9, 9),
    value("quantidade_lotes", 18, 6, N), value("quantidade_registros", 24, 6, N), constant("000000", 30, 6, N),
    filler(36, 205),
};

#undef TORKA_BB_EMPRESA
#undef TORKA_BB_DETALHE
#undef TORKA_BB_SEGMENTO_A_FIM
#undef TORKA_BB_SEGMENTO_N
#undef TORKA_BB_TRAILER_LOTE

} // namespace

const RecordLayout HeaderArquivo{"Header de arquivo", 240, kHeaderArquivo};
const RecordLayout HeaderLote{"Header de lote", 240, kHeaderLote};
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoA10{"Segmento A (ordem de pagamento)", 240, kSegmentoA10};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoJ{"Segmento J", 240, kSegmentoJ};
const RecordLayout SegmentoJ52{"Segmento J-52", 240, kSegmentoJ52};
const RecordLayout SegmentoO{"Segmento O", 240, kSegmentoO};
const RecordLayout SegmentoW{"Segmento W", 240, kSegmentoW};
const RecordLayout SegmentoN16{"Segmento N (DARF)", 240, kSegmentoN16};
const RecordLayout SegmentoN17{"Segmento N (GPS)", 240, kSegmentoN17};
const RecordLayout SegmentoN18{"Segmento N (DARF Simples)", 240, kSegmentoN18};
const RecordLayout SegmentoN21{"Segmento N (DARJ)", 240, kSegmentoN21};
const RecordLayout SegmentoN22{"Segmento N (GARE)", 240, kSegmentoN22};
const RecordLayout TrailerLote{"Trailer de lote", 240, kTrailerLote};
const RecordLayout TrailerLoteBoleto{"Trailer de lote (títulos)", 240, kTrailerLoteBoleto};
const RecordLayout TrailerArquivo{"Trailer de arquivo", 240, kTrailerArquivo};

std::span<const RecordLayout* const> all()
{
    static const RecordLayout* const layouts[] = {
        &HeaderArquivo, &HeaderLote, &SegmentoA, &SegmentoA10, &SegmentoB, &SegmentoJ, &SegmentoJ52, &SegmentoO,
        &SegmentoW, &SegmentoN16, &SegmentoN17, &SegmentoN18, &SegmentoN21, &SegmentoN22, &TrailerLote,
        &TrailerLoteBoleto, &TrailerArquivo};
    return layouts;
}

const RecordLayout* recordOf(std::string_view line, std::string_view modality)
{
    if (line.size() < 14)
        return nullptr;
    switch (line[7]) {
    case '0': return &HeaderArquivo;
    case '1': return &HeaderLote;
    case '5': return (modality == "30" || modality == "31") ? &TrailerLoteBoleto : &TrailerLote;
    case '9': return &TrailerArquivo;
    case '3': break;
    default: return nullptr;
    }
    switch (line[13]) {
    case 'A': return modality == "10" ? &SegmentoA10 : &SegmentoA;
    case 'B': return &SegmentoB;
    case 'J': return line.substr(17, 2) == "52" && line[14] == ' ' ? &SegmentoJ52 : &SegmentoJ;
    case 'O': return &SegmentoO;
    case 'W': return &SegmentoW;
    case 'N':
        if (modality == "16") return &SegmentoN16;
        if (modality == "17") return &SegmentoN17;
        if (modality == "18") return &SegmentoN18;
        if (modality == "21") return &SegmentoN21;
        return &SegmentoN22;
    default: return nullptr;
    }
}

} // namespace brasil

int fatorVencimento(const QDate& due)
{
    static const QDate base(1997, 10, 7);
    static const QDate restart(2025, 2, 22);
    if (!due.isValid())
        return 0;
    return due < restart ? static_cast<int>(base.daysTo(due)) : 1000 + static_cast<int>(restart.daysTo(due));
}

namespace {

using namespace brasil;

const QString kTag = QStringLiteral("/*PRG #7863*/");

enum class Segments { Credit, Boleto, Bill, Tax, None };

using cnab240::characterAt;
using cnab240::isCode;
using cnab240::numericOfWidth;
using cnab240::PostalCode;
using cnab240::postalCodeOf;
using cnab240::wholeNumber;

// Asked several times of every item: the two digits are read at once.
Segments segmentsOf(const QString& modality)
{
    if (modality.size() != 2)
        return Segments::None;
    const char16_t tens = modality[0].unicode(), units = modality[1].unicode();
    if (tens < u'0' || tens > u'3' || units < u'0' || units > u'9')
        return Segments::None;
    switch ((tens - u'0') * 10 + (units - u'0')) {
    case 1: case 2: case 3: case 4: case 5: case 10:
        return Segments::Credit;
    case 30: case 31:
        return Segments::Boleto;
    case 11:
        return Segments::Bill;
    case 16: case 17: case 18: case 21: case 22: case 23: case 24:
        return Segments::Tax;
    default:
        return Segments::None;
    }
}

// The columns are named with TORKA_COLUMN: each place finds its column of the
// batch's rows once, and every item after at once.

QString cents(const Currency& amount) { return centsText(amount); }

using cnab240::ddmmyyyy;

// The deductions of a title at this bank: the rebate, the discount while its
// date is on or after the payment date, and the daily discount up to the
// original due date.
Currency titleDeductions(const PaymentItem& item, const Currency& bruto, const QDate& paymentDate,
                         const Currency& abatimento)
{
    Currency deductions = abatimento;
    const QDate dataDesconto = item.date(TORKA_COLUMN("DATA_DESCONTO1"));
    if (dataDesconto.isValid() && dataDesconto >= paymentDate) {
        const Currency desconto = item.amount(TORKA_COLUMN("DESCONTO"));
        deductions += isCode(item.trimmed(TORKA_COLUMN("TIPO_DESCONTO")), "P")
                          ? Currency::fromDouble(desconto.toDouble() / 100.0 * bruto.toDouble())
                          : desconto;
    }
    const QDate original = item.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL"));
    if (original.isValid() && original > paymentDate)
        deductions += item.amount(TORKA_COLUMN("DESCONTO_DIARIO")) * paymentDate.daysTo(original);
    return deductions;
}

// Charges, deductions and nominal value of this bank: every charge counts, and
// the discounts run to the payment date. Transfers have none.
ItemAmounts amountsOf(const PaymentItem& item, const QDate& paymentDate)
{
    ItemAmounts a;
    const Currency bruto = item.amount(TORKA_COLUMN("VALOR_BRUTO"));
    if (!item.isTitle()) {
        a.nominal = bruto;
        return a;
    }
    a.charges = item.amount(TORKA_COLUMN("DESPESAS")) + item.amount(TORKA_COLUMN("TAXA_BOLETO")) + item.amount(TORKA_COLUMN("VALOR_MORA")) +
                item.amount(TORKA_COLUMN("MULTA"));
    a.deductions = titleDeductions(item, bruto, paymentDate, item.amount(TORKA_COLUMN("ABATIMENTO")));
    a.nominal = bruto - a.charges + a.deductions;
    return a;
}

// The boleto's 44-digit bar code (rebuilt when the document value is 0).
QString barCode(const PaymentItem& item) { return cnab240::boletoBarCode(item); }

// modality: the item's, trimmed (its batch's).
QString clearingCode(const PaymentItem& item, const QString& modality)
{
    if (item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 1 || isCode(modality, "02") ||
        isCode(modality, "04") || isCode(modality, "05"))
        return QStringLiteral("000");
    const QString code = item.trimmed(TORKA_COLUMN("CODIGO_COMPENSACAO"));
    if (isCode(code, "018")) {
        const Currency limit = Currency::fromInt(5000);
        return item.amount(TORKA_COLUMN("VALOR_DOCUMENTO")) >= limit || item.amount(TORKA_COLUMN("VALOR_BRUTO")) >= limit
                   ? QStringLiteral("018")
                   : QStringLiteral("700");
    }
    return MaiusculasAZ(RemoveAcentos(code.left(3)));
}

QString personType(const QString& tipo) { return isCode(tipo.trimmed(), "F") ? QStringLiteral("1") : QStringLiteral("2"); }

void setCompany(RecordWriter& w, const PaymentItem& p)
{
    const QString digit = p.text(TORKA_COLUMN("DIGITO_CONTA"));
    w.set("tipo_inscricao_empresa", QString::number(p.trimmed(TORKA_COLUMN("TIPO_INSCRICAO_EMPRESA")).toInt()))
        .set("cnpj_empresa", p.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("codigo_convenio_pagamento", p.trimmed(TORKA_COLUMN("CODIGO_CONVENIO_PAGAMENTO")))
        .set("codigo_agencia", p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("digito_agencia", p.text(TORKA_COLUMN("DIGITO_AGENCIA")))
        .set("numero_conta", p.trimmed(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta_1", digit.mid(0, 1))
        .set("digito_conta_2", digit.mid(1, 1))
        .set("razao_social_empresa", p.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")));
}

// The segments of one item, in order.
struct ItemContext {
    const PaymentItem& item;
    const PaymentItem& parametro;
    QDate paymentDate;
    const QString& dataPagamento;  // the payment date as DDMMYYYY, of the run
    QString batchModality;
    long long lote = 1;
};

void detailStart(RecordWriter& w, const ItemContext& c, int& sequence)
{
    w.set("numero_lote", c.lote).set("sequencial_registro", ++sequence);
}

std::vector<WrittenRecord> segmentsOfItem(const ItemContext& c, int& sequence)
{
    const PaymentItem& it = c.item;
    const QString& dataPagamento = c.dataPagamento;
    const QDate due = it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"));
    const bool credit = segmentsOf(c.batchModality) == Segments::Credit;
    // A credit's due date goes into segment B's numeric field as a number.
    const QString vencimento = credit ? QString() : ddmmyyyy(due);
    const Currency brutoAmount = it.amount(TORKA_COLUMN("VALOR_BRUTO"));
    // A credit's amount goes into its numeric fields as an amount.
    const QString bruto = credit ? QString() : cents(brutoAmount);
    std::vector<WrittenRecord> lines;
    lines.reserve(2);
    switch (segmentsOf(c.batchModality)) {
    case Segments::Credit: {
        RecordWriter w(isCode(c.batchModality, "10") ? SegmentoA10 : SegmentoA);
        detailStart(w, c, sequence);
        w.set("codigo_camara", clearingCode(it, c.batchModality));
        if (!isCode(c.batchModality, "10")) {
            const QString digit = it.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
            w.set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
                .set("agencia_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
                .set("digito_agencia_favorecido", isCode(c.batchModality, "03")
                                                      ? QString()
                                                      : it.text(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")).left(1))
                .set("conta_favorecido", it.trimmed(TORKA_COLUMN("CONTA_CORRENTE")))
                .set("digito_conta_favorecido_1", characterAt(digit, 0))
                .set("digito_conta_favorecido_2", characterAt(digit, 1));
        }
        // A transfer's own number carries its kind ("T"), so that the return
        // finds the transfer item and not a payment item of the same number.
        const QString kind = isCode(it.trimmed(TORKA_COLUMN("TIPO")), "T") ? QStringLiteral("T") : QString();
        w.set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")));
        // A title's own number kept as a whole number is written as one (its text's digits).
        if (const std::optional<long long> number = wholeNumber(it.value(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
            kind.isEmpty() && number)
            w.set("seu_numero", *number);
        else
            w.set("seu_numero", kind + it.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
        static_assert(numericOfWidth(kSegmentoA, "valor_pagamento", 15) && numericOfWidth(kSegmentoA10, "valor_pagamento", 15) &&
                      numericOfWidth(kSegmentoB, "valor_documento", 15));
        w.set("data_pagamento", dataPagamento).setAmount("valor_pagamento", brutoAmount);
        lines.push_back(w.record());
        const PostalCode cep = postalCodeOf(it.text(TORKA_COLUMN("CEP_FORNECEDOR")));
        const Currency abatimento = it.amount(TORKA_COLUMN("ABATIMENTO"));
        RecordWriter b(SegmentoB);
        detailStart(b, c, sequence);
        b.set("tipo_inscricao_favorecido", personType(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
            .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
            .set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")))
            .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
            .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")));
        // The postal code's five digits and the due date's eight go into their
        // numeric fields as numbers, which the zeros before write as their texts.
        static_assert(numericOfWidth(kSegmentoB, "cep", 5) && numericOfWidth(kSegmentoB, "data_vencimento", 8));
        if (cep.number5 >= 0)
            b.set("cep", cep.number5);
        else
            b.set("cep", cep.digits5);
        b.set("complemento_cep", cep.complement).set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")));
        if (const long long number = cnab240::ddmmyyyyNumber(due); number >= 0)
            b.set("data_vencimento", number);
        else
            b.set("data_vencimento", ddmmyyyy(due));
        b.setAmount("valor_documento", brutoAmount)
            .setAmount("valor_abatimento", abatimento)
            .setAmount("valor_desconto", it.isTitle() ? titleDeductions(it, brutoAmount, c.paymentDate, abatimento)
                                                      : Currency())
            .setAmount("valor_mora", it.amount(TORKA_COLUMN("VALOR_MORA")));
        lines.push_back(b.record());
        break;
    }
    case Segments::Boleto: {
        const ItemAmounts a = amountsOf(it, c.paymentDate);
        RecordWriter j(SegmentoJ);
        detailStart(j, c, sequence);
        j.set("codigo_barras", barCode(it))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("data_vencimento", vencimento)
            .setAmount("valor_nominal", a.nominal)
            .setAmount("valor_desconto", a.deductions)
            .setAmount("valor_acrescimo", a.charges)
            .set("data_pagamento", dataPagamento)
            .set("valor_pagamento", bruto)
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nosso_numero", it.text(TORKA_COLUMN("NOSSO_NUMERO")))
            .set("codigo_indice", it.trimmed(TORKA_COLUMN("CODIGO_INDICE")));
        lines.push_back(j.record());
        RecordWriter j52(SegmentoJ52);
        detailStart(j52, c, sequence);
        j52.set("codigo_banco", c.parametro.trimmed(TORKA_COLUMN("CODIGO_BANCO")))
            .set("tipo_pagador", personType(it.text(TORKA_COLUMN("TIPO_PESSOA_PAGADOR"))))
            .set("cnpj_pagador", it.text(TORKA_COLUMN("CNPJ_CPF_PAGADOR")))
            .set("razao_social_pagador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_PAGADOR")))
            .set("tipo_favorecido", personType(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
            .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("tipo_sacador", personType(it.text(TORKA_COLUMN("TIPO_PESSOA_SACADOR"))))
            .set("cnpj_sacador", it.text(TORKA_COLUMN("CNPJ_CPF_SACADOR")))
            .set("razao_social_sacador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_SACADOR")));
        lines.push_back(j52.record());
        break;
    }
    case Segments::Bill: {
        RecordWriter o(SegmentoO);
        detailStart(o, c, sequence);
        o.set("codigo_barras", it.text(TORKA_COLUMN("CODIGO_BARRA_BOLETO")))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("data_vencimento", vencimento)
            .set("data_pagamento", dataPagamento)
            .set("valor_pagamento", bruto)
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nosso_numero", it.text(TORKA_COLUMN("NOSSO_NUMERO")));
        lines.push_back(o.record());
        if (it.integer(TORKA_COLUMN("PAGAMENTO_FGTS")) == 1) {
            RecordWriter w(SegmentoW);
            detailStart(w, c, sequence);
            w.set("codigo_receita_tributo", it.text(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")))
                .set("tipo_contribuinte", it.text(TORKA_COLUMN("TIPO_CONTRIBUINTE")))
                .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")))
                .set("id_fgts", it.text(TORKA_COLUMN("ID_FGTS")))
                .set("numero_lacre_conect_social", it.trimmed(TORKA_COLUMN("NUMERO_LACRE_CONECT_SOCIAL")))
                .set("digito_lacre_conect_social", it.trimmed(TORKA_COLUMN("DIGITO_LACRE_CONECT_SOCIAL")));
            lines.push_back(w.record());
        }
        break;
    }
    case Segments::Tax: {
        const QString& m = c.batchModality;
        const RecordLayout& layout = isCode(m, "16")   ? SegmentoN16
                                     : isCode(m, "17") ? SegmentoN17
                                     : isCode(m, "18") ? SegmentoN18
                                     : isCode(m, "21") ? SegmentoN21
                                     : SegmentoN22;
        RecordWriter n(layout);
        detailStart(n, c, sequence);
        const Currency mora = it.amount(TORKA_COLUMN("VALOR_MORA"));
        const Currency outras = it.amount(TORKA_COLUMN("VALOR_OUTRAS_ENTIDADES"));
        n.set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nome_contribuinte", it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")))
            .set("data_pagamento", dataPagamento)
            .set("valor_pagamento", bruto)
            .set("codigo_receita_tributo", it.trimmed(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")))
            .set("tipo_contribuinte", it.trimmed(TORKA_COLUMN("TIPO_CONTRIBUINTE")))
            .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")))
            .set("exercicio", it.trimmed(TORKA_COLUMN("EXERCICIO")));
        if (layout.find("modalidade"))
            n.set("modalidade", m);
        if (layout.find("valor_principal"))
            n.set("valor_principal", bruto);
        if (&layout == &SegmentoN16) {
            n.set("numero_referencia_tributo", it.trimmed(TORKA_COLUMN("NUMERO_REFERENCIA_TRIBUTO")))
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
                .setAmount("valor_juros", mora + outras)
                .set("data_vencimento", vencimento);
        } else if (&layout == &SegmentoN17) {
            n.setAmount("valor_outras_entidades", outras);
        } else if (&layout == &SegmentoN18) {
            const double receita = it.number(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA"));
            if (receita == 0.0)
                throw LayoutError(QStringLiteral("Segmento N (DARF Simples), campo percentual_receita: a receita "
                                                 "bruta acumulada não pode ser zero"),
                                  QStringLiteral("Segmento N (DARF Simples)"), QStringLiteral("percentual_receita"));
            n.setAmount("valor_receita_bruta", it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")))
                .set("percentual_receita",
                     QString::number(std::llround(it.number(TORKA_COLUMN("VALOR_BRUTO")) / receita * 10000.0)))
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
                .setAmount("valor_juros", mora + outras);
        } else if (&layout == &SegmentoN21) {
            n.set("inscricao_estadual_tributo", it.text(TORKA_COLUMN("INSCRICAO_ESTADUAL_TRIBUTO")))
                .set("numero_titulo", it.text(TORKA_COLUMN("NUMERO_TITULO")))
                .setAmount("valor_juros", mora)
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
                .set("data_vencimento", vencimento);
        } else {
            n.set("data_vencimento", vencimento)
                .set("inscricao_estadual_tributo", it.text(TORKA_COLUMN("INSCRICAO_ESTADUAL_TRIBUTO")))
                .set("codigo_divida_ativa", it.text(TORKA_COLUMN("CODIGO_DIVIDA_ATIVA")))
                .set("numero_parcela_notificacao", it.text(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
                .setAmount("valor_juros", mora + outras)
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")));
        }
        lines.push_back(n.record());
        break;
    }
    case Segments::None:
        break;
    }
    return lines;
}

void validateItem(PaymentRun& run, const PaymentItem& item)
{
    refuseUnfitCompany(run, item, HeaderArquivo);
    refuseUnfitCompany(run, item, HeaderLote);
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const QString service = item.trimmed(TORKA_COLUMN("FINALIDADE_DOC"));
    if (item.isTitle()) {
        if (isCode(modality, "04") && !isCode(service, "30"))
            run.log(item, QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço "
                                         "(pagamento de salários)!"));
        if (isCode(modality, "05") && isCode(service, "20"))
            run.log(item, QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o "
                                         "seviço (pagamento de fornecedor)!"));
        if (isCode(modality, "30") || isCode(modality, "31")) {
            if (!isCode(service, "98"))
                run.log(item, QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o "
                                             "seviço (pagamento diversos)!"));
            else if (item.blank(TORKA_COLUMN("CAMPO_LIVRE")))
                run.log(item, QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os "
                                             "dados do Boleto (Campo Livre)!"));
        }
    }
    if (modality.isEmpty())
        return;  // the frame's modality message
    // An item the file would not carry is refused, never counted without a record.
    if (segmentsOf(modality) == Segments::None) {
        run.log(item, QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Banco do Brasil!").arg(modality));
        return;
    }
    if (service.isEmpty()) {
        run.log(item, QStringLiteral("Finalidade (serviço) do pagamento não preenchida: o pagamento ficaria fora "
                                     "do arquivo do Banco do Brasil!"));
        return;
    }
    if (segmentsOf(modality) == Segments::Credit && creditsAnAccount(modality))
        refuseIncompleteCredit(run, item);
    // The records are rendered here once: what does not fit is refused, and
    // the file takes the rendered records, numbered for their batch.
    run.refuseUnfit(item, [&] {
        int sequence = 0;
        run.keepRecords(item, segmentsOfItem({item, run.parametro(), run.paymentDate(), run.paymentDateDigits(), modality, 1}, sequence));
    });
}

void writeFile(PaymentRun& run)
{
    cnab240::RecordNumbering numbering;
    PasswordScreen& pw = run.password();
    const PaymentItem& parametro = run.parametro();
    Currency toPay, written;
    // Each item's amount read once: the total to pay first, the batches' sums after.
    std::vector<Currency> amounts;
    amounts.reserve(run.items().size());
    for (const PaymentItem& item : run.items()) {
        amounts.push_back(item.amount(TORKA_COLUMN("VALOR_BRUTO")));
        toPay += amounts.back();
    }
    pw.SetTotalPagar(toPay.toDouble());

    // The batches of `Q_Lote`, each with its items among those the run read
    // and validated: no statement reads the items again.
    const std::vector<cnab240::Batch> lotes = cnab240::readBatches(run);

    double registros = 0, controle = 0;
    bool headerWritten = false;
    // A batch whose records pass its record counter goes on in the next batch of the same
    // service and modality (cnab240::writeBatchParts): the batches after it are numbered on.
    long long extraBatches = 0;
    for (const cnab240::Batch& lote : lotes) {
        if (!headerWritten) {
            RecordWriter h(HeaderArquivo);
            setCompany(h, parametro);
            h.set("data_geracao", run.startedAt().date().toString(QStringLiteral("ddMMyyyy")))
                .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")))
                .set("numero_pagamento", run.pagamento().trimmed(TORKA_COLUMN("NUMERO_PAGAMENTO")));
            run.writeRecord(h);
            ++registros;
            ++controle;
            headerWritten = true;
        }
        const QString& finalidade = lote.finalidade;
        const QString& modalidade = lote.modalidade;
        long long batchRecords = 1;
        Currency batchSum;
        std::vector<WrittenRecord> rendered;
        const auto open = [&](long long numero) {
            RecordWriter bh(HeaderLote);
            setCompany(bh, parametro);
            bh.set("numero_lote", numero)
                .set("finalidade_doc", finalidade)
                .set("modalidade_pagamento", modalidade)
                .set("endereco", parametro.text(TORKA_COLUMN("ENDERECO")))
                .set("cidade", parametro.text(TORKA_COLUMN("CIDADE")))
                .set("cep", parametro.trimmed(TORKA_COLUMN("CEP")))
                .set("complemento_cep", parametro.trimmed(TORKA_COLUMN("COMPLEMENTO_CEP")))
                .set("uf", parametro.text(TORKA_COLUMN("UF")));
            run.writeRecord(bh);
            ++registros;
            ++controle;
            batchRecords = 1;
            batchSum = Currency();
        };
        // The batch's items: those of its modality and service, in the order of
        // the items the run read (the same rows the item statement gives when
        // filtered by the two). The validation rendered the kept ones in batch 1,
        // numbered from 1; the others are rendered here the same way; both are
        // numbered again for their batch and place.
        const auto render = [&](const PaymentItem& item, long long numero, int& sequence) -> std::span<const WrittenRecord> {
            std::vector<WrittenRecord>* records = run.kept(item);
            if (!records) {
                int own = 0;
                rendered = segmentsOfItem({item, parametro, run.paymentDate(), run.paymentDateDigits(), modalidade, numero}, own);
                records = &rendered;
            }
            for (WrittenRecord& record : *records) {
                if (numero != 1)
                    numbering.setLote(record, numero);
                numbering.setSequence(record, ++sequence);
            }
            return *records;
        };
        const auto take = [&](const PaymentItem& item, std::span<const WrittenRecord> records) {
            for (const WrittenRecord& record : records) {
                run.writeRecord(record.line);
                ++run.QtdDetalhes;
                ++registros;
                ++batchRecords;
            }
            const Currency& bruto = amounts[static_cast<std::size_t>(&item - run.items().data())];
            batchSum += bruto;
            written += bruto;
        };
        const auto close = [&](long long numero) {
            RecordWriter t(isCode(modalidade, "30") || isCode(modalidade, "31") ? TrailerLoteBoleto : TrailerLote);
            t.set("numero_lote", numero).set("quantidade_registros", batchRecords + 1).setAmount("valor_total", batchSum);
            run.writeRecord(t);
            ++registros;
            ++controle;
        };
        // A batch past its record counter goes on in further batches, numbered on.
        extraBatches += cnab240::writeBatchParts(lote.items, lote.numero + extraBatches, open, render, take, close) - 1;
    }
    ++registros;
    ++controle;
    RecordWriter ft(TrailerArquivo);
    ft.set("quantidade_lotes", static_cast<long long>(lotes.size()) + extraBatches).set("quantidade_registros", static_cast<long long>(registros));
    run.writeRecord(ft);
    pw.SetQtdRegistros(registros);
    pw.SetQtdRegistrosControle(controle);
    pw.SetTotalGerado(written.toDouble());
}

const PaymentLayout& layout()
{
    static const PaymentLayout l = [] {
        PaymentLayout p;
        p.tag = kTag;
        p.bank = 1;
        p.leiaute = QStringLiteral("CNAB 240");
        p.checksCnpjCpf = false;
        p.validate = validateItem;
        p.write = writeFile;
        // What the run's checks, validateItem and the credit segments (A and
        // B) read of an item, and what the other segments add (J and J-52,
        // O and W, N): the charges, which only segment J carries, and the
        // supplier's CNPJ/CPF, which this bank's run does not test, are not
        // among the credits' columns.
        for (const char* column :
             {"TIPO", "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_FORNECEDOR", "VALOR_BRUTO", "MODALIDADE_PAGAMENTO", "FINALIDADE_DOC", "CODIGO_BANCO_FORNECEDOR",
              "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE",
              "CODIGO_COMPENSACAO", "VALOR_DOCUMENTO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
              "CNPJ_FAVORECIDO", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "CEP_FORNECEDOR",
              "UF_FORNECEDOR", "DATA_VENCIMENTO_SEM_FORMATO", "DATA_VENCIMENTO_ORIGINAL", "DATA_DESCONTO1",
              "DESCONTO", "DESCONTO_DIARIO", "TIPO_DESCONTO", "VALOR_MORA", "ABATIMENTO"})
            p.narrowColumns << QString::fromLatin1(column);
        p.itemColumns = p.narrowColumns;
        for (const char* column :
             {"CGC_FORNECEDOR", "DESPESAS", "TAXA_BOLETO", "MULTA", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "NOSSO_NUMERO",
              "CODIGO_INDICE", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR",
              "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "CODIGO_BARRA_BOLETO",
              "PAGAMENTO_FGTS", "CODIGO_RECEITA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "ID_FGTS",
              "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "NOME_CONTRIBUINTE",
              "VALOR_OUTRAS_ENTIDADES", "EXERCICIO", "NUMERO_REFERENCIA_TRIBUTO", "VALOR_RECEITA_BRUTA_ACUMULADA",
              "INSCRICAO_ESTADUAL_TRIBUTO", "NUMERO_TITULO", "CODIGO_DIVIDA_ATIVA", "NUMERO_PARCELA_NOTIFICACAO"})
            p.itemColumns << QString::fromLatin1(column);
        // A credit, or an item the validation refuses before its records
        // (no modality, or one this file does not take), reads no column of
        // the other segments.
        p.narrowServes = [](const PaymentItem& item) {
            const Segments kind = segmentsOf(item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO")));
            return kind == Segments::Credit || kind == Segments::None;
        };
        return p;
    }();
    return l;
}

} // namespace

void GeraPagamentoEletronicoBrasil(SendingScreen** sendingRef, PasswordScreen* password)
{
    runPaymentFile(layout(), sendingRef, password);
}

} // namespace torka::payments
