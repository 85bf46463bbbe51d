// Banco Real payment file (bank 356), FEBRABAN CNAB 240: a file header, one
// batch per pair of service and modality of the items, the detail segments of
// each item by the batch's modality (J for boletos; O, with W for FGTS, for
// bar-coded bills; N with the complement of its tax for taxes; A and B for
// every other modality), a trailer per batch and a file trailer. Every record
// has 240 positions; every segment carries its own sequence number.
#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentValidation.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"

#include "core/U_Rotinas.h"

#include <QSet>
#include <span>
#include <vector>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace real {

namespace {

// Company block, positions 18-102, of the file and batch headers. The
// agreement at 33-52 is the agency (4), the account (7) and "PG".
#define TORKA_REAL_EMPRESA                                                     \
    value("tipo_inscricao_empresa", 18, 1, N),                                 \
    value("cnpj_empresa", 19, 14, N, Document | CutRight),                       \
    value("convenio", 33, 20, A),                                              \
    value("codigo_agencia", 53, 5, N, CutRight),                               \
    value("digito_agencia", 58, 1, A, CutRight),                               \
    value("numero_conta", 59, 12, N, CutRight),                                \
    value("digito_conta_1", 71, 1, A, Upper),                                  \
    value("digito_conta_2", 72, 1, A, Upper),                                  \
    value("razao_social_empresa", 73, 30, A, Upper | CutRight)

// Positions 1-14, common to every detail record. The batch number and the sequence are filled by
// detailStart, while the type "3" at position 8 and the segment letter at position 14 are the two
// marks recordOf uses to recognise a line. The macro ends without a comma so that it can stand as
// one entry of a field table.
#define TORKA_REAL_DETALHE(segment)                                            \
    constant("356", 1, 3, N),                                                  \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A)

// As in every table here, the fields follow each other without a gap: start plus length gives the
// next start. The bank name at 103 is 30 long, so the filler starts at 133, and the last filler,
// 172 plus 69, ends on position 240. Changing one length means moving all that follows it.
constexpr Field kHeaderArquivo[] = {
    constant("356", 1, 3, N), constant("0000", 4, 4, N), constant("0", 8, 1, N), filler(9, 9),
    TORKA_REAL_EMPRESA,
    constant("ABN AMRO REAL S.A.            ", 103, 30, A), filler(133, 10), constant("1", 143, 1, N),
    value("data_geracao", 144, 8, N), value("hora_geracao", 152, 6, N), value("numero_pagamento", 158, 6, N),
    constant("040", 164, 3, N), constant("00000", 167, 5, N), filler(172, 69),
};

// The service, modality and version at positions 10-16 hold for the whole batch, which is why
// items of different services or modalities cannot share one. The company block sits at the same
// positions as in the file header, so setCompany serves both.
constexpr Field kHeaderLote[] = {
    constant("356", 1, 3, N), value("numero_lote", 4, 4, N), constant("1", 8, 1, N), constant("C", 9, 1, A),
    value("finalidade_doc", 10, 2, N), value("modalidade_pagamento", 12, 2, N), value("versao_lote", 14, 3, N),
    filler(17, 1),
    TORKA_REAL_EMPRESA,
    filler(103, 40), value("endereco", 143, 30, A, Upper | CutRight), filler(173, 20),
    value("cidade", 193, 20, A, Upper | CutRight), value("cep", 213, 5, N), value("complemento_cep", 218, 3, N),
    value("uf", 221, 2, A, Upper | CutRight), filler(223, 18),
};

// Carries the payee's account and the amount, and is always followed by a segment B for the same
// item. The check digit of the account takes two separate positions, 42 and 43.
constexpr Field kSegmentoA[] = {
    TORKA_REAL_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_camara", 18, 3, N, CutRight), value("banco_favorecido", 21, 3, N),
    value("agencia_favorecido", 24, 5, N), value("digito_agencia_favorecido", 29, 1, A, CutRight),
    value("conta_favorecido", 30, 12, N), value("digito_conta_favorecido_1", 42, 1, A),
    value("digito_conta_favorecido_2", 43, 1, A), value("razao_social_favorecido", 44, 30, A, Upper | CutRight),
    value("seu_numero", 74, 20, A, Trimmed), value("data_vencimento", 94, 8, N), constant("BRL", 102, 3, A),
    filler(105, 15, N), value("valor_pagamento", 120, 15, N), filler(135, 20), filler(155, 8, N), filler(163, 15, N),
    filler(178, 52), constant("0", 230, 1, N), filler(231, 10),
};

