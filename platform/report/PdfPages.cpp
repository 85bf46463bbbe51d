/*
 * Has pdftoppm draw the pages as PNG files into a temporary folder, then loads them back in page
 * order. Each picture becomes a page with a single image item, its size in millimetres worked back
 * from its pixels. The same dpi must serve both the drawing and that sum, or the pages come out at
 * the wrong size. A failure at one page throws, so no partial report is returned.
 */
#include "platform/report/PdfPages.h"

#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace torka::report {

namespace {

// A4 in either orientation, within a millimetre (the pictures are whole pixels).
bool isA4(QSizeF mm)
{
    const double w = std::min(mm.width(), mm.height()), h = std::max(mm.width(), mm.height());
    return std::abs(w - 210.0) < 1.0 && std::abs(h - 297.0) < 1.0;
}

} // namespace

PreparedReport ReadPdfPages(const QString& fileName, double dpi)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
        throw Exception(QStringLiteral("O arquivo %1 não é um PDF que se possa abrir.").arg(fileName));
    file.close();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (program.isEmpty())
        throw Exception(QStringLiteral("Não foi possível mostrar o PDF %1: falta o programa pdftoppm (poppler-utils).").arg(fileName));
    // Removed with its files when the function is left, by return or by throw; the pictures are in
    // memory by then.
    QTemporaryDir pictures;
    if (!pictures.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária das páginas do PDF %1.").arg(fileName));
    QProcess render;
    render.setProgram(program);
    // In grey: a page of pictures is kept in memory while it is shown, a byte a pixel.
    render.setArguments({QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                         QFileInfo(fileName).absoluteFilePath(),
                         QDir(pictures.path()).filePath(QStringLiteral("p"))});
    render.start();
    // Waits at most two minutes; false also covers a program that did not start.
    if (!render.waitForFinished(120000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0) {
        render.kill();
        throw Exception(QStringLiteral("Não foi possível ler as páginas do PDF %1: %2")
                            .arg(fileName, QString::fromLocal8Bit(render.readAllStandardError()).trimmed()));
    }
    // pdftoppm numbers the pages with as many digits as the last one needs: p-1.png or p-01.png.
    QStringList names = QDir(pictures.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files);
    // Drops "p-" and ".png": "p-07.png" has 8 characters, so mid(2, 2) gives "07", page 7.
    const auto number = [](const QString& name) { return name.mid(2, name.size() - 6).toInt(); };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });

    PreparedReport pages;
    pages.Title = QFileInfo(fileName).completeBaseName();
    // Items name their style by index into this list, so it needs an entry even for pictures.
    pages.Styles.push_back(PreparedStyle{});
    for (const QString& name : names) {
        auto image = std::make_shared<QImage>(QDir(pictures.path()).filePath(name));
        if (image->isNull())
            throw Exception(QStringLiteral("Não foi possível ler as páginas do PDF %1.").arg(fileName));
        PreparedPage page;
        // Pixels to millimetres: at 150 dpi, 1240 x 1754 gives about 209.97 x 297.01, within
        // isA4's tolerance.
        page.Size = QSizeF(image->width(), image->height()) * (25.4 / dpi);
        page.PageOrientation = page.Size.width() > page.Size.height() ? Orientation::Landscape : Orientation::Portrait;
        page.Paper = isA4(page.Size) ? PaperSize::A4 : PaperSize::Custom;
        PreparedItem item;
        item.ItemKind = PreparedItem::Kind::Image;
        item.Rect = QRectF(QPointF(0, 0), page.Size);
        item.Name = QStringLiteral("Pagina");
        item.Image = std::move(image);
        page.Items.push_back(std::move(item));
        pages.Pages.push_back(std::move(page));
    }
    // Reached when pdftoppm ends well but leaves no picture.
    if (pages.Pages.empty())
        throw Exception(QStringLiteral("O PDF %1 não tem páginas.").arg(fileName));
    return pages;
}

} // namespace torka::report
