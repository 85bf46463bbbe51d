// Itaú SISPAG payment file (bank 341): the FEBRABAN CNAB 240 record
// structure, file layout 080 and batch layout 040. A file header, one batch per
// pair of service and modality of the items, the segments of each item by the
// batch's kind (A and B for credits and transfers, with the PIX forms; J and
// J-52 for boletos and PIX QR codes; O and N for taxes, in
// U_PagamentoItauTributos), a trailer per batch in the form of its own kind, and
// a file trailer. Every record has 240 positions; every segment carries its
// own sequence number in the batch.
#include "finance/payment_files/U_PagamentoItau.h"

#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentValidation.h"
#include "finance/payment_files/PaymentLayouts.h"

#include "core/U_Rotinas.h"

#include <QSet>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace itau {

namespace {

// Company block, positions 18-102, of the file and batch headers.
#define TORKA_ITAU_EMPRESA                                                     \
    value("tipo_inscricao_empresa", 18, 1, N),                                 \
    value("cnpj_empresa", 19, 14, N, Document | CutRight),                       \
    filler(33, 20),                                                            \
    value("codigo_agencia", 53, 5, N, CutRight),                               \
    filler(58, 1),                                                             \
    value("numero_conta", 59, 12, N, CutRight),                                \
    filler(71, 1),                                                             \
    value("digito_conta", 72, 1, A, Upper | CutRight),                         \
    value("razao_social_empresa", 73, 30, A, Upper | CutRight)

// Covers positions 1 to 17, three more than the letter needs, because 15 to 17 are zeros in these
// segments. Segment B writes its prefix out by hand, since it keeps the key type in those three
// positions.
#define TORKA_ITAU_DETALHE(segment)                                            \
    constant("341", 1, 3, N),                                                  \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A),                                               \
    constant("000", 15, 3, N)

// The entries run without a gap up to position 240, with the company block in one piece at 18 to
// 102. The bank's name is a constant already padded with blanks to the 30 positions of its field.
constexpr Field kHeaderArquivo[] = {
    constant("341", 1, 3, N), constant("0000", 4, 4, N), constant("0", 8, 1, N), filler(9, 6),
    constant("080", 15, 3, N),
    TORKA_ITAU_EMPRESA,
    constant("BANCO ITAU SA                 ", 103, 30, A), filler(133, 10), constant("1", 143, 1, N),
    value("data_geracao", 144, 8, N), value("hora_geracao", 152, 6, N), filler(158, 9, N), filler(167, 5, N),
    filler(172, 69),
};

// The address fields from 143 to 222 are set neither by setCompany nor by the open step of
// writeFile; the writer passes through cnab240::writeBatchHeader after those have set theirs. The
// layout number here is 040, not the 080 of the file header.
constexpr Field kHeaderLote[] = {
    constant("341", 1, 3, N), value("numero_lote", 4, 4, N), constant("1", 8, 1, N), constant("C", 9, 1, A),
    value("finalidade_doc", 10, 2, N), value("modalidade_pagamento", 12, 2, N), constant("040", 14, 3, N),
    filler(17, 1),
    TORKA_ITAU_EMPRESA,
    filler(103, 40), value("endereco", 143, 30, A, Upper | CutRight), filler(173, 5, N), filler(178, 15),
    value("cidade", 193, 20, A, Upper | CutRight), value("cep", 213, 5, N), value("complemento_cep", 218, 3, N),
    value("uf", 221, 2, A, Upper | CutRight), filler(223, 18),
};

// Positions 18-43 hold the payee's clearing, bank, agency and account in the
// form of the payee's bank (Itaú's own accounts have a five-digit number) or,
// for a PIX transfer to a key, the PIX clearing "009" and blanks.
constexpr Field kSegmentoA[] = {
    TORKA_ITAU_DETALHE("A"), value("codigo_camara", 18, 3, N), value("banco_favorecido", 21, 3, A),
    value("agencia_conta_favorecido", 24, 20, A), value("razao_social_favorecido", 44, 30, A, Upper | CutRight),
    value("seu_numero", 74, 20, A, Trimmed), value("data_pagamento", 94, 8, N), constant("009", 102, 3, A),
    value("ispb_favorecido", 105, 15, N), value("valor_pagamento", 120, 15, N), filler(135, 20), filler(155, 8, N),
    filler(163, 15, N), filler(178, 20), filler(198, 6, N), value("cnpj_favorecido", 204, 14, N, Document | CutRight),
    filler(218, 12), constant("0", 230, 1, N), filler(231, 10),
};

