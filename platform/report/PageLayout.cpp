#include "platform/report/PageLayout.h"

#include <QPageLayout>
#include <QPageSize>

namespace torka::report {

QPageLayout PageLayoutOf(const PreparedPage& page)
{
    QPageSize size;
    switch (page.Paper) {
    case PaperSize::A4: size = QPageSize(QPageSize::A4); break;
    case PaperSize::Letter: size = QPageSize(QPageSize::Letter); break;
    case PaperSize::Legal: size = QPageSize(QPageSize::Legal); break;
    case PaperSize::Custom: {
        const QSizeF portrait = page.PageOrientation == Orientation::Landscape ? page.Size.transposed() : page.Size;
        size = QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        break;
    }
    }
    return QPageLayout(size, page.PageOrientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace torka::report
