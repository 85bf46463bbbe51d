#include "platform/report/PreparedReport.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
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

// A single line at its baseline: the fast road of the PDF and printer engines (no layout of a
// text box). The box clips only a text wider than itself.
void paintLine(QPainter& painter, const QFontMetricsF& metrics, const PreparedStyle& style, const QRectF& box,
               const QString& text)
{
    // A left-aligned text too short to reach the box's edge needs no measuring: shaping it twice
    // is most of the cost of a long listing.
    const bool left = !(style.Flags & (Qt::AlignRight | Qt::AlignHCenter));
    if (left && (!style.Clip || text.size() * metrics.maxWidth() <= box.width())) {
        painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), text);
        return;
    }
    const double advance = metrics.horizontalAdvance(text);
    double x = box.left();
    if (style.Flags & Qt::AlignRight)
        x = box.right() - advance;
    else if (style.Flags & Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    const QPointF baseline(x, box.top() + metrics.ascent());
    if (style.Clip && advance > box.width() + 0.5) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawText(baseline, text);
        painter.restore();
        return;
    }
    painter.drawText(baseline, text);
}

} // namespace

void PreparedReport::Paint(int page, QPainter& painter, double pxPerMm, QPointF origin) const
{
    // Metrics of the styles on this device, made when a style first paints.
    std::vector<std::optional<QFontMetricsF>> metrics(Styles.size());
    auto metricsOf = [&](int style, QPainter& on) -> const QFontMetricsF& {
        auto& m = metrics[static_cast<size_t>(style)];
        if (!m)
            m.emplace(Styles[static_cast<size_t>(style)].Font, on.device());
        return *m;
    };
    const PreparedPage& sheet = Pages.at(static_cast<size_t>(page));
    auto px = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.left() * pxPerMm, origin.y() + mm.top() * pxPerMm, mm.width() * pxPerMm,
                      mm.height() * pxPerMm);
    };
    int currentStyle = -1;
    const QFont* currentFont = nullptr;
    QColor currentColor;
    for (const PreparedItem& item : sheet.Items) {
        const PreparedStyle& style = Styles[static_cast<size_t>(item.Style)];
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
            const QString text = TextOf(item);
            if (style.Justify) {
                QTextOption option(Qt::AlignJustify);
                option.setWrapMode(QTextOption::WordWrap);
                painter.drawText(box, text, option);
            } else if (style.Flags & Qt::TextWordWrap) {
                // A text that fits on one line needs no line breaking: the line road draws it
                // the same, without laying out a text box.
                const QFontMetricsF& m = metricsOf(item.Style, painter);
                if (!text.contains(u'\n') && m.horizontalAdvance(text) <= box.width())
                    paintLine(painter, m, style, box, text);
                else
                    painter.drawText(box, style.Flags | (style.Clip ? 0 : Qt::TextDontClip), text);
            } else {
                paintLine(painter, metricsOf(item.Style, painter), style, box, text);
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