// One table serves three uses. The key type at 15 is left blank unless the payment goes to a PIX
// key, and the 100 positions at 128 hold either that key or the payee's e-mail; segmentB chooses.
// The postal code is one field of eight here.
constexpr Field kSegmentoB[] = {
    constant("341", 1, 3, N), value("numero_lote", 4, 4, N), constant("3", 8, 1, N),
    value("sequencial_registro", 9, 5, N), constant("B", 14, 1, A), value("tipo_chave", 15, 3, A),
    value("tipo_inscricao_favorecido", 18, 1, N), value("cnpj_favorecido", 19, 14, N, Document | CutRight),
    value("endereco_fornecedor", 33, 30, A, Upper | CutRight), filler(63, 20),
    value("bairro_fornecedor", 83, 15, A, Upper | CutRight), value("cidade_fornecedor", 98, 20, A, Upper | CutRight),
    value("cep", 118, 8, N, CutRight), value("uf_fornecedor", 126, 2, A, Upper),
    value("chave_pix_email", 128, 100, A, Upper), filler(228, 13),
};

// The parameter is the name of the field at 153 to 167. The two tables below are therefore the
// same on paper and differ in the name under which the amount is set, which segmentsJ has to
// match. The bar code is a single field of 44 at 18 to 61.
#define TORKA_ITAU_J(valorPagamento)                                           \
    TORKA_ITAU_DETALHE("J"), value("codigo_barras", 18, 44, A),                \
    value("razao_social_favorecido", 62, 30, A, Upper | CutRight),             \
    value("data_vencimento", 92, 8, N), value("valor_nominal", 100, 15, N),    \
    value("valor_desconto", 115, 15, N), value("valor_acrescimo", 130, 15, N), \
    value("data_pagamento", 145, 8, N), value(valorPagamento, 153, 15, N),     \
    filler(168, 15, N), value("seu_numero", 183, 20, A, Upper | CutRight),     \
    filler(203, 38)

// For a boleto there is no segment A, so this J is the record that pays, and its amount has the
// ordinary name.
constexpr Field kSegmentoJ[] = {TORKA_ITAU_J("valor_pagamento")};
// A PIX QR code's J repeats the amount its segment A pays: not a second payment.
constexpr Field kSegmentoJPix[] = {TORKA_ITAU_J("valor_qrcode")};

// The common part of both J-52 forms, payer and payee, up to position 131. The constant 52 at 18
// and 19 is what recordOf reads to tell this record from a J with the same segment letter.
#define TORKA_ITAU_J52                                                         \
    TORKA_ITAU_DETALHE("J"), constant("52", 18, 2, N),                         \
    value("tipo_pagador", 20, 1, N),                                           \
    value("cnpj_pagador", 21, 15, N, Document | CutRight),                       \
    value("razao_social_pagador", 36, 40, A, Upper | CutRight),                \
    value("tipo_favorecido", 76, 1, N),                                        \
    value("cnpj_favorecido", 77, 15, N, Document | CutRight),                    \
    value("razao_social_favorecido", 92, 40, A, Upper | CutRight)

// Adds the drawer from 132 on. The PIX form below uses the same positions for other data, so the
// two must not be mixed up when a line is read back.
constexpr Field kSegmentoJ52[] = {
    TORKA_ITAU_J52, value("tipo_sacador", 132, 1, N), value("cnpj_sacador", 133, 15, N, Document | CutRight),
    value("razao_social_sacador", 148, 40, A, Upper | CutRight), filler(188, 53),
};

// The PIX QR code's payload and the payee's key in place of the drawer.
constexpr Field kSegmentoJ52Pix[] = {
    TORKA_ITAU_J52, value("pix_qrcode", 132, 77, A), value("chave_pix", 209, 32, A),
};

// Positions 1 to 23, the same in the three trailers. The amounts start at 24 and differ by kind.
#define TORKA_ITAU_TRAILER_LOTE                                                \
    constant("341", 1, 3, N), value("numero_lote", 4, 4, N),                   \
    constant("5", 8, 1, N), filler(9, 9),                                      \
    value("quantidade_registros", 18, 6, N)

// Used for the credit, PIX and boleto batches, with one sum of 18 positions.
constexpr Field kTrailerLote[] = {
    TORKA_ITAU_TRAILER_LOTE, value("valor_total", 24, 18, N), filler(42, 18, N), filler(60, 181),
};

// Same place for the total as in the plain trailer, but followed by a field of 15 for a second
// total instead of the numeric filler of 18.
constexpr Field kTrailerLoteO[] = {
    TORKA_ITAU_TRAILER_LOTE, value("valor_total", 24, 18, N), value("valor_total_moeda", 42, 15, N),
    filler(57, 184),
};

