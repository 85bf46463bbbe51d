// Every payment file we write, answered the way its bank answers it (the
// remittance's records kept, the return's occurrence and effective fields
// filled), reads back through our own return reader for that bank with the
// same items, amounts and dates as the batch of the demo database, each item
// once, and without a notice.
#include "../payment_files/GoldenFields.h"
#include "BankAnswers.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"

#include <map>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

using namespace torka::returns::testing;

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
