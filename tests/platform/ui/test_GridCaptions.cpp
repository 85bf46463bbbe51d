// Every grid head the screens' files and column lists give is a caption, not a database
// column's name: the "columns" lists of the .ui files ("FIELD|Caption|width"), the heads of
// their table widgets, and the column lists built in code with GridColumn::Of. A list entry
// without a caption would head its column with the field's own name.
#include "SourceDir.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A column's name: capitals and digits joined by underscores ("CODIGO_ENTIDADE").
const QRegularExpression kColumnName(QStringLiteral("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$"));

QStringList SourceFiles(const QString& suffix)
{
    QStringList files;
    const QString root = torka::test::sourceDir();
    for (const char* folder : {"core", "edoc", "finance", "host", "integrations", "library", "platform", "purchasing",
                               "registry", "services"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*") + suffix}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

QString Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The faults of one text: each head that is a column's name, each list entry without a caption.
QStringList HeadsThatAreColumnNames(const QString& text, bool ui)
{
    QStringList faults;
    if (ui) {
        static const QRegularExpression lists(
            QStringLiteral(R"(<property name="columns" stdset="0"><stringlist>(.*?)</stringlist>)"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression entry(QStringLiteral(R"(<string[^>]*>(.*?)</string>)"));
        static const QRegularExpression head(
            QStringLiteral(R"(<column>\s*<property name="text">\s*<string[^>]*>(.*?)</string>)"));
        for (auto l = lists.globalMatch(text); l.hasNext();)
            for (auto e = entry.globalMatch(l.next().captured(1)); e.hasNext();) {
                const QStringList parts = e.next().captured(1).split(u'|');
                if (parts.size() < 2 || parts[1].isEmpty() || kColumnName.match(parts[1]).hasMatch())
                    faults << parts.join(u'|');
            }
        for (auto h = head.globalMatch(text); h.hasNext();)
            if (const QString caption = h.next().captured(1); kColumnName.match(caption).hasMatch())
                faults << caption;
    } else {
        static const QRegularExpression of(QStringLiteral(R"re(GridColumn::Of\(\s*"([^"]*)"\s*,\s*"([^"]*)")re"));
        for (auto m = of.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            if (kColumnName.match(found.captured(2)).hasMatch())
                faults << found.captured(1) + u'|' + found.captured(2);
        }
    }
    return faults;
}

TEST(GridCaptions, TheScanTellsAColumnNameFromACaption)
{
    const struct {
        const char* text;
        bool ui;
        int faults;
    } cases[] = {
        {R"(<property name="columns" stdset="0"><stringlist><string>CODIGO_ENTIDADE|Código|70</string></stringlist></property>)", true, 0},
        {R"(<property name="columns" stdset="0"><stringlist><string>CEP|CEP|80</string></stringlist></property>)", true, 0},
        {R"(<property name="columns" stdset="0"><stringlist><string>CODIGO_ENTIDADE|CODIGO_ENTIDADE|70</string></stringlist></property>)", true, 1},
        {R"(<property name="columns" stdset="0"><stringlist><string>CODIGO_ENTIDADE</string><string>NOME|</string></stringlist></property>)", true, 2},
        {R"(<column><property name="text"><string>NUMERO_NOTA</string></property></column>)", true, 1},
        {R"(<column><property name="text"><string>Número</string></property></column>)", true, 0},
        {R"(GridColumn::Of("NUMERO_NOTA", "Número", 80))", false, 0},
        {R"(GridColumn::Of("SEL", "", 20))", false, 0},
        {R"(GridColumn::Of("NUMERO_NOTA", "NUMERO_NOTA", 80))", false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadsThatAreColumnNames(QString::fromUtf8(c.text), c.ui).size(), c.faults) << c.text;
}

TEST(GridCaptions, EveryGridHeadOfTheScreensIsACaption)
{
    QStringList faults;
    int files = 0;
    for (const QString& suffix : {QStringLiteral(".ui"), QStringLiteral(".cpp")})
        for (const QString& path : SourceFiles(suffix)) {
            ++files;
            for (const QString& fault : HeadsThatAreColumnNames(Contents(path), suffix == QLatin1String(".ui")))
                faults << path.mid(torka::test::sourceDir().size() + 1) + QStringLiteral(": ") + fault;
        }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
