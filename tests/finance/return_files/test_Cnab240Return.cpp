// The generic CNAB 240 reader (also Banco do Brasil's) and Bradesco Multipag's,
// on small files built from the FEBRABAN segment positions.
#include "SampleFiles.h"

#include "finance/return_files/ReturnReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <type_traits>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

const Cnab240 kFile{1};

Line segA(const std::string& number, const std::string& codes, const std::string& payDate = "15032024",
          long long cents = 12345)
{
    return kFile.detail('A')
        .num(18, 3, 0).num(21, 3, 341).num(24, 5, 123).at(29, "4").num(30, 12, 5678).at(42, "9")
        .alpha(44, 30, "FORNECEDOR EXEMPLO LTDA").alpha(74, 20, number).at(94, "10032024").at(102, "BRL")
        .num(120, 15, cents).at(155, payDate).num(163, 15, cents).alpha(231, 10, codes);
}

Line segJ(const std::string& number, const std::string& codes)
{
    return kFile.detail('J')
        .at(18, "23790000000000000000000000000000000000000000")
        .alpha(62, 30, "BENEFICIARIO DO BOLETO").at(92, "20032024").num(100, 15, 50000)
        .at(145, "20032024").num(153, 15, 50000).alpha(183, 20, number).alpha(231, 10, codes);
}

Line segJ52()
{
    return kFile.detail('J').at(18, "52").alpha(20, 60, "2000000000000191NOME DO PAGADOR");
}

ReturnFile fileWith(std::vector<Line> details, int form = 41)
{
    std::vector<Line> lines{kFile.header(), kFile.batch(form)};
    for (auto& d : details)
        lines.push_back(d);
    lines.push_back(kFile.batchTrailer());
    lines.push_back(kFile.fileTrailer());
    return fileOf(lines);
}

FakeLookup lookupWith(std::initializer_list<std::int64_t> keys)
{
    FakeLookup l;
    for (auto k : keys)
        l.items[k] = PaymentItem{k * 10, k * 100};
    return l;
}

} // namespace

TEST(Cnab240Return, SegmentAIsReadFieldByField)
{
    FakeLookup lookup = lookupWith({1234});
    const ReturnResult r = readRetornoCNAB240(fileWith({segA("D1234", "00")}), lookup, 7);
    ASSERT_EQ(r.rows.size(), 1u);
    const ReturnRow& row = r.rows[0];
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.situacao, "OK");
    EXPECT_EQ(row.fornecedor, "FORNECEDOR EXEMPLO LTDA");
    EXPECT_EQ(row.banco, 341);
    EXPECT_EQ(row.agencia, "00123");
    EXPECT_EQ(row.digitoAgencia, "4");
    EXPECT_EQ(row.contaCorrente, 5678);
    EXPECT_EQ(row.digitoContaCorrente, "9");
    EXPECT_EQ(row.campoTotal, "341/00123-4/5678-9");
    EXPECT_EQ(row.numeroPagamento, "1234");
    EXPECT_EQ(row.valorDocumento, Currency::fromCents(12345));
    EXPECT_EQ(row.valorPagamento, Currency::fromCents(12345));
    EXPECT_EQ(row.tipoDocumento, 0);
    EXPECT_EQ(row.formaPagamento, 41);
    EXPECT_EQ(row.dataVencimento, QDate(2024, 3, 10));
    EXPECT_EQ(row.dataPagamento, QDate(2024, 3, 15));
    EXPECT_EQ(row.agendamento, 0);
    EXPECT_EQ(row.ir[0], "00");
    EXPECT_EQ(row.numeroTitulo, "12340");
    EXPECT_EQ(row.idTituloPagarModalidade, 123400);
    EXPECT_EQ(row.tipo, "D");
    EXPECT_EQ(row.codigoBanco, 1);
    EXPECT_EQ(r.caption, kCaptionPagamentos);
    EXPECT_EQ(r.modoRetorno, 0);
    EXPECT_TRUE(r.processEnabled);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(Cnab240Return, OutcomeComesFromTheFirstCode)
{
    struct Case {
        const char* codes;
        const char* payDate;
        const char* situacao;
        std::optional<std::int64_t> agendamento;
        bool paid;
    } cases[] = {
        {"00", "15032024", "OK", 0, true},
        // A scheduling is accepted for its date, and marked so: never settled.
        {"BD", "15032024", "OK", 1, true},
        {"AG00", "15032024", "REJEITADO", 0, false},
        {"00", "00000000", "", std::nullopt, false},
        {"BD", "00000000", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codes) + " " + c.payDate);
        FakeLookup lookup = lookupWith({1});
        const ReturnResult r = readRetornoCNAB240(fileWith({segA("D1", c.codes, c.payDate)}), lookup, 0);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].situacao, c.situacao);
        EXPECT_EQ(r.rows[0].agendamento, c.agendamento);
        EXPECT_EQ(r.rows[0].dataPagamento.has_value(), c.paid);
    }
}

namespace {

// Every column of a row but its ID, as text: a null text or number apart from an empty one.
std::vector<std::string> columnTexts(const ReturnRow& row)
{
    std::vector<std::string> out;
    const auto put = [&out](Column column, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        std::string text;
        if constexpr (std::is_same_v<T, QString>)
            text = value.isNull() ? "null" : "'" + value.toStdString() + "'";
        else if constexpr (std::is_same_v<T, std::optional<QDate>>)
            text = value ? value->toString(Qt::ISODate).toStdString() : "null";
        else if constexpr (std::is_same_v<T, std::optional<Currency>>)
            text = value ? std::to_string(value->cents()) : "null";
        else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>)
            text = value ? std::to_string(*value) : "null";
        if (column != Column::ID)
            out.push_back(text);
    };
    visitColumns(row, put);
    return out;
}

} // namespace

// A row takes nothing from the row before it: each record of a file of records of every
// outcome, with and without a payment date, account and codes, read among the others, kept or
// passed on, gives the row it gives alone.
TEST(Cnab240Return, EachRowIsTheRowItsRecordGivesAlone)
{
    const auto segO = [](int bank, const char* number) {
        return kFile.detail('O').num(18, 3, bank).at(21, "0000000000000000000000000000000000000000")
            .at(38, "4321").at(42, "7654321").alpha(62, 30, "COMPANHIA DE AGUA").at(92, "05042024")
            .at(100, "05042024").num(108, 15, 9900).alpha(123, 20, number).alpha(231, 10, "00");
    };
    const std::vector<Line> records = {
        segA("D1", "00"), segA("D2", "00", "00000000"), segA("D3", "BD"), segA("D4", "AG00BE"), segO(356, "D5"),
        segO(836, "D6"), segA("D7", "00", "00000000", 5), segJ("D8", "00"), segA("D9", "AG"), segO(356, "D10")};
    std::vector<std::vector<std::string>> alone;
    for (const Line& record : records) {
        FakeLookup lookup = lookupWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        const ReturnResult r = readRetornoCNAB240(fileWith({record}), lookup, 0);
        ASSERT_EQ(r.rows.size(), 1u);
        alone.push_back(columnTexts(r.rows[0]));
    }
    FakeLookup lookup = lookupWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const ReturnResult kept = readRetornoCNAB240(fileWith(records), lookup, 0);
    ASSERT_EQ(kept.rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(columnTexts(kept.rows[i]), alone[i]) << "record " << i + 1 << ", kept";

    struct Passed : RowSink {
        std::vector<std::vector<std::string>> rows;
        void add(ReturnRow&& row) override { rows.push_back(columnTexts(row)); }
    } passed;
    FakeLookup again = lookupWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    readRetornoCNAB240(fileWith(records), again, 0, &passed);
    ASSERT_EQ(passed.rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(passed.rows[i], alone[i]) << "record " << i + 1 << ", passed on";
}

// A damaged date spoils its row only, named in the notices: a payment date that is no date
// rejects the payment, whatever the bank's codes say; a due date that is none leaves the
// column empty; the other rows are read as they are.
TEST(Cnab240Return, ADamagedDateSpoilsItsRowOnly)
{
    const struct {
        const char* caso;
        Line linha;
        const char* posicoes;
        const char* situacao;
        bool pago;
        bool vencimento;
    } casos[] = {
        {"pago com data de pagamento danificada", segA("D1", "00", "99999999"), "155 a 162", "REJEITADO", false, true},
        {"pago com data de pagamento em branco", segA("D1", "00", "        "), "155 a 162", "REJEITADO", false, true},
        {"rejeitado com data danificada", segA("D1", "AG", "31022024"), "155 a 162", "REJEITADO", false, true},
        {"vencimento danificado", segA("D1", "00").at(94, "32032024"), "94 a 101", "OK", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FakeLookup lookup = lookupWith({1, 2});
        const ReturnResult r = readRetornoCNAB240(fileWith({c.linha, segA("D2", "00")}), lookup, 0);
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(r.rows[0].situacao, QString::fromLatin1(c.situacao));
        EXPECT_EQ(r.rows[0].dataPagamento.has_value(), c.pago);
        EXPECT_EQ(r.rows[0].dataVencimento.has_value(), c.vencimento);
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_EQ(r.warnings[0].line, 3);
        EXPECT_TRUE(r.warnings[0].message.contains(QString::fromLatin1(c.posicoes))) << r.warnings[0].message.toStdString();
        // The next row is read whole.
        EXPECT_EQ(r.rows[1].situacao, u"OK");
        EXPECT_EQ(r.rows[1].dataPagamento, QDate(2024, 3, 15));
    }
}

TEST(Cnab240Return, TransferItemsAreToldByTheKindInThePaymentNumber)
{
    // Payment item 77 exists too: a transfer's return must not attach to it.
    FakeLookup lookup = lookupWith({77});
    lookup.transfers.insert(77);
    const ReturnResult r = readRetornoCNAB240(fileWith({segA("T77", "00")}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].tipo, "T");
    EXPECT_EQ(r.rows[0].numeroTitulo, "77");
    EXPECT_EQ(r.rows[0].idTituloPagarModalidade, 0);
    EXPECT_EQ(lookup.asked, std::vector<std::int64_t>{-77});
}

TEST(Cnab240Return, SkippedLinesUseNoIdAndMissingItemsLeaveGaps)
{
    FakeLookup lookup = lookupWith({1, 3});
    Line segB = kFile.detail('B').alpha(18, 30, "RUA DO FAVORECIDO");
    const ReturnResult r = readRetornoCNAB240(
        fileWith({segA("D1", "00"), segB, segJ("D2", "00"), segJ52(), segJ("D3", "00")}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].id, 1);
    EXPECT_EQ(r.rows[1].id, 3);  // item 2 is not in the system
    EXPECT_EQ(r.rows[1].banco, 237);
    EXPECT_EQ(r.rows[1].campoTotal, "237/BENEFICIARIO DO BOLETO");
    EXPECT_EQ(r.rows[1].valorPagamento, Currency::fromCents(50000));
    // The payment the system does not know is told, naming its line.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 5);
}

TEST(Cnab240Return, EachBatchGivesItsPaymentForm)
{
    FakeLookup lookup = lookupWith({1, 2});
    const ReturnFile file = fileOf({kFile.header(), kFile.batch(1), segA("D1", "00"), kFile.batchTrailer(),
                                    kFile.batch(41), segA("D2", "00"), kFile.batchTrailer(), kFile.fileTrailer()});
    const ReturnResult r = readRetornoCNAB240(file, lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].formaPagamento, 1);
    EXPECT_EQ(r.rows[1].formaPagamento, 41);
}

TEST(Cnab240Return, SegmentOReadsBranchAndAccountOnlyForBank356)
{
    auto segO = [](int bank, const char* number) {
        return kFile.detail('O').num(18, 3, bank).at(21, "0000000000000000000000000000000000000000")
            .at(38, "4321").at(42, "7654321").alpha(62, 30, "COMPANHIA DE AGUA").at(92, "05042024")
            .at(100, "05042024").num(108, 15, 9900).alpha(123, 20, number).alpha(231, 10, "00");
    };
    FakeLookup lookup = lookupWith({5, 6});
    const ReturnResult r = readRetornoCNAB240(fileWith({segO(356, "D5"), segO(836, "D6")}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].agencia, "4321");
    EXPECT_EQ(r.rows[0].contaCorrente, 7654321);
    EXPECT_EQ(r.rows[0].campoTotal, "356/4321-/7654321-");
    EXPECT_EQ(r.rows[1].agencia, "");
    EXPECT_FALSE(r.rows[1].contaCorrente.has_value());
    EXPECT_EQ(r.rows[1].campoTotal, "836/COMPANHIA DE AGUA");
}

TEST(Cnab240Return, SegmentNShowsTheBankWithBareSeparators)
{
    Line segN = kFile.detail('N').alpha(18, 20, "D8").alpha(58, 30, "CONTRIBUINTE").at(88, "25042024")
                    .num(96, 15, 100).alpha(231, 10, "00");
    FakeLookup lookup = lookupWith({8});
    const ReturnResult r = readRetornoCNAB240(fileWith({segN}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].campoTotal, "1/-/-");
    EXPECT_EQ(r.rows[0].dataVencimento, QDate(2024, 4, 25));
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 4, 25));
}

TEST(Cnab240Return, FaultsOfTheFileNameTheLine)
{
    FakeLookup lookup = lookupWith({1});
    struct Case {
        const char* what;
        ReturnFile file;
        int line;
    } cases[] = {
        {"no trailer", fileOf({kFile.header(), kFile.batch(41), segA("D1", "00")}), 3},
        {"long line", fileWith({Line(241).at(1, segA("D1", "00").str())}), 3},
        {"every line of another length",
         fileOf({kFile.header().truncate(200), kFile.batch(41).truncate(200), segA("D1", "00").truncate(200),
                 kFile.fileTrailer().truncate(200)}),
         1},
        {"amount not a number", fileWith({segA("D1", "00").at(163, "0000000001234X5")}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readRetornoCNAB240(c.file, lookup, 0);
            ADD_FAILURE() << "no error";
        } catch (const ReturnFileError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_TRUE(e.Message().contains(QString::number(c.line))) << e.what();
        }
    }
    EXPECT_THROW(readRetornoCNAB240(ReturnFile::fromBytes(QByteArray("\r\n")), lookup, 0), ReturnFileError);
}

// Transfers that cut trailing blanks leave lines of several lengths: each is
// read padded with blanks, as the whole file reads, and named in a notice.
TEST(Cnab240Return, LinesThatLostTheirTrailingBlanksReadAsTheWholeFile)
{
    const ReturnFile whole = fileWith({segA("D1", "00"), segJ("D2", "BD"), segA("D3", "AB")});
    const ReturnFile cut = withoutTrailingBlanks(whole);
    FakeLookup lookup = lookupWith({1, 2, 3});
    const ReturnResult expected = readRetornoCNAB240(whole, lookup, 0);
    const ReturnResult r = readRetornoCNAB240(cut, lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    ASSERT_EQ(expected.rows.size(), 3u);
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i].numeroPagamento, expected.rows[i].numeroPagamento);
        EXPECT_EQ(r.rows[i].fornecedor, expected.rows[i].fornecedor);
        EXPECT_EQ(r.rows[i].valorPagamento, expected.rows[i].valorPagamento);
        EXPECT_EQ(r.rows[i].situacao, expected.rows[i].situacao);
        EXPECT_EQ(r.rows[i].dataPagamento, expected.rows[i].dataPagamento);
        EXPECT_EQ(r.rows[i].agendamento, expected.rows[i].agendamento);
        EXPECT_EQ(r.rows[i].ir, expected.rows[i].ir);
    }
    EXPECT_EQ(r.rows[2].situacao, "REJEITADO");
    EXPECT_TRUE(expected.warnings.empty());
    // Every line of this file ends in blanks: each one is named.
    ASSERT_EQ(r.warnings.size(), static_cast<std::size_t>(cut.lineCount()));
    for (int i = 0; i < cut.lineCount(); ++i) {
        EXPECT_EQ(r.warnings[static_cast<std::size_t>(i)].line, i + 1);
        EXPECT_TRUE(r.warnings[static_cast<std::size_t>(i)].message.contains(QStringLiteral("completada com brancos")))
            << r.warnings[static_cast<std::size_t>(i)].message.toStdString();
    }

    // A line cut before its codes gives no outcome, and says so (blank codes
    // would read as a rejection); the file is read.
    const ReturnFile full = fileWith({segA("D1", "00"), segA("D3", "00")});
    QByteArray bytes;
    for (int i = 0; i < full.lineCount(); ++i) {
        const std::string_view l = full.line(i).bytes();
        bytes.append(l.data(), i == 2 ? 170 : static_cast<qsizetype>(l.size()));
        bytes.append("\r\n");
    }
    const ReturnResult lost = readRetornoCNAB240(ReturnFile::fromBytes(bytes), lookup, 0);
    ASSERT_EQ(lost.rows.size(), 2u);
    EXPECT_EQ(lost.rows[0].situacao, "");
    EXPECT_FALSE(lost.rows[0].dataPagamento.has_value());
    EXPECT_EQ(lost.rows[1].situacao, "OK");
    ASSERT_EQ(lost.warnings.size(), 2u);
    EXPECT_EQ(lost.warnings[0].line, 3);
    EXPECT_TRUE(lost.warnings[0].message.contains(QStringLiteral("170 posições")));
    EXPECT_EQ(lost.warnings[1].line, 3);
    EXPECT_TRUE(lost.warnings[1].message.contains(QStringLiteral("231 a 240")));
}

TEST(Cnab240Return, FailedLookupsAndRepeatedPaymentsAreReported)
{
    FakeLookup lookup = lookupWith({1, 2});
    lookup.failing.insert(2);
    const ReturnResult r =
        readRetornoCNAB240(fileWith({segA("D1", "00"), segA("D2", "00"), segA("D1", "00"), segA("DX-", "00")}),
                           lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    ASSERT_EQ(r.warnings.size(), 3u);
    EXPECT_EQ(r.warnings[0].line, 4);
    EXPECT_TRUE(r.warnings[0].message.contains("ORA-03113"));
    EXPECT_EQ(r.warnings[1].line, 5);
    EXPECT_TRUE(r.warnings[1].message.contains("linha 3"));
    EXPECT_EQ(r.warnings[2].line, 6);
}

// Every item met again is told on its line, naming the line that had it
// first; keys of any size and sign, in any order, with lines far apart.
TEST(Cnab240Return, EveryRepeatedItemIsToldWithItsFirstLine)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* what;
        std::vector<std::pair<std::int64_t, int>> found;  // key, line
    } cases[] = {
        {"rising keys", {{1, 3}, {2, 4}, {3, 5}, {1000000, 6}}},
        {"one key again", {{7, 3}, {8, 5}, {7, 9}}},
        {"falling keys, each twice", {{9, 3}, {5, 4}, {9, 5}, {5, 6}, {1, 7}, {5, 8}}},
        {"the largest and smallest keys", {{kMax, 3}, {0, 4}, {kMin, 5}, {kMax, 6}, {-1, 7}, {kMin, 8}, {kMax, 9}}},
        {"lines far apart", {{42, 3}, {1, 2000000000}, {42, 2100000000}}},
        {"a key met on every line", {{5, 3}, {5, 4}, {5, 5}, {5, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReturnFile file = fileWith({segA("D1", "00")});
        FakeLookup lookup;
        std::map<std::int64_t, int> firstLine;
        std::vector<std::pair<int, QString>> expected;
        for (const auto& [key, line] : c.found) {
            lookup.items[key] = {key, key};
            const auto [first, isNew] = firstLine.try_emplace(key, line);
            if (!isNew)
                expected.emplace_back(line, QStringLiteral("Linha %1: O pagamento %2 aparece mais de uma vez no "
                                                           "arquivo (já lido na linha %3); confira antes de processar.")
                                                .arg(line)
                                                .arg(key)
                                                .arg(first->second));
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        ReturnRun run(file, lookup);
        for (const auto& [key, line] : c.found)
            ASSERT_TRUE(run.paymentItem(RecordLine(std::string_view(), line), key));
        const ReturnResult r = run.finish();
        ASSERT_EQ(r.warnings.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(r.warnings[i].line, expected[i].first);
            EXPECT_EQ(r.warnings[i].message, expected[i].second);
        }
    }
}

TEST(Cnab240Return, BradescoMultipagSkipsEveryJ52AndShowsTheNumber)
{
    FakeLookup lookup = lookupWith({0, 123});
    Line j52 = kFile.detail('J').at(15, "0").at(18, "52");
    const Cnab240 bradesco{237};
    std::vector<Line> lines{bradesco.header(), bradesco.batch(41)};
    for (Line l : {segA("AB-0000123", "00"), j52, segA("ABC", "00")})
        lines.push_back(l.at(1, "237"));
    lines.push_back(bradesco.batchTrailer());
    lines.push_back(bradesco.fileTrailer());
    const ReturnResult r = readRetornoBradescoCNAB240(fileOf(lines), lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].numeroPagamento, "123");
    EXPECT_EQ(r.rows[1].numeroPagamento, "0");  // no digit: item 0
    EXPECT_EQ(r.rows[1].id, 2);

    FakeLookup generic = lookupWith({123});
    const ReturnResult g = readRetornoCNAB240(fileWith({segA("AB-0000123", "00"), j52}), generic, 0);
    EXPECT_EQ(g.rows.at(0).numeroPagamento, "0000123");
}
