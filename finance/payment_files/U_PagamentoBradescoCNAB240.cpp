// Bradesco Multipag CNAB 240 payment file (bank 237): the FEBRABAN records
// (FebrabanCnab240.h) with the bank's fixed file version 089 and density
// 01600, the clearing code chosen by modality and payee bank, PIX transfers
// by key (45) and by QR code (47) written as segments A, B, J and J-52, and
// the state taxes DARJ (21) and GARE-SP (22 to 24) in segment N.
#include "finance/payment_files/FebrabanCnab240.h"
#include "finance/payment_files/FebrabanRecordParts.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

#include <QSet>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace multipag {

namespace {

// Positions 15-177 of segment A: the payee's account (or, for PIX, blanks)
// and the payment.
#define TORKA_MULTIPAG_PAGAMENTO_A                                             \
    value("razao_social_favorecido", 44, 30, A, Upper | CutRight),             \
    value("seu_numero", 74, 20, A), value("data_pagamento", 94, 8, N),         \
    constant("BRL", 102, 3, A), filler(105, 15, N),                            \
    value("valor_pagamento", 120, 15, N), filler(135, 20), filler(155, 8, N),  \
    filler(163, 15, N)

// The shared macros fill positions 1 to 14 and 44 to 177; the account and purpose fields around
// them are this table's own. The account digit is split over 42 and 43, one character each, and
// the purpose has two fields of different width, 2 positions at 218 and 5 at 220, of which
// multipagSegmentoA fills at most one.
constexpr Field kSegmentoA[] = {
    TORKA_FEBRABAN_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_camara", 18, 3, N), value("banco_favorecido", 21, 3, N), value("agencia_favorecido", 24, 5, N),
    value("digito_agencia_favorecido", 29, 1, A, CutRight), value("conta_favorecido", 30, 12, N),
    value("digito_conta_favorecido_1", 42, 1, A), value("digito_conta_favorecido_2", 43, 1, A),
    TORKA_MULTIPAG_PAGAMENTO_A, filler(178, 40), value("finalidade_doc_ted", 218, 2, A),
    value("finalidade_ted", 220, 5, A), value("tipo_conta", 225, 2, A), filler(227, 3), constant("0", 230, 1, N),
    filler(231, 10),
};

// PIX: no account; the payee's tax number, bank ISPB and account type instead.
constexpr Field kSegmentoAPix[] = {
    TORKA_FEBRABAN_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_camara", 18, 3, N), filler(21, 23), TORKA_MULTIPAG_PAGAMENTO_A,
    value("informacao_pix", 178, 40, A), filler(218, 2), filler(220, 5), filler(225, 2), filler(227, 3),
    constant("0", 230, 1, N), filler(231, 10),
};

// Serves the credits to an account; the two PIX tables below replace it for 45 and 47. The CEP is
// split into a number of 5 positions at 118 and a complement of 3 at 123.
constexpr Field kSegmentoB[] = {
    TORKA_FEBRABAN_DETALHE("B"), filler(15, 3), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    filler(63, 5), filler(68, 15), value("bairro_fornecedor", 83, 15, A, Upper | CutRight),
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight), value("cep", 118, 5, N), value("complemento_cep", 123, 3, A),
    value("uf_fornecedor", 126, 2, A, Upper), value("data_vencimento", 128, 8, N), value("valor_documento", 136, 15, N),
    value("valor_abatimento", 151, 15, N), value("valor_desconto", 166, 15, N), value("valor_mora", 181, 15, N),
    filler(196, 15, N), filler(211, 15), constant("0", 226, 1, N), filler(227, 14),
};

// PIX by key (45): the key type, the payee, the address, the PIX information and the key.
constexpr Field kSegmentoBPix[] = {
    TORKA_FEBRABAN_DETALHE("B"), value("tipo_chave", 15, 3, A), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    value("informacao_pix", 63, 65, A), value("chave_pix", 128, 99, A), filler(227, 14),
};

// PIX by QR code (47): the QR-code text, as it stands, in place of the address.
constexpr Field kSegmentoBPixQrCode[] = {
    TORKA_FEBRABAN_DETALHE("B"), value("tipo_chave", 15, 3, A), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("pix_qrcode", 33, 30, A),
    value("informacao_pix", 63, 65, A), value("chave_pix", 128, 99, A), filler(227, 14),
};

