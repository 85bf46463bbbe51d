// Banco Safra supplier-payment file, 400 positions: a header ("PAGTOS
// FORNECED"), one detail per item and a trailer. The item's modality code
// chooses the detail's bank part: "CC", "DOC" and "TED" credit the payee's
// account, "CHQ" is a cheque, any other code pays a bar code with the item's
// deductions and charges, which the trailer totals at the positions the
// details carry them. Every line carries its number at 395-400.
#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentValidation.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"

#include "core/U_Rotinas.h"

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace safra {

namespace {

// The entries tile positions 1 to 400 with no gap or overlap, each starting where the one before
// it ends, so a changed length moves every later start. The header's own number is the constant
// "000001", which is why writeFile gives the first detail number 2.
constexpr Field kHeader[] = {
    constant("0", 1, 1, N), constant("1", 2, 1, N), constant("REMESSA", 3, 7, A), constant("11", 10, 2, N),
    constant("PAGTOS FORNECED", 12, 15, A), value("identificacao_empresa", 27, 8, N, CutRight),
    constant("S", 35, 1, A), filler(36, 2), value("codigo_agencia", 38, 7, N, CutRight), filler(45, 2),
    value("razao_social_empresa", 47, 30, A, Upper | CutRight), value("codigo_banco", 77, 3, N, CutRight),
    value("banco", 80, 15, A, Upper | CutRight), value("data_geracao", 95, 6, N), filler(101, 287),
    constant("S", 388, 1, A), value("numero_pagamento", 389, 6, N, CutRight), constant("000001", 395, 6, N),
};

// Positions 1-142, the same in every variant.
#define TORKA_SAFRA_DETALHE                                                    \
    constant("1", 1, 1, N), value("tipo_inscricao_empresa", 2, 2, N),         \
    value("cnpj_empresa", 4, 14, N, Document | CutRight),                        \
    value("identificacao_empresa", 18, 8, N, CutRight), filler(26, 3),         \
    value("codigo_agencia", 29, 7, N, CutRight), filler(36, 2),                \
    value("seu_numero", 38, 25, A), value("cpf_favorecido", 63, 14, N, Document | CutRight), \
    value("tipo_documento", 77, 3, A, Upper), value("numero_titulo", 80, 10, A), \
    constant("1", 90, 1, N), filler(91, 16), value("tipo_pessoa", 107, 1, A), \
    constant("C", 108, 1, A), value("indicativo_forma_pagamento", 109, 2, N),  \
    value("sequencial_titulo_pagar", 111, 10, N), value("data_vencimento", 121, 6, N), \
    value("valor_titulo", 127, 13, N), value("modalidade", 140, 3, A, CutRight)

// Positions 361-379, the payment, in every variant.
#define TORKA_SAFRA_PAGAMENTO                                                  \
    value("data_pagamento", 361, 6, N), value("valor_pagamento", 367, 13, N),  \
    constant("R$  ", 380, 4, A)

// The paying agency appears twice, at 29-35 in the shared part and again at 186-192, and
// detailLine sets the name once for both. The shared payment part runs up to 383, so the fillers
// resume at 384. The payee's agency digit stands alone at 392, far from the agency itself at
// 146-152.
constexpr Field kCredito[] = {
    TORKA_SAFRA_DETALHE,
    value("banco_favorecido", 143, 3, N), value("agencia_favorecido", 146, 7, N, CutRight),
    constant("000", 153, 3, N), value("conta_favorecido", 156, 10, N, CutRight), filler(166, 20),
    value("codigo_agencia", 186, 7, N, CutRight), filler(193, 16), value("codigo_ispb", 209, 8, N, CutRight),
    filler(217, 31), filler(248, 16, N), value("nome_favorecido", 264, 30, A, Upper | CutRight), filler(294, 54),
    filler(348, 13, N), TORKA_SAFRA_PAGAMENTO, filler(384, 8), value("digito_agencia_favorecido", 392, 1, A, CutRight),
    filler(393, 2), value("numero_linha", 395, 6, N),
};

// A cheque names no payee account: 143-165, where the credit record has bank, agency, "000" and
// account, is one numeric filler of 23 positions. The payee's name stays at 264-293 as in the
// other two variants, so detailLine sets it without looking at the layout.
constexpr Field kCheque[] = {
    TORKA_SAFRA_DETALHE,
    filler(143, 23, N), filler(166, 20), filler(186, 7, N), filler(193, 55), filler(248, 16, N),
    value("nome_favorecido", 264, 30, A, Upper | CutRight), filler(294, 54), filler(348, 13, N),
    TORKA_SAFRA_PAGAMENTO, filler(384, 11), value("numero_linha", 395, 6, N),
};

// Deductions take 251-263 and charges 348-360, thirteen positions each. The trailer's
// fifteen-position totals end at the same columns, 263 and 360, so moving either field here means
// moving its total too. The payee's bank is written twice under two names, at 143 and at 248, and
// the 44 digits of the bar code fill 304-347.
constexpr Field kCodigoBarras[] = {
    TORKA_SAFRA_DETALHE,
    value("banco_favorecido", 143, 3, N, CutRight), filler(146, 7, N), constant("000", 153, 3, N),
    filler(156, 10, N), filler(166, 20), value("codigo_agencia", 186, 7, N, CutRight),
    value("nosso_numero", 193, 16, N), filler(209, 39), value("banco_boleto", 248, 3, N),
    value("valor_deducoes", 251, 13, N), value("nome_favorecido", 264, 30, A, Upper | CutRight), filler(294, 10),
    value("codigo_barras", 304, 44, N, CutRight), value("valor_acrescimos", 348, 13, N),
    TORKA_SAFRA_PAGAMENTO, filler(384, 11), value("numero_linha", 395, 6, N),
};

// The deductions total ends at 263 and the charges total at 360, where the
// bar-code details carry them.
constexpr Field kTrailer[] = {
    constant("9", 1, 1, N), filler(2, 123), value("valor_total", 125, 15, N), filler(140, 109),
    value("total_deducoes", 249, 15, N), filler(264, 82), value("total_acrescimos", 346, 15, N), filler(361, 4),
    value("valor_total", 365, 15, N), filler(380, 15), value("numero_linha", 395, 6, N),
};

#undef TORKA_SAFRA_DETALHE
#undef TORKA_SAFRA_PAGAMENTO

} // namespace

const RecordLayout Header{"Header", 400, kHeader};
// The address of each of these objects is its identity: detailOf hands out references to them, and
// detailLine and validateItem compare addresses to learn the variant. A copy of a layout would
// compare unequal and its bank part would stay unset.
const RecordLayout DetalheCredito{"Detalhe (crédito em conta)", 400, kCredito};
const RecordLayout DetalheCheque{"Detalhe (cheque)", 400, kCheque};
const RecordLayout DetalheCodigoBarras{"Detalhe (código de barras)", 400, kCodigoBarras};
const RecordLayout Trailer{"Trailer", 400, kTrailer};

std::span<const RecordLayout* const> all()
{
    // The array is static because the returned span only points at it; a local array would be gone
    // when the caller reads it.
    static const RecordLayout* const layouts[] = {&Header, &DetalheCredito, &DetalheCheque, &DetalheCodigoBarras,
                                                  &Trailer};
    return layouts;
}

// The match is exact, so the caller must strip padding first: "CC " with its blank would fall
// through to the bar-code record. So would an empty modality, which validateItem turns away before
// it asks.
const RecordLayout& detailOf(std::string_view modality)
{
    if (modality == "CC" || modality == "DOC" || modality == "TED")
        return DetalheCredito;
    if (modality == "CHQ")
        return DetalheCheque;
    return DetalheCodigoBarras;
}

const RecordLayout* recordOf(std::string_view line)
{
    if (line.empty())
        return nullptr;
    // The first character alone tells header and trailer apart; only a "1" needs the modality to
    // pick among the three details.
    switch (line[0]) {
    case '0': return &Header;
    case '9': return &Trailer;
    case '1': {
        // The modality ends at position 142, so a shorter line cannot say which detail it is. The
        // check also keeps substr from throwing on a line shorter than 139 characters.
        if (line.size() < 142)
            return nullptr;
        // Offset 139 is position 140 counted from one. The field is padded with blanks on the
        // right, so "CC " is cut back to "CC" before detailOf compares it, while "DOC" stays
        // whole.
        std::string_view m = line.substr(139, 3);
        while (!m.empty() && m.back() == ' ')
            m.remove_suffix(1);
        return &detailOf(m);
    }
    default: return nullptr;
    }
}

} // namespace safra

