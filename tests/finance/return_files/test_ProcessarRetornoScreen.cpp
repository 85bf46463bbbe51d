// The command-line return check on sample files written to disk (the host's
// return screen is tested with the host, on the loaded library).
#include "SampleFiles.h"

#include "finance/return_files/ReturnJob.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

const Cnab240 kSantander{33};

Line segASantander(const std::string& number, const std::string& codes)
{
    return kSantander.detail('A').num(21, 3, 33).num(24, 5, 1).num(30, 12, 2).alpha(44, 30, "FAVORECIDO")
        .alpha(74, 20, number).at(94, "01082024").num(120, 15, 150).at(155, "02082024").num(163, 15, 150)
        .alpha(231, 10, codes);
}

QString writeFile(const QTemporaryDir& dir, const char* name, const std::vector<Line>& lines)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream out(path.toStdString(), std::ios::binary);
    for (const Line& l : lines)
        out << l.str() << "\r\n";
    return path;
}

std::vector<Line> santanderFile(Line header)
{
    return {header, kSantander.batch(41), segASantander("1", "00"), segASantander("2", "AG"), kSantander.batchTrailer(),
            kSantander.fileTrailer()};
}

} // namespace

TEST(ProcessarRetornoJob, PrintsTheRowsOfTheFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "retorno.ret", santanderFile(kSantander.header()));
    FakeLookup lookup;
    lookup.items[1] = PaymentItem{11, 21};
    lookup.items[2] = PaymentItem{12, 22};
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runReturnJob(QStringLiteral("33"), path, lookup, out, err), 0) << errText.toStdString();
    out.flush();
    const QStringList lines = outText.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith(kCaptionPagamentos));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("habilitado")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ID;SITUACAO;CGC;FORNECEDOR;BANCO;")));
    EXPECT_EQ(lines[3].section(u';', 0, 3), QStringLiteral("1;OK;;FAVORECIDO"));
    EXPECT_EQ(lines[3].section(u';', 11, 12), QStringLiteral("1,50;1,50"));
    EXPECT_EQ(lines[3].section(u';', 16, 16), QStringLiteral("02/08/2024"));
    EXPECT_EQ(lines[4].section(u';', 1, 1), QStringLiteral("REJEITADO"));
}

TEST(ProcessarRetornoJob, UnknownBankAndUnreadableFile)
{
    FakeLookup lookup;
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(runReturnJob(QStringLiteral("banco-x"), QStringLiteral("/nada"), lookup, out, err), 2);
    EXPECT_EQ(runReturnJob(QStringLiteral("itau"), QStringLiteral("/nao/existe.ret"), lookup, out, err), 1);
    err.flush();
    EXPECT_TRUE(errText.contains(QStringLiteral("/nao/existe.ret")));
}