// Second record of a credit: who the payee is and where, plus the amounts that explain the
// payment. The postal code is split between 118-122 and 123-125, so its two fields have to be
// filled from the same number.
constexpr Field kSegmentoB[] = {
    TORKA_REAL_DETALHE("B"), filler(15, 3), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    filler(63, 20), value("bairro_fornecedor", 83, 15, A, Upper | CutRight),
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight), value("cep", 118, 5, N), value("complemento_cep", 123, 3, A),
    value("uf_fornecedor", 126, 2, A, Upper), filler(128, 8, N), filler(136, 15, N), value("valor_abatimento", 151, 15, N),
    value("valor_desconto", 166, 15, N), value("valor_mora", 181, 15, N), value("valor_multa", 196, 15, N),
    filler(211, 15), constant("0", 226, 1, N), filler(227, 14),
};

// The nominal value, deductions and charges stand beside the amount paid. The due date and the
// payment date are separate fields, at 92 and 145.
constexpr Field kSegmentoJ[] = {
    TORKA_REAL_DETALHE("J"), constant("0", 15, 1, N), constant("00", 16, 2, N), value("codigo_barras", 18, 44, N),
    value("razao_social_favorecido", 62, 30, A, Upper | CutRight), value("data_vencimento", 92, 8, N),
    value("valor_nominal", 100, 15, N), value("valor_desconto", 115, 15, N), value("valor_acrescimo", 130, 15, N),
    value("data_pagamento", 145, 8, N), value("valor_pagamento", 153, 15, N), filler(168, 15, N),
    value("seu_numero", 183, 20, A, Upper | CutRight), value("nosso_numero", 203, 20, A, CutRight), filler(223, 18),
};

