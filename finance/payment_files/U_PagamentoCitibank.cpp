// Citibank payment file (bank 745): one "PAY" record of 600 positions per item
// and a "TRL" trailer of 100, without a header.
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"
#include "finance/payment_files/PaymentValidation.h"

#include "core/U_Rotinas.h"

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace citibank {

namespace {

constexpr Field kPay[] = {
    constant("PAY", 1, 3, A), constant("076", 4, 3, N), value("numero_conta", 7, 10, N, CutRight),
    value("data_pagamento", 17, 6, N), value("codigo_compensacao", 23, 3, N, CutRight),
    value("sequencial_item_pagamento", 26, 15, N, Trimmed), value("sequencial_registro", 41, 8, N),
    value("cnpj_favorecido", 49, 14, N, Document | CutRight), constant("BRL", 63, 3, A), filler(66, 10),
    value("valor_pagamento", 76, 15, N), constant("000000", 91, 6, N), filler(97, 60), constant("000000", 157, 6, N),
    value("tipo_documento", 163, 2, N, Trimmed), constant("01", 165, 2, N),
    value("razao_social_favorecido", 167, 80, A, Upper | CutRight),
    value("endereco_fornecedor", 247, 30, A, Upper | CutRight), value("cidade_fornecedor", 277, 15, A, Upper | CutRight),
    value("uf_fornecedor", 292, 2, A, Upper | CutRight), value("cep_fornecedor", 294, 8, N, CutRight),
    filler(302, 11, N), value("banco_favorecido", 313, 7, N), value("brancos_favorecido", 320, 4, A),
    value("conta_favorecido", 324, 15, N), filler(339, 1), constant("01", 340, 2, N), filler(342, 47),
    filler(389, 45, N), value("conta_citibank", 434, 10, N), value("tipo_conta_citibank", 444, 2, N),
    value("codigo_filial", 446, 3, N, CutRight), value("linha_digitavel_boleto", 449, 50, N, CutRight),
    filler(499, 102),
};

constexpr Field kTrailer[] = {
    constant("TRL", 1, 3, A), value("quantidade_pagamentos", 4, 15, N, CutRight), value("valor_total", 19, 15, N),
    filler(34, 15, N), value("quantidade_pagamentos", 49, 15, N, CutRight), filler(64, 37),
};

} // namespace

const RecordLayout Pay{"Registro PAY", 600, kPay};
const RecordLayout Trailer{"Registro TRL", 100, kTrailer};

std::span<const RecordLayout* const> all()
{
    static const RecordLayout* const layouts[] = {&Pay, &Trailer};
    return layouts;
}

const RecordLayout* recordOf(std::string_view line)
{
    if (line.substr(0, 3) == "PAY")
        return &Pay;
    if (line.substr(0, 3) == "TRL")
        return &Trailer;
    return nullptr;
}

} // namespace citibank

