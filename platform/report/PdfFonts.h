// The fonts of the report's PDF files: the standard fonts in the Windows-1252 encoding, each
// measured by the font the engine laid its texts out with, and each style's font with the line
// metrics of the layout.
#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/LayoutDevice.h"

#include <QByteArray>
#include <QFont>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torka::report::pdf {

// The PDF keeps the line heights and baselines the engine measured on its layout device.
constexpr double PtPerLayoutPixel = 72.0 / kLayoutDpi;

// The code of every character of the basic plane in the encoding; 0 where it has none.
const std::array<unsigned char, 65536>& Codes();
// Whether every character of the text has a code (a line break counts as a blank).
bool Fits(const QString& text);
// The codes of a text that fits, a line break written as a blank.
std::string Encode(const QString& text);
// The same codes into a string kept by the caller (a page's texts reuse its room); false when
// some character has no code.
bool Encode(const QString& text, std::string& codes);
// The same written at `to`, with room for one code a character of the text.
bool EncodeAt(const QString& text, char* to);
// The same, telling whether the text has a line break (found on the way: no second look).
bool EncodeAt(const QString& text, char* to, bool& lineBreaks);

// One standard font of the file, with the advances of its letters (in ems) taken from the font
// the engine laid the text out with, so that widths, alignments and justified lines come out
// as they were measured, whatever font the reader puts in its place.
struct Face {
    QString Family;
    bool Bold = false;
    bool Italic = false;
    QByteArray BaseFont;
    int Number = 0;  // its name on the pages: /F<Number>
    std::array<double, 256> Advance{};

    // The width of encoded text at a size, in points.
    double Width(std::string_view codes, double size) const
    {
        // Four advances a turn, added in the text's order all the same (the sum is the one
        // the alignments were worked out with).
        const auto* code = reinterpret_cast<const unsigned char*>(codes.data());
        const unsigned char* const end = code + codes.size();
        double ems = 0;
        for (; end - code >= 4; code += 4) {
            ems += Advance[code[0]];
            ems += Advance[code[1]];
            ems += Advance[code[2]];
            ems += Advance[code[3]];
        }
        for (; code != end; ++code)
            ems += Advance[*code];
        return ems * size;
    }
};

// A font's size and line metrics in points, as the layout device measures them.
struct FontMetrics {
    double Size = 0;
    double Ascent = 0;
    double LineSpacing = 0;
    double Leading = 0;
    double UnderlinePos = 0;
    double StrikeOutPos = 0;
    double LineWidth = 0;
    bool Underline = false;
    bool StrikeOut = false;
};

// A style's font as it sits on the page: its face and its metrics.
struct PageFont : FontMetrics {
    const Face* TheFace = nullptr;
    QFont LayoutFont;  // for breaking lines as the engine does
    std::string Selection;  // the operator that sets it on a page ("/F1 8 Tf")
};

// The faces and page fonts of one file, made as the pages first ask for them.
class FontTable {
public:
    // Asked for every text of a page: the style's font once known is found here, in the caller.
    const PageFont& Of(const PreparedReport& report, int style)
    {
        if (report_ == &report)
            if (const PageFont* known = byStyle_[static_cast<size_t>(style)])
                return *known;
        return find(report, style);
    }
    // Called before the pages of another report: a report made where a freed one was (a run's
    // slips, each freed once merged) has styles of its own, not those kept by its address.
    void NextReport() { report_ = nullptr; }
    const std::vector<std::unique_ptr<Face>>& Faces() const { return faces_; }

private:
    const PageFont& find(const PreparedReport& report, int style);
    // The file's face of the font, made with those advances when the file has none yet.
    const Face& FaceOf(const QFont& font, const std::array<double, 256>& advance);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::pair<QFont, std::unique_ptr<PageFont>>> fonts_;
    const PreparedReport* report_ = nullptr;
    std::vector<const PageFont*> byStyle_;  // of report_
};

} // namespace torka::report::pdf
