// HSBC payment file (bank 399): the FEBRABAN CNAB 240 record structure with
// the bank's own field contents. A file header, one batch per pair of service
// and modality of the items, the detail segments of each item (J for boletos;
// A, B and D for modality 34; A and B for every other modality), a trailer per
// batch and a file trailer. Every record has 240 positions.
#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"
#include "finance/payment_files/PaymentValidation.h"

#include "core/U_Rotinas.h"

#include <QSet>
#include <span>
#include <vector>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace hsbc {

namespace {

// Company block, positions 18-102, of the file and batch headers.
#define TORKA_HSBC_EMPRESA                                                     \
    constant("2", 18, 1, N),                                                   \
    value("cnpj_empresa", 19, 14, N, Document | CutLeft),                        \
    value("identificacao_empresa", 33, 6, N),                                  \
    filler(39, 14),                                                            \
    value("codigo_agencia", 53, 5, N),                                         \
    filler(58, 1),                                                             \
    value("numero_conta", 59, 12, N),                                          \
    value("digito_conta", 71, 1, A, Upper | CutRight),                         \
    filler(72, 1),                                                             \
    value("razao_social_empresa", 73, 30, A, Upper | CutRight)

// Positions 1-14 of every detail segment.
#define TORKA_HSBC_DETALHE(segment)                                            \
    constant("399", 1, 3, N),                                                  \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A)

// The entries follow one another without a gap: each start is the previous start plus its width,
// and the last one, 178 with 63, ends on 240. Changing a width means moving the fields after it.
// The company block fills 18 to 102 in one piece, so the bank's name starts at 103.
constexpr Field kHeaderArquivo[] = {
    constant("399", 1, 3, N), constant("0000", 4, 4, N), constant("0", 8, 1, N), filler(9, 9),
    TORKA_HSBC_EMPRESA,
    value("nome_banco", 103, 30, A, Upper | CutRight), filler(133, 10), constant("1", 143, 1, N),
    value("data_geracao", 144, 8, N), value("hora_geracao", 152, 6, N), value("numero_pagamento", 158, 6, N),
    constant("020", 164, 3, N), constant("01600", 167, 5, N), constant("CPG", 172, 3, A), constant("Y2K", 175, 3, A),
    filler(178, 63),
};

// Shares the company block with the file header, so setCompany fills both. The address fields from
// 143 to 222 are set neither by setCompany nor by the open step of writeFile, which hands the
// writer to cnab240::writeBatchHeader after setting the batch number, service and modality.
constexpr Field kHeaderLote[] = {
    constant("399", 1, 3, N), value("numero_lote", 4, 4, N), constant("1", 8, 1, N), constant("C", 9, 1, A),
    value("finalidade_doc", 10, 2, N), value("modalidade_pagamento", 12, 2, N), constant("020", 14, 3, N),
    filler(17, 1),
    TORKA_HSBC_EMPRESA,
    filler(103, 40), value("endereco", 143, 30, A, Upper | CutRight), filler(173, 20),
    value("cidade", 193, 20, A, Upper | CutRight), value("cep", 213, 5, N), value("complemento_cep", 218, 3, N),
    value("uf", 221, 2, A, Upper | CutRight), constant("N", 223, 1, A), filler(224, 17),
};

// The payee's account and its digit are separate fields here, 30 to 41 and 42, so segmentsOfItem
// can replace both for the modalities that carry no real account. The item's own number has no cut
// flag, unlike the payee's name beside it.
constexpr Field kSegmentoA[] = {
    TORKA_HSBC_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_camara", 18, 3, A, Upper | CutRight), value("banco_favorecido", 21, 3, N),
    value("agencia_favorecido", 24, 5, N), filler(29, 1), value("conta_favorecido", 30, 12, N),
    value("digito_conta_favorecido", 42, 1, A), filler(43, 1),
    value("razao_social_favorecido", 44, 30, A, Upper | CutRight), value("seu_numero", 74, 16, A, Trimmed),
    filler(90, 4), value("data_vencimento", 94, 8, N), constant("R$ ", 102, 3, A), filler(105, 17),
    value("valor_pagamento", 122, 13, N), constant("N", 135, 1, A), filler(136, 94), constant("0", 230, 1, N),
    filler(231, 10),
};

