#include "platform/report/PdfFonts.h"

#include "platform/report/PdfSyntax.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::report::pdf {

namespace {

// The letters Windows-1252 puts at 0x80..0x9F; 0 where it has none.
constexpr char16_t HighCodes[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char16_t UnicodeOf(int code)
{
    return code >= 0x80 && code < 0xA0 ? HighCodes[code - 0x80] : static_cast<char16_t>(code);
}

QByteArray StandardName(const QString& family, bool bold, bool italic)
{
    const QString name = family.toLower();
    if (name.contains(QLatin1String("courier")) || name.contains(QLatin1String("mono")))
        return bold ? (italic ? "Courier-BoldOblique" : "Courier-Bold") : (italic ? "Courier-Oblique" : "Courier");
    if (name.contains(QLatin1String("times")) || (name.contains(QLatin1String("serif")) && !name.contains(QLatin1String("sans"))))
        return bold ? (italic ? "Times-BoldItalic" : "Times-Bold") : (italic ? "Times-Italic" : "Times-Roman");
    return bold ? (italic ? "Helvetica-BoldOblique" : "Helvetica-Bold") : (italic ? "Helvetica-Oblique" : "Helvetica");
}

void MeasureFace(Face& face, const QFont& font)
{
    QFont design(font);
    design.setPixelSize(1000);
    design.setHintingPreference(QFont::PreferNoHinting);
    design.setUnderline(false);
    design.setStrikeOut(false);
    // Asking the font engine for 224 glyphs is dear: a face is measured once per process
    // and font, not once per file.
    static std::mutex guard;
    static QHash<QString, std::array<double, 256>> measured;
    const QString key = design.key();
    {
        const std::lock_guard lock(guard);
        if (const auto it = measured.constFind(key); it != measured.constEnd()) {
            face.Advance = *it;
            return;
        }
    }
    const QRawFont raw = QRawFont::fromFont(design);
    const QFontMetricsF metrics(design);
    for (int code = 0x20; code < 0x100; ++code) {
        const QChar c(UnicodeOf(code));
        if (c.unicode() == 0)
            continue;
        double advance = -1;
        if (raw.isValid()) {
            quint32 glyph = 0;
            int count = 1;
            QPointF step;
            if (raw.glyphIndexesForChars(&c, 1, &glyph, &count) && count == 1 && glyph != 0 &&
                raw.advancesForGlyphIndexes(&glyph, &step, 1, QRawFont::UseDesignMetrics))
                advance = step.x();
        }
        if (advance < 0)
            advance = metrics.horizontalAdvance(c);
        face.Advance[static_cast<size_t>(code)] = advance / 1000.0;
    }
    const std::lock_guard lock(guard);
    measured.insert(key, face.Advance);
}

} // namespace

// The soft hyphen has a code, but Qt does not show it, so a text with one goes to Qt's writer.
// The table is made when the program is built: every text of a page asks for it twice, and a
// table made on first use checks that it was made on every call.
constexpr std::array<unsigned char, 65536> CodeTable = [] {
    std::array<unsigned char, 65536> table{};
    for (int code = 0x20; code < 0x100; ++code)
        if (code != 0x7F && code != 0xAD && UnicodeOf(code) != 0)
            table[UnicodeOf(code)] = static_cast<unsigned char>(code);
    return table;
}();

const std::array<unsigned char, 65536>& Codes()
{
    return CodeTable;
}

#if defined(__SSE2__)
namespace {

// Whether eight characters are all their own code (printable ASCII, and Latin-1's upper half but
// the soft hyphen): nearly every text of a report.
inline bool ownCodes(__m128i chars)
{
    const __m128i ascii = _mm_and_si128(_mm_cmpgt_epi16(chars, _mm_set1_epi16(0x1F)), _mm_cmplt_epi16(chars, _mm_set1_epi16(0x7F)));
    const __m128i latin = _mm_andnot_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16(0xAD)),
                                           _mm_and_si128(_mm_cmpgt_epi16(chars, _mm_set1_epi16(0x9F)),
                                                         _mm_cmplt_epi16(chars, _mm_set1_epi16(0x100))));
    return _mm_movemask_epi8(_mm_or_si128(ascii, latin)) == 0xFFFF;
}

} // namespace
#endif

bool Fits(const QString& text)
{
    // A report's texts are checked before its pages go into a merged file, each of them once
    // more as it is encoded: eight characters at a time while they are their own codes, the
    // others one by one against the table.
    const auto& codes = Codes();
    const QChar* c = text.constData();
    const qsizetype size = text.size();
    auto fits = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (codes[c[k].unicode()] == 0 && c[k] != u'\n')
                return false;
        return true;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= size; i += 8)
        if (!ownCodes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i))) && !fits(i, i + 8))
            return false;
#endif
    return fits(i, size);
}

std::string Encode(const QString& text)
{
    std::string encoded;
    Encode(text, encoded);
    return encoded;
}

bool Encode(const QString& text, std::string& encoded)
{
    encoded.resize(static_cast<size_t>(text.size()));
    return EncodeAt(text, encoded.data());
}

namespace {

// EncodeAt's work, with or without telling the line breaks.
template <bool TellBreaks>
bool encodeAt(const QString& text, char* to, bool& lineBreaks)
{
    if constexpr (TellBreaks)
        lineBreaks = false;  // none goes the fast way below
    const auto& codes = Codes();
    const qsizetype size = text.size();
    const QChar* from = text.constData();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time while all are their own code (printable ASCII, and Latin-1's
    // upper half but the soft hyphen): nearly every text of a report, each encoded as it is
    // written and checked on the way.
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (!ownCodes(chars))
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(chars, chars));
    }
    // The last few as the last eight, again in part, when all before them went the fast way.
    if (i < size && size >= 8 && i == (size & ~qsizetype{7})) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 8));
        if (ownCodes(chars)) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + size - 8), _mm_packus_epi16(chars, chars));
            return true;
        }
    }
