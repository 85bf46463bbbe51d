// Unibanco's payment return: detail records of type "1" and "2"; a type 2
// record's payment kind (position 65) chooses its layout, kind "6" being a tax
// whose display key tells a DARF from a GPS. Dates have two-digit years.
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

struct Pos {
    int pos = 0, len = 0;
    constexpr bool present() const { return len > 0; }
};

enum class UnibancoKey { Account, BarCode, Type1, Tax };

// One record class of the layout.
struct UnibancoClass {
    Pos numero;
    Pos fornecedor;
    Pos banco;            // absent: the constant 409
    Pos agencia, digitoAgencia, conta, digitoConta;
    UnibancoKey key;
    Pos valorDocumento, valorPagamento;
    const char* paidStatus[2];   // status codes (376-377) that mean the payment was made
    int irPos[5];                // 0: no occurrence codes
    int vencimento;
    int pagamento;
    DateOrder dates;
};

constexpr int kStatusPos = 376;
constexpr int kTaxKindPos = 334;   // kind 6: "1" DARF, "2" GPS
constexpr std::int64_t kUnibanco = 409;

constexpr UnibancoClass kType1{
    {273, 10}, {165, 30}, {215, 3}, {195, 4}, {}, {199, 6}, {205, 1}, UnibancoKey::Type1,
    {405, 13}, {488, 13}, {"17", "22"}, {0, 0, 0, 0, 0}, 399, 378, DateOrder::DDMMYY};
constexpr UnibancoClass kType2Account{
    {79, 15}, {106, 30}, {44, 4}, {48, 4}, {324, 1}, {52, 10}, {325, 1}, UnibancoKey::Account,
    {66, 13}, {66, 13}, {"52", nullptr}, {384, 386, 388, 400, 402}, 253, 351, DateOrder::DDMMYY};
constexpr UnibancoClass kType2Kind9{
    {231, 15}, {106, 30}, {44, 4}, {}, {}, {}, {}, UnibancoKey::BarCode,
    {66, 13}, {66, 13}, {"52", nullptr}, {378, 380, 383, 385, 387}, 253, 100, DateOrder::DDMMYY};
constexpr UnibancoClass kType2Tax{
    {357, 11}, {13, 30}, {}, {2, 4}, {}, {6, 6}, {12, 1}, UnibancoKey::Tax,
    {66, 13}, {66, 13}, {"52", nullptr}, {384, 386, 388, 400, 402}, 351, 351, DateOrder::YYMMDD};

const UnibancoClass* classOf(std::string_view type, std::string_view kind)
{
    if (type == "1")
        return &kType1;
    if (kind.size() == 1 && std::string_view("0123478").find(kind[0]) != std::string_view::npos)
        return &kType2Account;
    if (kind == "9")
        return &kType2Kind9;
    if (kind == "6")
        return &kType2Tax;
    return nullptr;
}

QString textAt(const RecordLine& line, Pos p)
{
    return p.present() ? line.text(p.pos, p.len) : QStringLiteral("");
}

} // namespace

ReturnResult readRetornoUnibanco(const ReturnFile& file, ItemLookup& lookup, int, RowSink* sink)
{
    requireLines(file);
    ReturnRun run(file, lookup, sink);
    const int lineCount = file.lineCount();
    for (int index = 1; index < lineCount; ++index) {
        const RecordLine line = file.line(index);
        const std::string_view type = line.piece(1, 1);
        if (type != "1" && type != "2")
            continue;
        const std::int64_t id = run.nextId();
        const UnibancoClass* cls = classOf(type, line.piece(65, 1));
        if (!cls) {
            run.warn(line, QStringLiteral("tipo de pagamento '%1' (posição 65) desconhecido; o registro "
                                          "não foi considerado.")
                               .arg(decodeText(line.piece(65, 1))));
            continue;
        }
        const std::string_view number = line.field(cls->numero.pos, cls->numero.len);
        const auto key = parseWholeNumber(number);
        if (!key) {
            if (!number.empty())
                run.badPaymentNumber(line, decodeText(number));
            continue;
        }
        const auto item = run.paymentItem(line, *key);
        if (!item)
            continue;

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.fornecedor, textAt(line, cls->fornecedor), Column::FORNECEDOR);
        row.banco = cls->banco.present() ? line.number(cls->banco.pos, cls->banco.len)
                                         : std::optional<std::int64_t>(kUnibanco);
        setText(row.agencia, textAt(line, cls->agencia), Column::AGENCIA);
        setText(row.digitoAgencia, textAt(line, cls->digitoAgencia), Column::DIGITO_AGENCIA);
        if (cls->conta.present())
            row.contaCorrente = line.number(cls->conta.pos, cls->conta.len);
        setText(row.digitoContaCorrente, textAt(line, cls->digitoConta), Column::DIGITO_CONTA_CORRENTE);
        const QString bank = row.banco ? QString::number(*row.banco) : QString();
        QString campo;
        switch (cls->key) {
        case UnibancoKey::Account: campo = accountKey(row); break;
        case UnibancoKey::BarCode: campo = barCodeKey(row); break;
        case UnibancoKey::Type1:
            campo = bank + u'/' + row.agencia + u'/'
                    + (row.contaCorrente ? QString::number(*row.contaCorrente) : QString()) + u'-'
                    + row.digitoContaCorrente + u'/' + row.fornecedor;
            break;
        case UnibancoKey::Tax: {
            const std::string_view taxKind = line.field(kTaxKindPos, 1);
            if (taxKind == "1")
                campo = bank + QStringLiteral("/DARF/") + row.fornecedor;
            else if (taxKind == "2")
                campo = bank + QStringLiteral("/GPS/") + row.fornecedor;
            else
                campo = QStringLiteral("");
            break;
        }
        }
        setText(row.campoTotal, campo, Column::CAMPO_TOTAL);
        setText(row.numeroPagamento, decodeText(number), Column::NUMERO_PAGAMENTO);
        row.tipo = QStringLiteral("D");
        row.valorDocumento = line.amount(cls->valorDocumento.pos, cls->valorDocumento.len);
        row.valorPagamento = line.amount(cls->valorPagamento.pos, cls->valorPagamento.len);
        row.tipoDocumento = 0;
        const std::string_view status = line.field(kStatusPos, 2);
        bool made = false;
        for (const char* code : cls->paidStatus)
            made = made || (code && status == code);
        row.processar = made ? 1 : 0;
        if (cls->irPos[0])
            for (std::size_t i = 0; i < 5; ++i)
                row.ir[i] = run.code(line.raw(cls->irPos[i], 2));
        row.numeroTitulo = QString::number(item->sequencialTituloPagar);
        row.idTituloPagarModalidade = item->idTituloPagarModalidade;
        row.dataVencimento = line.optionalDate(cls->vencimento, cls->dates);

        // Outcome: no payment date, none; a first occurrence code, rejected;
        // a status of payment made, paid; otherwise none.
        if (line.field(cls->pagamento, 6) != "000000") {
            if (!row.ir[0].isEmpty())
                applyOutcome(row, Outcome::Rejected, std::nullopt, false);
            else if (made)
                applyOutcome(row, Outcome::Paid, line.date(cls->pagamento, cls->dates), false);
        }
        row.codigoBanco = kUnibanco;
        run.addRow(std::move(row));
    }
    ReturnResult result = run.finish();
    result.processEnabled = true;
    return result;
}

} // namespace torka::returns
