// The structural check of a written payment file: small files built by hand,
// each showing one fault the check must name.
#include "finance/payment_files/PaymentFileCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torka::payments;

namespace {

// A line of the given length with texts placed at 1-based positions.
struct Line {
    explicit Line(int length, char fill = ' ') : text(static_cast<std::size_t>(length), fill) {}
    Line& at(int pos, const std::string& value)
    {
        text.replace(static_cast<std::size_t>(pos - 1), value.size(), value);
        return *this;
    }
    std::string text;
};

class FileCheck : public ::testing::Test {
protected:
    QStringList check(const std::vector<Line>& lines, int bank, const char* leiaute, double gerado = 0, double pagar = 0)
    {
        const QString path = dir.filePath(QStringLiteral("teste.REM"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const Line& l : lines)
            f.write((l.text + "\r\n").c_str());
        f.close();
        CheckSubject s;
        s.path = path;
        s.bank = bank;
        s.leiaute = QString::fromLatin1(leiaute);
        s.totalGerado = gerado;
        s.totalPagar = pagar;
        return checkPaymentFile(s);
    }
    QTemporaryDir dir;
};

Line pay(const char* cents) { return Line(600).at(1, "PAY").at(76, cents); }
Line trl(const char* count, const char* total) { return Line(100).at(1, "TRL").at(4, count).at(19, total).at(49, count); }

// A Banco do Brasil file: one batch with a segment A of 15.00 and its B.
std::vector<Line> brasilFile()
{
    return {
        Line(240).at(1, "00100000"),
        Line(240).at(1, "00100011"),
        Line(240).at(1, "00100013").at(9, "00001A").at(120, "000000000001500"),
        Line(240).at(1, "00100013").at(9, "00002B"),
        Line(240).at(1, "00100015").at(18, "000004").at(24, "000000000000001500"),
        Line(240).at(1, "00199999").at(18, "000001").at(24, "000006"),
    };
}

} // namespace

TEST_F(FileCheck, CitibankTrailerCountsThePayRecords)
{
    const char* cents = "000000000001000";
    EXPECT_EQ(check({pay(cents), pay(cents), pay(cents), trl("000000000000003", "000000000003000")}, 745, "", 30, 30),
              QStringList());
    EXPECT_EQ(check({pay(cents), pay(cents), pay(cents), trl("000000000000002", "000000000003000")}, 745, "", 30, 30),
              QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")});
    // The trailer's total is the run's TotalGerado, the amounts due; the PAY records carry
    // nominal values, less than it for a late title.
    EXPECT_EQ(check({pay("000000000000970"), trl("000000000000001", "000000000001000")}, 745, "", 10, 10), QStringList());
    EXPECT_EQ(check({pay(cents), trl("000000000000001", "000000000002000")}, 745, "", 10, 10),
              QStringList{QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!")});
    EXPECT_EQ(check({pay(cents), pay(cents)}, 745, ""),
              QStringList{QStringLiteral("Problemas com o registro Trailler(linha 2)! Tente gerá-lo novamente!")});
}

TEST_F(FileCheck, BrasilFilePassesAndEachMisstatementIsNamed)
{
    EXPECT_EQ(check(brasilFile(), 1, "CNAB 240"), QStringList());

    std::vector<Line> shortLine = brasilFile();
    shortLine[4].text.pop_back();
    const QStringList shortMessages = check(shortLine, 1, "CNAB 240");
    ASSERT_FALSE(shortMessages.isEmpty());
    EXPECT_EQ(shortMessages[0], QStringLiteral("Arquivo com erro na linha 5 (Tamanho inválido).\rTente gerá-lo novamente!"));

    struct Case {
        int line;
        int pos;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {0, 8, "1", "Problemas com o Header do arquivo, tente gerá-lo novamente!"},
        {1, 1, "237", "Problemas com o Header do Lote, tente gerá-lo novamente!"},
        {5, 8, "5", "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!"},
        {4, 18, "000003", "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!"},
        {4, 24, "000000000000001400", "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"},
        {2, 120, "000000000001400", "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"},
        {5, 24, "000007", "Faltando linhas no arquivo, tente gerá-lo novamente!"},
        {5, 18, "000002", "Faltando linhas no arquivo, tente gerá-lo novamente!"},
    };
    for (const Case& c : cases) {
        std::vector<Line> lines = brasilFile();
        lines[static_cast<std::size_t>(c.line)].at(c.pos, c.text);
        EXPECT_TRUE(check(lines, 1, "CNAB 240").contains(QString::fromUtf8(c.message))) << c.message;
    }
    // A header failure ends the check.
    std::vector<Line> badHeader = brasilFile();
    badHeader[0].at(1, "999");
    EXPECT_EQ(check(badHeader, 1, "CNAB 240"),
              QStringList{QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
}

TEST_F(FileCheck, TrailerOfBank341IsNamedByItsLine)
{
    std::vector<Line> lines;
    lines.push_back(Line(240).at(1, "34100000"));
    lines.push_back(Line(240).at(1, "34100011"));
    for (int i = 0; i < 7; ++i)
        lines.push_back(Line(240).at(1, "34100013").at(14, "Z"));
    lines.push_back(Line(240).at(1, "34199995"));
    const QStringList messages = check(lines, 341, "CNAB 240");
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], QStringLiteral("Problemas com o registro Trailler(linha 10)! Tente gerá-lo novamente!"));
}

TEST_F(FileCheck, LengthsComeFromTheBankAndItsLayout)
{
    // A bank outside the list without a layout: every line fails, the first is named.
    EXPECT_EQ(check({Line(240)}, 104, ""),
              QStringList{QStringLiteral("Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!")});
    // Santander and Sicoob: lengths and the run's totals only.
    EXPECT_EQ(check({Line(240), Line(240)}, 33, ""), QStringList());
    EXPECT_EQ(check({Line(240)}, 756, "", 10.004, 10.0), QStringList());  // compared with two decimals
    EXPECT_EQ(check({Line(240)}, 756, "", 10.01, 10.0),
              QStringList{QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!")});
}

TEST_F(FileCheck, Bradesco500CountsAndTotalsTheDetails)
{
    auto header = [] { return Line(500).at(1, "0").at(495, "000001"); };
    auto detail = [](const char* seq) { return Line(500).at(1, "1").at(205, "000000000001000").at(495, seq); };
    auto trailer = [](const char* lines, const char* total) {
        return Line(500).at(1, "9").at(2, lines).at(8, total).at(495, lines);
    };
    EXPECT_EQ(check({header(), detail("000002"), detail("000003"), trailer("000004", "00000000000002000")}, 237, "CNAB 500"),
              QStringList());
    EXPECT_TRUE(check({header(), detail("000002"), trailer("000003", "00000000000002000")}, 237, "CNAB 500")
                    .contains(QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!")));
    EXPECT_TRUE(check({header(), detail("000002"), detail("000003"), trailer("000003", "00000000000002000")}, 237, "CNAB 500")
                    .contains(QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")));
    EXPECT_EQ(check({Line(500).at(1, "1"), trailer("000002", "0")}, 237, "CNAB 500"),
              QStringList{QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
}