constexpr Field kSegmentoO[] = {
    TORKA_REAL_DETALHE("O"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_barras", 18, 44, A, Upper | CutRight), value("razao_social_favorecido", 62, 30, A, Upper | CutRight),
    value("data_vencimento", 92, 8, N), value("data_pagamento", 100, 8, N), value("valor_pagamento", 108, 15, N),
    value("seu_numero", 123, 20, A, Upper | CutRight), value("nosso_numero", 143, 20, A, CutRight), filler(163, 78),
};

// Written only after a segment O whose item is marked as FGTS. Unlike the other segments,
// positions 15 and 16 are two one-digit constants, and the data starts only at 177.
constexpr Field kSegmentoW[] = {
    TORKA_REAL_DETALHE("W"), constant("1", 15, 1, N), constant("1", 16, 1, N), filler(17, 160),
    constant("01", 177, 2, N), value("codigo_receita_tributo", 179, 6, A, CutRight),
    value("tipo_contribuinte", 185, 2, A, CutRight), value("id_contribuinte", 187, 14, A, Document | CutRight),
    value("id_fgts", 201, 16, A, CutRight), value("numero_lacre_conect_social", 217, 9, N, CutRight),
    value("digito_lacre_conect_social", 226, 2, N, CutRight), filler(228, 13),
};

// Positions 1-134 of segment N: the tax's common part, and the taxpayer
// block that opens every complement.
#define TORKA_REAL_SEGMENTO_N                                                  \
    TORKA_REAL_DETALHE("N"), constant("0", 15, 1, N), constant("00", 16, 2, N),\
    value("seu_numero", 18, 20, A, Upper | CutRight), filler(38, 20),          \
    value("nome_contribuinte", 58, 30, A, Upper | CutRight),                   \
    value("data_pagamento", 88, 8, N), value("valor_pagamento", 96, 15, N),    \
    value("codigo_receita_tributo", 111, 6, A, CutRight),                      \
    value("tipo_contribuinte", 117, 2, N, CutRight),                           \
    value("id_contribuinte", 119, 14, N, Document | CutRight),                   \
    value("modalidade", 133, 2, A, CutRight)

// This form has no fields for fine or interest. The item's charges go as one sum into
// valor_outras_entidades.
constexpr Field kSegmentoN17[] = {  // GPS
    TORKA_REAL_SEGMENTO_N, value("competencia", 135, 6, N, CutRight), value("valor_principal", 141, 15, N),
    value("valor_outras_entidades", 156, 15, N), filler(171, 15, N), filler(186, 45), filler(231, 10),
};

constexpr Field kSegmentoN16[] = {  // DARF
    TORKA_REAL_SEGMENTO_N, value("periodo_apuracao", 135, 8, N, CutRight),
    value("numero_referencia_tributo", 143, 17, N, CutRight), value("valor_principal", 160, 15, N),
    value("valor_multa", 175, 15, N), value("valor_juros", 190, 15, N), value("data_vencimento", 205, 8, N),
    filler(213, 18), filler(231, 10),
};

// The only form with a gross revenue and a percentage. The percentage is calculated from the
// principal and the revenue, so an item without a usable revenue cannot fill this record.
constexpr Field kSegmentoN18[] = {  // DARF Simples
    TORKA_REAL_SEGMENTO_N, value("periodo_apuracao", 135, 8, N, CutRight), value("valor_receita_bruta", 143, 15, N),
    value("percentual_receita", 158, 7, N), value("valor_principal", 165, 15, N), value("valor_multa", 180, 15, N),
    value("valor_juros", 195, 15, N), filler(210, 21), filler(231, 10),
};

// Interest comes before the fine here, the reverse of the DARF forms, and both are 14 positions
// wide instead of 15. Fields are set by name, so the order of the calls in segmentsOfItem does not
// matter, but the widths do for large amounts.
constexpr Field kSegmentoN22[] = {  // GARE (22, 23, 24)
    TORKA_REAL_SEGMENTO_N, value("data_vencimento", 135, 8, N),
    value("inscricao_estadual_tributo", 143, 12, N, Digits | CutRight),
    value("codigo_divida_ativa", 155, 13, N, Digits | CutRight), value("exercicio", 168, 6, N, CutRight),
    value("numero_parcela_notificacao", 174, 13, N, Digits | CutRight), value("valor_principal", 187, 15, N),
    value("valor_juros", 202, 14, N), value("valor_multa", 216, 14, N), filler(230, 1), filler(231, 10),
};

// Vehicle taxes (25, 26, 27). The plate keeps its letters.
constexpr Field kSegmentoN25[] = {
    TORKA_REAL_SEGMENTO_N, value("exercicio", 135, 4, N, CutRight), value("renavam", 139, 9, N, Digits | CutRight),
    value("unidade_federativa", 148, 2, A, CutRight), value("codigo_municipio", 150, 5, N, Digits | CutRight),
    value("placa", 155, 7, A, LettersDigits | Upper | CutRight), value("opcao_pagamento", 162, 1, A, CutRight),
    value("opcao_retirada", 163, 68, A), filler(231, 10),
};

// The record count at 18 includes the batch's own header and this trailer. The total at 24 is the
// sum of the amounts due of the items in the batch.
constexpr Field kTrailerLote[] = {
    constant("356", 1, 3, N), value("numero_lote", 4, 4, N), constant("5", 8, 1, N), filler(9, 9),
    value("quantidade_registros", 18, 6, N), value("valor_total", 24, 18, N), filler(42, 18, N), filler(60, 6, N),
    filler(66, 175),
};

// Batch number 9999 and type 9 mark the end of the file. The number of batches counts those really
// written, including the further ones opened when a batch is split.
constexpr Field kTrailerArquivo[] = {
    constant("356", 1, 3, N), constant("9999", 4, 4, N), constant("9", 8, 1, N), filler(9, 9),
    value("quantidade_lotes", 18, 6, N), value("quantidade_registros", 24, 6, N), constant("000000", 30, 6, N),
    filler(36, 205),
};

#undef TORKA_REAL_EMPRESA
#undef TORKA_REAL_DETALHE
#undef TORKA_REAL_SEGMENTO_N

} // namespace

// Each layout exists once and is passed around by pointer or reference. segmentsOfItem tells the
// tax forms apart by comparing addresses, so a copy of a layout would match none of its branches
// and be treated as a vehicle tax.
const RecordLayout HeaderArquivo{"Header de arquivo", 240, kHeaderArquivo};
const RecordLayout HeaderLote{"Header de lote", 240, kHeaderLote};
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoJ{"Segmento J", 240, kSegmentoJ};
const RecordLayout SegmentoO{"Segmento O", 240, kSegmentoO};
const RecordLayout SegmentoW{"Segmento W", 240, kSegmentoW};
const RecordLayout SegmentoN16{"Segmento N (DARF)", 240, kSegmentoN16};
const RecordLayout SegmentoN17{"Segmento N (GPS)", 240, kSegmentoN17};
const RecordLayout SegmentoN18{"Segmento N (DARF Simples)", 240, kSegmentoN18};
const RecordLayout SegmentoN22{"Segmento N (GARE)", 240, kSegmentoN22};
const RecordLayout SegmentoN25{"Segmento N (IPVA, licenciamento e DPVAT)", 240, kSegmentoN25};
const RecordLayout TrailerLote{"Trailer de lote", 240, kTrailerLote};
const RecordLayout TrailerArquivo{"Trailer de arquivo", 240, kTrailerArquivo};

