#include "platform/report/PreparedReport.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace torka::report {

QString PreparedReport::TextOf(const PreparedItem& item) const
{
    if (item.NeedsCount == PreparedItem::Count::PageCount)
        return item.Text + QString::number(PageCount());
    return item.Text;
}

std::vector<const PreparedItem*> PreparedReport::ItemsNamed(int page, const QString& name) const
{
    std::vector<const PreparedItem*> found;
    if (page < 0 || page >= PageCount())
        return found;
    for (const PreparedItem& item : Pages[static_cast<size_t>(page)].Items)
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0)
            found.push_back(&item);
    return found;
}

QStringList PreparedReport::PageTexts(int page) const
{
    std::vector<const PreparedItem*> texts;
    for (const PreparedItem& item : Pages.at(static_cast<size_t>(page)).Items)
        if (item.ItemKind == PreparedItem::Kind::Text)
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PreparedItem* a, const PreparedItem* b) {
        if (std::abs(a->Rect.top() - b->Rect.top()) > 0.01)
            return a->Rect.top() < b->Rect.top();
        return a->Rect.left() < b->Rect.left();
    });
    QStringList list;
    for (const PreparedItem* item : texts)
        list << TextOf(*item);
    return list;
}

namespace {

Qt::PenStyle QtPen(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

// A text of the Latin script on one line, which a font lays out glyph by glyph with its kerning
// pairs: no shaping can change it. Controls, combining marks, the soft hyphen and other scripts
// go through Qt's text layout.
bool IsPlainLatin(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F)
            continue;
        if ((u >= 0xA0 && u < 0x300 && u != 0xAD) || (u >= 0x2010 && u <= 0x2027) || u == 0x20AC)
            continue;
        return false;
    }
    return true;
}

// A line of text as glyphs at their places on the baseline, in device pixels.
struct GlyphLine {
    QVarLengthArray<quint32, 64> Glyphs;
    QVarLengthArray<QPointF, 64> Positions;
    double Width = 0;
};

// A font as it paints on a device: its metrics, and the raw font that turns plain texts into
// glyphs without Qt's text layout (most of the cost of a box on a PDF page).
struct DeviceFont {
    QFont Font;
    QFontMetricsF Metrics;
    QRawFont Raw;  // invalid: every text of this font goes through Qt's text layout

    DeviceFont(const QFont& font, QPaintDevice* device) : Font(font), Metrics(font, device)
    {
        // Decorations are drawn by the text layout; a raw font would leave them out.
        if (!font.underline() && !font.strikeOut() && !font.overline())
            Raw = QRawFont::fromFont(QFont(font, device));
    }

    // The glyphs of a plain text, kerned as the text layout kerns them; false when the text
    // needs the layout (another script, or a character the font lacks and another font
    // must supply).
    bool Lay(const QString& text, GlyphLine& line) const
    {
        if (!Raw.isValid() || text.isEmpty() || !IsPlainLatin(text))
            return false;
        const int size = static_cast<int>(text.size());
        line.Glyphs.resize(size);
        int count = size;
        if (!Raw.glyphIndexesForChars(text.constData(), size, line.Glyphs.data(), &count) || count != size)
            return false;
        for (const quint32 glyph : line.Glyphs)
            if (glyph == 0)
                return false;
        QVarLengthArray<QPointF, 64> advances(size);
        if (!Raw.advancesForGlyphIndexes(line.Glyphs.constData(), advances.data(), size, QRawFont::KernedAdvances))
            return false;
        line.Positions.resize(size);
        double x = 0;
        for (int i = 0; i < size; ++i) {
            line.Positions[i] = QPointF(x, 0);
            x += advances[i].x();
        }
        line.Width = x;
        return true;
    }
};

} // namespace

struct PagePainter::Fonts {
    QPaintDevice* Device = nullptr;
    std::vector<std::unique_ptr<DeviceFont>> Faces;
    const PreparedReport* Report = nullptr;
    std::vector<const DeviceFont*> ByStyle;

    const DeviceFont& Of(const PreparedReport& report, int style)
    {
        if (Report != &report) {
            Report = &report;
            ByStyle.assign(report.Styles.size(), nullptr);
        }
        const DeviceFont*& known = ByStyle[static_cast<size_t>(style)];
        if (!known) {
            const QFont& font = report.Styles[static_cast<size_t>(style)].Font;
            for (const auto& face : Faces)
                if (face->Font == font) {
                    known = face.get();
                    break;
                }
            if (!known) {
                Faces.push_back(std::make_unique<DeviceFont>(font, Device));
                known = Faces.back().get();
            }
        }
        return *known;
    }
};