// Segment J of a PIX item: no bar code. Its amount repeats the one of the
// item's segment A and is not a second payment.
constexpr Field kSegmentoJPix[] = {
    TORKA_FEBRABAN_DETALHE("J"), constant("0", 15, 1, N), constant("00", 16, 2, N), filler(18, 44, N),
    value("razao_social_favorecido", 62, 30, A, Upper | CutRight), value("data_vencimento", 92, 8, N),
    value("valor_nominal", 100, 15, N), value("valor_desconto", 115, 15, N), value("valor_acrescimo", 130, 15, N),
    value("data_pagamento", 145, 8, N), value("valor_informado", 153, 15, N), filler(168, 15, N),
    value("seu_numero", 183, 20, A), filler(203, 20), value("codigo_moeda", 223, 2, N), filler(225, 6),
    filler(231, 10),
};

// Has the same letter J as the segment before it and is told apart by the constant 52 at position
// 18. The QR-code text and the key take the last 109 positions, 132 to 240.
constexpr Field kSegmentoJ52Pix[] = {
    TORKA_FEBRABAN_DETALHE("J"), filler(15, 1), constant("01", 16, 2, N), constant("52", 18, 2, N),
    value("tipo_inscricao_pagador", 20, 1, N), value("cnpj_pagador", 21, 15, N, Document | CutRight),
    value("nome_pagador", 36, 40, A, Upper | CutRight), value("tipo_inscricao_favorecido", 76, 1, N),
    value("cnpj_favorecido", 77, 15, N, Document | CutRight), value("nome_favorecido", 92, 40, A, Upper | CutRight),
    value("pix_qrcode", 132, 79, A), value("chave_pix", 211, 30, A),
};

// The shared part ends at position 132 and the state fields start at 133. DARJ gives interest and
// fine 15 positions each where GARE-SP gives them 14, and orders its fields differently, so the
// two tables cannot share their tail.
constexpr Field kSegmentoN21[] = {  // DARJ
    TORKA_FEBRABAN_SEGMENTO_N, value("inscricao_estadual_tributo", 133, 8, N, Digits | CutRight),
    value("documento_origem", 141, 16, N, Digits | CutRight), value("valor_principal", 157, 15, N),
    filler(172, 15, N), value("valor_juros", 187, 15, N), value("valor_multa", 202, 15, N),
    value("data_vencimento", 217, 8, N), value("periodo_referencia", 225, 6, N, CutRight), filler(231, 10),
};

// One table serves three modalities, told apart by the code written at 133. The field names it has
// in common with DARJ let segmentoNEstadual set both layouts with the same calls.
constexpr Field kSegmentoN22[] = {  // GARE-SP (ICMS 22, dívida ativa 23, ITCMD 24)
    TORKA_FEBRABAN_SEGMENTO_N, value("modalidade", 133, 2, N), value("data_vencimento", 135, 8, N),
    value("inscricao_estadual_tributo", 143, 12, N, Digits | CutRight),
    value("codigo_divida_ativa", 155, 13, N, Digits | CutRight), value("periodo_referencia", 168, 6, N, CutRight),
    value("numero_parcela_notificacao", 174, 13, N, Digits | CutRight), value("valor_principal", 187, 15, N),
    value("valor_juros", 202, 14, N), value("valor_multa", 216, 14, N), filler(230, 1), filler(231, 10),
};

#undef TORKA_MULTIPAG_PAGAMENTO_A

// The one test of what counts as PIX, used by recordOf to interpret a line and by the writers to
// build it, so both pick the same layout. It takes a view; callers pass the temporary of
// toStdString(), which lives until the full expression ends, so the view must not be stored.
bool pix(std::string_view m) { return m == "45" || m == "47"; }

} // namespace

// These layouts stand in place of the febraban ones for the segments where this bank's records
// differ. recordOf gives out their addresses, so a layout can be recognised by comparing pointers.
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoAPix{"Segmento A (PIX)", 240, kSegmentoAPix};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoBPix{"Segmento B (PIX)", 240, kSegmentoBPix};
const RecordLayout SegmentoBPixQrCode{"Segmento B (PIX QR Code)", 240, kSegmentoBPixQrCode};
const RecordLayout SegmentoJPix{"Segmento J (PIX)", 240, kSegmentoJPix};
const RecordLayout SegmentoJ52Pix{"Segmento J-52 (PIX)", 240, kSegmentoJ52Pix};
const RecordLayout SegmentoN21{"Segmento N (DARJ)", 240, kSegmentoN21};
const RecordLayout SegmentoN22{"Segmento N (GARE-SP)", 240, kSegmentoN22};