namespace {

using namespace safra;
using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7326*/");

// An invalid date becomes a null string, so the field receives an empty value and not a made-up
// day.
QString ddmmyy(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMMyy")) : QString();
}

// "12-34/5" gives "12345": the first "-" and the first "/" of the first ten characters go.
QString numeroTitulo(const QString& numero)
{
    // The cut to ten characters comes before the removals, so the result can be shorter than ten:
    // "1234567-89/1" is cut to "1234567-89" and ends as "123456789". The characters after the
    // tenth are not pulled in to fill the gap.
    QString n = numero.left(10);
    const qsizetype dash = n.indexOf(u'-');
    if (dash >= 0)
        n.remove(dash, 1);
    const qsizetype slash = n.indexOf(u'/');
    if (slash >= 0)
        n.remove(slash, 1);
    return n;
}

// The item's amounts as the bar-code record shows them. The same structure gathers the file's
// totals in writeFile, where only charges and deductions are added up and nominal stays zero.
struct Amounts {
    Currency charges;
    Currency deductions;
    Currency nominal;
};

Amounts amountsOf(const PaymentItem& it, const QDate& paymentDate)
{
    // These amounts depend on the payment date, so validation and writing must pass the same one
    // to arrive at the same line.
    const ItemAmounts a = itemAmounts(it, paymentDate);
    const QString m = it.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    // A boleto without its document value pays the whole amount, with nothing added or taken off.
    if (it.isTitle() && (m == QLatin1String("COB") || m == QLatin1String("CAB")) &&
        it.amount(TORKA_COLUMN("VALOR_DOCUMENTO")) == Currency())
        return {Currency(), Currency(), cnab240::amountDue(it)};
    return {a.charges, a.deductions, a.nominal};
}

// Builds one detail: the fields common to the three variants first, then the bank part of the
// variant chosen by the modality. It serves validation too, which passes no totals, so checking an
// item leaves the trailer's sums alone.
QByteArray detailLine(const PaymentItem& it, const PaymentItem& par, const QDate& paymentDate, long long lineNumber,
                      Amounts* totals)
{
    const QString m = it.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const RecordLayout& layout = detailOf(m.toStdString());
    const Amounts a = amountsOf(it, paymentDate);
    const Currency due = cnab240::amountDue(it);
    // The test is for null, not for blank. One flag picks the name, the tax number and the kind of
    // person together, so a record never mixes the favoured party's data with the supplier's.
    const bool named = !it.value(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")).isNull();
    const QString tipoPessoa = it.trimmed(named ? TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO") : TORKA_COLUMN("TIPO_PESSOA"));
    RecordWriter w(layout);
    w.set("tipo_inscricao_empresa", par.trimmed(TORKA_COLUMN("TIPO_INSCRICAO_EMPRESA")))
        .set("cnpj_empresa", par.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("identificacao_empresa", par.trimmed(TORKA_COLUMN("IDENTIFICACAO_EMPRESA")))
        .set("codigo_agencia", par.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("seu_numero", it.trimmed(TORKA_COLUMN("TIPO")) +
                               CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")), 24))
        .set("cpf_favorecido", it.trimmed(named ? TORKA_COLUMN("CPF_FAVORECIDO") : TORKA_COLUMN("CPF_FORNECEDOR")))
        .set("tipo_documento", it.text(TORKA_COLUMN("TIPO_DOCUMENTO")))
        .set("numero_titulo", numeroTitulo(it.text(TORKA_COLUMN("NUMERO_TITULO"))))
        .set("tipo_pessoa", &layout == &DetalheCredito ? cnab240::personCode(tipoPessoa) : QString())
        .set("indicativo_forma_pagamento", it.trimmed(TORKA_COLUMN("INDICATIVO_FORMA_PAGAMENTO")))
        .set("sequencial_titulo_pagar", it.integer(TORKA_COLUMN("SEQUENCIAL_TITULO_PAGAR")))
        .set("data_vencimento", ddmmyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"))))
        .setAmount("valor_titulo", &layout == &DetalheCodigoBarras ? a.nominal : due)
        .set("modalidade", m)
        .set("nome_favorecido", it.text(named ? TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO") : TORKA_COLUMN("RAZAO_SOCIAL_FORNECEDOR")))
        .set("data_pagamento", ddmmyy(it.date(TORKA_COLUMN("DATA_PAGAMENTO_SEM_FORMATO"))))
        .setAmount("valor_pagamento", due)
        .set("numero_linha", lineNumber);
    // Only fields that exist in the chosen layout are set here; a cheque enters neither branch,
    // its record having no bank fields to fill.
    if (&layout == &DetalheCredito) {
        w.set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
            .set("agencia_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
            .set("conta_favorecido", it.trimmed(TORKA_COLUMN("CONTA_CORRENTE")))
            .set("codigo_ispb", it.trimmed(TORKA_COLUMN("CODIGO_ISPB")))
            .set("digito_agencia_favorecido", it.trimmed(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")));
    } else if (&layout == &DetalheCodigoBarras) {
        // mid(15) drops the first fifteen characters of the trimmed number, so a text of fifteen
        // or fewer gives an empty value.
        w.set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
            .set("banco_boleto", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
            .set("nosso_numero", it.trimmed(TORKA_COLUMN("NOSSO_NUMERO")).mid(15))
            .setAmount("valor_deducoes", a.deductions)
            .set("codigo_barras", it.trimmed(TORKA_COLUMN("CODIGO_BARRA_BOLETO")))
            .setAmount("valor_acrescimos", a.charges);
        // Charges and deductions are summed in this branch because the other two variants have no
        // field for them. Adding them for a credit would make the trailer state amounts that no
        // detail shows.
        if (totals) {
            totals->charges += a.charges;
            totals->deductions += a.deductions;
        }
    }
    return w.line();
}

void validateItem(PaymentRun& run, const PaymentItem& item)
{
    refuseUnfitCompany(run, item, Header);
    // Without this return a blank modality would be checked as a bar-code payment and draw
    // messages about a record the user did not choose.
    if (item.blank(TORKA_COLUMN("MODALIDADE_PAGAMENTO")))
        return;  // the frame's modality message
    if (&detailOf(item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO")).toStdString()) == &DetalheCredito)
        refuseIncompleteCredit(run, item);
    // The line is built only to see whether every value fits, and is then dropped. Number 2 is the
    // one the first detail gets; the real number is known only in writeFile.
    run.refuseUnfit(item, [&] { detailLine(item, run.parametro(), run.paymentDate(), 2, nullptr); });
}

void writeFile(PaymentRun& run)
{
    const PaymentItem& par = run.parametro();
    RecordWriter h(Header);
    h.set("identificacao_empresa", par.trimmed(TORKA_COLUMN("IDENTIFICACAO_EMPRESA")))
        .set("codigo_agencia", par.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("razao_social_empresa", par.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")))
        .set("codigo_banco", par.trimmed(TORKA_COLUMN("CODIGO_BANCO")))
        .set("banco", par.text(TORKA_COLUMN("BANCO")))
        .set("data_geracao", ddmmyy(run.startedAt().date()))
        .set("numero_pagamento", run.pagamento().trimmed(TORKA_COLUMN("NUMERO_PAGAMENTO")));
    run.writeRecord(h);
    // The amount to pay comes from all the items at once, while the generated total below is
    // summed line by line as details are written, so the screen receives two separately computed
    // figures.
    run.password().SetTotalPagar(cnab240::amountToPay(run.items()).toDouble());
    Amounts totals;
    Currency written;
    long long lineNumber = 1;
    for (const PaymentItem& item : run.items()) {
        // The number is raised before use: with three items the details are 2, 3 and 4 and the
        // trailer is 5. The sum of the amounts due grows in the same loop, so the trailer covers
        // the details written.
        run.writeRecord(detailLine(item, par, run.paymentDate(), ++lineNumber, &totals));
        written += cnab240::amountDue(item);
        ++run.QtdDetalhes;
    }
    RecordWriter t(Trailer);
    t.setAmount("valor_total", written)
        .setAmount("total_deducoes", totals.deductions)
        .setAmount("total_acrescimos", totals.charges)
        .set("numero_linha", ++lineNumber);
    run.writeRecord(t);
    run.password().SetTotalGerado(written.toDouble());
}

const PaymentLayout& layout()
{
    // Built once, on the first call, and shared by later runs, so nothing specific to one run may
    // be stored in it.
    static const PaymentLayout l = [] {
        PaymentLayout p;
        p.tag = kTag;
        p.bank = 422;
        p.leiaute = QStringLiteral("CNAB 400");
        p.endsWhenEmpty = true;
        p.validate = validateItem;
        p.write = writeFile;
        return p;
    }();
    return l;
}

} // namespace

// The entry point only hands the layout over; the checks and the writing happen through the two
// functions stored there, validateItem and writeFile.
void GeraPagamentoEletronicoSafra(SendingScreen** sendingRef, PasswordScreen* password)
{
    runPaymentFile(layout(), sendingRef, password);
}

} // namespace torka::payments