// The postal code is split into five and three characters of kind A, while the batch header holds
// the same two parts as kind N. The writer therefore supplies two pieces of one column.
constexpr Field kSegmentoB[] = {
    TORKA_HSBC_DETALHE("B"), filler(15, 3), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutLeft), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    filler(63, 20), value("bairro_fornecedor", 83, 15, A, Upper | CutRight),
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight), value("cep", 118, 5, A, Upper | CutRight),
    value("complemento_cep", 123, 3, A, Upper | CutRight), value("uf_fornecedor", 126, 2, A, Upper), filler(128, 113),
};

// Modality 34: the social-security payment that follows the segments A and B.
constexpr Field kSegmentoD[] = {
    TORKA_HSBC_DETALHE("D"), filler(15, 25), value("cnpj_favorecido", 40, 14, N, Document | CutLeft),
    value("codigo_parametro_pag_inss", 54, 4, N), value("competencia", 58, 6, N), value("valor_inss", 64, 15, N),
    filler(79, 15, N), value("valor_encargos", 94, 15, N), filler(109, 132),
};

// Positions 18 to 61 are the 44 characters of a boleto bar code, laid out in pieces: bank 3, the
// constant 9, check digit 1, due factor 4, value 10 and free field 25. The amounts after them are
// 13 wide, with a two-position filler before each.
constexpr Field kSegmentoJ[] = {
    TORKA_HSBC_DETALHE("J"), constant("0", 15, 1, N), constant("00", 16, 2, N), value("banco_favorecido", 18, 3, N),
    constant("9", 21, 1, N), value("digito_codigo_barras", 22, 1, N), value("fator_vencimento", 23, 4, N),
    value("valor_documento", 27, 10, N), value("campo_livre", 37, 25, A, Upper),
    value("razao_social_favorecido", 62, 30, A, Upper | CutRight), value("data_vencimento", 92, 8, N),
    filler(100, 2), value("valor_nominal", 102, 13, N), filler(115, 2), value("valor_desconto", 117, 13, N),
    filler(130, 2), value("valor_acrescimo", 132, 13, N), value("data_pagamento", 145, 8, N), filler(153, 2),
    value("valor_pagamento", 155, 13, N), filler(168, 2), filler(170, 13, N),
    value("seu_numero", 183, 20, A, Upper | CutRight), filler(203, 22), constant("N", 225, 1, A), filler(226, 15),
};

// The part the two batch trailers have in common, positions 1 to 41. What follows in each table
// has to start at 42.
#define TORKA_HSBC_TRAILER_LOTE                                                \
    constant("399", 1, 3, N), value("numero_lote", 4, 4, N),                   \
    constant("5", 8, 1, N), filler(9, 9),                                      \
    value("quantidade_registros", 18, 6, N), filler(24, 3),                    \
    value("valor_total", 27, 15, N)

// The two trailers differ from position 42 on: the plain one has one filler to the end, the boleto
// one a numeric filler of 15 at 43 to 57. Both are filled with the same three field names, so
// writeFile can choose the layout and keep one chain of calls.
constexpr Field kTrailerLote[] = {TORKA_HSBC_TRAILER_LOTE, filler(42, 199)};
constexpr Field kTrailerLoteBoleto[] = {TORKA_HSBC_TRAILER_LOTE, filler(42, 1), filler(43, 15, N), filler(58, 183)};

// Carries the batch number 9999 and the record type 9, by which recordOf knows it, and has room
// for six digits of batch count and six of record count.
constexpr Field kTrailerArquivo[] = {
    constant("399", 1, 3, N), constant("9999", 4, 4, N), constant("9", 8, 1, N), filler(9, 9),
    value("quantidade_lotes", 18, 6, N), value("quantidade_registros", 24, 6, N), filler(30, 211),
};