// Lists every layout of this bank for callers that go through them all. A new layout has to be
// added here by hand, and also to recordOf, or to taxForm if it is a form of segment N.
std::span<const RecordLayout* const> all()
{
    // Static because the returned span only points at the array and does not own it. A plain local
    // array would be gone by the time the caller reads it.
    static const RecordLayout* const layouts[] = {
        &HeaderArquivo, &HeaderLote,  &SegmentoA,   &SegmentoB,   &SegmentoJ,   &SegmentoO,  &SegmentoW,
        &SegmentoN16,   &SegmentoN17, &SegmentoN18, &SegmentoN22, &SegmentoN25, &TrailerLote, &TrailerArquivo};
    return layouts;
}

// The complement of a tax modality; null for a modality without one.
const RecordLayout* taxForm(std::string_view m)
{
    if (m == "16") return &SegmentoN16;
    if (m == "17") return &SegmentoN17;
    if (m == "18") return &SegmentoN18;
    // The three modalities share one form. What tells them apart in the file is the modality
    // itself, written at positions 133-134 of the record and in the batch header.
    if (m == "22" || m == "23" || m == "24") return &SegmentoN22;
    if (m == "25" || m == "26" || m == "27") return &SegmentoN25;
    return nullptr;
}

// Finds the layout of a line already written, from the type at position 8 and, for details, the
// segment letter at position 14. For example "3560001300001A" has '3' at index 7 and 'A' at index
// 13, giving SegmentoA. The modality matters only for segment N, whose forms all carry the same
// letter. An unknown type, letter or tax modality gives null, so the caller must check.
const RecordLayout* recordOf(std::string_view line, std::string_view modality)
{
    // Index 13 is read below, so a shorter line is turned away first. This applies to headers and
    // trailers too, although they need only index 7.
    if (line.size() < 14)
        return nullptr;
    switch (line[7]) {
    case '0': return &HeaderArquivo;
    case '1': return &HeaderLote;
    case '5': return &TrailerLote;
    case '9': return &TrailerArquivo;
    // Only details go on to the second switch. In the other record types position 14 belongs to
    // other data and could hold any of these letters by chance.
    case '3': break;
    default: return nullptr;
    }
    switch (line[13]) {
    case 'A': return &SegmentoA;
    case 'B': return &SegmentoB;
    case 'J': return &SegmentoJ;
    case 'O': return &SegmentoO;
    case 'W': return &SegmentoW;
    case 'N': return taxForm(modality);
    default: return nullptr;
    }
}

} // namespace real