// Four sums of 14 positions each, from 24 to 79. The total is the last of them, at 66, so it does
// not stand where the other two trailers have theirs.
constexpr Field kTrailerLoteN[] = {
    TORKA_ITAU_TRAILER_LOTE, value("valor_principal", 24, 14, N), value("valor_outras_entidades", 38, 14, N),
    value("valor_acrescimos", 52, 14, N), value("valor_total", 66, 14, N), filler(80, 161),
};

constexpr Field kTrailerArquivo[] = {
    constant("341", 1, 3, N), constant("9999", 4, 4, N), constant("9", 8, 1, N), filler(9, 9),
    value("quantidade_lotes", 18, 6, N), value("quantidade_registros", 24, 6, N), filler(30, 211),
};

#undef TORKA_ITAU_EMPRESA
#undef TORKA_ITAU_DETALHE
#undef TORKA_ITAU_J52
#undef TORKA_ITAU_J
#undef TORKA_ITAU_TRAILER_LOTE

} // namespace

// Each object joins a field table to a label and the record length of 240. They stand outside the
// anonymous namespace, while the tables stay private to this file.
const RecordLayout HeaderArquivo{"Header de arquivo", 240, kHeaderArquivo};
const RecordLayout HeaderLote{"Header de lote", 240, kHeaderLote};
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoJ{"Segmento J", 240, kSegmentoJ};
const RecordLayout SegmentoJPix{"Segmento J (PIX QR Code)", 240, kSegmentoJPix};
const RecordLayout SegmentoJ52{"Segmento J-52", 240, kSegmentoJ52};
const RecordLayout SegmentoJ52Pix{"Segmento J-52 (PIX)", 240, kSegmentoJ52Pix};
const RecordLayout TrailerLote{"Trailer de lote", 240, kTrailerLote};
const RecordLayout TrailerLoteO{"Trailer de lote (contas e tributos com código de barras)", 240, kTrailerLoteO};
const RecordLayout TrailerLoteN{"Trailer de lote (tributos)", 240, kTrailerLoteN};
const RecordLayout TrailerArquivo{"Trailer de arquivo", 240, kTrailerArquivo};

// The single place that turns a modality code into a batch kind. Validation, writing and recordOf
// all go through it, so a code added here changes the segments written, the trailer form and the
// layout a line is read with at the same time. A code found nowhere gives None, which validateItem
// refuses.
BatchKind kindOf(const QString& m)
{
    // The sets are built once, on the first call. The codes in them and in the comparisons below
    // do not overlap, so the order of the tests does not affect the answer.
    static const QSet<QString> credit{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"};
    static const QSet<QString> taxN{"16", "17", "18", "22", "25", "27"};
    if (credit.contains(m)) return BatchKind::A;
    // Two PIX kinds are kept apart because they write different records: 45 pays to a key and ends
    // with segment B, 47 pays a QR code and adds a J and a J-52.
    if (m == QLatin1String("45")) return BatchKind::Pix;
    if (m == QLatin1String("47")) return BatchKind::PixQrCode;
    if (m == QLatin1String("30") || m == QLatin1String("31")) return BatchKind::Boleto;
    // These codes are repeated in validateItem, where they make the boleto's typed line
    // compulsory; the two lists have to stay equal.
    if (m == QLatin1String("13") || m == QLatin1String("19") || m == QLatin1String("28")) return BatchKind::O;
    if (taxN.contains(m)) return BatchKind::N;
    return BatchKind::None;
}

// The tax segments' layouts are listed along with those defined above, so a caller sees the
// records of the whole bank file in one view.
std::span<const RecordLayout* const> all()
{
    // Static, so that the span returned stays valid after the call.
    static const RecordLayout* const layouts[] = {
        &HeaderArquivo, &HeaderLote,  &SegmentoA,   &SegmentoB,   &SegmentoJ,   &SegmentoJPix, &SegmentoJ52,
        &SegmentoJ52Pix, &SegmentoO,  &SegmentoN01, &SegmentoN02, &SegmentoN03, &SegmentoN05,
        &SegmentoN07,   &SegmentoBTributo, &SegmentoBTributoGare, &TrailerLote, &TrailerLoteO,
        &TrailerLoteN,  &TrailerArquivo};
    return layouts;
}

// Finds the layout of a written line. The record type at position 8 and the segment letter at 14
// are not enough here: trailers, B, J and J-52 also depend on the batch's kind, which the line
// does not carry and the caller's modality supplies. Null means that no layout matches.
const RecordLayout* recordOf(std::string_view line, std::string_view modalityView)
{
    // Nineteen characters are needed because the form code of J and N is read from positions 18
    // and 19. The test is made for all record types, before the type is known.
    if (line.size() < 19)
        return nullptr;
    const QString modality = QString::fromLatin1(modalityView.data(), static_cast<qsizetype>(modalityView.size()));
    const BatchKind kind = kindOf(modality);
    switch (line[7]) {
    case '0': return &HeaderArquivo;
    case '1': return &HeaderLote;
    // The same three-way choice that the close step of writeFile makes when it writes the trailer.
    case '5': return kind == BatchKind::O ? &TrailerLoteO : kind == BatchKind::N ? &TrailerLoteN : &TrailerLote;
    case '9': return &TrailerArquivo;
    case '3': break;
    default: return nullptr;
    }
    switch (line[13]) {
    case 'A': return &SegmentoA;
    case 'B':
        // In a batch of kind N the segment B is a tax record with its own layouts, and modality 22
        // has one to itself; elsewhere it is the payee's address record.
        if (kind != BatchKind::N) return &SegmentoB;
        return modality == QLatin1String("22") ? &SegmentoBTributoGare : &SegmentoBTributo;
    case 'J':
        // A J-52 has 52 at positions 18 and 19, where a J has the start of its bar code. The J of
        // a QR code has zeros there, as segmentsJ writes 44 of them. The batch kind then picks the
        // boleto or the PIX form.
        if (line.substr(17, 2) != "52") return kind == BatchKind::PixQrCode ? &SegmentoJPix : &SegmentoJ;
        return kind == BatchKind::PixQrCode ? &SegmentoJ52Pix : &SegmentoJ52;
    case 'O': return &SegmentoO;
    // The form code at positions 18 and 19 names the tax layout. Forms 07 and 08 share one, and an
    // unknown form gives null.
    case 'N': {
        const std::string_view form = line.substr(17, 2);
        if (form == "01") return &SegmentoN01;
        if (form == "02") return &SegmentoN02;
        if (form == "03") return &SegmentoN03;
        if (form == "05") return &SegmentoN05;
        if (form == "07" || form == "08") return &SegmentoN07;
        return nullptr;
    }
    default: return nullptr;
    }
}

// Raises the caller's counter before using it, so a counter starting at 0 gives the first segment
// number 1. One call per record is required: a second call for the same record would leave a hole
// in the batch's numbering.
void detailStart(RecordWriter& w, const ItemContext& c, int& sequence)
{
    w.set("numero_lote", c.lote).set("sequencial_registro", ++sequence);
}

} // namespace itau

