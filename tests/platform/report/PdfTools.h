// What the tests read back from a PDF with poppler-utils: the text of a page as laid out, the
// page count and page sizes, a page as a PNG picture.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace torka::testing {

inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext -layout of one page (1-based), or of every page when page is 0.
inline QString PdfText(const QString& file, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << file << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), arguments);
}

// A PDF file's bytes without the moment it was made: two writings of the same pages compare.
inline QByteArray PdfBytesWithoutDate(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<not read: ") + file.toUtf8() + '>';
    QByteArray b = f.readAll();
    const qsizetype at = b.indexOf("/CreationDate (D:");
    if (at >= 0)
        b.remove(at, b.indexOf(')', at) - at);
    return b;
}

inline int PdfPageCount(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The size of a page in points, as pdfinfo reports it.
inline QSizeF PdfPageSize(const QString& file, int page)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), file});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+)").arg(page)).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Writes page (1-based) as <prefix>.png at dpi and returns its path.
inline QString PdfPagePicture(const QString& file, int page, const QString& prefix, int dpi = 60)
{
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), file, prefix});
    return prefix + QStringLiteral(".png");
}

// A word of a page as pdftotext -bbox places it, in points from the top left corner.
struct PdfWord {
    QString Text;
    double Left, Top, Right, Bottom;
};

inline std::vector<PdfWord> PdfWords(const QString& file, int page = 1)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The pairs of words of a page whose boxes overlap (by more than a hundredth of a point), as
// "word [left,top right,bottom] / word [...]": what a reader sees as text run into text.
inline QStringList PdfOverlappingWords(const std::vector<PdfWord>& words)
{
    constexpr double slack = 0.01;
    const auto box = [](const PdfWord& w) {
        return QStringLiteral("%1 [%2,%3 %4,%5]").arg(w.Text).arg(w.Left).arg(w.Top).arg(w.Right).arg(w.Bottom);
    };
    QStringList pairs;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.Left < b.Right - slack && b.Left < a.Right - slack && a.Top < b.Bottom - slack && b.Top < a.Bottom - slack)
                pairs << box(a) + QStringLiteral(" / ") + box(b);
        }
    return pairs;
}

} // namespace torka::testing
