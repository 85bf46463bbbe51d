#include "platform/report/PdfFile.h"

#include "platform/report/PdfDeflate.h"
#include "platform/report/PdfFonts.h"
#include "platform/report/PdfLineBreaks.h"
#include "platform/report/PdfPictures.h"
#include "platform/report/PdfRepeatedBoxes.h"
#include "platform/report/PdfSyntax.h"
#include "platform/report/ColorCompare.h"
#include "platform/report/PageLayout.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace torka::report {

namespace {

using namespace pdf;

constexpr double PtPerMm = 72.0 / 25.4;
// The bytes after a text's codes that the writing of its line reads.
constexpr size_t CodesRoom = 8;

// ---- the file ------------------------------------------------------------------------------

// Thrown by the writer at the first text with a character the standard fonts' encoding lacks:
// the file is given up for Qt's writer. Every text is checked as it is encoded, so the pages
// are not gone over beforehand.
struct OutsideStandardFonts {};

// A report's pages as one file wrote them: each page's content, with where the names of its
// fonts and pictures stand in it (another file numbers its own) and every font the page asked
// for, in order (a file numbers its fonts as they are first asked for).
struct KeptPage {
    struct Name {
        enum class Kind : unsigned char { FontAsked, Font, Picture };
        Kind What;
        int Index;  // the style of a font, the page's item of a picture
        size_t At, Length;  // in the content; none for a font asked for
    };
    std::string Content;
    std::vector<Name> Names;
};
struct KeptPages {
    std::vector<KeptPage> Pages;
};

class PdfFile {
public:
    explicit PdfFile(const QString& fileName)
        : file_(fileName), target_(QDir::toNativeSeparators(fileName)), deflater_(SpareDeflater())
    {
    }
    ~PdfFile() { GiveBackDeflater(std::move(deflater_)); }
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    void Write(const std::vector<const PreparedReport*>& reports);
    // The same a report at a time: Open, Add each, Finish with the first report's title.
    void Open();
    void Add(const PreparedReport& report);
    void Finish(const QString& title);
    // Closes the file and removes what was written of it (unless the name was a device).
    void GiveUp();
    // The pages written from here on are kept there too (see KeptPages).
    void KeepPagesIn(KeptPages* kept) { keeping_ = kept; }

private:
    void Flush();
    [[noreturn]] void Fail(const QString& cause);
    int NewObject() { offsets_.push_back(0); return static_cast<int>(offsets_.size()); }
    void BeginObject(int number);
    void WriteStream(int number, const std::string& dictionary, std::string_view data);
    void WritePage(const PreparedReport& report, const PreparedPage& page);
    // One box of the page being written (inlined in the page's two loops).
    [[gnu::always_inline]] inline void WriteBox(const PreparedReport& report, const PreparedPage& page, const PreparedItem& item);
    // The page written from its content as another file kept it, in this file's names.
    void WriteKeptPage(const PreparedReport& report, const PreparedPage& page, const KeptPage& kept);
    // The page's content compressed and its objects, for a page of that size in points.
    void FinishPage(const QSizeF& size);
    void WriteBlankPage();
    void WriteTrailer(const QString& title);

    int PictureOf(const QImage& picture, bool smooth);

    // Content of the page being written.
    void Text(const PreparedReport& report, const PreparedItem& item, const PreparedStyle& style);
    // codes: with eight bytes that can be read after them (of any value).
    void TextLine(const PageFont& font, std::string_view codes, double x, double baseline, double width, double wordSpacing);
    void BeginClip(const QRectF& mm);
    void EndClip(const QColor& textColor);
    // Asked before every text: an unchanged colour is told here, inline.
    void SetFill(const QColor& color)
    {
        if (!SameColor(state_.Fill, color))
            newFill(color);
    }
    void newFill(const QColor& color);
    void SetStroke(const QColor& color);
    void FillRect(const QRectF& mm, const QColor& color);
    // Ends the text object the page's texts are being written in, before any other operator.
    void EndText();
    double X(double mm) const { return mm * PtPerMm; }
    double Y(double mm) const { return pageHeight_ - mm * PtPerMm; }