namespace {

using namespace itau;
using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7990*/");

// The three widths repeat those in the field tables of the PIX J-52 and of segment B. validateItem
// compares text lengths with them, so a change in a table has to be made here too.
constexpr int kPixQrCodeWidth = 77;   // segment J-52, positions 132-208
constexpr int kPixKeyWidthJ52 = 32;   // segment J-52, positions 209-240
// Also the length to which segmentB cuts an e-mail address, which shares the field with the key.
constexpr int kPixKeyWidthB = 100;    // segment B, positions 128-227

// The registration type passes through toInt, so "02" becomes "2" and fits its single position,
// while an empty or non-numeric value becomes "0". The remaining fields go in as text. It serves
// the file header and the batch header, which both contain the company block.
void setCompany(RecordWriter& w, const PaymentItem& p)
{
    w.set("tipo_inscricao_empresa", QString::number(p.trimmed(TORKA_COLUMN("TIPO_INSCRICAO_EMPRESA")).toInt()))
        .set("cnpj_empresa", p.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("codigo_agencia", p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("numero_conta", p.trimmed(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta", p.trimmed(TORKA_COLUMN("DIGITO_CONTA")))
        .set("razao_social_empresa", p.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")));
}

QString zeros(int n) { return QString(n, u'0'); }

// Positions 21-43 of segment A for a payee at a bank (not a PIX key).
QString agencyAndAccount(const PaymentItem& it, const QString& modality)
{
    // Both forms come to exactly 20 characters, the width of the field at 24 to 43. The payee's
    // bank at 21 to 23 is a field of its own and is set by segmentsOfItem.
    const QString agency = it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR"));
    const QString account = it.trimmed(TORKA_COLUMN("CONTA_CORRENTE"));
    const QString digit = it.trimmed(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    // Own accounts have a zero before a four-digit agency and seven zeros before a five-digit
    // account. Agency 1234, account 12345 and digit 6 give "01234 000000012345 6".
    if (it.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 341) {
        const QString head = QStringLiteral("0") + CompletaZerosEsquerda(agency.left(4), 4) + u' ' + zeros(7);
        // For modalities 02 and 10 the account is replaced by zeros and the digit by 0, but the
        // agency stays: agency 1234 gives "01234 000000000000 0".
        if (modality == QLatin1String("02") || modality == QLatin1String("10"))
            return head + zeros(5) + QStringLiteral(" 0");
        return head + CompletaZerosEsquerda(account, 5) + u' ' + CompletaEspacosDireita(digit.left(1), 1);
    }
    // Other banks may have a check digit of two characters, which fills the last two positions. A
    // single one is put in the second position after a blank, which keeps the total at 20: agency
    // 123, account 4567 and digit 8 give "00123 000000004567 8".
    const QString twoDigits = digit.size() >= 2 ? digit.left(2) : QStringLiteral(" ") + CompletaEspacosDireita(digit.left(1), 1);
    return CompletaZerosEsquerda(agency.left(5), 5) + u' ' + CompletaZerosEsquerda(account.left(12), 12) + twoDigits;
}

// Returns the filled writer, and the caller takes the line from it. The number is drawn from the
// sequence at the moment of the call, so the call has to stand where the record goes in the file.
RecordWriter segmentB(const ItemContext& c, int& sequence)
{
    const PaymentItem& it = c.item;
    // True for modality 45 alone. A QR code payment also gets a segment B, but its key belongs in
    // the J-52 and the B carries the e-mail.
    const bool pixKey = kindOf(c.batchModality) == BatchKind::Pix;
    RecordWriter b(SegmentoB);
    detailStart(b, c, sequence);
    // The key is passed whole, since validateItem has refused one that is too long, while an
    // e-mail is cut to the field: losing its end does not change who is paid.
    b.set("tipo_chave", pixKey ? it.trimmed(TORKA_COLUMN("TIPO_CHAVE")) : QString())
        .set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")))
        .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
        .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")))
        .set("cep", FormataNumero8(it.text(TORKA_COLUMN("CEP_FORNECEDOR"))))
        .set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")))
        .set("chave_pix_email", pixKey ? it.trimmed(TORKA_COLUMN("CHAVE_PIX")) : it.text(TORKA_COLUMN("EMAIL_FORNECEDOR")).left(kPixKeyWidthB));
    return b;
}

// Puts together the 44 characters of a boleto's bar code: bank 3, the figure 9, check digit 1, due
// factor 4, value 10 and free field 25. A value of 150.00 becomes 15000 cents and is written
// "0000015000". The free field is upper-cased, stripped of accents and padded on the right, the
// other parts on the left.
QString barCode(const PaymentItem& it)
{
    return CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")), 3) + u'9' +
           CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("DIGITO_CODIGO_BARRA")).left(1), 1) +
           CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("FATOR_VENCIMENTO")), 4) +
           CompletaZerosEsquerda(centsText(it.amount(TORKA_COLUMN("VALOR_DOCUMENTO"))), 10) +
           CompletaEspacosDireita(MaiusculasAZ(RemoveAcentos(it.text(TORKA_COLUMN("CAMPO_LIVRE")))), 25);
}

// Appends the J and the J-52 to the caller's lines, drawing two numbers from the sequence. It
// serves boletos and PIX QR codes, and the flag chooses layout, bar code, amounts and the last
// block together, because each layout knows just its own field names.
void segmentsJ(const ItemContext& c, int& sequence, std::vector<QByteArray>& lines)
{
    const PaymentItem& it = c.item;
    const bool qrCode = kindOf(c.batchModality) == BatchKind::PixQrCode;
    const Currency due = cnab240::amountDue(it);
    RecordWriter j(qrCode ? SegmentoJPix : SegmentoJ);
    detailStart(j, c, sequence);
    // A QR code has no bar code and gets zeros in its place, and its nominal value is the amount
    // due. The increase is late interest plus fine, read straight from the item. The amount's
    // field name has to be the one of the layout chosen above.
    j.set("codigo_barras", qrCode ? zeros(44) : barCode(it))
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("data_vencimento", cnab240::ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"))))
        .setAmount("valor_nominal", qrCode ? due : c.amounts.nominal)
        .setAmount("valor_desconto", c.amounts.deductions)
        .setAmount("valor_acrescimo", it.amount(TORKA_COLUMN("VALOR_MORA")) + it.amount(TORKA_COLUMN("MULTA")))
        .set("data_pagamento", cnab240::ddmmyyyy(c.paymentDate))
        .setAmount(qrCode ? "valor_qrcode" : "valor_pagamento", due)
        .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
    lines.push_back(j.line());

    // The second record repeats the payee and adds the payer. It must follow its J directly and
    // takes the next number.
    RecordWriter j52(qrCode ? SegmentoJ52Pix : SegmentoJ52);
    detailStart(j52, c, sequence);
    j52.set("tipo_pagador", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_PAGADOR"))))
        .set("cnpj_pagador", it.text(TORKA_COLUMN("CNPJ_CPF_PAGADOR")))
        .set("razao_social_pagador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_PAGADOR")))
        .set("tipo_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")));
    // Sets the block from position 132 on: payload and key for a QR code, drawer for a boleto. The
    // names exist in one layout each, so the branches cannot be merged.
    if (qrCode) {
        j52.set("pix_qrcode", it.trimmed(TORKA_COLUMN("PIX_QRCODE"))).set("chave_pix", it.trimmed(TORKA_COLUMN("CHAVE_PIX")));
    } else {
        j52.set("tipo_sacador", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_SACADOR"))))
            .set("cnpj_sacador", it.text(TORKA_COLUMN("CNPJ_CPF_SACADOR")))
            .set("razao_social_sacador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_SACADOR")));
    }
    lines.push_back(j52.line());
}