namespace {

using namespace citibank;

QString s(const char* column) { return QString::fromLatin1(column); }

// The PAY record of an item: its amount is the item's nominal value (VALOR_BRUTO less
// the charges of a late title, plus its deductions); a transfer's is its VALOR_BRUTO.
RecordWriter payRecord(const PaymentItem& it, const PaymentRun& run, long long sequence, Currency& amount)
{
    amount = itemAmounts(it, run.paymentDate()).nominal;
    const bool citi = it.trimmed(s("CODIGO_BANCO_FORNECEDOR")) == QLatin1String("745");
    RecordWriter w(Pay);
    w.set("numero_conta", run.parametro().trimmed(s("NUMERO_CONTA")))
        .set("data_pagamento", run.paymentDate().toString(QStringLiteral("yyMMdd")))
        .set("codigo_compensacao", it.trimmed(s("CODIGO_COMPENSACAO")))
        .set("sequencial_item_pagamento", it.text(s("SEQUENCIAL_ITEM_PAGAMENTO")))
        .set("sequencial_registro", sequence)
        .set("cnpj_favorecido", it.text(s("CNPJ_FAVORECIDO")))
        .setAmount("valor_pagamento", amount)
        .set("tipo_documento", it.text(s("TIPO_DOCUMENTO")))
        .set("razao_social_favorecido", it.text(s("RAZAO_SOCIAL_FAVORECIDO")))
        .set("endereco_fornecedor", it.text(s("ENDERECO_FORNECEDOR")))
        .set("cidade_fornecedor", it.text(s("CIDADE_FORNECEDOR")))
        .set("uf_fornecedor", it.text(s("UF_FORNECEDOR")))
        .set("cep_fornecedor", FormataNumero8(it.text(s("CEP_FORNECEDOR"))))
        .set("codigo_filial", it.trimmed(s("CODIGO_FILIAL")))
        .set("linha_digitavel_boleto", it.trimmed(s("LINHA_DIGITAVEL_BOLETO")));
    if (citi) {
        w.set("banco_favorecido", QStringLiteral("0000000"))
            .set("brancos_favorecido", QString())
            .set("conta_favorecido", QString())
            .set("conta_citibank", it.trimmed(s("CONTA_CORRENTE")).left(10))
            .set("tipo_conta_citibank", QStringLiteral("01"));
    } else {
        w.set("banco_favorecido", CompletaZerosEsquerda(it.trimmed(s("CODIGO_BANCO_FORNECEDOR")).left(3), 3) +
                                      CompletaZerosEsquerda(it.trimmed(s("CODIGO_AGENCIA_FORNECEDOR")).left(4), 4))
            .set("brancos_favorecido", QString())
            .set("conta_favorecido", it.trimmed(s("CONTA_CORRENTE")).left(15))
            .set("conta_citibank", QString())
            .set("tipo_conta_citibank", QStringLiteral("00"));
    }
    return w;
}

void validateItem(PaymentRun& run, const PaymentItem& item)
{
    if (item.isTitle() && item.trimmed(s("MODALIDADE_PAGAMENTO")) == QLatin1String("073") &&
        item.blank(s("CODIGO_FILIAL")))
        run.log(item, QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"));
    // A credit (neither a boleto nor an administrative cheque) goes to the
    // payee's account; an account at Citibank itself takes no agency.
    if (item.blank(s("LINHA_DIGITAVEL_BOLETO")) && item.trimmed(s("MODALIDADE_PAGAMENTO")) != QLatin1String("073"))
        refuseIncompleteCredit(run, item, item.trimmed(s("CODIGO_BANCO_FORNECEDOR")) != QLatin1String("745"));
    run.refuseUnfit(item, [&] {
        Currency amount;
        payRecord(item, run, 2, amount).line();
        if (amount < Currency())
            run.log(item, QStringLiteral("O valor a pagar do título não pode ser negativo!"));
    });
}

void writeFile(PaymentRun& run)
{
    PasswordScreen& pw = run.password();
    const std::vector<PaymentItem>& items = run.items();
    pw.SetTotalPagar(items.front().number(s("VALOR_TOTAL")));
    Currency generated;
    double registros = 0;
    long long sequence = 1;
    for (const PaymentItem& item : items) {
        ++registros;
        Currency amount;
        run.writeRecord(payRecord(item, run, ++sequence, amount));
        generated += item.amount(s("VALOR_BRUTO"));
        ++run.QtdDetalhes;
    }
    ++run.QtdDetalhes;
    pw.SetQtdRegistrosControle(pw.QtdRegistrosControle() + 1);
    pw.SetQtdRegistros(registros);
    pw.SetTotalGerado(generated.toDouble());
    // The trailer's total is TotalGerado, the sum of the items' VALOR_BRUTO.
    RecordWriter t(Trailer);
    t.set("quantidade_pagamentos", items.front().trimmed(s("QTD_PAGAMENTOS"))).setAmount("valor_total", generated);
    run.writeRecord(t);
}

const PaymentLayout& layout()
{
    static const PaymentLayout l = [] {
        PaymentLayout p;
        p.tag = QStringLiteral("/*PRG #7977*/");
        p.bank = 745;
        p.endsWhenEmpty = true;
        p.validate = validateItem;
        p.write = writeFile;
        return p;
    }();
    return l;
}

} // namespace

void GeraPagamentoEletronicoCitiBank(SendingScreen** sendingRef, PasswordScreen* password)
{
    runPaymentFile(layout(), sendingRef, password);
}

} // namespace torka::payments