    QFile file_;
    QString target_;
    std::string out_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;  // by object number - 1
    std::vector<int> pages_;
    FontTable fonts_;
    std::unordered_map<PictureKey, int, PictureKeyHash> pictureByKey_;
    QMultiHash<size_t, std::pair<QImage, int>> pictureByContent_;  // the same picture loaded twice
    OneBitPictures oneBitPictures_;                                 // the same, of one bit
    std::vector<std::pair<int, int>> pictures_;                    // (name number, object)
    // The deflater of the thread's last file, when there is one: its tables are large to make
    // and a run writes a file for each slip.
    static std::unique_ptr<PageDeflater> SpareDeflater();
    static void GiveBackDeflater(std::unique_ptr<PageDeflater> deflater);
    std::unique_ptr<PageDeflater> deflater_;
    std::vector<char> packed_;  // the page stream packed, its room kept from page to page

    KeptPages* keeping_ = nullptr;
    KeptPage* keptPage_ = nullptr;  // the page being written, when kept
    int textStyle_ = 0;  // of the text being written

    // The page being written.
    ContentBuffer content_;
    std::string codes_;  // room for the codes of the text being written
    NumberSpellings numbers_;
    double pageHeight_ = 0;
    // The colours, font, text object and pen the page's operators have set so far (the texts
    // that follow each other are written in one text object, each line placed from the start
    // of the one before: a listing's page is mostly texts, and closing and opening a text
    // object for each was a sixth of its page stream).
    WriterState state_;
    // The last page's boxes, written again where the same box comes from the same state.
    RepeatedBoxes boxes_;
};

constexpr int CatalogObject = 1;
constexpr int PagesObject = 2;
constexpr int ResourcesObject = 3;

void PdfFile::Open()
{
    // Unbuffered: Flush writes whole blocks itself, and a failing one names its cause.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1: %2").arg(target_, FileErrorText(file_)));
    for (int i = 0; i < ResourcesObject; ++i)
        NewObject();
    out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

void PdfFile::GiveUp()
{
    // Half a PDF is no report: it goes, unless the name was a device rather than a file.
    const bool regular = QFileInfo(file_.fileName()).isFile();
    file_.close();
    if (regular)
        file_.remove();
}

void PdfFile::Fail(const QString& cause)
{
    GiveUp();
    throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1: %2").arg(target_, cause));
}

void PdfFile::Flush()
{
    if (out_.empty())
        return;
    if (const int error = WriteWhole(file_, out_.data(), static_cast<qint64>(out_.size())))
        Fail(SystemErrorText(error));
    written_ += static_cast<qint64>(out_.size());
    out_.clear();
}

void PdfFile::BeginObject(int number)
{
    offsets_[static_cast<size_t>(number - 1)] = written_ + static_cast<qint64>(out_.size());
    AppendInt(out_, number);
    out_ += " 0 obj\n";
}

void PdfFile::WriteStream(int number, const std::string& dictionary, std::string_view data)
{
    BeginObject(number);
    out_ += "<< ";
    out_ += dictionary;
    out_ += " /Length ";
    AppendInt(out_, static_cast<long long>(data.size()));
    out_ += " >>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
    if (out_.size() > (1 << 20))
        Flush();
}

int PdfFile::PictureOf(const QImage& picture, bool smooth)
{
    const PictureKey key{picture.cacheKey(), smooth};
    if (const auto known = pictureByKey_.find(key); known != pictureByKey_.end())
        return known->second;
    const std::shared_ptr<const EncodedPicture> encoded = EncodedOf(picture);
    const size_t content = encoded->ContentHash ^ static_cast<size_t>(smooth);
    // A one-bit picture is a slip's own bar code, drawn once: it is not looked for by its key
    // again, and the merge of a long run does not keep a key for every slip.
    const bool ownPicture = OneBit(encoded->Stored);
    if (ownPicture) {
        if (const int number = oneBitPictures_.Find(content, encoded->Stored))
            return number;
    } else {
        for (auto it = pictureByContent_.constFind(content); it != pictureByContent_.cend() && it.key() == content; ++it)
            if (it->first == encoded->Stored)
                return pictureByKey_[key] = it->second;
    }

    int mask = 0;
    if (!encoded->Opacity.empty()) {
        mask = NewObject();
        WriteStream(mask, ImageDictionary(encoded->Width, encoded->Height, "/DeviceGray"), encoded->Opacity);
    }
    const int object = NewObject();
    std::string dictionary = ImageDictionary(encoded->Width, encoded->Height, encoded->Gray ? "/DeviceGray" : "/DeviceRGB",
                                             encoded->Bits, encoded->Compressed);
    dictionary += smooth ? " /Interpolate true" : " /Interpolate false";
    if (mask) {
        dictionary += " /SMask ";
        AppendInt(dictionary, mask);
        dictionary += " 0 R";
    }
    WriteStream(object, dictionary, encoded->Samples);
    const int number = static_cast<int>(pictures_.size()) + 1;
    pictures_.emplace_back(number, object);
    if (ownPicture) {
        oneBitPictures_.Keep(content, encoded->Stored, number);
        return number;
    }
    pictureByContent_.insert(content, {encoded->Stored, number});
    return pictureByKey_[key] = number;
}

// ---- page content ------------------------------------------------------------------------

// Black and white, most of a page's colours (a slip's white boxes between its black texts),
// written without working out their components.
void AppendColorOf(ContentBuffer& out, const QColor& color, const char* grayOp, const char* rgbOp, char grayLetter)
{
    const bool black = SameColor(color, ColorBlack);
    if (black || SameColor(color, ColorWhite)) {
        char* at = out.Room(4);
        at[0] = black ? '0' : '1';
        at[1] = ' ';
        at[2] = grayLetter;
        at[3] = '\n';
        out.Commit(at + 4);
    } else {
        AppendColor(out, color, grayOp, rgbOp);
    }
}

void PdfFile::newFill(const QColor& color)
{
    state_.Fill = color;
    AppendColorOf(content_, color, "g", "rg", 'g');
}

void PdfFile::SetStroke(const QColor& color)
{
    if (!SameColor(state_.Stroke, color)) {
        state_.Stroke = color;
        AppendColorOf(content_, color, "G", "RG", 'G');
    }
}

void PdfFile::EndText()
{
    if (state_.InText) {
        content_.append("ET\n", 3);
        state_.InText = false;
    }
}

void PdfFile::FillRect(const QRectF& mm, const QColor& color)
{
    EndText();
    SetFill(color);
    Op(content_, numbers_, "re f", X(mm.left()), Y(mm.bottom()), mm.width() * PtPerMm, mm.height() * PtPerMm);
}

void PdfFile::BeginClip(const QRectF& mm)
{
    EndText();
    content_ += "q\n";
    Op(content_, numbers_, "re W n", X(mm.left()), Y(mm.bottom()), mm.width() * PtPerMm, mm.height() * PtPerMm);
}

// The font and the colour set inside the saved state are gone with it; the colour was set
// before it.
void PdfFile::EndClip(const QColor& textColor)
{
    EndText();
    content_ += "Q\n";
    state_.Font = nullptr;
    state_.Fill = textColor;
}

// Points to the nearest hundredth, half away from zero: std::llround of the hundredths, worked
// out inline (the library call was a sixth of placing a line) where the whole part is exact.
long long Hundredths(double points)
{
    const double scaled = points * 100.0;
    const double magnitude = std::fabs(scaled);
    if (!(magnitude < 1e15))
        return std::llround(scaled);
    auto n = static_cast<long long>(magnitude);
    if (magnitude - static_cast<double>(n) >= 0.5)
        ++n;
    return scaled < 0 ? -n : n;
}

// One line of encoded text with its left end at x on the baseline. width: its width in
// points, for the decorations. Eight bytes after the codes are read (see CodesRoom).
// Inlined where the texts are written: a listing's page is four hundred of these calls, whose
// arguments went through the stack.
[[gnu::always_inline]] inline void PdfFile::TextLine(const PageFont& font, std::string_view codes, double x, double baseline, double width,
                                                     double wordSpacing)
{
    if (!state_.InText) {
        content_.append("BT\n", 3);
        state_.InText = true;
        state_.LineX = state_.LineY = 0;
    }
    if (state_.Font != &font) {
        if (keptPage_)
            keptPage_->Names.push_back({KeptPage::Name::Kind::Font, textStyle_, content_.size(), font.Selection.size()});
        content_ += font.Selection;
        state_.Font = &font;
    }
    if (wordSpacing != 0)
        Op(content_, numbers_, "Tw", wordSpacing);
    // The same places, to the hundredth, as absolute positions give.
    // The texts of a row share their baseline: its hundredths are kept from the last line.
    if (!(baseline == state_.Baseline)) {
        state_.Baseline = baseline;
        state_.BaselineHundredths = Hundredths(baseline);
    }
    const long long lineX = Hundredths(x), lineY = state_.BaselineHundredths;
    // "dx dy Td (text) Tj" written at once in room made for the longest it can be (every code
    // escaped): a listing's page is mostly these lines.
    char* const line = content_.Room(2 * (NumberChars + 1) + 4 + 2 * codes.size() + 5 + 8);
    char* at = line;
    at = numbers_.Hundredths(at, lineX - state_.LineX);
    *at++ = ' ';
    at = numbers_.Hundredths(at, lineY - state_.LineY);
    std::memcpy(at, " Td\n(", 5);
    at += 5;
    state_.LineX = lineX;
    state_.LineY = lineY;
    at = WriteStringCodes(at, codes);
    std::memcpy(at, ") Tj\n", 5);
    content_.Commit(at + 5);
    if (wordSpacing != 0)
        content_.append("0 Tw\n", 5);
    if (font.Underline || font.StrikeOut)
        EndText();
    if (font.Underline)
        Op(content_, numbers_, "re f", x, baseline - font.UnderlinePos - font.LineWidth / 2, width, font.LineWidth);
    if (font.StrikeOut)
        Op(content_, numbers_, "re f", x, baseline + font.StrikeOutPos - font.LineWidth / 2, width, font.LineWidth);
}

void PdfFile::Text(const PreparedReport& report, const PreparedItem& item, const PreparedStyle& style)
{
    const QRectF& box = item.Rect;
    if (style.Background.isValid())
        FillRect(box, style.Background);
    // The box's own text unless it waits for the page count: no copy of it for every box.
    QString counted;
    if (item.NeedsCount != PreparedItem::Count::None)
        counted = report.TextOf(item);
    const QString& text = item.NeedsCount != PreparedItem::Count::None ? counted : item.Text;
    if (text.isEmpty())
        return;
    const PageFont& font = fonts_.Of(report, item.Style);
    if (keptPage_) {
        keptPage_->Names.push_back({KeptPage::Name::Kind::FontAsked, item.Style, 0, 0});
        textStyle_ = item.Style;
    }
    const double left = X(box.left());
    const double boxWidth = box.width() * PtPerMm;
    const double boxHeight = box.height() * PtPerMm;
    auto startOf = [&](double width) {
        if (style.Flags & Qt::AlignRight)
            return left + boxWidth - width;
        if (style.Flags & Qt::AlignHCenter)
            return left + (boxWidth - width) / 2;
        return left;
    };
    SetFill(style.Color);

    const bool wraps = style.Justify || (style.Flags & Qt::TextWordWrap);
    // The codes in room kept from text to text, grown as a longer one comes, with the eight
    // bytes TextLine reads after them.
    if (codes_.size() < static_cast<size_t>(text.size()) + CodesRoom)
        codes_.resize(static_cast<size_t>(text.size()) + CodesRoom);
    // A page count's text is checked as the box has it, before the count goes in.
    bool lineBreaks = false;  // asked only of a text that may wrap
    const bool fits = wraps ? EncodeAt(text, codes_.data(), lineBreaks) : EncodeAt(text, codes_.data());
    const std::string_view encoded(codes_.data(), static_cast<size_t>(text.size()));
    if (item.NeedsCount != PreparedItem::Count::None ? !Fits(item.Text) : !fits)
        throw OutsideStandardFonts();
    const double whole = font.TheFace->Width(encoded, font.Size);
    // A single line at its baseline, as the printer draws it; the box clips only a text wider
    // than itself.
    if (!wraps || (!lineBreaks && whole <= boxWidth)) {
        const bool clip = style.Clip && whole > boxWidth + PtPerLayoutPixel / 2;
        if (clip)
            BeginClip(box);
        TextLine(font, encoded, startOf(whole), Y(box.top()) - font.Ascent, whole, 0);
        if (clip)
            EndClip(style.Color);
        return;
    }

    // Lines broken where the engine's text layout breaks them.
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    struct Line {
        std::string Codes;  // and CodesRoom zeros after them
        double Width;
        bool Forced;  // ends at a line break of the text, or is the last one
        std::string_view Text() const { return std::string_view(Codes.data(), Codes.size() - CodesRoom); }
    };
    std::vector<Line> lines;
    bool clip = false;
    for (const auto& [start, length] : BreaksOf(laid, font.LayoutFont, boxWidth / PtPerLayoutPixel)) {
        QString part = laid.mid(start, length);
        const bool forced = part.endsWith(QChar::LineSeparator);
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        std::string codes = Encode(part);
        const double width = font.TheFace->Width(codes, font.Size);
        codes.append(CodesRoom, '\0');
        clip = clip || width > boxWidth + PtPerLayoutPixel / 2;
        lines.push_back({std::move(codes), width, forced});
    }
    if (!lines.empty())
        lines.back().Forced = true;

    const double height = static_cast<double>(lines.size()) * font.LineSpacing - font.Leading;
    double top = Y(box.top());
    if (style.Flags & Qt::AlignBottom)
        top -= boxHeight - height;
    else if (style.Flags & Qt::AlignVCenter)
        top -= (boxHeight - height) / 2;
    clip = style.Clip && (clip || height > boxHeight + PtPerLayoutPixel / 2);
    if (clip)
        BeginClip(box);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double baseline = top - font.Ascent - static_cast<double>(i) * font.LineSpacing;
        const Line& line = lines[i];
        if (style.Justify && !line.Forced) {
            const auto blanks = std::count(line.Text().begin(), line.Text().end(), ' ');
            const double spacing = blanks > 0 ? (boxWidth - line.Width) / static_cast<double>(blanks) : 0;
            TextLine(font, line.Text(), left, baseline, boxWidth, spacing > 0 ? spacing : 0);
        } else {
            TextLine(font, line.Text(), style.Justify ? left : startOf(line.Width), baseline, line.Width, 0);
        }
    }
    if (clip)
        EndClip(style.Color);
}

void PdfFile::WritePage(const PreparedReport& report, const PreparedPage& page)
{
    if (keeping_) {
        keeping_->Pages.emplace_back();
        keptPage_ = &keeping_->Pages.back();
    }
    const QSizeF size = PageLayoutOf(page).fullRectPoints().size();
    pageHeight_ = size.height();
    content_.clear();
    state_ = WriterState{};
    // Qt's pens: square caps, bevelled corners.
    content_ += "2 J 2 j\n";

    // A page whose boxes' places in its content are kept is written box by box.
    const bool kept = keptPage_ != nullptr;
    if (kept)
        boxes_.Forget();
    if (kept || !boxes_.BeginPage(report, pageHeight_)) {
        for (const PreparedItem& item : page.Items)
            WriteBox(report, page, item);
    } else {
        for (size_t i = 0; i < page.Items.size(); ++i) {
            const PreparedItem& item = page.Items[i];
            const size_t from = content_.size();
            if (const RepeatedBoxes::Box* found = boxes_.Find(i, item, state_)) {
                content_.append(boxes_.LastContent() + found->From, found->To - found->From);
                state_ = found->After;
                boxes_.Reused(i, from, content_.size());
            } else {
                WriteBox(report, page, item);
                boxes_.Wrote(i, item, state_, from, content_.size());
            }
        }
    }

    EndText();
    if (keptPage_) {
        keptPage_->Content.assign(content_.data(), content_.size());
        keptPage_ = nullptr;
    }
    FinishPage(size);
    if (!kept)
        boxes_.EndPage(page.Items.size(), content_);
}

void PdfFile::WriteBox(const PreparedReport& report, const PreparedPage& page, const PreparedItem& item)
{
    const PreparedStyle& style = report.Styles[static_cast<size_t>(item.Style)];
    const QRectF& box = item.Rect;
    switch (item.ItemKind) {
    case PreparedItem::Kind::Text:
        Text(report, item, style);
        break;
    case PreparedItem::Kind::Image:
        if (item.Image && !item.Image->isNull()) {
            const int number = PictureOf(*item.Image, style.SmoothImage);
            EndText();
            content_ += "q\n";
            Op(content_, numbers_, "cm", box.width() * PtPerMm, 0.0, 0.0, box.height() * PtPerMm, X(box.left()), Y(box.bottom()));
            content_ += "/Im";
            const size_t at = content_.size();
            AppendInt(content_, number);
            if (keptPage_)
                keptPage_->Names.push_back({KeptPage::Name::Kind::Picture, static_cast<int>(&item - page.Items.data()), at,
                                            content_.size() - at});
            content_ += " Do\nQ\n";
        }
        break;
    case PreparedItem::Kind::Line:
    case PreparedItem::Kind::Frame: {
        EndText();
        const double width = std::max(style.PenWidth * PtPerMm, PtPerLayoutPixel);
        if (width != state_.LineWidth) {
            Op(content_, numbers_, "w", width);
            state_.LineWidth = width;
        }
        // Qt's patterns, in pen widths.
        if (style.Pen != state_.Dash || (state_.Dash != LineStyle::Solid && state_.DashWidth != width)) {
            state_.Dash = style.Pen;
            state_.DashWidth = width;
            if (state_.Dash == LineStyle::Solid)
                content_ += "[] 0 d\n";
            else {
                content_ += '[';
                AppendNumber(content_, (state_.Dash == LineStyle::Dash ? 4 : 1) * width);
                content_ += ' ';
                AppendNumber(content_, 2 * width);
                content_ += "] 0 d\n";
            }
        }
        SetStroke(style.Color);
        if (item.ItemKind == PreparedItem::Kind::Line) {
            Op(content_, numbers_, "m", X(box.left()), Y(box.top()));
            Op(content_, numbers_, "l S", X(box.right()), Y(box.bottom()));
        } else {
            Op(content_, numbers_, "re S", X(box.left()), Y(box.bottom()), box.width() * PtPerMm, box.height() * PtPerMm);
        }
        break;
    }
    case PreparedItem::Kind::Fill:
        FillRect(box, style.Background);
        break;
    }
}

void PdfFile::WriteKeptPage(const PreparedReport& report, const PreparedPage& page, const KeptPage& kept)
{
    boxes_.Forget();
    content_.clear();
    size_t from = 0;
    const auto upTo = [&](size_t at) {
        content_.append(kept.Content.data() + from, at - from);
    };
    for (const KeptPage::Name& name : kept.Names) {
        switch (name.What) {
        case KeptPage::Name::Kind::FontAsked:
            fonts_.Of(report, name.Index);
            break;
        case KeptPage::Name::Kind::Font:
            upTo(name.At);
            content_ += fonts_.Of(report, name.Index).Selection;
            from = name.At + name.Length;
            break;
        case KeptPage::Name::Kind::Picture: {
            upTo(name.At);
            const PreparedItem& item = page.Items[static_cast<size_t>(name.Index)];
            AppendInt(content_, PictureOf(*item.Image, report.Styles[static_cast<size_t>(item.Style)].SmoothImage));
            from = name.At + name.Length;
            break;
        }
        }
    }
    upTo(kept.Content.size());
    FinishPage(PageLayoutOf(page).fullRectPoints().size());
}

void PdfFile::FinishPage(const QSizeF& size)
{
    const int contents = NewObject();
    if (content_.size() <= PageDeflater::Largest) {
        const size_t bound = PageDeflater::Bound(content_.size());
        if (packed_.size() < bound)
            packed_.resize(bound);
        const size_t packed = deflater_->Pack(content_.data(), content_.size(), packed_.data());
        WriteStream(contents, "/Filter /FlateDecode", std::string_view(packed_.data(), packed));
    } else {
        WriteStream(contents, "/Filter /FlateDecode", Deflate(std::string(content_.data(), content_.size())));
    }
    const int number = NewObject();
    BeginObject(number);
    out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumber(out_, size.width());
    out_ += ' ';
    AppendNumber(out_, size.height());
    out_ += "] /Resources 3 0 R /Contents ";
    AppendInt(out_, contents);
    out_ += " 0 R >>\nendobj\n";
    pages_.push_back(number);
}

void PdfFile::WriteBlankPage()
{
    PreparedReport blank;
    PreparedPage page;
    page.Size = QSizeF(210, 297);
    fonts_.NextReport();
    boxes_.NextReport();
    WritePage(blank, page);
}

// Kept in plain statics under a lock, not per thread: a thread's objects with destructors
// would keep the library from being unloaded.
std::mutex spareGuard;
std::vector<std::unique_ptr<PageDeflater>> spareDeflaters;

std::unique_ptr<PageDeflater> PdfFile::SpareDeflater()
{
    std::unique_ptr<PageDeflater> deflater;
    {
        const std::lock_guard lock(spareGuard);
        if (!spareDeflaters.empty()) {
            deflater = std::move(spareDeflaters.back());
            spareDeflaters.pop_back();
        }
    }
    if (!deflater)
        return std::make_unique<PageDeflater>();
    deflater->Forget();
    return deflater;
}

void PdfFile::GiveBackDeflater(std::unique_ptr<PageDeflater> deflater)
{
    const std::lock_guard lock(spareGuard);
    if (deflater && spareDeflaters.size() < 2)
        spareDeflaters.push_back(std::move(deflater));
}

// Appends the widths of a face's codes 32 to 255 in thousandths of an em, sixteen a line. A
// face's advances come from the font the pages were laid out with, the same in every file a
// run writes (a run's slips each write the same few faces): their text is made once and kept.
void AppendWidths(std::string& out, const Face& face)
{
    static std::mutex guard;
    static std::vector<std::pair<std::array<double, 256>, std::string>> kept;
    const std::lock_guard lock(guard);
    for (const auto& [advance, text] : kept)
        if (advance == face.Advance) {
            out += text;
            return;
        }
    std::string text;
    for (int code = 32; code < 256; ++code) {
        AppendInt(text, std::lround(face.Advance[static_cast<size_t>(code)] * 1000.0));
        text += code % 16 == 15 ? '\n' : ' ';
    }
    out += text;
    if (kept.size() >= 16)
        kept.erase(kept.begin());
    kept.emplace_back(face.Advance, std::move(text));
}

void PdfFile::WriteTrailer(const QString& title)
{
    std::vector<int> faceObjects;
    for (const auto& face : fonts_.Faces()) {
        const int object = NewObject();
        BeginObject(object);
        out_ += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        out_ += face->BaseFont.constData();
        out_ += " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [";
        AppendWidths(out_, *face);
        out_ += "] >>\nendobj\n";
        faceObjects.push_back(object);
    }

    BeginObject(ResourcesObject);
    out_ += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (size_t i = 0; i < faceObjects.size(); ++i) {
        out_ += " /F";
        AppendInt(out_, fonts_.Faces()[i]->Number);
        out_ += ' ';
        AppendInt(out_, faceObjects[i]);
        out_ += " 0 R";
    }
    out_ += " >> /XObject <<";
    for (const auto& [name, object] : pictures_) {
        out_ += " /Im";
        AppendInt(out_, name);
        out_ += ' ';
        AppendInt(out_, object);
        out_ += " 0 R";
    }
    out_ += " >> >>\nendobj\n";

    BeginObject(PagesObject);
    out_ += "<< /Type /Pages /Kids [";
    // A long run's page tree and cross-reference table go out a block at a time, not whole.
    for (size_t i = 0; i < pages_.size(); ++i) {
        AppendInt(out_, pages_[i]);
        out_ += i % 10 == 9 ? " 0 R\n" : " 0 R ";
        if (out_.size() > (1 << 20))
            Flush();
    }
    out_ += "] /Count ";
    AppendInt(out_, static_cast<long long>(pages_.size()));
    out_ += " >>\nendobj\n";

    const int info = NewObject();
    BeginObject(info);
    static const std::string creator = InfoString(QStringLiteral("TORKA - Sistemas Corporativos"));
    out_ += "<< /Title " + InfoString(title) + " /Creator " + creator +
            " /Producer (TORKA report engine) /CreationDate (D:" +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + "Z) >>\nendobj\n";

    BeginObject(CatalogObject);
    out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";

    const qint64 xref = written_ + static_cast<qint64>(out_.size());
    out_ += "xref\n0 ";
    AppendInt(out_, static_cast<long long>(offsets_.size()) + 1);
    out_ += "\n0000000000 65535 f \n";
    // Each entry is ten digits and its tail: written digit by digit, as the formatting call
    // cost more than the rest of a one-slip file's trailer.
    for (const qint64 offset : offsets_) {
        char entry[21];
        if (offset >= 0 && offset < 10'000'000'000) {
            unsigned long long left = static_cast<unsigned long long>(offset);
            for (int k = 9; k >= 0; --k, left /= 10)
                entry[k] = static_cast<char>('0' + left % 10);
            std::memcpy(entry + 10, " 00000 n \n", 10);
        } else {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        }
        out_.append(entry, 20);
        if (out_.size() > (1 << 20))
            Flush();
    }
    out_ += "trailer\n<< /Size ";
    AppendInt(out_, static_cast<long long>(offsets_.size()) + 1);
    out_ += " /Root 1 0 R /Info ";
    AppendInt(out_, info);
    out_ += " 0 R >>\nstartxref\n";
    AppendInt(out_, xref);
    out_ += "\n%%EOF\n";
}

void PdfFile::Add(const PreparedReport& report)
{
    fonts_.NextReport();
    boxes_.NextReport();
    // A report another file kept the pages of is written from them, unless this file keeps its own.
    const auto* kept = static_cast<const KeptPages*>(report.WrittenPdf.Pages.get());
    if (kept && !keeping_ && kept->Pages.size() == report.Pages.size()) {
        for (size_t i = 0; i < report.Pages.size(); ++i)
            WriteKeptPage(report, report.Pages[i], kept->Pages[i]);
        return;
    }
    for (const PreparedPage& page : report.Pages)
        WritePage(report, page);
}

void PdfFile::Finish(const QString& title)
{
    if (pages_.empty())
        WriteBlankPage();
    WriteTrailer(title);
    Flush();
    if (!file_.flush())
        Fail(FileErrorText(file_));
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        Fail(FileErrorText(file_));
}

void PdfFile::Write(const std::vector<const PreparedReport*>& reports)
{
    Open();
    for (const PreparedReport* report : reports)
        Add(*report);
    Finish(reports.empty() ? QString() : reports.front()->Title);
}

} // namespace

