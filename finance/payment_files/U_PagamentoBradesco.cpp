// Bradesco supplier payments in the 500-position layout: a header (type 0), one
// detail (type 1) per item and a trailer (type 9). The item's modality decides
// the bank, account and complementary fields of its detail. The second version
// always describes the supplier in the party fields and ends a cancelled run
// with the common message.
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"
#include "finance/payment_files/PaymentValidation.h"

#include "core/U_Rotinas.h"

#include <algorithm>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace bradesco {

namespace {

// Each entry gives a field's name or fixed text, its first position counted from 1, its length and
// its kind. The entries must follow one another without gap or overlap: the filler at 107 has 388
// positions and ends at 494, and the record number follows at 495. That number is the constant
// 000001 because writeFile writes the header first.
constexpr Field kHeader[] = {
    constant("0", 1, 1, N), value("identificacao_empresa", 2, 8, N), constant("2", 10, 1, N),
    value("cnpj_empresa", 11, 15, N, Document), value("razao_social_empresa", 26, 40, A, Upper | CutRight),
    constant("20", 66, 2, N), constant("1", 68, 1, N), value("numero_pagamento", 69, 5, N),
    constant("00000", 74, 5, N), value("data_geracao", 79, 8, N), value("hora_geracao", 87, 6, N), filler(93, 13),
    constant("0", 106, 1, N), filler(107, 388), constant("000001", 495, 6, N),
};

// detailRecord sets these fields by name, so a rename has to be made in both places. Resizing a
// field means moving its neighbours: conta starts at 105 with 13 positions, so digito_conta starts
// at 118. valor_documento has 10 positions where the other amounts have 15, so it is the first to
// run out of room.
constexpr Field kDetalhe[] = {
    constant("1", 1, 1, N), value("tipo_inscricao", 2, 1, N), value("cnpj_cpf", 3, 15, N, Document),
    value("razao_social", 18, 30, A, Upper | CutRight), value("endereco", 48, 40, A, Upper | CutRight),
    value("cep", 88, 8, N, CutRight), value("banco", 96, 3, N), value("agencia", 99, 5, N),
    value("digito_agencia", 104, 1, A), value("conta", 105, 13, N), value("digito_conta", 118, 2, A),
    value("numero_pagamento", 120, 16, A, Trimmed), value("carteira", 136, 3, N), value("nosso_numero", 139, 12, N),
    filler(151, 15), value("data_vencimento", 166, 8, N), value("data_emissao", 174, 8, N),
    value("data_desconto", 182, 8, N), constant("0", 190, 1, N), value("fator_vencimento", 191, 4, N),
    value("valor_documento", 195, 10, N), value("valor_pagamento", 205, 15, N), value("valor_desconto", 220, 15, N),
    value("valor_acrescimo", 235, 15, N), value("tipo_documento", 250, 2, N), value("numero_documento", 252, 10, N),
    filler(262, 2), value("modalidade_pagamento", 264, 2, N), value("data_efetivacao", 266, 8, N), filler(274, 3),
    constant("01", 277, 2, N), filler(279, 10), value("tipo_movimento", 289, 1, N), constant("00", 290, 2, N),
    value("hora_consulta_saldo", 292, 4, A), filler(296, 78), value("informacao_complementar", 374, 40, A),
    constant("00", 414, 2, N), value("numero_titulo", 416, 35, A, Upper | Trimmed), filler(451, 22),
    value("codigo_lancamento", 473, 5, N), filler(478, 1), value("tipo_conta", 479, 1, N),
    value("conta_complementar", 480, 7, N), filler(487, 8), value("sequencial_registro", 495, 6, N),
};

// valor_total has 17 positions, two more than valor_pagamento in a detail, because it holds their
// sum.
constexpr Field kTrailer[] = {
    constant("9", 1, 1, N), value("quantidade_registros", 2, 6, N), value("valor_total", 8, 17, N), filler(25, 470),
    value("sequencial_registro", 495, 6, N),
};

} // namespace