std::span<const RecordLayout* const> all()
{
    // Lists the layouts defined here, not the febraban ones that recordOf can also return. The
    // array is static because the span does not own its elements.
    static const RecordLayout* const layouts[] = {&SegmentoA,    &SegmentoAPix,   &SegmentoB,
                                                  &SegmentoBPix, &SegmentoBPixQrCode, &SegmentoJPix,
                                                  &SegmentoJ52Pix, &SegmentoN21,  &SegmentoN22};
    return layouts;
}

// Takes the answer of febraban::recordOf and overrides it for the segments that differ here. The
// line alone is not enough: an A line is SegmentoAPix for modality 45 and SegmentoA for 01, so the
// caller must pass the modality the line was written with.
const RecordLayout* recordOf(std::string_view line, std::string_view modality)
{
    const RecordLayout* generic = febraban::recordOf(line, modality);
    // Index 7 is position 8, the record type, and index 13 is position 14, the segment letter. The
    // length test comes first so that neither index runs past a short line; such lines and records
    // other than type 3 keep the generic answer.
    if (line.size() < 14 || line[7] != '3')
        return generic;
    switch (line[13]) {
    case 'A': return pix(modality) ? &SegmentoAPix : &SegmentoA;
    // The two PIX modalities need different tables here: position 33 starts the address for 45 and
    // the QR-code text for 47.
    case 'B': return modality == "45" ? &SegmentoBPix : modality == "47" ? &SegmentoBPixQrCode : &SegmentoB;
    case 'J':
        if (!pix(modality))
            return generic;
        // J and J-52 share the segment letter, so the generic answer is used to tell which of the
        // two the line is before the PIX table is chosen.
        return generic == &febraban::SegmentoJ52 ? &SegmentoJ52Pix : &SegmentoJPix;
    case 'N':
        if (modality == "21") return &SegmentoN21;
        if (modality == "22" || modality == "23" || modality == "24") return &SegmentoN22;
        return generic;
    default: return generic;
    }
}

} // namespace multipag