// Builds the records of one item in file order and advances the sequence by as many as it builds.
// The sums are passed on to the tax segments and left alone for the other kinds. It is called both
// for the trial rendering in validateItem and for the real one in writeFile.
std::vector<QByteArray> segmentsOfItem(const ItemContext& c, int& sequence, TaxSums& sums)
{
    const PaymentItem& it = c.item;
    const BatchKind kind = kindOf(c.batchModality);
    std::vector<QByteArray> lines;
    switch (kind) {
    case BatchKind::A:
    case BatchKind::Pix:
    case BatchKind::PixQrCode: {
        const bool pix = kind != BatchKind::A;
        RecordWriter a(SegmentoA);
        // Draws the number for A before segmentB is called further down, so A precedes B in number
        // as well as in place.
        detailStart(a, c, sequence);
        // A transfer to a key names no bank or account, so those 23 positions are blank and
        // clearing 009 marks the form. A QR code payment takes the other branch with the credits
        // and shows bank and account.
        if (kind == BatchKind::Pix)
            a.set("codigo_camara", "009").set("banco_favorecido", QString()).set("agencia_conta_favorecido", QString());
        else
            a.set("codigo_camara", "000")
                .set("banco_favorecido", CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")), 3))
                .set("agencia_conta_favorecido", agencyAndAccount(it, c.batchModality));
        // For both PIX kinds the 15 positions at 105 are the eight-digit ISPB, "04" and five
        // zeros: 12345678 gives "123456780400000". Other credits have 15 zeros. The payment date
        // comes from the item's own column here, while segmentsJ uses the date in the context.
        a.set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
            .set("data_pagamento", cnab240::ddmmyyyy(it.date(TORKA_COLUMN("DATA_PAGAMENTO_SEM_FORMATO"))))
            .set("ispb_favorecido", pix ? CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("CODIGO_ISPB")), 8) +
                                              QStringLiteral("04") + zeros(5)
                                        : zeros(15))
            .setAmount("valor_pagamento", cnab240::amountDue(it))
            .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")));
        lines.push_back(a.line());
        lines.push_back(segmentB(c, sequence).line());
        // A QR code payment ends up with four records: starting from 0, A takes 1, B 2, J 3 and
        // J-52 4.
        if (kind == BatchKind::PixQrCode)
            segmentsJ(c, sequence, lines);
        break;
    }
    // For boletos B comes last: J takes 1, J-52 2 and B 3.
    case BatchKind::Boleto:
        segmentsJ(c, sequence, lines);
        lines.push_back(segmentB(c, sequence).line());
        break;
    case BatchKind::O:
    case BatchKind::N:
        // The tax segments build the full list themselves and add their figures to the sums that
        // the tax trailer needs.
        lines = taxSegments(c, sequence, sums);
        break;
    // No records result. validateItem turns such items away with a message, so this branch gives
    // the switch an answer for the last kind.
    case BatchKind::None:
        break;
    }
    return lines;
}