namespace {

using namespace real;
using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7863*/");

// Groups the modalities by the records their items need. None stands for a modality this file does
// not take: validateItem refuses it and segmentsOfItem returns no record for it.
enum class Segments { Credit, Boleto, Bill, Tax, None };

// Decides which segments an item gets. Both the validation and the writing go through here, so an
// item is checked against the same records it will be written with.
Segments segmentsOf(const QString& modality)
{
    // Must hold exactly the modalities taxForm knows. One added here without a form there would
    // make the Tax case of segmentsOfItem dereference a null pointer.
    static const QSet<QString> tax{"16", "17", "18", "22", "23", "24", "25", "26", "27"};
    if (modality == QLatin1String("30") || modality == QLatin1String("31")) return Segments::Boleto;
    if (modality == QLatin1String("11")) return Segments::Bill;
    if (tax.contains(modality)) return Segments::Tax;
    // Modality 19 has no complement in this layout: its segment N could not be
    // written whole.
    if (modality == QLatin1String("19")) return Segments::None;
    // The default, not a checked list: any modality not named above, even an unknown one, is
    // written as segments A and B.
    return Segments::Credit;
}

// "010" for bills, taxes and modality 20; "030" for the others.
QString batchVersion(const QString& modality)
{
    // Text that is not a number becomes 0 and so takes "030". The range runs from 16 to 27 without
    // gaps: 20 gives "010", while 30 and 31, the boletos, lie outside it and give "030".
    const int m = modality.toInt();
    return m == 11 || (m >= 16 && m <= 27) ? QStringLiteral("010") : QStringLiteral("030");
}

// Fills the company block of either header from the parameter record, so the file header and all
// batch headers name the same company and account.
void setCompany(RecordWriter& w, const PaymentItem& p)
{
    // The account digit may have two characters, each with its own position. "12" gives "1" and
    // "2"; "7" gives "7" and an empty second one, as mid past the end returns an empty string.
    const QString digit = p.text(TORKA_COLUMN("DIGITO_CONTA"));
    // The agreement is built from fixed widths: agency 1234 and account 1234567 give
    // "12341234567PG". Both numbers are cut on the right before being padded, so an account
    // 12345678 enters the agreement as 1234567, although numero_conta receives it whole. Passing
    // the registration type through toInt drops leading zeros, turning "02" into "2" for its
    // single position.
    w.set("tipo_inscricao_empresa", QString::number(p.trimmed(TORKA_COLUMN("TIPO_INSCRICAO_EMPRESA")).toInt()))
        .set("cnpj_empresa", p.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("convenio", CompletaZerosEsquerda(p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")).left(4), 4) +
                             CompletaZerosEsquerda(p.trimmed(TORKA_COLUMN("NUMERO_CONTA")).left(7), 7) + QStringLiteral("PG"))
        .set("codigo_agencia", p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("digito_agencia", p.trimmed(TORKA_COLUMN("DIGITO_AGENCIA")))
        .set("numero_conta", p.trimmed(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta_1", digit.mid(0, 1))
        .set("digito_conta_2", digit.mid(1, 1))
        .set("razao_social_empresa", p.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")));
}

// What segmentsOfItem needs to know about one item. It keeps a reference to the item and must not
// outlive it. The modality is the batch's and decides the segments, whatever the item's own column
// says.
struct ItemContext {
    const PaymentItem& item;
    QDate paymentDate;
    QString batchModality;
    long long lote = 1;
};

// Every segment must call this exactly once. The counter is raised before it is used, so starting
// from 0 the first record gets 1, and it is passed by reference so that the next segment, or the
// next item of the batch, carries on from there.
void detailStart(RecordWriter& w, const ItemContext& c, int& sequence)
{
    w.set("numero_lote", c.lote).set("sequencial_registro", ++sequence);
}

// Returns an empty string when the percentage can be calculated. validateItem logs the text and
// segmentsOfItem throws it, so the user reads the same message either way.
QString revenueProblem(const PaymentItem& item, const ItemAmounts& a)
{
    if (!cnab240::revenuePercent(a.nominal, item.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA"))))
        return QStringLiteral("Pagamento %1: o DARF Simples não tem a receita bruta acumulada, sem a qual o "
                              "percentual não pode ser calculado!")
            .arg(item.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
    return {};
}

// Renders the records of one item in file order and raises the sequence by one for each: two for a
// credit, one for a boleto or a tax, one or two for a bill. The validation calls it with a
// provisional batch number, the writing with the real one.
std::vector<WrittenRecord> segmentsOfItem(const ItemContext& c, int& sequence)
{
    const PaymentItem& it = c.item;
    const ItemAmounts a = itemAmounts(it, c.paymentDate);
    // The amount due goes into every payment amount below. writeFile adds up the same function for
    // the batch trailer, so details and total agree; calculating it differently in one place would
    // break that.
    const Currency due = cnab240::amountDue(it);
    const QString vencimento = cnab240::ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO")));
    const QString pagamento = cnab240::ddmmyyyy(c.paymentDate);
    std::vector<WrittenRecord> lines;
    switch (segmentsOf(c.batchModality)) {
    case Segments::Credit: {
        const QString digit = it.trimmed(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
        RecordWriter w(SegmentoA);
        detailStart(w, c, sequence);
        w.set("codigo_camara", it.trimmed(TORKA_COLUMN("CODIGO_COMPENSACAO")))
            .set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
            .set("agencia_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
            .set("digito_agencia_favorecido", it.trimmed(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")))
            .set("conta_favorecido", it.trimmed(TORKA_COLUMN("CONTA_CORRENTE")))
            .set("digito_conta_favorecido_1", digit.mid(0, 1))
            .set("digito_conta_favorecido_2", digit.mid(1, 1))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("data_vencimento", vencimento)
            .setAmount("valor_pagamento", due);
        // Segment A goes in before B is numbered, so the pair keeps consecutive numbers: with the
        // counter at 0, A gets 1 and B gets 2.
        lines.push_back(w.record());
        // The split into 5 and 3 digits counts on an eight-digit number: 12345678 is written as
        // 12345 and 678. Taking both parts from one formatted value keeps them consistent.
        const QString cep = FormataNumero8(it.text(TORKA_COLUMN("CEP_FORNECEDOR")));
        RecordWriter b(SegmentoB);
        detailStart(b, c, sequence);
        b.set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
            .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
            .set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")))
            .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
            .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")))
            .set("cep", cep.mid(0, 5))
            .set("complemento_cep", cep.mid(5, 3))
            .set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")))
            .setAmount("valor_abatimento", it.amount(TORKA_COLUMN("ABATIMENTO")))
            .setAmount("valor_desconto", a.deductions)
            .setAmount("valor_mora", it.amount(TORKA_COLUMN("VALOR_MORA")))
            .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")));
        lines.push_back(b.record());
        break;
    }
    case Segments::Boleto: {
        RecordWriter j(SegmentoJ);
        detailStart(j, c, sequence);
        // A boleto's bar code is obtained through boletoBarCode, whereas the bill below uses its
        // stored column as it is.
        j.set("codigo_barras", cnab240::boletoBarCode(it))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("data_vencimento", vencimento)
            .setAmount("valor_nominal", a.nominal)
            .setAmount("valor_desconto", a.deductions)
            .setAmount("valor_acrescimo", a.charges)
            .set("data_pagamento", pagamento)
            .setAmount("valor_pagamento", due)
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nosso_numero", it.text(TORKA_COLUMN("NOSSO_NUMERO")));
        lines.push_back(j.record());
        break;
    }
    case Segments::Bill: {
        RecordWriter o(SegmentoO);
        detailStart(o, c, sequence);
        o.set("codigo_barras", it.text(TORKA_COLUMN("CODIGO_BARRA_BOLETO")))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("data_vencimento", vencimento)
            .set("data_pagamento", pagamento)
            .setAmount("valor_pagamento", due)
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nosso_numero", it.text(TORKA_COLUMN("NOSSO_NUMERO")));
        lines.push_back(o.record());
        // W completes the segment O just added and takes the next sequence number. Any value other
        // than 1 leaves the bill with its O alone.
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
        // The lookup cannot give null here, because segmentsOf chose Tax only for modalities that
        // have a form. The temporary string needs to live only during the call, as the result
        // points to a layout that lasts for the whole program.
        const RecordLayout& form = *taxForm(m.toStdString());
        RecordWriter n(form);
        detailStart(n, c, sequence);
        // One column serves all the forms under different names: competencia in the GPS,
        // periodo_apuracao in both DARF forms, and exercicio in the GARE and the vehicle taxes.
        const QString exercicio = it.trimmed(TORKA_COLUMN("EXERCICIO"));
        n.set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("nome_contribuinte", it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")))
            .set("data_pagamento", pagamento)
            .setAmount("valor_pagamento", due)
            .set("codigo_receita_tributo", it.trimmed(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")))
            .set("tipo_contribuinte", it.trimmed(TORKA_COLUMN("TIPO_CONTRIBUINTE")))
            .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")))
            .set("modalidade", m);
        // The vehicle form has no principal field, so the layout is asked first. The other four
        // forms have one and receive the nominal amount.
        if (form.find("valor_principal"))
            n.setAmount("valor_principal", a.nominal);
        if (&form == &SegmentoN17) {
            n.set("competencia", exercicio).setAmount("valor_outras_entidades", a.charges);
        } else if (&form == &SegmentoN16) {
            n.set("periodo_apuracao", exercicio)
                .set("numero_referencia_tributo", it.trimmed(TORKA_COLUMN("NUMERO_REFERENCIA_TRIBUTO")))
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
                .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")))
                .set("data_vencimento", vencimento);
        } else if (&form == &SegmentoN18) {
            // validateItem makes the same calculation beforehand and refuses the item. The check
            // is repeated because writeFile can render an item by itself, and the optional must
            // not be read when empty. The layout name is passed with its size, since it is
            // converted from a pointer and a length.
            const auto percent = cnab240::revenuePercent(a.nominal, it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")));
            if (!percent)
                throw LayoutError(revenueProblem(it, a), QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())),
                                  QStringLiteral("percentual_receita"));
            n.set("periodo_apuracao", exercicio)
                .setAmount("valor_receita_bruta", it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")))
                .set("percentual_receita", *percent)
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")))
                .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")));
        } else if (&form == &SegmentoN22) {
            n.set("data_vencimento", vencimento)
                .set("inscricao_estadual_tributo", it.text(TORKA_COLUMN("INSCRICAO_ESTADUAL_TRIBUTO")))
                .set("codigo_divida_ativa", it.text(TORKA_COLUMN("CODIGO_DIVIDA_ATIVA")))
                .set("exercicio", exercicio)
                .set("numero_parcela_notificacao", it.text(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
                .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")))
                .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")));
        } else {
            // Reached by modalities 25, 26 and 27. The payment option comes from the column that
            // the GARE writes as its instalment or notification number, so that column's meaning
            // depends on the modality. Only modality 26 fills the withdrawal option, with "1".
            n.set("exercicio", exercicio)
                .set("renavam", it.text(TORKA_COLUMN("RENAVAM")))
                .set("unidade_federativa", it.trimmed(TORKA_COLUMN("UNIDADE_FEDERATIVA")))
                .set("codigo_municipio", it.text(TORKA_COLUMN("CODIGO_MUNICIPIO")))
                .set("placa", it.text(TORKA_COLUMN("PLACA")))
                .set("opcao_pagamento", it.trimmed(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
                .set("opcao_retirada", m == QLatin1String("26") ? QStringLiteral("1") : QString());
        }
        lines.push_back(n.record());
        break;
    }
    case Segments::None:
        break;
    }
    return lines;
}

// Checks one item and, if it can be written, keeps its rendered records for writeFile. The company
// checks come first and run even for an item without a modality. The returns stop at problems that
// would make the later checks meaningless.
void validateItem(PaymentRun& run, const PaymentItem& item)
{
    refuseUnfitCompany(run, item, HeaderArquivo);
    refuseUnfitCompany(run, item, HeaderLote);
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    if (modality.isEmpty())
        return;  // the frame's modality message
    if (segmentsOf(modality) == Segments::None) {
        run.log(item, QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Banco Real!").arg(modality));
        return;
    }
    // The service is half of the key that groups items into batches, so an item without it has no
    // batch to go to.
    if (item.blank(TORKA_COLUMN("FINALIDADE_DOC"))) {
        run.log(item, QStringLiteral("Finalidade (serviço) do pagamento não preenchida: o pagamento ficaria fora "
                                     "do arquivo do Banco Real!"));
        return;
    }
    // Credit is the default group and also takes modalities that credit no account, hence the
    // second condition. There is no return here, so the rendering below still runs and can report
    // its own problems.
    if (segmentsOf(modality) == Segments::Credit && creditsAnAccount(modality))
        refuseIncompleteCredit(run, item);
    // Checked before the rendering, which would otherwise throw for the same missing revenue. Here
    // it ends as an ordinary message on the item.
    if (modality == QLatin1String("18")) {
        const QString problem = revenueProblem(item, itemAmounts(item, run.paymentDate()));
        if (!problem.isEmpty()) {
            run.log(item, problem);
            return;
        }
    }
    // The records are rendered here once: what does not fit is refused, and
    // the file takes the rendered records, numbered for their batch.
    run.refuseUnfit(item, [&] {
        // Starts at 0 for each item, so the kept records are numbered from 1 within the item.
        // These numbers are provisional and are replaced once the item's place in its batch is
        // known.
        int sequence = 0;
        run.keepRecords(item, segmentsOfItem({item, run.paymentDate(), modality, 1}, sequence));
    });
}

// Writes the whole file: the file header at the first batch, then each batch through the four
// callbacks open, render, take and close, and finally the file trailer. The callbacks share
// batchRecords and batchSum, which belong to one batch, while the counters run through the whole
// file and feed its trailer.
void writeFile(PaymentRun& run)
{
    const PaymentItem& parametro = run.parametro();
    // The password screen receives the total before any batch is read or record written.
    run.password().SetTotalPagar(cnab240::amountToPay(run.items()).toDouble());
    const std::vector<cnab240::Batch> batches = cnab240::readBatches(run);
    cnab240::Counters counters;
    cnab240::RecordNumbering numbering;
    bool headerWritten = false;
    // A batch past its record counter goes on in further batches, numbered on.
    long long extraBatches = 0;
    for (const cnab240::Batch& batch : batches) {
        // The flag limits the file header to one, written ahead of the first batch header. Date
        // and time both come from the moment the run started, so they cannot disagree if midnight
        // passes while the file is written.
        if (!headerWritten) {
            RecordWriter h(HeaderArquivo);
            setCompany(h, parametro);
            h.set("data_geracao", run.startedAt().date().toString(QStringLiteral("ddMMyyyy")))
                .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")))
                .set("numero_pagamento", run.pagamento().trimmed(TORKA_COLUMN("NUMERO_PAGAMENTO")));
            run.writeRecord(h);
            counters.control();
            headerWritten = true;
        }
        // Starts at 1 because the batch header counts as a record. One credit item adds segments A
        // and B, making 3, and the trailer adds itself and writes 4.
        long long batchRecords = 1;
        Currency batchSum;
        // Opens a batch, or a further part of one that was split. Both totals restart in the
        // callback, so that each part's trailer covers only its own records and not those of the
        // part before.
        const auto open = [&](long long lote) {
            RecordWriter bh(HeaderLote);
            setCompany(bh, parametro);
            bh.set("numero_lote", lote)
                .set("finalidade_doc", batch.finalidade)
                .set("modalidade_pagamento", batch.modalidade)
                .set("versao_lote", batchVersion(batch.modalidade));
            cnab240::writeBatchHeader(run, bh, counters, [&] {
                batchRecords = 1;
                batchSum = Currency();
            });
        };
        // The records the validation rendered (batch 1, numbered from 1), numbered
        // again for their batch and place; an item it did not keep is rendered here.
        std::vector<WrittenRecord> rendered;
        // The result is a view of either the kept records or the vector declared above, which is
        // outside the lambda so that it outlives the call. The view should be used before the next
        // item is rendered, since that may reuse the vector.
        const auto render = [&](const PaymentItem& item, long long lote, int& sequence) -> std::span<const WrittenRecord> {
            return cnab240::keptOrRendered(run, numbering, item, lote, sequence, rendered, [&] {
                return segmentsOfItem({item, run.paymentDate(), batch.modalidade, lote}, sequence);
            });
        };
        // Adds the same amount that the item's record carries as its payment, so items of 100.00
        // and 50.00 leave a batch total of 150.00.
        const auto take = [&](const PaymentItem& item, std::span<const WrittenRecord> records) {
            cnab240::writeDetails(run, counters, batchRecords, records);
            batchSum += cnab240::amountDue(item);
        };
        // Must run after the last item of the part, when both totals are complete. The extra 1 is
        // the trailer itself. The batch total then goes into the file-wide sum.
        const auto close = [&](long long lote) {
            RecordWriter t(TrailerLote);
            t.set("numero_lote", lote).set("quantidade_registros", batchRecords + 1).setAmount("valor_total", batchSum);
            run.writeRecord(t);
            counters.control();
            counters.written += batchSum;
        };
        // The return value is the number of parts written, so subtracting 1 leaves the extra ones.
        // Suppose three batches numbered 1 to 3, the first split in two: it takes numbers 1 and 2,
        // extraBatches becomes 1, the second batch starts at 3 and the third at 4. The file
        // trailer then receives 3 + 1 = 4 batches.
        extraBatches += cnab240::writeBatchParts(batch.items, batch.numero + extraBatches, open, render, take, close) - 1;
    }
    cnab240::writeFileTrailer(run, counters, TrailerArquivo, static_cast<long long>(batches.size()) + extraBatches);
}

} // namespace

// Entry point for this bank. It only describes the file, handing over validateItem and writeFile
// as callbacks, and leaves the run to runPaymentFile.
void GeraPagamentoEletronicoReal(SendingScreen** sendingRef, PasswordScreen* password)
{
    // Built on the first call and reused by later ones, so nothing specific to one run may be
    // stored in it. A column newly read from an item must be added to the list below. Columns that
    // setCompany alone uses are absent because it reads the parameter record, not an item.
    static const PaymentLayout layout = [] {
        PaymentLayout p = cnab240::layoutOf(kTag, 356, validateItem, writeFile);
        // Every item column this file's checks and records can read: only these are read.
        p.itemColumns = columnNames({
            "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "RAZAO_SOCIAL_EMPRESA",
            "DATA_VENCIMENTO_SEM_FORMATO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO",
            "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA", "DIAS_ATRASO",
            "DIGITO_CODIGO_BARRA", "VALOR_DOCUMENTO", "NOSSO_NUMERO", "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO",
            "CAMPO_LIVRE", "FINALIDADE_DOC", "CODIGO_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR",
            "CIDADE_FORNECEDOR", "CEP_FORNECEDOR", "CGC_FORNECEDOR", "UF_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR",
            "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE",
            "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO", "VALOR_BRUTO",
            "CODIGO_COMPENSACAO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
            "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA",
            "INSCRICAO_ESTADUAL_TRIBUTO", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA",
            "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "ID_FGTS",
            "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_BARRA_BOLETO", "TIPO", "VALOR_MORA"});
        // validateItem returns without a message when the modality is empty and relies on this one
        // to tell the user.
        p.modalityMessage = QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
        return p;
    }();
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