const RecordLayout Header{"Header", 500, kHeader};
const RecordLayout Detalhe{"Detalhe", 500, kDetalhe};
const RecordLayout Trailer{"Trailer", 500, kTrailer};

std::span<const RecordLayout* const> all()
{
    // The array is static because the returned span does not own its elements; a local array would
    // be gone when the caller reads it.
    static const RecordLayout* const layouts[] = {&Header, &Detalhe, &Trailer};
    return layouts;
}

// Tells the record type from the constant that the three tables put at position 1. Another first
// character gives nullptr, so the caller must test the result.
const RecordLayout* recordOf(std::string_view line)
{
    // line[0] on an empty view is undefined, so an empty line is answered before the switch.
    if (line.empty())
        return nullptr;
    switch (line[0]) {
    case '0': return &Header;
    case '1': return &Detalhe;
    case '9': return &Trailer;
    default: return nullptr;
    }
}

} // namespace bradesco

namespace {

using namespace bradesco;

QString s(const char* column) { return QString::fromLatin1(column); }

// The comparison is exact, so callers pass trimmed text: "1" or "01 " does not match "01".
bool isOneOf(const QString& value, std::initializer_list<const char*> options)
{
    for (const char* o : options)
        if (value == QLatin1String(o))
            return true;
    return false;
}

// Blank, or a number that is zero: neither is a value the bank can use.
bool blankOrZero(const QString& text)
{
    // Trimming makes a column of spaces count as blank: " 000 " gives true and "0010" gives false.
    // The number is not parsed, so a text with a separator, such as "0,00", gives false.
    const QString t = text.trimmed();
    return t.isEmpty() || std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0'; });
}

// These modalities have their fields worked out in detailRecord and complement. One added here
// needs its account, document and complement rules settled in those methods too.
bool knownModality(const QString& m) { return isOneOf(m, {"01", "02", "03", "05", "07", "08", "30", "31"}); }

// The title number of the document fields: its first 10 characters without the
// first "-" and the first "/".
QString titleNumber(const PaymentItem& it)
{
    // The cut to 10 characters comes before the removals, so the result can be shorter:
    // "12345-678/90" is cut to "12345-678/" and becomes "12345678".
    QString n = it.text(s("NUMERO_TITULO")).left(10);
    const int dash = n.indexOf(u'-');
    if (dash >= 0)
        n.remove(dash, 1);
    // The slash is looked up after the dash is gone, so its index fits the shortened text. A
    // second dash stays and fails the numeric check in validateItem: "1-2-3" becomes "12-3".
    const int slash = n.indexOf(u'/');
    if (slash >= 0)
        n.remove(slash, 1);
    return n;
}

// detailRecord writes numero_documento under this condition and validateItem demands a numeric
// title under the same one, so the number is not written unchecked.
bool documentNumbered(const PaymentItem& it)
{
    return it.isTitle() && it.trimmed(s("MODALIDADE_PAGAMENTO")) == QLatin1String("01") &&
           isOneOf(it.trimmed(s("TIPO_DOCUMENTO")), {"01", "03"});
}

ItemAmounts amountsOf(const PaymentItem& it, const QDate& paymentDate)
{
    ItemAmounts a = itemAmounts(it, paymentDate);
    // A title of modality 31 with a zero document value carries neither charges nor deductions.
    // detailRecord then writes zero discount and increase, and does not put the due date in a
    // missing discount date. The nominal value stays as computed.
    if (it.isTitle() && it.trimmed(s("MODALIDADE_PAGAMENTO")) == QLatin1String("31") &&
        it.amount(s("VALOR_DOCUMENTO")) == Currency()) {
        a.charges = Currency();
        a.deductions = Currency();
    }
    return a;
}

// Builds the text of informacao_complementar, whose content changes with the modality. The parts
// are joined at fixed offsets, so each is padded to its width; without a pad, whatever follows
// would shift.
QString complement(const PaymentItem& it, const QString& m, bool bank237)
{
    auto plainUpper = [&](const char* column) { return MaiusculasAZ(RemoveAcentos(it.text(s(column)))); };
    if (isOneOf(m, {"01", "05"}))
        return QString();
    if (m == QLatin1String("02"))
        return plainUpper("INSTRUCAO").left(40);
    // One character, six zeros and two codes of two digits make 11 characters: "C", "1" and "1"
    // give "C0000000101".
    if (isOneOf(m, {"03", "07", "08"}))
        return CompletaEspacosDireita(plainUpper("CAMPO_LIVRE").left(1), 1) + QStringLiteral("000000") +
               CompletaZerosEsquerda(it.trimmed(s("FINALIDADE_DOC")), 2) +
               CompletaZerosEsquerda(it.trimmed(s("TIPO_CONTA_TITULO_PAGAR")), 2);
    if (m == QLatin1String("31"))
        return CompletaEspacosDireita(MaiusculasAZ(it.text(s("CAMPO_LIVRE"))).left(25), 25) +
               CompletaEspacosDireita(it.text(s("DIGITO_CODIGO_BARRA")).left(1), 1) +
               CompletaEspacosDireita(it.text(s("CODIGO_INDICE")).left(1), 1);
    // Of the accepted modalities only 30 gets this far. It has no complement for payee bank 237;
    // for another bank the parts below take 25 + 1 + 1 + 2 + 4 = 33 positions.
    if (bank237)
        return QString();
    return CompletaEspacosDireita(plainUpper("CAMPO_LIVRE").left(25), 25) +
           CompletaEspacosDireita(it.text(s("DIGITO_CODIGO_BARRA")).left(1), 1) +
           CompletaEspacosDireita(it.text(s("MOEDA")).left(1), 1) +
           CompletaEspacosDireita(it.text(s("RECONHECIMENTO_DIVIDA")), 2) +
           CompletaEspacosDireita(it.text(s("CODIGO_MOTIVO_ALEGACAO")), 4);
}

// Fills one type 1 record without writing it. validateItem calls it for a trial and writeFile for
// the real line, so a rule changed here changes both what is checked and what is sent. The
// modality must be one that knownModality accepts.
RecordWriter detailRecord(const PaymentItem& it, const PaymentRun& run, bool alwaysSupplier, long long sequence)
{
    const QString m = it.trimmed(s("MODALIDADE_PAGAMENTO"));
    const bool bank237 = it.integer(s("CODIGO_BANCO_FORNECEDOR")) == 237;
    const bool title = it.isTitle();
    const ItemAmounts a = amountsOf(it, run.paymentDate());
    RecordWriter w(Detalhe);

    // The party: the favoured party when there is one (first version), else the supplier.
    const bool favoured = !alwaysSupplier && !it.value(s("RAZAO_SOCIAL_FAVORECIDO")).isNull();
    // A null name, not a blank one, sends the first version back to the supplier. The person type
    // is read from the same party as the tax number and name, so the two parties are not mixed.
    const QString tipo = it.trimmed(favoured ? s("TIPO_PESSOA_FAVORECIDO") : s("TIPO_PESSOA"));
    // Exactly "F" means a person. Another type, blank included, is written as "2" with the
    // company's tax number.
    const bool person = tipo == QLatin1String("F");
    w.set("tipo_inscricao", person ? s("1") : s("2"));
    if (person)
        w.set("cnpj_cpf", it.text(favoured ? s("CPF_FAVORECIDO") : s("CPF_FORNECEDOR")));
    else
        w.set("cnpj_cpf", it.text(favoured ? s("CNPJ_FAVORECIDO") : s("CGC_FORNECEDOR")));
    // The address columns belong to the supplier, so a favoured party goes with an empty address
    // and a zero CEP rather than with someone else's.
    if (favoured) {
        w.set("razao_social", it.text(s("RAZAO_SOCIAL_FAVORECIDO"))).set("endereco", QString()).set("cep", s("0"));
    } else {
        w.set("razao_social", it.text(s("RAZAO_SOCIAL_FORNECEDOR")))
            .set("endereco", it.text(s("ENDERECO_FORNECEDOR")))
            .set("cep", FormataNumero8(it.text(s("CEP_FORNECEDOR"))));
    }

    // Bank and account by modality.
    w.set("banco", isOneOf(m, {"01", "02", "05"}) ? s("237") : it.trimmed(s("CODIGO_BANCO_FORNECEDOR")));
    // Modality 31 joins the account modalities when the payee's bank is 237. For another bank's
    // title, as for modality 30, the account fields stay empty.
    const bool accountModality = isOneOf(m, {"01", "03", "05", "07", "08"}) || (m == QLatin1String("31") && bank237);
    if (accountModality) {
        w.set("agencia", it.trimmed(s("CODIGO_AGENCIA_FORNECEDOR")))
            .set("digito_agencia", it.text(s("DIGITO_AGENCIA_FORNECEDOR")))
            .set("conta", it.trimmed(s("CONTA_CORRENTE")))
            .set("digito_conta", it.text(s("DIGITO_CONTA_CORRENTE")).left(2).trimmed());
    } else if (m == QLatin1String("02")) {
        w.set("agencia", it.trimmed(s("CODIGO_AGENCIA_FORNECEDOR")))
            .set("digito_agencia", CompletaZerosEsquerda(it.trimmed(s("DIGITO_AGENCIA_FORNECEDOR")), 1))
            .set("conta", QString())
            .set("digito_conta", QString());
    } else {
        w.set("agencia", QString()).set("digito_agencia", QString()).set("conta", QString()).set("digito_conta", QString());
    }
    // Modality 30 is identified by its tracking code, the others by TIPO and the item's sequence
    // joined: "L" and "1234" give "L1234".
    w.set("numero_pagamento", m == QLatin1String("30") ? it.text(s("CODIGO_RASTREAMENTO"))
                                                       : it.trimmed(s("TIPO")) + it.trimmed(s("SEQUENCIAL_ITEM_PAGAMENTO")));
    const bool boleto237 = m == QLatin1String("31") && bank237;
    w.set("carteira", boleto237 ? it.trimmed(s("CARTEIRA")) : QString())
        .set("nosso_numero", boleto237 ? it.trimmed(s("NOSSO_NUMERO")) : QString());

    w.set("data_vencimento", it.trimmed(s("DATA_VENCIMENTO")))
        .set("data_emissao", title ? it.trimmed(s("DATA_EMISSAO")) : s("00000000"));
    // A deduction needs a date: when DATA_DESCONTO is null and there is something to deduct, the
    // due date takes its place.
    QString desconto = it.trimmed(s("DATA_DESCONTO"));
    if (it.value(s("DATA_DESCONTO")).isNull() && a.deductions > Currency())
        desconto = it.trimmed(s("DATA_VENCIMENTO"));
    w.set("data_desconto", desconto)
        .set("fator_vencimento", m == QLatin1String("31") ? it.trimmed(s("FATOR_VENCIMENTO")) : QString());

    // An item that is not a title has no document value. Modality 31 takes VALOR_DOCUMENTO as
    // stored, while other titles take the nominal value from amountsOf.
    if (!title)
        w.set("valor_documento", QString());
    else if (m == QLatin1String("31"))
        w.setAmount("valor_documento", it.amount(s("VALOR_DOCUMENTO")));
    else
        w.setAmount("valor_documento", a.nominal);
    // A detail carries a discount or an increase, not both, and the discount wins: deductions of
    // 5.00 with charges of 2.00 give valor_desconto 5.00 and valor_acrescimo zero. valor_pagamento
    // is VALOR_BRUTO as stored and is not worked out from them.
    const bool deducted = a.deductions > Currency();
    w.setAmount("valor_pagamento", it.amount(s("VALOR_BRUTO")))
        .setAmount("valor_desconto", deducted ? a.deductions : Currency())
        .setAmount("valor_acrescimo", !deducted && a.charges > Currency() ? a.charges : Currency());
    w.set("tipo_documento", !title ? s("01") : m == QLatin1String("01") ? it.trimmed(s("TIPO_DOCUMENTO")) : s("04"))
        .set("numero_documento", documentNumbered(it) ? RemoveAcentos(titleNumber(it)) : QString())
        .set("modalidade_pagamento", m)
        .set("data_efetivacao", run.pagamento().trimmed(s("DATA_PAGAMENTO_ARQUIVO")))
        .set("tipo_movimento", m == QLatin1String("30") ? s("5") : s("0"))
        .set("hora_consulta_saldo", it.text(s("HORA_CONSULTA_SALDO")))
        .set("informacao_complementar", complement(it, m, bank237))
        .set("numero_titulo", it.text(s("NUMERO_TITULO")))
        .set("codigo_lancamento", it.trimmed(s("ORIGEM")) == QLatin1String("L") ? s("00298") : s("00000"))
        .set("tipo_conta", isOneOf(m, {"01", "05"}) ? it.trimmed(s("TIPO_CONTA")) : s("0"))
        .set("conta_complementar", run.parametro().trimmed(s("CONTA_COMPLEMENTAR")))
        .set("sequencial_registro", sequence);
    return w;
}

// Logs a problem and goes on, so one pass can show several for the same item. The checks by
// modality mirror the branches of detailRecord; change the two together.
void validateItem(PaymentRun& run, const PaymentItem& it, bool alwaysSupplier)
{
    refuseUnfitCompany(run, it, Header);
    const QString m = it.trimmed(s("MODALIDADE_PAGAMENTO"));
    const bool bank237 = it.integer(s("CODIGO_BANCO_FORNECEDOR")) == 237;
    auto anyBlank = [&](std::initializer_list<const char*> columns) {
        for (const char* c : columns)
            if (it.blank(s(c)))
                return true;
        return false;
    };
    // Modalities 01, 02 and 05 are left out because detailRecord writes 237 for them whatever the
    // column holds.
    if (isOneOf(m, {"03", "07", "08", "31"}) && it.blank(s("CODIGO_BANCO_FORNECEDOR")))
        run.log(it, QStringLiteral("Código banco fornecedor incorreto!"));
    const auto fourAccountColumns = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
                                     "DIGITO_CONTA_CORRENTE"};
    const QString accountMessage =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (m == QLatin1String("31") && bank237 && anyBlank(fourAccountColumns))
        run.log(it, accountMessage);
    if (m == QLatin1String("02") && anyBlank({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR"}))
        run.log(it, QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (isOneOf(m, {"01", "05"}) && anyBlank(fourAccountColumns))
        run.log(it, accountMessage);
    if (isOneOf(m, {"03", "07", "08"}) && anyBlank({"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"}))
        run.log(it, QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (m == QLatin1String("31") && bank237 && blankOrZero(it.text(s("CARTEIRA"))))
        run.log(it, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (m == QLatin1String("31") && bank237 && blankOrZero(it.text(s("NOSSO_NUMERO"))))
        run.log(it, QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // An empty title number is refused too, since toLongLong fails on an empty text. Ten digits
    // fit in 64 bits, so a long number does not fail by overflow.
    if (documentNumbered(it)) {
        bool ok = false;
        titleNumber(it).toLongLong(&ok);
        if (!ok)
            run.log(it, QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número "
                                       "de título não é válido!"));
    }
    if (m == QLatin1String("31")) {
        // A short reference counts as an incomplete reading of the bar code: "1234" is refused and
        // "12345" passes.
        const QString reference =
            it.trimmed(s("CODIGO_BANCO_FORNECEDOR")) == QLatin1String("237") ? it.trimmed(s("NOSSO_NUMERO"))
                                                                           : it.trimmed(s("CAMPO_LIVRE"));
        if (reference.size() < 5 || it.blank(s("DIGITO_CODIGO_BARRA")) || it.blank(s("CODIGO_INDICE")))
            run.log(it, QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não "
                                       "ficou correto!"));
        if (blankOrZero(it.text(s("FATOR_VENCIMENTO"))))
            run.log(it, QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade "
                                       "pagamento 31!"));
    }
    if (m.isEmpty())
        return;
    // A modality this layout has no fields for would give a short line.
    if (!knownModality(m)) {
        run.log(it, QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Bradesco!").arg(m));
        return;
    }
    // The record is built and rendered for its checks alone and the text is dropped, so a value
    // that does not fit comes up before a file is begun. Sequence 2 is that of the first detail;
    // writeFile gives the real one.
    run.refuseUnfit(it, [&] {
        detailRecord(it, run, alwaysSupplier, 2).line();
        if (amountsOf(it, run.paymentDate()).nominal < Currency())
            run.log(it, QStringLiteral("O valor do documento não pode ser negativo!"));
    });
}

void writeFile(PaymentRun& run, bool alwaysSupplier)
{
    PasswordScreen& pw = run.password();
    const PaymentItem& p = run.parametro();
    RecordWriter h(Header);
    // Date and time both come from startedAt, not from two readings of the clock, so they cannot
    // fall on either side of midnight.
    h.set("identificacao_empresa", p.trimmed(s("IDENTIFICACAO_EMPRESA")))
        .set("cnpj_empresa", p.text(s("CNPJ_EMPRESA")))
        .set("razao_social_empresa", p.text(s("RAZAO_SOCIAL_EMPRESA")))
        .set("numero_pagamento", run.pagamento().trimmed(s("NUMERO_PAGAMENTO")))
        .set("data_geracao", run.startedAt().date().toString(QStringLiteral("yyyyMMdd")))
        .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")));
    run.writeRecord(h);
    run.QtdDetalhes = 0;
    // The expected total is read from the first item, so the run must hold at least one: front()
    // on an empty list is undefined. The total generated from the lines is set after the loop.
    pw.SetTotalPagar(run.items().front().number(s("VALOR_TOTAL")));
    Currency total;
    long long sequence = 1;
    for (const PaymentItem& item : run.items()) {
        run.writeRecord(detailRecord(item, run, alwaysSupplier, ++sequence));
        total += item.amount(s("VALOR_BRUTO"));
        ++run.QtdDetalhes;
    }
    pw.SetTotalGerado(total.toDouble());
    // Header and trailer are added to the details: three details make 5 lines, and the trailer,
    // being the last, has sequence 5 as well.
    const long long lines = static_cast<long long>(run.QtdDetalhes) + 2;
    RecordWriter t(Trailer);
    t.set("quantidade_registros", lines).setAmount("valor_total", total).set("sequencial_registro", lines);
    run.writeRecord(t);
}

// The flag is captured by value because the lambdas are kept in the layout and outlive this call.
PaymentLayout makeLayout(bool second)
{
    PaymentLayout p;
    p.tag = QStringLiteral("/*PRG #7326*/");
    p.bank = 237;
    p.leiaute = QStringLiteral("CNAB 500");
    p.endsWhenEmpty = true;
    if (!second) {
        p.plainCancelBox = true;
        p.cancelMessage = QStringLiteral(
            "Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado");
    }
    p.validate = [second](PaymentRun& run, const PaymentItem& item) { validateItem(run, item, second); };
    p.write = [second](PaymentRun& run) { writeFile(run, second); };
    return p;
}

} // namespace

void GeraPagamentoEletronicoBradesco(SendingScreen** sendingRef, PasswordScreen* password)
{
    // Built on the first call and kept. Each entry point has its own static, so the two versions
    // do not share a flag.
    static const PaymentLayout layout = makeLayout(false);
    runPaymentFile(layout, sendingRef, password);
}

void GeraPagamentoEletronicoBradescoV2(SendingScreen** sendingRef, PasswordScreen* password)
{
    static const PaymentLayout layout = makeLayout(true);
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