QString itemName(const PaymentItem& item) { return item.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")); }

// Logs the problems of one item. The first checks run on regardless of each other; after them a
// missing modality or service, an unknown kind or a tax problem ends the work, since the later
// checks need a known kind and the rendering needs usable data.
void validateItem(PaymentRun& run, const PaymentItem& item)
{
    refuseUnfitCompany(run, item, HeaderArquivo);
    refuseUnfitCompany(run, item, HeaderLote);
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    if (item.isTitle() && modality.isEmpty())
        run.log(item, QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
    if (item.blank(TORKA_COLUMN("FINALIDADE_DOC")))
        run.log(item, QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    if (item.isTitle() && (modality == QLatin1String("13") || modality == QLatin1String("19") ||
                           modality == QLatin1String("28")) &&
        item.blank(TORKA_COLUMN("LINHA_DIGITAVEL_BOLETO")))
        run.log(item, QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    // Modality and service together make up a batch, and the kind comes from the modality, so
    // without either there is nothing further to check.
    if (modality.isEmpty() || item.blank(TORKA_COLUMN("FINALIDADE_DOC")))
        return;
    const BatchKind kind = kindOf(modality);
    // An item the file would not carry is refused, never counted without a record.
    if (kind == BatchKind::None) {
        run.log(item, QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Itaú!").arg(modality));
        return;
    }
    // The PIX payload and key: a longer text is refused, never cut, since a
    // cut code or key pays someone else or nobody.
    const QString qrCode = item.trimmed(TORKA_COLUMN("PIX_QRCODE"));
    const QString key = item.trimmed(TORKA_COLUMN("CHAVE_PIX"));
    if (kind == BatchKind::PixQrCode && qrCode.size() > kPixQrCodeWidth)
        run.log(item, QStringLiteral("Pagamento %1: o QR Code PIX tem %2 caracteres e o arquivo do Itaú aceita até %3!")
                          .arg(itemName(item)).arg(qrCode.size()).arg(kPixQrCodeWidth));
    // The key goes to the J-52 for a QR code, with room for 32 characters, and to segment B for a
    // transfer to a key, with room for 100. A key of 36 characters is therefore refused in the
    // first case and accepted in the second.
    const int keyWidth = kind == BatchKind::PixQrCode ? kPixKeyWidthJ52 : kPixKeyWidthB;
    if ((kind == BatchKind::PixQrCode || kind == BatchKind::Pix) && key.size() > keyWidth)
        run.log(item, QStringLiteral("Pagamento %1: a chave PIX tem %2 caracteres e o arquivo do Itaú aceita até %3!")
                          .arg(itemName(item)).arg(key.size()).arg(keyWidth));
    // Not all modalities of kind A pay into an account: agencyAndAccount writes zeros for 02 and
    // 10, for example. The helper decides which need full account data.
    if (kind == BatchKind::A && creditsAnAccount(modality))
        refuseIncompleteCredit(run, item);
    // Asked for just with modality 45, where the key is the sole thing in the records that says
    // where the money goes.
    if (kind == BatchKind::Pix && key.isEmpty())
        run.log(item, QStringLiteral("Pagamento %1: a chave PIX não foi informada!").arg(itemName(item)));
    const ItemAmounts amounts = itemAmounts(item, run.paymentDate());
    if (kind == BatchKind::O || kind == BatchKind::N) {
        // The problems are collected as a list so that all of them are reported, and the item is
        // not rendered if there is one.
        const QStringList problems = taxProblems(item, amounts, modality);
        for (const QString& p : problems)
            run.log(item, p);
        if (!problems.isEmpty())
            return;
    }
    // A trial rendering with batch 1 and a sequence and sums of its own. The lines are thrown
    // away, and writeFile renders the item again, because its segment numbers depend on the items
    // before it in the batch.
    run.refuseUnfit(item, [&] {
        int sequence = 0;
        TaxSums sums;
        segmentsOfItem({item, amounts, run.paymentDate(), modality, 1}, sequence, sums);
    });
}

// Works in the order of the file: header, the parts of each batch, file trailer. Through
// cnab240::writeBatchParts the steps open, render, take and close are run for each batch. Render
// leaves the batch untouched except for the sequence passed to it; take is the step that writes
// details and updates count and sums.
void writeFile(PaymentRun& run)
{
    const PaymentItem& parametro = run.parametro();
    run.password().SetTotalPagar(cnab240::amountToPay(run.items()).toDouble());
    // Not const, since empty batches are removed from the list next.
    std::vector<cnab240::Batch> batches = cnab240::readBatches(run);
    // A batch without items is not written: the bank refuses an empty batch.
    std::erase_if(batches, [](const cnab240::Batch& b) { return b.items.empty(); });
    cnab240::Counters counters;

    RecordWriter h(HeaderArquivo);
    setCompany(h, parametro);
    h.set("data_geracao", run.startedAt().date().toString(QStringLiteral("ddMMyyyy")))
        .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")));
    run.writeRecord(h);
    counters.control();

    // Batches are numbered by this counter and not by the number they were read with, because
    // removing the empty ones may leave gaps in the latter.
    long long numero = 0;
    for (const cnab240::Batch& batch : batches) {
        ++numero;
        const BatchKind kind = kindOf(batch.modalidade);
        // Counts the batch header as the first record, and the close step adds the trailer: a
        // batch with three details is reported as 5.
        long long batchRecords = 1;
        TaxSums sums;
        // Runs for each part of a batch, so a batch that is split gets a full header with its own
        // number every time.
        const auto open = [&](long long lote) {
            RecordWriter bh(HeaderLote);
            setCompany(bh, parametro);
            bh.set("numero_lote", lote)
                .set("finalidade_doc", batch.finalidade)
                .set("modalidade_pagamento", batch.modalidade);
            // Clears count and sums for the new part; otherwise its trailer would repeat the
            // records and amounts of the part before.
            cnab240::writeBatchHeader(run, bh, counters, [&] {
                batchRecords = 1;
                sums = TaxSums();
            });
        };
        // An item's records with the batch's sums as they are after it: a rendering only
        // measured leaves the batch's own sums as they were.
        struct Rendered {
            std::vector<QByteArray> lines;
            // Holds the state after the item, to be adopted by the batch in the take step if the
            // item is written to it.
            TaxSums sums;
        };
        const auto render = [&](const PaymentItem& item, long long lote, int& sequence) {
            // Starts from a copy of the batch's sums, so the tax segments add to the copy.
            Rendered r{{}, sums};
            const ItemAmounts amounts = itemAmounts(item, run.paymentDate());
            // Here the real batch number and the running sequence are used, in place of the 1 and
            // 0 of the trial rendering.
            r.lines = segmentsOfItem({item, amounts, run.paymentDate(), batch.modalidade, lote}, sequence, r.sums);
            return r;
        };
        // Makes a rendering final: the lines go to the file and into the counts of the run, the
        // file and the batch, which must grow together by one per record.
        const auto take = [&](const PaymentItem& item, Rendered&& r) {
            for (const QByteArray& line : r.lines) {
                run.writeRecord(line);
                ++run.QtdDetalhes;
                ++counters.registros;
                ++batchRecords;
            }
            // The sums are replaced first and the paid amount is added afterwards; in the other
            // order the assignment would wipe out the addition. The amount is added once per item,
            // however many records it has, so a QR code's A and J count as one payment.
            sums = std::move(r.sums);
            sums.paid += cnab240::amountDue(item);
        };
        // The count is raised for the trailer before it is written, because the trailer's own
        // figure includes it.
        const auto close = [&](long long lote) {
            ++batchRecords;
            // The tax kinds need the separate totals gathered in the sums, so the whole structure
            // is passed on; the other kinds show the paid amount alone.
            if (kind == BatchKind::O || kind == BatchKind::N) {
                run.writeRecord(taxTrailer(kind, lote, batchRecords, sums));
            } else {
                RecordWriter t(TrailerLote);
                t.set("numero_lote", lote).set("quantidade_registros", batchRecords).setAmount("valor_total", sums.paid);
                run.writeRecord(t);
            }
            counters.control();
            // The file's written total grows by the paid sum for taxes too, whatever totals their
            // trailer shows.
            counters.written += sums.paid;
        };
        // A batch past its record counter goes on in further batches, numbered on.
        numero += cnab240::writeBatchParts(batch.items, numero, open, render, take, close) - 1;
    }
    // After the loop the counter equals the number of the last batch written, which is also how
    // many there are; it is 0 if none was left.
    cnab240::writeFileTrailer(run, counters, TrailerArquivo, numero);
}

} // namespace

// Hands the item check and the file writer of this bank to the shared payment run, together with
// the bank code and the two screens.
void GeraPagamentoEletronicoItau(SendingScreen** sendingRef, PasswordScreen* password)
{
    // Built on the first call and kept for later ones. A column newly read by a check, a segment
    // or a tax segment has to be added to the list inside, or it will not be fetched for the
    // items.
    static const PaymentLayout layout = [] {
        PaymentLayout p = cnab240::layoutOf(kTag, 341, validateItem, writeFile);
        // Every item column this file's checks and records (the tax segments' too) can
        // read: only these are read.
        p.itemColumns = columnNames({
            "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "RAZAO_SOCIAL_EMPRESA",
            "DATA_VENCIMENTO_SEM_FORMATO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO",
            "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA", "DIAS_ATRASO",
            "DIGITO_CODIGO_BARRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE",
            "FINALIDADE_DOC", "CODIGO_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR",
            "CEP_FORNECEDOR", "CGC_FORNECEDOR", "UF_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR",
            "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "RAZAO_SOCIAL_FAVORECIDO",
            "TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO", "VALOR_BRUTO", "CODIGO_PARAMETRO_PAG_INSS",
            "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
            "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL_TRIBUTO",
            "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA",
            "VALOR_RECEITA_BRUTA_ACUMULADA", "EMAIL_FORNECEDOR", "FONE_FORNECEDOR", "LINHA_DIGITAVEL_BOLETO",
            "VALOR_HONORARIO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR",
            "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX",
            "PIX_QRCODE", "CODIGO_ISPB", "DATA_PAGAMENTO_SEM_FORMATO", "TIPO", "VALOR_MORA"});
        return p;
    }();
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