#endif
    bool fits = true, breaks = false;
    for (; i < size; ++i) {
        const char16_t c = from[i].unicode();
        char code = static_cast<char>(codes[c]);
        if (code == 0 && c == u'\n') {
            code = ' ';
            breaks = true;
        }
        fits = fits && code != 0;
        to[i] = code;
    }
    if constexpr (TellBreaks)
        lineBreaks = breaks;
    return fits;
}

} // namespace

bool EncodeAt(const QString& text, char* to)
{
    bool unused;
    return encodeAt<false>(text, to, unused);
}

bool EncodeAt(const QString& text, char* to, bool& lineBreaks)
{
    return encodeAt<true>(text, to, lineBreaks);
}

namespace {

// What measuring a style's font on the layout device gives: the same for every file that asks
// for it. A run writes a file for each slip, and loading a dozen fonts' engines again to
// measure them was most of setting up each file's fonts, so the measures are kept per process,
// found by the font's copy or its equal settings (any other family, size, weight or style is
// measured anew), and the store starts over when it grows large.
struct MeasuredFont {
    FontMetrics Metrics;
    std::array<double, 256> Advance{};  // of a face first asked for by this font
    // For breaking lines: the one kept goes only to the thread that made it, with the font
    // engine it found there (a font's engine is kept by the thread's font cache).
    QFont LayoutFont;
};
struct KeptMeasures {
    QFont Font;
    MeasuredFont Measured;
    std::thread::id Thread;
};

constexpr size_t MostKeptMeasures = 64;
// A plain static under a lock: a thread's objects with destructors would keep the library
// from being unloaded.
std::mutex measuresGuard;
std::vector<KeptMeasures> measures;

MeasuredFont Measure(const QFont& font)
{
    const std::lock_guard lock(measuresGuard);
    const auto found = [&](const KeptMeasures& kept) {
        MeasuredFont m;
        m.Metrics = kept.Measured.Metrics;
        m.Advance = kept.Measured.Advance;
        m.LayoutFont = kept.Thread == std::this_thread::get_id() ? kept.Measured.LayoutFont : QFont(font, &MeasuringDevice());
        return m;
    };
    for (const KeptMeasures& kept : measures)
        if (kept.Font.isCopyOf(font))
            return found(kept);
    for (const KeptMeasures& kept : measures)
        if (kept.Font == font)
            return found(kept);
    MeasuredFont m;
    FontMetrics& f = m.Metrics;
    f.Size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const QFontMetricsF metrics(font, &MeasuringDevice());
    f.Ascent = metrics.ascent() * PtPerLayoutPixel;
    f.LineSpacing = metrics.lineSpacing() * PtPerLayoutPixel;
    f.Leading = metrics.leading() * PtPerLayoutPixel;
    f.UnderlinePos = metrics.underlinePos() * PtPerLayoutPixel;
    f.StrikeOutPos = metrics.strikeOutPos() * PtPerLayoutPixel;
    f.LineWidth = std::max(metrics.lineWidth(), 1.0) * PtPerLayoutPixel;
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    m.LayoutFont = QFont(font, &MeasuringDevice());
    Face face;
    MeasureFace(face, font);
    m.Advance = face.Advance;
    if (measures.size() >= MostKeptMeasures)
        measures.clear();
    measures.push_back({font, m, std::this_thread::get_id()});
    return m;
}

} // namespace

const Face& FontTable::FaceOf(const QFont& font, const std::array<double, 256>& advance)
{
    const bool bold = font.weight() >= QFont::DemiBold;
    for (const auto& face : faces_)
        if (face->Bold == bold && face->Italic == font.italic() && face->Family == font.family())
            return *face;
    auto face = std::make_unique<Face>();
    face->Family = font.family();
    face->Bold = bold;
    face->Italic = font.italic();
    face->BaseFont = StandardName(face->Family, bold, face->Italic);
    face->Number = static_cast<int>(faces_.size()) + 1;
    face->Advance = advance;
    faces_.push_back(std::move(face));
    return *faces_.back();
}

const PageFont& FontTable::find(const PreparedReport& report, int style)
{
    if (report_ != &report) {
        report_ = &report;
        byStyle_.assign(report.Styles.size(), nullptr);
    }
    const PageFont*& known = byStyle_[static_cast<size_t>(style)];
    if (known)
        return *known;
    const QFont& font = report.Styles[static_cast<size_t>(style)].Font;
    // The styles of a run's reports share their fonts (the engine keeps the fonts it made):
    // the shared copy is found first, without comparing the fonts' settings.
    for (const auto& [seen, pageFont] : fonts_)
        if (seen.isCopyOf(font))
            return *(known = pageFont.get());
    for (const auto& [seen, pageFont] : fonts_)
        if (seen == font)
            return *(known = pageFont.get());
    const MeasuredFont measured = Measure(font);
    auto pageFont = std::make_unique<PageFont>();
    static_cast<FontMetrics&>(*pageFont) = measured.Metrics;
    pageFont->TheFace = &FaceOf(font, measured.Advance);
    pageFont->LayoutFont = measured.LayoutFont;
    pageFont->Selection = "/F";
    AppendInt(pageFont->Selection, pageFont->TheFace->Number);
    pageFont->Selection += ' ';
    AppendNumber(pageFont->Selection, pageFont->Size);
    pageFont->Selection += " Tf\n";
    fonts_.emplace_back(font, std::move(pageFont));
    return *(known = fonts_.back().second.get());
}

} // namespace torka::report::pdf