#undef TORKA_HSBC_EMPRESA
#undef TORKA_HSBC_DETALHE
#undef TORKA_HSBC_TRAILER_LOTE

// The two overloads must list the same codes. The string_view one picks the trailer layout when a
// line is read in recordOf, the QString one when it is written; if they differed, a boleto trailer
// would be read with another layout than it was written with.
bool boletoBatch(std::string_view modality) { return modality == "30" || modality == "31"; }
bool boletoBatch(const QString& modality) { return modality == QLatin1String("30") || modality == QLatin1String("31"); }

} // namespace

// These objects stand outside the anonymous namespace that holds their field tables. The tables
// are constexpr and so are ready before any of these objects is built, whatever the order of
// initialisation between source files.
const RecordLayout HeaderArquivo{"Header de arquivo", 240, kHeaderArquivo};
const RecordLayout HeaderLote{"Header de lote", 240, kHeaderLote};
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoD{"Segmento D", 240, kSegmentoD};
const RecordLayout SegmentoJ{"Segmento J", 240, kSegmentoJ};
const RecordLayout TrailerLote{"Trailer de lote", 240, kTrailerLote};
const RecordLayout TrailerLoteBoleto{"Trailer de lote (títulos)", 240, kTrailerLoteBoleto};
const RecordLayout TrailerArquivo{"Trailer de arquivo", 240, kTrailerArquivo};

// Gives callers a view of the layouts, not a copy. A new record type has to be added to this array
// as well as to recordOf.
std::span<const RecordLayout* const> all()
{
    // Static, because the returned span points into the array and must stay valid after the
    // function returns.
    static const RecordLayout* const layouts[] = {&HeaderArquivo, &HeaderLote,  &SegmentoA,
                                                  &SegmentoB,     &SegmentoD,   &SegmentoJ,
                                                  &TrailerLote,   &TrailerLoteBoleto, &TrailerArquivo};
    return layouts;
}

// Finds the layout of a written line from the line itself: position 8 gives the record type and,
// for details, position 14 gives the segment letter. The modality has to come from the caller,
// since a batch trailer does not carry it. A null result means that the line matches no record of
// this file.
const RecordLayout* recordOf(std::string_view line, std::string_view modality)
{
    // Index 13 is the highest one read below, so 14 characters are the least needed. The test
    // comes before the record type is known, so a shorter header is turned away too.
    if (line.size() < 14)
        return nullptr;
    switch (line[7]) {
    case '0': return &HeaderArquivo;
    case '1': return &HeaderLote;
    // Both trailers have type 5 at position 8, so the line alone cannot tell them apart;
    // modalities 30 and 31 take the boleto form.
    case '5': return boletoBatch(modality) ? &TrailerLoteBoleto : &TrailerLote;
    case '9': return &TrailerArquivo;
    // A detail record leaves this switch without an answer and goes on to the segment letter.
    case '3': break;
    default: return nullptr;
    }
    // Index 13 is position 14, where TORKA_HSBC_DETALHE puts the segment letter as a constant.
    switch (line[13]) {
    case 'A': return &SegmentoA;
    case 'B': return &SegmentoB;
    case 'D': return &SegmentoD;
    case 'J': return &SegmentoJ;
    default: return nullptr;
    }
}

} // namespace hsbc

