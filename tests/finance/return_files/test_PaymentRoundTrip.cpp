// Every payment file we write, answered the way its bank answers it (the
// remittance's records kept, the return's occurrence and effective fields
// filled), reads back through our own return reader for that bank with the
// same items, amounts and dates as the batch of the demo database, each item
// once, and without a notice.
#include "../payment_files/GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"

#include <map>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

using Lines = std::vector<std::string>;

void put(std::string& line, int pos, std::string_view text)
{
    line.replace(static_cast<std::size_t>(pos - 1), text.size(), text);
}
std::string at(const std::string& line, int pos, int len)
{
    return line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}
bool zeros(const std::string& text)
{
    return text.find_first_not_of('0') == std::string::npos;
}

QByteArray joined(const Lines& lines)
{
    QByteArray out;
    for (const std::string& l : lines)
        out += QByteArray::fromStdString(l) + "\r\n";
    return out;
}

// CNAB 240 (FEBRABAN and the banks' versions of it): the header says
// "retorno" (143), every detail carries "00" (231-240), and a credit its
// effective date and amount (155-162, 163-177) where the remittance left them
// zero. `headerFlag` is a bank's own kind of return in the file header.
QByteArray cnab240Answer(Lines lines, int flagPos = 0, char flag = ' ')
{
    for (std::string& line : lines) {
        if (line[7] == '0') {
            put(line, 143, "2");
            if (flagPos)
                line[static_cast<std::size_t>(flagPos - 1)] = flag;
        }
        if (line[7] == '3') {
            if (line[13] == 'A') {
                if (zeros(at(line, 155, 8)) || at(line, 155, 8) == "        ")
                    put(line, 155, at(line, 94, 8));
                if (zeros(at(line, 163, 15)) || at(line, 163, 15) == std::string(15, ' '))
                    put(line, 163, at(line, 120, 15));
            }
            put(line, 231, "00        ");
        }
    }
    return joined(lines);
}

// Bradesco 500 positions: header 68 "2" payment confirmation, 106 no longer
// "0"; every detail paid ("BW") on its date of effective payment.
QByteArray bradesco500Answer(Lines lines)
{
    for (std::string& line : lines) {
        if (line[0] == '0') {
            put(line, 68, "2");
            put(line, 106, "1");
        } else if (line[0] == '1') {
            put(line, 279, "BW        ");
        }
    }
    return joined(lines);
}

// Safra 400 positions: the return keeps the remittance's positions 1-107 (the
// payment's own number, the payee's tax number, the title) and gives from 108
// on the bank's record of a settled payment: "L", occurrence "00", the
// transfer's number (121-135), due date (147-152), amounts (153-165, 218-230),
// the payee's bank, branch and account (247-269), name (296-325) and the date
// of payment (385-390), each taken from where the remittance has it.
QByteArray safraAnswer(Lines lines)
{
    for (std::string& line : lines) {
        if (line[0] == '0') {
            put(line, 2, "2");
            continue;
        }
        if (line[0] != '1')
            continue;
        const std::string sent = line;
        std::string back = sent.substr(0, 107) + std::string(293, ' ');
        put(back, 108, "L00");
        put(back, 121, at(sent, 48, 15));
        put(back, 147, at(sent, 121, 6));
        put(back, 153, at(sent, 127, 13));
        put(back, 218, at(sent, 367, 13));
        put(back, 247, at(sent, 143, 3) + at(sent, 146, 7) + "   " + at(sent, 156, 10));
        put(back, 296, at(sent, 264, 30));
        put(back, 385, at(sent, 361, 6));
        put(back, 395, at(sent, 395, 6));
        line = back;
    }
    return joined(lines);
}

struct Case {
    const char* name;
    Generator write;
    double lote;
    returns::ReaderFunction read;
    QByteArray (*answer)(Lines);
};

QByteArray plainCnab240(Lines l) { return cnab240Answer(std::move(l)); }
// HSBC: 181 "2" a payment confirmation ("1" the consistency return).
QByteArray hsbcAnswer(Lines l) { return cnab240Answer(std::move(l), 181, '2'); }