namespace {

// A single line at its baseline: the fast road of the PDF and printer engines (no layout of a
// text box). The box clips only a text wider than itself. glyphs: line holds the text laid out.
void PaintLine(QPainter& painter, const DeviceFont& face, const PreparedStyle& style, const QRectF& box,
               const QString& text, const GlyphLine& line, bool glyphs)
{
    const double advance = glyphs ? line.Width : face.Metrics.horizontalAdvance(text);
    double x = box.left();
    if (style.Flags & Qt::AlignRight)
        x = box.right() - advance;
    else if (style.Flags & Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    const QPointF baseline(x, box.top() + face.Metrics.ascent());
    auto draw = [&] {
        if (glyphs) {
            QGlyphRun run;
            run.setRawFont(face.Raw);
            run.setRawData(line.Glyphs.constData(), line.Positions.constData(), static_cast<int>(line.Glyphs.size()));
            painter.drawGlyphRun(baseline, run);
        } else {
            painter.drawText(baseline, text);
        }
    };
    if (style.Clip && advance > box.width() + 0.5) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        draw();
        painter.restore();
        return;
    }
    draw();
}

} // namespace

PagePainter::PagePainter(QPainter& painter) : painter_(painter), fonts_(std::make_unique<Fonts>())
{
    fonts_->Device = painter.device();
}

PagePainter::~PagePainter() = default;

void PreparedReport::Paint(int page, QPainter& painter, double pxPerMm, QPointF origin) const
{
    PagePainter(painter).Paint(*this, page, pxPerMm, origin);
}

void PagePainter::Paint(const PreparedReport& report, int page, double pxPerMm, QPointF origin)
{
    QPainter& painter = painter_;
    const PreparedPage& sheet = report.Pages.at(static_cast<size_t>(page));
    auto px = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.left() * pxPerMm, origin.y() + mm.top() * pxPerMm, mm.width() * pxPerMm,
                      mm.height() * pxPerMm);
    };
    int currentStyle = -1;
    const QFont* currentFont = nullptr;
    QColor currentColor;
    for (const PreparedItem& item : sheet.Items) {
        const PreparedStyle& style = report.Styles[static_cast<size_t>(item.Style)];
        const QRectF box = px(item.Rect);
        switch (item.ItemKind) {
        case PreparedItem::Kind::Text: {
            if (style.Background.isValid())
                painter.fillRect(box, style.Background);
            // Font and pen change only when they differ: a state change costs the PDF engine more
            // than the text itself.
            if (currentStyle != item.Style) {
                if (!currentFont || !(*currentFont == style.Font)) {
                    painter.setFont(style.Font);
                    currentFont = &style.Font;
                }
                if (currentColor != style.Color) {
                    painter.setPen(style.Color);
                    currentColor = style.Color;
                }
                currentStyle = item.Style;
            }
            const QString text = report.TextOf(item);
            if (style.Justify) {
                QTextOption option(Qt::AlignJustify);
                option.setWrapMode(QTextOption::WordWrap);
                painter.drawText(box, text, option);
            } else if (style.Flags & Qt::TextWordWrap) {
                // A text that fits on one line needs no line breaking: the line road draws it
                // the same, without laying out a text box.
                const DeviceFont& face = fonts_->Of(report, item.Style);
                GlyphLine line;
                const bool glyphs = face.Lay(text, line);
                const double width = glyphs ? line.Width : face.Metrics.horizontalAdvance(text);
                if (!text.contains(u'\n') && width <= box.width())
                    PaintLine(painter, face, style, box, text, line, glyphs);
                else
                    painter.drawText(box, style.Flags | (style.Clip ? 0 : Qt::TextDontClip), text);
            } else {
                const DeviceFont& face = fonts_->Of(report, item.Style);
                GlyphLine line;
                const bool glyphs = face.Lay(text, line);
                PaintLine(painter, face, style, box, text, line, glyphs);
            }
            break;
        }
        case PreparedItem::Kind::Image:
            if (item.Image) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, style.SmoothImage);
                painter.drawImage(box, *item.Image);
            }
            break;
        case PreparedItem::Kind::Line:
        case PreparedItem::Kind::Frame: {
            QPen pen(style.Color);
            pen.setWidthF(std::max(style.PenWidth * pxPerMm, 1.0));
            pen.setStyle(QtPen(style.Pen));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (item.ItemKind == PreparedItem::Kind::Line)
                painter.drawLine(box.topLeft(), box.bottomRight());
            else
                painter.drawRect(box);
            currentStyle = -1;
            currentColor = QColor();
            break;
        }
        case PreparedItem::Kind::Fill:
            painter.fillRect(box, style.Background);
            break;
        }
    }
}

QImage PreparedReport::PageImage(int page, double dpi) const
{
    const PreparedPage& sheet = Pages.at(static_cast<size_t>(page));
    const double pxPerMm = dpi / 25.4;
    QImage image(qRound(sheet.Size.width() * pxPerMm), qRound(sheet.Size.height() * pxPerMm), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Paint(page, painter, pxPerMm);
    return image;
}

} // namespace torka::report