namespace {

using namespace hsbc;
using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7325*/");

// Fills the fields of the shared company block, so it works on a writer of the file header or of
// the batch header and on no other layout here. The account and its digit come from columns
// particular to this bank. Both callers pass the run's parameter row, not a payment item.
void setCompany(RecordWriter& w, const PaymentItem& p)
{
    w.set("cnpj_empresa", p.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("identificacao_empresa", p.trimmed(TORKA_COLUMN("IDENTIFICACAO_EMPRESA")))
        .set("codigo_agencia", p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("numero_conta", p.trimmed(TORKA_COLUMN("NUMERO_CONTA_HSBC")))
        .set("digito_conta", p.trimmed(TORKA_COLUMN("DIGITO_CONTA_HSBC")))
        .set("razao_social_empresa", p.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")));
}

// What a segment needs to know besides its own fields. The item is held by reference, so it must
// outlive the context; the callers build the context as a temporary for a single call.
struct ItemContext {
    const PaymentItem& item;
    QDate paymentDate;
    // Decides between the boleto segment and the segments A and B. The item's own modality column
    // is read separately for the account rules.
    QString batchModality;
    long long lote = 1;
};

// Takes the sequence by value and does not advance it, so the segments A, B and D of one item all
// get the number the caller passed.
void detailStart(RecordWriter& w, const ItemContext& c, int sequence)
{
    w.set("numero_lote", c.lote).set("sequencial_registro", sequence);
}

// The segments of one item, in order; every segment of an item carries the
// item's number in its batch.
std::vector<WrittenRecord> segmentsOfItem(const ItemContext& c, int itemNumber)
{
    const PaymentItem& it = c.item;
    // Nominal value, deductions and charges are worked out as of the payment date. The amount
    // actually paid comes from cnab240::amountDue instead.
    const ItemAmounts a = itemAmounts(it, c.paymentDate);
    const QString modality = it.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const QDate vencimento = it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"));
    const Currency due = cnab240::amountDue(it);
    std::vector<WrittenRecord> lines;
    // A boleto gives a single J record and returns at once; the account rules and the segments A,
    // B and D below do not apply to it.
    if (boletoBatch(c.batchModality)) {
        RecordWriter j(SegmentoJ);
        detailStart(j, c, itemNumber);
        // Discount and increase exclude each other. With deductions of 10.00 and charges of 3.00
        // the record shows a discount of 10.00 and an increase of zero; with no deductions and
        // charges of 3.00 it shows zero and 3.00. A negative figure is written as zero in either
        // field. The amount paid is the due amount, not a sum of these fields.
        j.set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
            .set("digito_codigo_barras", it.trimmed(TORKA_COLUMN("DIGITO_CODIGO_BARRA")).left(1))
            .set("fator_vencimento", it.trimmed(TORKA_COLUMN("FATOR_VENCIMENTO")))
            .setAmount("valor_documento", it.amount(TORKA_COLUMN("VALOR_DOCUMENTO")))
            .set("campo_livre", it.text(TORKA_COLUMN("CAMPO_LIVRE")))
            .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
            .set("data_vencimento", cnab240::ddmmyyyy(vencimento))
            .setAmount("valor_nominal", a.nominal)
            .setAmount("valor_desconto", a.deductions > Currency() ? a.deductions : Currency())
            .setAmount("valor_acrescimo",
                       a.deductions <= Currency() && a.charges > Currency() ? a.charges : Currency())
            .set("data_pagamento", cnab240::ddmmyyyy(c.paymentDate))
            .setAmount("valor_pagamento", due)
            .set("seu_numero", it.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")));
        lines.push_back(j.record());
        return lines;
    }
    // These modalities send zeros as the agency. The list is not the same as the one for the
    // account below: 02 keeps its agency but loses its account, and 05 loses its agency but keeps
    // its account.
    const bool noAgency = modality == QLatin1String("05") || modality == QLatin1String("07") ||
                          modality == QLatin1String("34");
    // Starts from the payee's real account, and the branches below replace account and digit
    // together, so that a placeholder number is not paired with a real digit.
    QString conta = it.trimmed(TORKA_COLUMN("CONTA_CORRENTE_HSBC"));
    QString digito = it.trimmed(TORKA_COLUMN("DIGITO_CONTA_CORRENTE_HSBC")).left(1);
    // Modalities 02 and 34 carry twelve zeros and the digit 0, which fills the account field of 12
    // exactly.
    if (modality == QLatin1String("02") || modality == QLatin1String("34")) {
        conta = QStringLiteral("000000000000");
        digito = QStringLiteral("0");
    } else if (modality == QLatin1String("07")) {
        // Modality 07 is marked by ones in place of zeros, with the digit 1 to match.
        conta = QStringLiteral("111111111111");
        digito = QStringLiteral("1");
    }
    // From here on the item takes the form of a credit: A first, then B, then D for modality 34.
    // The order of the push_back calls is the order of the lines in the file.
    RecordWriter w(SegmentoA);
    detailStart(w, c, itemNumber);
    w.set("codigo_camara", it.text(TORKA_COLUMN("CODIGO_COMPENSACAO")))
        .set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        .set("agencia_favorecido", noAgency ? QStringLiteral("00000") : it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
        .set("conta_favorecido", conta)
        .set("digito_conta_favorecido", digito)
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("seu_numero", it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")))
        .set("data_vencimento", cnab240::ddmmyyyy(vencimento))
        .setAmount("valor_pagamento", due);
    lines.push_back(w.record());

    // The postal code is expected with one separator at index 5: "12345-678" gives "12345" from
    // left(5) and "678" from mid(6, 3), which skips the separator. An empty column gives two empty
    // parts.
    const QString cep = it.text(TORKA_COLUMN("CEP_FORNECEDOR"));
    RecordWriter b(SegmentoB);
    detailStart(b, c, itemNumber);
    b.set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("endereco_fornecedor", it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")))
        .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
        .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")))
        .set("cep", cep.left(5))
        .set("complemento_cep", cep.mid(6, 3))
        .set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")));
    lines.push_back(b.record());

    // The period is taken from the month of the due date: 15 March 2024 gives "032024". An invalid
    // date leaves the field unset by passing an empty string instead of formatting a date that
    // does not exist. The segment repeats the due amount already written in A and adds the charges
    // apart.
    if (modality == QLatin1String("34")) {
        RecordWriter d(SegmentoD);
        detailStart(d, c, itemNumber);
        d.set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
            .set("codigo_parametro_pag_inss", it.trimmed(TORKA_COLUMN("CODIGO_PARAMETRO_PAG_INSS")))
            .set("competencia", vencimento.isValid() ? vencimento.toString(QStringLiteral("MMyyyy")) : QString())
            .setAmount("valor_inss", due)
            .setAmount("valor_encargos", a.charges);
        lines.push_back(d.record());
    }
    return lines;
}

// Runs the checks one after another without stopping at the first message, so one pass can report
// several problems of an item. It stops early just where no record can be rendered, without a
// modality or a service, and ends by rendering the item's records for writeFile.
void validateItem(PaymentRun& run, const PaymentItem& item)
{
    // Used for one test, the missing payee bank below. Whether the item becomes a J record or A
    // and B is decided in segmentsOfItem without this set.
    static const QSet<QString> known{"01", "02", "03", "05", "07", "30", "31", "34"};
    // The company data goes into both headers, so it is checked against both layouts.
    refuseUnfitCompany(run, item, HeaderArquivo);
    refuseUnfitCompany(run, item, HeaderLote);
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const QString service = item.trimmed(TORKA_COLUMN("FINALIDADE_DOC"));
    // Compared as a number, so the way the code is padded in the column does not matter. The
    // checks on the portfolio and on the bank's own number apply just when the payee's bank is
    // this one.
    const bool ownBank = item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 399;
    if (known.contains(modality) && item.blank(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        run.log(item, QStringLiteral("Código banco fornecedor incorreto!"));
    // Shared by two checks that need the same data, modalities 01, 30 and 31 at this bank and
    // modality 03 at whichever bank.
    const QString contaMessage =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    // The digit is tested with isEmpty because "0" is a valid check digit and must pass.
    if ((modality == QLatin1String("01") || boletoBatch(modality)) && ownBank &&
        (item.text(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")).isEmpty() || item.blank(TORKA_COLUMN("CONTA_CORRENTE")) ||
         item.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE")).isEmpty()))
        run.log(item, contaMessage);
    // The account is not asked for here, since segmentsOfItem writes zeros in its place for
    // modality 02; the agency is still written from the item.
    if (modality == QLatin1String("02") && item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
        run.log(item, QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    // Unlike the check above for 01, this one does not look at the payee's bank: agency, account
    // and digit are needed for modality 03 everywhere.
    if (modality == QLatin1String("03") &&
        (item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("CONTA_CORRENTE")) ||
         item.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE")).isEmpty()))
        run.log(item, contaMessage);
    if (boletoBatch(modality) && ownBank && item.blank(TORKA_COLUMN("CARTEIRA")))
        run.log(item, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"));
    // Service 50 is exempt from this check, so the item's service decides as well as its modality.
    if (modality == QLatin1String("03") && ownBank && service != QLatin1String("50") && item.blank(TORKA_COLUMN("NOSSO_NUMERO")))
        run.log(item, QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 03!"));
    // A boleto without its bar-code check digit would be paid on a wrong code.
    if (boletoBatch(modality) && item.blank(TORKA_COLUMN("DIGITO_CODIGO_BARRA")))
        run.log(item, QStringLiteral("Dígito do código de barras do boleto não informado!"));
    if (modality.isEmpty())
        return;  // the frame's modality message
    // Batches are formed by service and modality, so an item without a service has no batch to go
    // into. It is reported and left before its records are rendered.
    if (service.isEmpty()) {
        run.log(item, QStringLiteral("Finalidade (serviço) do pagamento não preenchida: o pagamento ficaria fora "
                                     "do arquivo do HSBC!"));
        return;
    }
    // The records are rendered here once: what does not fit is refused, and
    // the file takes the rendered records, numbered for their batch.
    run.refuseUnfit(item, [&] { run.keepRecords(item, segmentsOfItem({item, run.paymentDate(), modality, 1}, 1)); });
}

// Writes the file from top to bottom: header, then for each batch its parts with header, details
// and trailer, then the file trailer. The lambdas are the steps cnab240::writeBatchParts is given;
// they share the batch's record count and sum by reference, and the counters carry the totals over
// to the file trailer.
void writeFile(PaymentRun& run)
{
    const PaymentItem& parametro = run.parametro();
    // The total is handed to the password screen before the first record is written.
    run.password().SetTotalPagar(cnab240::amountToPay(run.items()).toDouble());
    const std::vector<cnab240::Batch> batches = cnab240::readBatches(run);
    cnab240::Counters counters;
    cnab240::RecordNumbering numbering;

    // Date and time both come from the run's start, not from the clock at this moment, so the two
    // fields belong to the same instant.
    RecordWriter h(HeaderArquivo);
    setCompany(h, parametro);
    h.set("nome_banco", parametro.text(TORKA_COLUMN("BANCO")))
        .set("data_geracao", run.startedAt().date().toString(QStringLiteral("ddMMyyyy")))
        .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")))
        .set("numero_pagamento", run.pagamento().trimmed(TORKA_COLUMN("NUMERO_PAGAMENTO")));
    run.writeRecord(h);
    // Headers and trailers are counted with control(), right after they are written. Detail
    // records go through cnab240::writeDetails instead, which receives the counters.
    counters.control();

    // A batch past its record counter goes on in further batches, numbered on.
    long long extraBatches = 0;
    for (const cnab240::Batch& batch : batches) {
        // Starts at 1 for the batch header; the trailer adds 1 for itself. Four detail records
        // give 1 + 4 + 1 = 6 in the trailer's count.
        long long batchRecords = 1;
        Currency batchSum;
        // Runs at the start of each part of the batch. Boleto batches are written with service
        // "01" whatever service their items have; the others keep the batch's own.
        const auto open = [&](long long lote) {
            RecordWriter bh(HeaderLote);
            setCompany(bh, parametro);
            bh.set("numero_lote", lote)
                .set("finalidade_doc", boletoBatch(batch.modalidade) ? QStringLiteral("01") : batch.finalidade)
                .set("modalidade_pagamento", batch.modalidade);
            // The reset is passed as a callback so that a further part of the same batch counts
            // and sums from its own header, not on top of the part before.
            cnab240::writeBatchHeader(run, bh, counters, [&] {
                batchRecords = 1;
                batchSum = Currency();
            });
        };
        // The records of an item all carry its number in the batch: the counter counts items.
        // The records the validation rendered (batch 1, item 1), numbered again for
        // their batch and item; an item it did not keep is rendered here.
        std::vector<WrittenRecord> rendered;
        // Raises the item number once per item, not per record. The returned view points either at
        // the records kept by the run or at the local vector above, which the next fallback
        // rendering overwrites, so it has to be used before that.
        const auto render = [&](const PaymentItem& item, long long lote, int& itemNumber) -> std::span<const WrittenRecord> {
            ++itemNumber;
            // Null means that the validation left no records for this item, and they are built now
            // with the real batch and number.
            std::vector<WrittenRecord>* records = run.kept(item);
            if (!records) {
                rendered = segmentsOfItem({item, run.paymentDate(), batch.modalidade, lote}, itemNumber);
                return rendered;
            }
            // Taken by reference so that the new numbers land in the kept records themselves; a
            // copy would leave them at batch 1, item 1.
            for (WrittenRecord& record : *records) {
                numbering.setLote(record, lote);
                numbering.setSequence(record, itemNumber);
            }
            return *records;
        };
        // The amount is added once per item although the item may have two or three records. It is
        // the same amountDue that the segments show, so the trailer's sum agrees with them.
        const auto take = [&](const PaymentItem& item, std::span<const WrittenRecord> records) {
            cnab240::writeDetails(run, counters, batchRecords, records);
            batchSum += cnab240::amountDue(item);
        };
        // The trailer form follows the batch's modality, the same rule recordOf applies when
        // reading. The batch's sum is added to the file's written total after the trailer.
        const auto close = [&](long long lote) {
            RecordWriter t(boletoBatch(batch.modalidade) ? TrailerLoteBoleto : TrailerLote);
            t.set("numero_lote", lote).set("quantidade_registros", batchRecords + 1).setAmount("valor_total", batchSum);
            run.writeRecord(t);
            counters.control();
            counters.written += batchSum;
        };
        // The call returns the number of parts, so one less is the number of extra batches. If
        // batch 1 goes out in two parts, extraBatches becomes 1 and the batch numbered 2 starts at
        // 3.
        extraBatches += cnab240::writeBatchParts(batch.items, batch.numero + extraBatches, open, render, take, close) - 1;
    }
    // The trailer's batch count is the batches read plus the extra parts: three batches, one of
    // them split in two, give 4.
    cnab240::writeFileTrailer(run, counters, TrailerArquivo, static_cast<long long>(batches.size()) + extraBatches);
}

} // namespace

// Joins the two callbacks above to the shared payment run: the layout carries the bank code, the
// item check and the file writer, and runPaymentFile does the rest with the two screens.
void GeraPagamentoEletronicoHSBC(SendingScreen** sendingRef, PasswordScreen* password)
{
    // Built on the first call and reused afterwards. Code that starts to read another item column
    // must add its name to the list in here, or that column will not be read.
    static const PaymentLayout layout = [] {
        PaymentLayout p = cnab240::layoutOf(kTag, 399, validateItem, writeFile);
        // Every item column this file's checks and records can read: only these are read.
        p.itemColumns = columnNames({
            "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "RAZAO_SOCIAL_EMPRESA",
            "DATA_VENCIMENTO_SEM_FORMATO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO",
            "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA", "DIAS_ATRASO",
            "DIGITO_CODIGO_BARRA", "VALOR_DOCUMENTO", "CARTEIRA", "NOSSO_NUMERO", "FATOR_VENCIMENTO",
            "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "CODIGO_FORNECEDOR", "ENDERECO_FORNECEDOR",
            "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "CEP_FORNECEDOR", "CGC_FORNECEDOR", "UF_FORNECEDOR",
            "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE",
            "CONTA_CORRENTE_HSBC", "DIGITO_CONTA_CORRENTE_HSBC", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
            "CNPJ_FAVORECIDO", "VALOR_BRUTO", "CODIGO_COMPENSACAO", "CODIGO_PARAMETRO_PAG_INSS", "TIPO",
            "VALOR_MORA"});
        return p;
    }();
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
