#include "platform/report/PdfLineBreaks.h"

#include "platform/report/LayoutDevice.h"

#include <QImage>

#include <QHash>
#include <QTextLayout>

namespace torka::report::pdf {

namespace {

// Where the engine's text layout breaks a text into lines of that width: each line's start
// and length. Breaking is most of writing a wrapped text, and the same texts come again in the
// same boxes (a run's slips each into its file and again into the run's merged one, the same
// instructions on many slips): the breaks are kept per thread, by font, width and text, and
// the store starts over when it grows large.
struct BreaksKey {
    QFont Font;
    double Width;
    QString Text;
    bool operator==(const BreaksKey& other) const
    {
        return Width == other.Width && Text == other.Text && Font == other.Font;
    }
};

size_t qHash(const BreaksKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Text, key.Width, key.Font);
}

} // namespace

const LineBreaks& BreaksOf(const QString& laid, const QFont& font, double lineWidth)
{
    constexpr qsizetype KeptTexts = 4096;
    thread_local QHash<BreaksKey, LineBreaks> kept;
    BreaksKey key{font, lineWidth, laid};
    if (const auto known = kept.constFind(key); known != kept.constEnd())
        return *known;
    if (kept.size() >= KeptTexts)
        kept.clear();
    LineBreaks breaks;
    QTextLayout layout(laid, font, const_cast<QImage*>(&MeasuringDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        breaks.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return *kept.insert(std::move(key), std::move(breaks));
}

} // namespace torka::report::pdf