// Whether every text of the reports fits the standard fonts.
bool FitsStandardFonts(const std::vector<const PreparedReport*>& reports)
{
    for (const PreparedReport* report : reports)
        for (const PreparedPage& page : report->Pages)
            for (const PreparedItem& item : page.Items)
                if (item.ItemKind == PreparedItem::Kind::Text && !Fits(item.Text))
                    return false;
    return true;
}

struct StandardPdfWriter::File : PdfFile {
    using PdfFile::PdfFile;
};

StandardPdfWriter::StandardPdfWriter(const QString& fileName) : file_(std::make_unique<File>(fileName)) {}

StandardPdfWriter::~StandardPdfWriter()
{
    if (open_)
        file_->GiveUp();
}

bool StandardPdfWriter::Add(const PreparedReport& report)
{
    if (!FitsStandardFonts({&report}))
        return false;
    if (!open_ && !finished_) {
        file_->Open();
        open_ = true;
        title_ = report.Title;
    }
    try {
        file_->Add(report);
    } catch (...) {
        open_ = false;
        throw;  // the file failed (and went)
    }
    return true;
}

void StandardPdfWriter::Finish()
{
    if (!open_) {
        file_->Open();
        open_ = true;
    }
    open_ = false;
    finished_ = true;
    file_->Finish(title_);
}

void StandardPdfWriter::GiveUp()
{
    if (open_)
        file_->GiveUp();
    open_ = false;
}

namespace {

bool writeStandardPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName, KeptPages* kept)
{
    // A file given up half-way is removed and written again by Qt's writer; a device (a
    // pipe, a printer port) cannot take back what it was sent, nor always be opened
    // twice, so for it the texts are checked before it is opened.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !FitsStandardFonts(reports))
        return false;
    PdfFile file(fileName);
    file.KeepPagesIn(kept);
    try {
        file.Write(reports);
    } catch (const OutsideStandardFonts&) {
        file.GiveUp();
        return false;
    }
    return true;
}

} // namespace

bool WriteStandardPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName)
{
    return writeStandardPdf(reports, fileName, nullptr);
}

bool WriteStandardPdfKeeping(const PreparedReport& report, const QString& fileName)
{
    auto kept = std::make_shared<KeptPages>();
    kept->Pages.reserve(report.Pages.size());
    if (!writeStandardPdf({&report}, fileName, kept.get()))
        return false;
    report.WrittenPdf.Pages = std::move(kept);
    return true;
}

} // namespace torka::report