const Case kCases[] = {
    {"Banco do Brasil", GeraPagamentoEletronicoBrasil, 1, returns::readRetornoBrasil, plainCnab240},
    {"Bradesco 500", GeraPagamentoEletronicoBradesco, 3, returns::readRetornoBradesco, bradesco500Answer},
    {"Bradesco 500 v2", GeraPagamentoEletronicoBradescoV2, 3, returns::readRetornoBradesco, bradesco500Answer},
    {"Bradesco Multipag", GeraPagamentoEletronicoBradescoCNAB240, 11, returns::readRetornoBradescoCNAB240, plainCnab240},
    {"CNAB 240", GeraPagamentoEletronicoCNAB240, 10, returns::readRetornoCNAB240, plainCnab240},
    {"HSBC", GeraPagamentoEletronicoHSBC, 4, returns::readRetornoHSBC, hsbcAnswer},
    {"Itau", GeraPagamentoEletronicoItau, 5, returns::readRetornoItau, plainCnab240},
    {"Real", GeraPagamentoEletronicoReal, 6, returns::readRetornoReal, plainCnab240},
    {"Santander", GeraPagamentoEletronicoSantander, 7, returns::readRetornoSantander, plainCnab240},
    {"Safra", GeraPagamentoEletronicoSafra, 8, returns::readRetornoSafra, safraAnswer},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// What the batch sent, by item ("D" payment item, "T" transfer and its key).
struct Sent {
    Currency amount;
    QDate due;
};

class PaymentRoundTrip : public PaymentLayoutsTest, public ::testing::WithParamInterface<Case> {
protected:
    std::map<QString, Sent> sent(double lote)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(host::EnviarPagamentoQueries::sqlArquivo());
        q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(lote);
        q.Open();
        std::map<QString, Sent> items;
        for (; !q.Eof(); q.Next())
            items[q.FieldByName(QStringLiteral("TIPO")).AsString()
                  + QString::number(q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsLargeInt())] =
                Sent{q.FieldByName(QStringLiteral("VALOR_BRUTO")).AsCurrency(),
                     q.FieldByName(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")).AsDateTime().toQDate()};
        return items;
    }
    QDate paymentDate(double lote)
    {
        return QDate::fromString(value(QStringLiteral("SELECT TO_CHAR(DATA_PAGAMENTO, 'YYYYMMDD') FROM "
                                                      "TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                                           .arg(lote)),
                                 QStringLiteral("yyyyMMdd"));
    }
};

QString keyOf(const returns::ReturnRow& row)
{
    return (row.idTituloPagarModalidade == 0 ? QStringLiteral("T") : QStringLiteral("D"))
           + returns::digitsOnly(row.numeroPagamento.toStdString());
}

} // namespace

TEST_P(PaymentRoundTrip, TheBanksAnswerReadsBackEveryItemOnceWithItsAmountAndDates)
{
    const Case& c = GetParam();
    const Lines written = write(c.write, c.lote);
    ASSERT_FALSE(written.empty());
    const std::map<QString, Sent> items = sent(c.lote);
    const QDate paid = paymentDate(c.lote);
    ASSERT_FALSE(items.empty());

    returns::DbItemLookup lookup(session);
    returns::ReturnResult r;
    try {
        r = c.read(returns::ReturnFile::fromBytes(c.answer(written), QStringLiteral("RETORNO.RET")), lookup, 0, nullptr);
    } catch (const Exception& e) {
        FAIL() << e.Message().toStdString();
    }
    EXPECT_FALSE(r.refusal) << r.refusal.value_or(QString()).toStdString();
    for (const returns::ReturnWarning& w : r.warnings)
        ADD_FAILURE() << w.message.toStdString();

    std::map<QString, int> seen;
    for (const returns::ReturnRow& row : r.rows) {
        const QString key = keyOf(row);
        ++seen[key];
        const auto it = items.find(key);
        if (it == items.end()) {
            ADD_FAILURE() << "linha " << row.line << ": item " << key.toStdString() << " não enviado";
            continue;
        }
        EXPECT_EQ(row.situacao, QStringLiteral("OK")) << key.toStdString();
        EXPECT_EQ(row.valorPagamento, it->second.amount) << key.toStdString() << ", linha " << row.line;
        // Paid on the batch's date, or on the date the file asked for (HSBC's
        // credits name the title's due date).
        EXPECT_TRUE(row.dataPagamento == paid || row.dataPagamento == it->second.due)
            << key.toStdString() << ", linha " << row.line;
        EXPECT_TRUE(row.dataVencimento == it->second.due || row.dataVencimento == paid)
            << key.toStdString() << ", linha " << row.line << ": "
            << (row.dataVencimento ? row.dataVencimento->toString(Qt::ISODate).toStdString() : std::string("vazio"));
    }
    for (const auto& [key, sentItem] : items)
        EXPECT_EQ(seen[key], 1) << "item " << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWriterWithAReader, PaymentRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });
