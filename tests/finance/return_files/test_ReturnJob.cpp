// `torka-host retorno` run as a process on a copy of the demo database: the
// Banco do Brasil file that `torka-host pagamento` writes, answered as the bank
// answers it, lists every payment; the same answer damaged as files arrive
// damaged is refused naming the line, or read with a notice naming it, never
// read short, blank or double; and the printed list keeps its columns
// whatever a name holds.
#include "BankAnswers.h"
#include "finance/payment_files/PaymentJobFixture.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace torka;
using namespace torka::returns::testing;

namespace {

using payments::testing::HostRun;

class ReturnJob : public payments::testing::PaymentJobFixture {
protected:
    void SetUp() override
    {
        PaymentJobFixture::SetUp();
        if (IsSkipped())
            return;
        const QString folder = dir.filePath(QStringLiteral("remessa"));
        const HostRun sent = host({QStringLiteral("pagamento"), QStringLiteral("brasil"), QStringLiteral("1"), folder});
        ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
        const QStringList files = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile f(QDir(folder).filePath(files.front()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& l : f.readAll().split('\n')) {
            std::string line = l.toStdString();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                remittance.push_back(line);
        }
    }
    // Reads an answer through the host's return job.
    HostRun readBack(const QByteArray& answer, const QString& reader = QStringLiteral("brasil"))
    {
        const QString file = dir.filePath(QStringLiteral("RETORNO.RET"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(answer);
        f.close();
        return host({QStringLiteral("retorno"), reader, file});
    }
    // The number of the first line of the remittance that the predicate takes.
    int lineWhere(const std::function<bool(const std::string&)>& take) const
    {
        for (std::size_t i = 0; i < remittance.size(); ++i)
            if (take(remittance[i]))
                return static_cast<int>(i) + 1;
        return 0;
    }

    Lines remittance;
};

QStringList rowsOf(const QString& out)
{
    QStringList rows;
    for (const QString& line : out.split(u'\n'))
        if (!line.isEmpty() && line.front().isDigit() && line.contains(u';'))
            rows << line;
    return rows;
}

bool isSegment(const std::string& line, char segment)
{
    return line.size() == 240 && line[7] == '3' && line[13] == segment;
}

} // namespace

TEST_F(ReturnJob, TheBanksAnswerListsEveryPaymentOfTheBatch)
{
    const HostRun run = readBack(cnab240Answer(remittance));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Aviso"))) << run.err.toStdString();
    const QStringList rows = rowsOf(run.out);
    int payments = 0;
    for (const std::string& line : remittance)
        payments += line.size() == 240 && line[7] == '3' && std::string("AJON").find(line[13]) != std::string::npos
                    && !(line[13] == 'J' && line.substr(17, 2) == "52");
    EXPECT_EQ(rows.size(), payments) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(";T;"))) << run.out.toStdString();  // the transfer
}

TEST_F(ReturnJob, ADamagedFileIsRefusedOrToldNamingItsLine)
{
    struct Case {
        const char* what;
        std::function<void(Lines&)> damage;
        std::function<int()> line;
        bool refused;
        const char* says;
    };
    const auto firstA = [this] { return lineWhere([](const std::string& l) { return isSegment(l, 'A'); }); };
    // The last payment: the rows read before it must not be printed either.
    const auto lastA = [this] {
        int last = 0;
        for (std::size_t i = 0; i < remittance.size(); ++i)
            if (isSegment(remittance[i], 'A'))
                last = static_cast<int>(i) + 1;
        return last;
    };
    const auto batchTrailer = [this] {
        return lineWhere([](const std::string& l) { return l.size() == 240 && l[7] == '5'; });
    };
    // The header of the second batch, whose place the first batch's header takes.
    const auto secondBatchHeader = [this] {
        int seen = 0;
        for (std::size_t i = 0; i < remittance.size(); ++i)
            if (remittance[i].size() == 240 && remittance[i][7] == '1' && ++seen == 2)
                return static_cast<int>(i) + 1;
        return 0;
    };
    ASSERT_GT(secondBatchHeader(), 0);
    const auto firstBatchHeader = [this] {
        return lineWhere([](const std::string& l) { return l.size() == 240 && l[7] == '1'; });
    };
    const Case cases[] = {
        {"damaged segment code", [&](Lines& l) { l[static_cast<std::size_t>(firstA() - 1)][13] = '#'; }, firstA, true,
         "segmento '#'"},
        {"damaged record type", [&](Lines& l) { l[static_cast<std::size_t>(firstA() - 1)][7] = 'X'; }, firstA, true,
         "tipo de registro 'X'"},
        // A damaged date spoils its row only: the due date is left empty, the payment rejected.
        {"damaged due date",
         [&](Lines& l) { put(l[static_cast<std::size_t>(firstA() - 1)], 94, "3112X026"); }, firstA, false,
         "não é uma data válida: a linha foi lida sem ela"},
        {"damaged payment date",
         [&](Lines& l) { put(l[static_cast<std::size_t>(firstA() - 1)], 155, "3102202X"); }, firstA, false,
         "não é uma data válida: a linha foi rejeitada"},
        {"damaged amount",
         [&](Lines& l) { put(l[static_cast<std::size_t>(firstA() - 1)], 163, "00000000000A000"); }, firstA, true,
         "não é um valor válido"},
        {"damaged amount of the last payment",
         [&](Lines& l) { put(l[static_cast<std::size_t>(lastA() - 1)], 163, "00000000000A000"); }, lastA, true,
         "não é um valor válido"},
        {"file of another bank", [](Lines& l) { put(l[0], 1, "341"); }, [] { return 1; }, true,
         "banco '341'"},
        {"batch trailer count",
         [&](Lines& l) { put(l[static_cast<std::size_t>(batchTrailer() - 1)], 18, "000099"); }, batchTrailer, false,
         "quantidade de registros do lote"},
        {"batch trailer total",
         [&](Lines& l) { put(l[static_cast<std::size_t>(batchTrailer() - 1)], 24, "000000000000000001"); },
         batchTrailer, false, "valor total do lote"},
        {"batch trailer total beyond an amount",
         [&](Lines& l) { put(l[static_cast<std::size_t>(batchTrailer() - 1)], 24, "800000000001131900"); },
         batchTrailer, false, "diz '800000000001131900'"},
        {"swapped batch headers",
         [&](Lines& l) {
             std::swap(l[static_cast<std::size_t>(firstBatchHeader() - 1)], l[static_cast<std::size_t>(secondBatchHeader() - 1)]);
         },
         [&] { return firstBatchHeader() + 1; }, true, "os lotes do arquivo estão trocados"},
        {"effective amount damaged",
         [&](Lines& l) { l[static_cast<std::size_t>(firstA() - 1)][163] = '6'; }, firstA, false,
         "o valor efetivado (posições 163 a 177) diz 600.000.00"},
        {"control byte in the agency", [&](Lines& l) { l[static_cast<std::size_t>(firstA() - 1)][25] = '\x01'; }, firstA,
         true, "caractere de controle"},
        {"bare CR inside a line", [&](Lines& l) { l[static_cast<std::size_t>(firstA() - 1)][50] = '\r'; }, firstA, true,
         "CR no meio da linha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines damaged = remittance;
        c.damage(damaged);
        const HostRun run = readBack(cnab240Answer(damaged));
        const QString line = QStringLiteral("Linha %1").arg(c.line());
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
            EXPECT_TRUE(rowsOf(run.out).isEmpty()) << run.out.toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_FALSE(rowsOf(run.out).isEmpty());
            EXPECT_TRUE(run.err.contains(QStringLiteral("Aviso: ") + line)) << run.err.toStdString();
        }
        EXPECT_TRUE(run.err.contains(line)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }

    // The bank's own codes, damaged in its answer: "0é" in place of "00".
    QList<QByteArray> answer = cnab240Answer(remittance).split('\n');
    answer[firstA() - 1].replace(230, 2, "0\xE9");
    const HostRun run = readBack(answer.join('\n'));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(rowsOf(run.out).isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Linha %1").arg(firstA()))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("código de ocorrência '0é' (posições 231 a 232)"))) << run.err.toStdString();
}

// The bank's answer after a transfer that cut every line's trailing blanks: the job lists the
// same rows as for the whole file, and names each shortened line in a notice.
TEST_F(ReturnJob, AnAnswerWhoseLinesLostTheirTrailingBlanksListsTheSameRows)
{
    const QByteArray whole = cnab240Answer(remittance);
    QByteArray cut;
    int shortened = 0;
    for (QByteArray line : whole.split('\n')) {
        const bool crlf = line.endsWith('\r');
        if (crlf)
            line.chop(1);
        const qsizetype length = line.size();
        while (line.endsWith(' '))
            line.chop(1);
        if (line.isEmpty())
            continue;
        shortened += line.size() < length;
        cut += line + (crlf ? "\r\n" : "\n");
    }
    ASSERT_GT(shortened, 2);
    const HostRun full = readBack(whole);
    const HostRun run = readBack(cut);
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(rowsOf(run.out), rowsOf(full.out)) << run.out.toStdString();
    EXPECT_EQ(static_cast<int>(run.err.count(QStringLiteral("completada com brancos"))), shortened) << run.err.toStdString();
}

// The notices are printed in the order of the lines they name, whether met as the file is read
// (an unknown payment, a batch count that differs) or known only after the last record (a
// payment met twice), which the job puts among the others by line.
TEST_F(ReturnJob, NoticesComeInTheOrderOfTheirLines)
{
    // The payments of the first batch: the repeated one goes at its end.
    std::vector<std::size_t> payments;
    for (std::size_t i = 0; i < remittance.size() && !(remittance[i].size() == 240 && remittance[i][7] == '5'); ++i)
        if (isSegment(remittance[i], 'A'))
            payments.push_back(i);
    ASSERT_GE(payments.size(), 2u);
    Lines damaged = remittance;
    put(damaged[payments[1]], 74, "99999999999999999999");
    damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(payments.back() + 1), remittance[payments.front()]);
    const HostRun run = readBack(cnab240Answer(damaged));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<int> lines;
    for (const QString& l : run.err.split(u'\n'))
        if (l.startsWith(QStringLiteral("Aviso: Linha ")))
            lines << l.mid(13).section(u':', 0, 0).toInt();
    const int unknown = static_cast<int>(payments[1]) + 1, twice = static_cast<int>(payments.back()) + 2;
    EXPECT_TRUE(lines.contains(unknown)) << run.err.toStdString();
    EXPECT_TRUE(lines.contains(twice)) << run.err.toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](int l) { return l > twice; }))
        << "a notice read after the repeated payment: " << run.err.toStdString();
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Linha %1: O pagamento").arg(twice))) << run.err.toStdString();
}

TEST_F(ReturnJob, ANameWithTheSeparatorOrAQuoteKeepsThePrintedColumns)
{
    Lines answer = remittance;
    std::vector<std::size_t> segmentsA;
    for (std::size_t i = 0; i < answer.size(); ++i)
        if (isSegment(answer[i], 'A'))
            segmentsA.push_back(i);
    ASSERT_GE(segmentsA.size(), 2u);
    std::string name = "SILVA; SOUZA \"LTDA\"";
    name.resize(30, ' ');
    put(answer[segmentsA[0]], 44, name);
    // A name beyond ASCII (Windows-1252, as the banks write it) prints in UTF-8, unquoted.
    std::string accented = "CAF\xC9 S\xC3O JOS\xC9 \x80";
    accented.resize(30, ' ');
    put(answer[segmentsA[1]], 44, accented);
    const HostRun run = readBack(cnab240Answer(answer));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n');
    int columns = -1;
    for (const QString& l : lines) {
        if (!l.startsWith(QStringLiteral("ID;")))
            continue;
        columns = static_cast<int>(l.count(u';'));
    }
    ASSERT_GT(columns, 0) << run.out.toStdString();
    const QStringList rows = rowsOf(run.out);
    ASSERT_FALSE(rows.isEmpty());
    bool seen = false, seenAccented = false;
    for (const QString& row : rows) {
        // Outside quotes every row has as many separators as the header.
        int separators = 0;
        bool quoted = false;
        for (QChar c : row) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u';' && !quoted)
                ++separators;
        }
        EXPECT_EQ(separators, columns) << row.toStdString();
        seen = seen || row.contains(QStringLiteral("\"SILVA; SOUZA \"\"LTDA\"\"\""));
        seenAccented = seenAccented || row.contains(QString::fromUtf8(";CAFÉ SÃO JOSÉ €;"));
    }
    EXPECT_TRUE(seen) << run.out.toStdString();
    EXPECT_TRUE(seenAccented) << run.out.toStdString();
}

namespace {

class ReturnJobAtLength : public payments::testing::PaymentJobFixture {};

// A CNAB 240 line of Banco do Brasil's file: the header, the batch header, a segment-A
// payment of key, the batch trailer or the file trailer.
QByteArray cnab240Line(const std::string& start)
{
    std::string line = start;
    line.resize(240, ' ');
    return QByteArray::fromStdString(line + "\r\n");
}

QByteArray segmentA(int i, long long key)
{
    std::string d(240, ' ');
    const auto put = [&d](int pos, const std::string& v) { d.replace(std::size_t(pos - 1), v.size(), v); };
    char amount[16];
    std::snprintf(amount, sizeof amount, "%015d", 10000 + i);
    put(1, "0010001300001A000000341001234");
    put(30, "0000000056789");
    put(44, "FORNECEDOR " + std::to_string(i));
    put(74, "D" + std::to_string(key));
    put(94, "10032024BRL");
    put(120, amount);
    put(155, "15032024");
    put(163, amount);
    put(231, "00");
    return cnab240Line(d);
}

} // namespace

// A return whose rows and notices fill more than the blocks the job keeps them in until the
// file is read whole: every row comes out once, in the file's order, and every notice, those
// known only at the end (a payment met twice) among the others by line.
TEST_F(ReturnJobAtLength, RowsAndNoticesOfALongFileComeOutWholeAndInOrder)
{
    constexpr long long first = 7000001;
    constexpr int details = 20000;
    db::EngineSession::open(path)->exec(
        "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(first + details / 2) + ") INSERT INTO torka_fin__item_pagamento_eletronico "
        "(sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) "
        "SELECT i, i * 10, i * 100, NULL FROM n");
    QByteArray file = cnab240Line("00100000         2012345678000199") + cnab240Line("00100011C2041");
    QStringList keys;        // the rows' payment numbers, in the file's order
    QList<int> noticeLines;  // the lines of the notices of the payments
    long long known = first;
    for (int i = 1; i <= details; ++i) {
        const int line = i + 2;
        long long key = i % 2 == 0 ? known++ : 90000000 + i;  // every other payment unknown
        if (i % 6000 == 0) {
            key = first + i / 4;  // met before
            --known;
        }
        if (i % 2 != 0 || i % 6000 == 0)
            noticeLines << line;
        if (i % 2 == 0)
            keys << QString::number(key);
        file += segmentA(i, key);
    }
    char counts[32];
    std::snprintf(counts, sizeof counts, "%06d", details + 2);
    file += cnab240Line(std::string("00100015         ") + counts);
    std::snprintf(counts, sizeof counts, "000001%06d", details + 4);
    file += cnab240Line(std::string("00199999         ") + counts);
    const QString returnFile = dir.filePath(QStringLiteral("LONGO.RET"));
    {
        QFile f(returnFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    const HostRun run = host({QStringLiteral("retorno"), QStringLiteral("cnab240"), returnFile});
    ASSERT_EQ(run.exitCode, 0) << run.err.left(2000).toStdString();
    ASSERT_GT(run.out.toUtf8().size(), 1 << 20);
    ASSERT_GT(run.err.toUtf8().size(), 1 << 20);
    QStringList printed;
    for (const QString& row : rowsOf(run.out)) {
        const QStringList cells = row.split(u';');
        ASSERT_EQ(cells.size(), 28) << row.toStdString();
        printed << cells[10];  // NUMERO_PAGAMENTO
    }
    EXPECT_EQ(printed, keys);
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n%1 linha(s)\n").arg(keys.size())));
    QList<int> lines;
    for (const QString& l : run.err.split(u'\n')) {
        if (!l.startsWith(QStringLiteral("Aviso: ")))
            continue;  // the platform's own messages
        ASSERT_TRUE(l.startsWith(QStringLiteral("Aviso: Linha "))) << l.toStdString();
        lines << l.mid(13).section(u':', 0, 0).toInt();
    }
    EXPECT_EQ(lines, noticeLines);
}