namespace {

using namespace multipag;
using cnab240::col;
using cnab240::ddmmyyyy;
using febraban::Detail;

const QString kTag = QStringLiteral("/*PRG #8011*/");

// The bank is the same for every run; the parameter is there to fit the slot in febraban::Variant.
QString bankOf(const PaymentRun&)
{
    return QStringLiteral("237");
}

void fileHeader(RecordWriter& w, const PaymentRun&)
{
    w.set("nome_banco", "BANCO BRADESCO").set("versao_leiaute", "089").set("densidade", "01600");
}

// Chooses the batch version by family: 045 for credits and PIX, 040 for boletos, 012 for modality
// 11 and the taxes. A modality in none of the sets, such as 05, gives nullopt. The sets have to
// agree with details(), or a modality would have a batch version but no records to go in the
// batch.
std::optional<QString> batchVersion(const QString& m, const PaymentRun&)
{
    static const QSet<QString> credits{"01", "02", "03", "41", "43", "44", "45", "47"};
    static const QSet<QString> taxes{"11", "16", "17", "18", "21", "22", "23", "24"};
    if (credits.contains(m))
        return QStringLiteral("045");
    if (m == QLatin1String("30") || m == QLatin1String("31"))
        return QStringLiteral("040");
    if (taxes.contains(m))
        return QStringLiteral("012");
    return std::nullopt;
}

// The agreement's first nine characters, blank-filled.
void batchHeader(RecordWriter& w, const PaymentRun& run, const QString&)
{
    w.set("convenio", run.parametro().trimmed(TORKA_COLUMN("CODIGO_CONVENIO_PAGAMENTO")).left(9)).set("forma_pagamento", "01");
}

// The clearing code of segment A by modality and by whether the payee banks with Bradesco.
struct Clearing {
    // Two digits with the leading zero, because clearingCode compares it as text with the item's
    // modality.
    const char* modality;
    // Written in codigo_camara when the payee's bank is not 237.
    const char* otherBank;
    const char* bradesco;
};
// Modality 03 goes as 700 to another bank and as 000 within bank 237. PIX has 009 in both columns,
// since the payee's bank makes no difference to it. A credit modality added to batchVersion and
// details() needs a row here too.
constexpr Clearing kClearing[] = {
    {"01", "000", "000"}, {"02", "000", "000"}, {"03", "700", "000"}, {"41", "018", "000"},
    {"43", "018", "000"}, {"44", "018", "000"}, {"45", "009", "009"}, {"47", "009", "009"},
};

// Finds the row by modality and the column by the payee's bank: 41 gives "018" for another bank
// and "000" for bank 237. A modality without a row gives an empty code, but details() builds
// segment A just for modalities that have one.
QString clearingCode(const Detail& d)
{
    const bool bradesco = d.item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 237;
    for (const Clearing& c : kClearing)
        if (d.modalidade == QLatin1String(c.modality))
            return QString::fromLatin1(bradesco ? c.bradesco : c.otherBank);
    return QString();
}

// Types 02 and 12 give "PP". Anything else, blank included, falls to "CC", so a new type that is
// not a current account has to be added here.
QString accountKind(const PaymentItem& item)
{
    const QString tipo = item.trimmed(TORKA_COLUMN("TIPO_CONTA_TITULO_PAGAR"));
    return tipo == QLatin1String("02") || tipo == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
}

// Sets the fields of TORKA_MULTIPAG_PAGAMENTO_A, which SegmentoA and SegmentoAPix have in common,
// so the writer must be on one of those two. A field added to the macro is set here once for both.
void setPayment(RecordWriter& w, const Detail& d)
{
    w.set("razao_social_favorecido", d.item.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("seu_numero", d.ownNumber())
        .set("data_pagamento", ddmmyyyy(d.paymentDate))
        .setAmount("valor_pagamento", d.item.amount(TORKA_COLUMN("VALOR_BRUTO")));
}

// PIX takes the first branch and returns early, because its layout has no fields for bank, agency
// or account. Both branches begin with detailStart and end with setPayment, so the common parts
// stay alike.
WrittenRecord multipagSegmentoA(const Detail& d)
{
    const PaymentItem& it = d.item;
    const QString& m = d.modalidade;
    if (pix(m.toStdString())) {
        RecordWriter w(SegmentoAPix);
        febraban::detailStart(w, d);
        w.set("codigo_camara", clearingCode(d)).set("informacao_pix", it.text(TORKA_COLUMN("INFORMACAO_PIX")));
        setPayment(w, d);
        return w.record();
    }
    // The purpose goes to a different field by modality: "1" becomes "01" in finalidade_doc_ted
    // for 03 and "00001" in finalidade_ted for 41, 43 and 44. The account kind is written for both
    // groups and stays empty for 01 and 02.
    const bool ted = m == QLatin1String("41") || m == QLatin1String("43") || m == QLatin1String("44");
    const QString finalidade = it.trimmed(TORKA_COLUMN("FINALIDADE_DOC"));
    // Split below into two fields of one character: "12" gives "1" and "2", while "5" gives "5"
    // and an empty second digit, because mid(1, 1) finds nothing there.
    const QString digit = it.trimmed(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    RecordWriter w(SegmentoA);
    febraban::detailStart(w, d);
    w.set("codigo_camara", clearingCode(d))
        .set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        .set("agencia_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
        .set("digito_agencia_favorecido", it.trimmed(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")))
        .set("conta_favorecido", it.trimmed(TORKA_COLUMN("CONTA_CORRENTE")))
        .set("digito_conta_favorecido_1", digit.mid(0, 1))
        .set("digito_conta_favorecido_2", digit.mid(1, 1))
        .set("finalidade_doc_ted", m == QLatin1String("03") ? CompletaZerosEsquerda(finalidade, 2) : QString())
        .set("finalidade_ted", ted ? CompletaZerosEsquerda(finalidade, 5) : QString())
        .set("tipo_conta", ted || m == QLatin1String("03") ? accountKind(it) : QString());
    setPayment(w, d);
    return w.record();
}

// Covers three layouts. Account credits use the febraban helpers for address and values; PIX sets
// its own fields, as its tables have neither the values nor the city and CEP that those helpers
// serve.
WrittenRecord multipagSegmentoB(const Detail& d)
{
    const PaymentItem& it = d.item;
    const QString& m = d.modalidade;
    if (!pix(m.toStdString())) {
        RecordWriter b(SegmentoB);
        febraban::detailStart(b, d);
        febraban::setPayeeAddress(b, it);
        // The street is taken from ENDERECO_FORNECEDOR after the shared address helper has run.
        // Keep that order, so that this line has the last word on the field.
        b.set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")));
        febraban::setPayeeValues(b, d);
        return b.record();
    }
    const bool qrCode = m == QLatin1String("47");
    // The two PIX layouts share the field names set in the chain below, so one writer serves both.
    RecordWriter b(qrCode ? SegmentoBPixQrCode : SegmentoBPix);
    febraban::detailStart(b, d);
    b.set("tipo_chave", it.text(TORKA_COLUMN("TIPO_CHAVE")))
        .set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("informacao_pix", it.text(TORKA_COLUMN("INFORMACAO_PIX")))
        .set("chave_pix", it.text(TORKA_COLUMN("CHAVE_PIX")));
    // SegmentoBPix has no pix_qrcode and SegmentoBPixQrCode has no endereco_fornecedor, so each is
    // given just the field it has.
    if (qrCode)
        b.set("pix_qrcode", it.text(TORKA_COLUMN("PIX_QRCODE")));
    else
        b.set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")));
    return b.record();
}

// Nominal value, discount and charges come from febraban::amountsOf, but valor_informado is
// VALOR_BRUTO, the column setPayment uses for segment A. The two must keep reading the same
// column, or one item would state two different payments. The due date is the original one,
// DATA_VENCIMENTO_ORIGINAL.
WrittenRecord segmentoJPix(const Detail& d)
{
    const PaymentItem& it = d.item;
    const febraban::Amounts a = febraban::amountsOf(it, d.paymentDate);
    RecordWriter j(SegmentoJPix);
    febraban::detailStart(j, d);
    j.set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL"))))
        .setAmount("valor_nominal", a.nominal)
        .setAmount("valor_desconto", a.discount)
        .setAmount("valor_acrescimo", a.charges)
        .set("data_pagamento", ddmmyyyy(d.paymentDate))
        .setAmount("valor_informado", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .set("seu_numero", d.ownNumber())
        .set("codigo_moeda", it.trimmed(TORKA_COLUMN("CODIGO_INDICE")));
    return j.record();
}

WrittenRecord segmentoJ52Pix(const Detail& d)
{
    const PaymentItem& it = d.item;
    const bool qrCode = d.modalidade == QLatin1String("47");
    RecordWriter w(SegmentoJ52Pix);
    febraban::detailStart(w, d);
    febraban::setJ52Parties(w, it);
    // For a transfer by key (45) both fields stay empty, and the key goes in segment B alone. For
    // 47 the key and the QR-code text appear in both segments, from the same columns.
    w.set("pix_qrcode", qrCode ? it.text(TORKA_COLUMN("PIX_QRCODE")) : QString())
        .set("chave_pix", qrCode ? it.text(TORKA_COLUMN("CHAVE_PIX")) : QString());
    return w.record();
}

// Builds the single record of a state tax. The fields that both tables have are set first, and the
// branch then sets those that belong to one table or are computed differently.
WrittenRecord segmentoNEstadual(const Detail& d)
{
    const PaymentItem& it = d.item;
    const bool darj = d.modalidade == QLatin1String("21");
    RecordWriter n(darj ? SegmentoN21 : SegmentoN22);
    febraban::detailStart(n, d);
    febraban::setTaxpayer(n, d);
    n.set("inscricao_estadual_tributo", it.text(TORKA_COLUMN("INSCRICAO_ESTADUAL_TRIBUTO")))
        .set("periodo_referencia", it.trimmed(TORKA_COLUMN("EXERCICIO")))
        .set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"))))
        .setAmount("valor_principal", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .setAmount("valor_multa", it.amount(TORKA_COLUMN("MULTA")));
    if (darj) {
        n.set("documento_origem", it.text(TORKA_COLUMN("NUMERO_TITULO"))).setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")));
    } else {
        // SegmentoN22 has no field for VALOR_OUTRAS_ENTIDADES, so it is added to the interest:
        // VALOR_MORA 10.00 and 2.50 of the other give valor_juros 12.50. DARJ writes VALOR_MORA
        // alone.
        n.set("modalidade", d.modalidade)
            .set("codigo_divida_ativa", it.text(TORKA_COLUMN("CODIGO_DIVIDA_ATIVA")))
            .set("numero_parcela_notificacao", it.text(TORKA_COLUMN("NUMERO_PARCELA_NOTIFICACAO")))
            .setAmount("valor_juros", it.amount(TORKA_COLUMN("VALOR_MORA")) + it.amount(TORKA_COLUMN("VALOR_OUTRAS_ENTIDADES")));
    }
    return n.record();
}

// Turns one item into its records, returned in segment order: A and B for a credit, A, B, J and
// J-52 for PIX, J and J-52 for a boleto. The PIX modalities are absent from the credits set here,
// unlike in batchVersion, because they need the two extra records.
std::vector<WrittenRecord> details(const Detail& d)
{
    static const QSet<QString> credits{"01", "02", "03", "41", "43", "44"};
    static const QSet<QString> stateTaxes{"21", "22", "23", "24"};
    const QString& m = d.modalidade;
    if (credits.contains(m)) {
        WrittenRecord a = multipagSegmentoA(d);
        return {a, multipagSegmentoB(d)};
    }
    if (pix(m.toStdString())) {
        WrittenRecord a = multipagSegmentoA(d);
        WrittenRecord b = multipagSegmentoB(d);
        WrittenRecord j = segmentoJPix(d);
        return {a, b, j, segmentoJ52Pix(d)};
    }
    if (m == QLatin1String("30") || m == QLatin1String("31")) {
        WrittenRecord j = febraban::segmentoJ(d);
        return {j, febraban::segmentoJ52(d)};
    }
    // Modality 11 is one segment O, and a segment W follows it when PAGAMENTO_FGTS is 1. With
    // another value the O stands alone.
    if (m == QLatin1String("11")) {
        std::vector<WrittenRecord> lines{febraban::segmentoO(d)};
        if (d.item.integer(TORKA_COLUMN("PAGAMENTO_FGTS")) == 1)
            lines.push_back(febraban::segmentoW(d));
        return lines;
    }
    // Tested before the state taxes, so taxForm must not accept 21 to 24, or segmentoNEstadual
    // would not be reached for them.
    if (febraban::taxForm(m.toStdString()))
        return {febraban::segmentoN(d)};
    if (stateTaxes.contains(m))
        return {segmentoNEstadual(d)};
    // A modality that no branch takes yields no records, so one added to batchVersion needs a
    // branch above.
    return {};
}

// febraban::refusal and febraban::writeFile receive this same object, so the checks and the file
// follow the same bank rules. The functions are given by position, in the order that Variant
// declares its slots.
const febraban::Variant kVariant{bankOf, fileHeader, batchVersion, batchHeader, details};

// Logs problems without stopping at the first, so an item can collect several messages. The checks
// by modality come first and the shared febraban::refusal last.
void validateItem(PaymentRun& run, const PaymentItem& item)
{
    // The transfers need the bank because it picks the clearing code, and 31 because it decides
    // below which column proves that the boleto was read.
    static const QSet<QString> bankNeeded{"03", "41", "43", "44", "31"};
    // Wider than the ted flag of multipagSegmentoA: 03 is included, since the account columns
    // asked for are the same for the four modalities.
    static const QSet<QString> teds{"03", "41", "43", "44"};
    const QString kContaCompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString m = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const bool bradesco = item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 237;
    const bool boleto31 = m == QLatin1String("31");
    // True as soon as one of the four columns is blank, not just when all of them are.
    const bool fullAccountBlank = item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) ||
                                  item.blank(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("CONTA_CORRENTE")) ||
                                  item.blank(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    if (bankNeeded.contains(m) && item.blank(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        run.log(item, QStringLiteral("Código banco fornecedor incorreto!"));
    if (boleto31 && bradesco && fullAccountBlank)
        run.log(item, kContaCompleta);
    // Modality 02 is asked for the agency and its digit, but not for an account.
    if (m == QLatin1String("02") &&
        (item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR"))))
        run.log(item, QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if ((m == QLatin1String("01") || m == QLatin1String("05")) && fullAccountBlank)
        run.log(item, kContaCompleta);
    // The agency's digit is not demanded here, unlike for 01; segment A then carries whatever the
    // column has.
    if (teds.contains(m) && (item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("CONTA_CORRENTE")) ||
                             item.blank(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"))))
        run.log(item, QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    // CARTEIRA and NOSSO_NUMERO are asked for when the boleto is of bank 237. For another bank's
    // boleto, CAMPO_LIVRE is looked at further down instead.
    if (boleto31 && bradesco && item.blank(TORKA_COLUMN("CARTEIRA")))
        run.log(item, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (boleto31 && bradesco && item.blank(TORKA_COLUMN("NOSSO_NUMERO")))
        run.log(item, QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // A numeric title number is demanded when three things meet: the item is a title, its modality
    // is 01 and its document type is 01 or 03. A title of type 04, for example, may have letters
    // in its number.
    const QString tipoDocumento = item.trimmed(TORKA_COLUMN("TIPO_DOCUMENTO"));
    if (item.isTitle() && m == QLatin1String("01") &&
        (tipoDocumento == QLatin1String("01") || tipoDocumento == QLatin1String("03")) &&
        !febraban::numericTitle(item.text(TORKA_COLUMN("NUMERO_TITULO"))))
        run.log(item, QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de "
                                     "título não é válido!"));
    // The text taken as proof that the bar code was read. For modality 31 it needs at least five
    // characters, so "1234" is refused and "12345" passes; modality 30 is held to the check digit
    // alone.
    const QString readField = bradesco ? item.trimmed(TORKA_COLUMN("NOSSO_NUMERO")) : item.trimmed(TORKA_COLUMN("CAMPO_LIVRE"));
    // Segment J carries the boleto's own bar code: without its check digit
    // (also for a boleto of the paying bank) it cannot be written.
    if ((boleto31 && (readField.size() <= 4 || item.blank(TORKA_COLUMN("DIGITO_CODIGO_BARRA")) ||
                      item.blank(TORKA_COLUMN("CODIGO_INDICE")))) ||
        (m == QLatin1String("30") && item.blank(TORKA_COLUMN("DIGITO_CODIGO_BARRA"))))
        run.log(item, QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
    if (boleto31 && item.blank(TORKA_COLUMN("FATOR_VENCIMENTO")))
        run.log(item, QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // The shared check returns at most one message. It runs even when problems were logged above,
    // so its message is added to theirs.
    if (const std::optional<QString> problem = febraban::refusal(run, item, kVariant))
        run.log(item, *problem);
}

// Binds this bank's variant, giving febraban::writeFile the one-argument form that layoutOf is
// handed below.
void writeFile(PaymentRun& run)
{
    febraban::writeFile(run, kVariant);
}

} // namespace

void GeraPagamentoEletronicoBradescoCNAB240(SendingScreen** sendingRef, PasswordScreen* password)
{
    // The lambda runs once, on the first call, which lets the layout be adjusted after layoutOf
    // and still be const afterwards.
    static const PaymentLayout layout = [] {
        // A new check or record that reads another item column needs that column in the list
        // below, and so does a febraban helper that this bank's records go through.
        PaymentLayout p = cnab240::layoutOf(kTag, 237, validateItem, writeFile);
        // Every item column this file's checks and records can read: only these are read.
        p.itemColumns = columnNames({
            "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "RAZAO_SOCIAL_EMPRESA", "NUMERO_TITULO",
            "DATA_VENCIMENTO_SEM_FORMATO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO",
            "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA", "DIAS_ATRASO", "TIPO_DOCUMENTO",
            "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "VALOR_DOCUMENTO", "CARTEIRA", "NOSSO_NUMERO",
            "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA_TITULO_PAGAR",
            "CODIGO_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "CEP_FORNECEDOR",
            "CGC_FORNECEDOR", "UF_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
            "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "RAZAO_SOCIAL_FAVORECIDO",
            "TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO", "VALOR_BRUTO", "CODIGO_COMPENSACAO", "TIPO_CONTRIBUINTE",
            "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
            "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL_TRIBUTO", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO",
            "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES", "PAGAMENTO_FGTS", "ID_FGTS",
            "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_BARRA_BOLETO", "TAXA_BOLETO",
            "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR",
            "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "REMESSA_PIX",
            "COMP_TIPO_SERVICO", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "INFORMACAO_PIX", "TIPO",
            "VALOR_MORA"});
        p.checksCnpjCpf = false;
        return p;
    }();
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
