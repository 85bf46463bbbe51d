// Texts: ||, SUBSTR, INSTR, LENGTH, case, trims, pads, REPLACE, TRANSLATE, ASCII, CHR.
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

namespace torka::db::oracle {

using namespace functions;

namespace functions {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The bytes of a value that is a text and reads as itself (not a date, which
// converts through the session's date format); empty otherwise.
std::string_view plainText(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT || dateOf(v))
        return {};
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

// The bytes of a plain text of ASCII only: its characters are its bytes, so
// lengths and positions are counted on the bytes without a copy in UTF-16.
std::optional<std::string_view> asciiText(sqlite3_value* v)
{
    const std::string_view text = plainText(v);
    if (text.empty() || !isAscii(text))
        return std::nullopt;
    return text;
}

// A text result from bytes ('' is Null).
void resultBytes(sqlite3_context* ctx, std::string_view bytes)
{
    if (bytes.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

ORA_FUNCTION(oraConcat)
{
    guarded(ctx, [&] {
        const OracleSession& s = sessionOf(ctx);
        std::string out;
        for (int k = 0; k < argc; ++k) {
            // A text that is no date is its own bytes: appended without a copy of its own.
            const std::string_view plain = plainText(argv[k]);
            if (!plain.empty())
                out += plain;
            else
                out += implicitText(argv[k], s);
        }
        resultText(ctx, out);
    });
}

ORA_FUNCTION(oraSubstr)
{
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const std::optional<std::string_view> ascii = asciiText(argv[0]);
        const QString text = ascii ? QString() : qtext(argv[0], s);
        long long start = static_cast<long long>(realOf(argv[1], s));
        const qsizetype n = ascii ? static_cast<qsizetype>(ascii->size()) : text.size();
        if (start == 0)
            start = 1;
        if (start < 0)
            start = n + start + 1;
        if (start < 1 || start > n) {
            sqlite3_result_null(ctx);
            return;
        }
        qsizetype length = n - start + 1;
        if (argc > 2) {
            const double l = realOf(argv[2], s);
            if (l < 1) {
                sqlite3_result_null(ctx);
                return;
            }
            length = std::min<qsizetype>(length, static_cast<qsizetype>(l));
        }
        if (ascii)
            resultBytes(ctx, ascii->substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
        else
            resultQText(ctx, text.mid(start - 1, length));
    });
}

ORA_FUNCTION(oraInstr)
{
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const QString text = qtext(argv[0], s), sub = qtext(argv[1], s);
        long long position = argc > 2 ? static_cast<long long>(realOf(argv[2], s)) : 1;
        const long long occurrence = argc > 3 ? static_cast<long long>(realOf(argv[3], s)) : 1;
        if (position == 0 || occurrence < 1) {
            if (occurrence < 1)
                oraFail("ORA-01428: argument is out of range");
            sqlite3_result_int64(ctx, 0);
            return;
        }
        long long found = 0;
        if (position > 0) {
            qsizetype at = position - 1;
            for (long long k = 0; k < occurrence; ++k) {
                at = text.indexOf(sub, at);
                if (at < 0)
                    break;
                if (k + 1 == occurrence)
                    found = at + 1;
                ++at;
            }
        } else {
            qsizetype at = text.size() + position;
            for (long long k = 0; k < occurrence && at >= 0; ++k) {
                at = text.lastIndexOf(sub, at);
                if (at < 0)
                    break;
                if (k + 1 == occurrence)
                    found = at + 1;
                --at;
            }
        }
        sqlite3_result_int64(ctx, found);
    });
}

ORA_FUNCTION(oraLength)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
            sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
            return;
        }
        if (const std::optional<std::string_view> ascii = asciiText(argv[0]))
            sqlite3_result_int64(ctx, static_cast<long long>(ascii->size()));
        else
            sqlite3_result_int64(ctx, qtext(argv[0], sessionOf(ctx)).size());
    });
}

// The check of a VARCHAR2(n) column (the CHECK constraint CREATE TABLE writes):
// true for Null and for texts of at most n characters, else Oracle's error
// naming the column ("TORKA_FIN"."TITULO"."NOME") with both lengths.
ORA_FUNCTION(oraCheckLength)
{
    (void)argc;
    guarded(ctx, [&] {
        long long actual = 0;
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
            const int size = sqlite3_value_bytes(argv[0]);
            const std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
            if (text.size() > 6 && text.substr(0, 6) == "selo1:") {
                // A sealed secret (SecretColumns.h) is measured by its clear bytes: the base64
                // behind the prefix less the nonce and the tag.
                const std::string_view b64 = text.substr(6);
                const size_t padding = b64.size() - std::min(b64.size(), b64.find_last_not_of('=') + 1);
                actual = std::max<long long>(0, static_cast<long long>(b64.size() / 4 * 3 - padding) - 28);
            } else {
                for (int i = 0; i < size; ++i)
                    actual += (bytes[i] & 0xC0) != 0x80;  // one per character, not per byte
            }
        } else if (!isNull(argv[0])) {
            actual = qtext(argv[0], sessionOf(ctx)).size();
        }
        const long long maximum = sqlite3_value_int64(argv[1]);
        if (actual > maximum) {
            const std::string message = "ORA-12899: value too large for column " + textOf(argv[2]) +
                                        " (actual: " + std::to_string(actual) +
                                        ", maximum: " + std::to_string(maximum) + ")";
            oraFail(message.c_str());
        }
        sqlite3_result_int(ctx, 1);
    });
}

ORA_FUNCTION(oraUpper)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        resultQText(ctx, qtext(argv[0], sessionOf(ctx)).toUpper());
    });
}

ORA_FUNCTION(oraLower)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        resultQText(ctx, qtext(argv[0], sessionOf(ctx)).toLower());
    });
}

ORA_FUNCTION(oraInitcap)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        QString t = qtext(argv[0], sessionOf(ctx)).toLower();
        bool start = true;
        for (QChar& c : t) {
            if (c.isLetterOrNumber()) {
                if (start)
                    c = c.toUpper();
                start = false;
            } else {
                start = true;
            }
        }
        resultQText(ctx, t);
    });
}

enum class Side { Left, Right, Both };

void trimText(sqlite3_context* ctx, int argc, sqlite3_value** argv, Side side)
{
    ANY_NULL_RETURNS_NULL
    const OracleSession& s = sessionOf(ctx);
    const QString text = qtext(argv[0], s);
    const QString set = argc > 1 ? qtext(argv[1], s) : QStringLiteral(" ");
    qsizetype b = 0, e = text.size();
    if (side != Side::Right)
        while (b < e && set.contains(text[b]))
            ++b;
    if (side != Side::Left)
        while (e > b && set.contains(text[e - 1]))
            --e;
    resultQText(ctx, text.mid(b, e - b));
}

ORA_FUNCTION(oraLtrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Left); }); }
ORA_FUNCTION(oraRtrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Right); }); }
ORA_FUNCTION(oraTrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Both); }); }

void padText(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    ANY_NULL_RETURNS_NULL
    const OracleSession& s = sessionOf(ctx);
    // ASCII texts and fills are padded on their bytes.
    const std::optional<std::string_view> ascii = asciiText(argv[0]);
    const std::optional<std::string_view> asciiFill = argc > 2 ? asciiText(argv[2]) : std::optional<std::string_view>(" ");
    if (ascii && asciiFill) {
        const long long width = static_cast<long long>(realOf(argv[1], s));
        if (width <= 0) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::size_t w = static_cast<std::size_t>(width);
        if (ascii->size() >= w) {
            resultBytes(ctx, ascii->substr(0, w));
            return;
        }
        std::string padding;
        padding.reserve(w - ascii->size() + asciiFill->size());
        while (padding.size() < w - ascii->size())
            padding += *asciiFill;
        padding.resize(w - ascii->size());
        resultText(ctx, left ? padding.append(*ascii) : std::string(*ascii).append(padding));
        return;
    }
    const QString text = qtext(argv[0], s);
    const long long width = static_cast<long long>(realOf(argv[1], s));
    const QString fill = argc > 2 ? qtext(argv[2], s) : QStringLiteral(" ");
    if (width <= 0 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (text.size() >= width) {
        resultQText(ctx, text.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size())
        padding += fill;
    padding.truncate(width - text.size());
    resultQText(ctx, left ? padding + text : text + padding);
}

ORA_FUNCTION(oraLpad) { guarded(ctx, [&] { padText(ctx, argc, argv, true); }); }
ORA_FUNCTION(oraRpad) { guarded(ctx, [&] { padText(ctx, argc, argv, false); }); }

ORA_FUNCTION(oraReplace)
{
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        // Plain ASCII texts are replaced byte for byte from the engine's own
        // bytes, without a copy or a round trip through UTF-16 (the documents'
        // digits and separators, row by row); one without the searched text
        // is handed back as it stands.
        const std::string_view plain = plainText(argv[0]);
        const std::string_view searched = plainText(argv[1]);
        if (!plain.empty() && !searched.empty() && isAscii(plain) && isAscii(searched)) {
            const std::string with = argc > 2 ? implicitText(argv[2], s) : std::string();
            if (isAscii(with)) {
                std::size_t at = plain.find(searched);
                if (at == std::string_view::npos) {
                    sqlite3_result_value(ctx, argv[0]);
                    return;
                }
                std::string replaced;
                replaced.reserve(plain.size() + with.size());
                std::size_t start = 0;
                for (; at != std::string_view::npos; at = plain.find(searched, start)) {
                    replaced.append(plain.substr(start, at - start)).append(with);
                    start = at + searched.size();
                }
                replaced.append(plain.substr(start));
                resultText(ctx, replaced);
                return;
            }
        }
        std::string text = implicitText(argv[0], s);
        if (!isNull(argv[1])) {
            const std::string with = argc > 2 ? implicitText(argv[2], s) : std::string();
            const std::string from = implicitText(argv[1], s);
            // Dates and numbers read as texts in the session's formats.
            if (from.empty() || !isAscii(text) || !isAscii(from) || !isAscii(with)) {
                QString wide = QString::fromStdString(text);
                wide.replace(QString::fromStdString(from), QString::fromStdString(with));
                resultQText(ctx, wide);
                return;
            }
            std::string replaced;
            std::size_t start = 0;
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
                replaced.append(text, start, at - start).append(with);
                start = at + from.size();
            }
            if (start > 0) {
                replaced.append(text, start, std::string::npos);
                text.swap(replaced);
            }
        }
        resultText(ctx, text);
    });
}

ORA_FUNCTION(oraTranslate)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        // Plain ASCII texts are translated byte for byte from the engine's own
        // bytes (a document's digits without its separators, row by row).
        const std::string_view plain = plainText(argv[0]);
        const std::string_view fromPlain = plainText(argv[1]);
        const std::string_view toPlain = plainText(argv[2]);
        if (!plain.empty() && !fromPlain.empty() && !toPlain.empty() && isAscii(plain) && isAscii(fromPlain) &&
            isAscii(toPlain)) {
            // What becomes of each byte: kept (-1), dropped (-2) or the byte
            // at the same place of the second set as its first place in the first.
            short to[128];
            std::fill(std::begin(to), std::end(to), short(-1));
            for (std::size_t at = 0; at < fromPlain.size(); ++at) {
                const auto c = static_cast<unsigned char>(fromPlain[at]);
                if (to[c] == -1)
                    to[c] = at < toPlain.size() ? static_cast<short>(static_cast<unsigned char>(toPlain[at])) : short(-2);
            }
            char small[256];
            std::string large;
            char* out = small;
            if (plain.size() > sizeof small) {
                large.resize(plain.size());
                out = large.data();
            }
            std::size_t n = 0;
            for (const char c : plain) {
                const short t = to[static_cast<unsigned char>(c)];
                if (t == -1)
                    out[n++] = c;
                else if (t >= 0)
                    out[n++] = static_cast<char>(t);
            }
            resultBytes(ctx, std::string_view(out, n));
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        const QString text = qtext(argv[0], s), from = qtext(argv[1], s), to = qtext(argv[2], s);
        QString out;
        for (QChar c : text) {
            const qsizetype at = from.indexOf(c);
            if (at < 0)
                out += c;
            else if (at < to.size())
                out += to[at];
        }
        resultQText(ctx, out);
    });
}

ORA_FUNCTION(oraAscii)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const QString t = qtext(argv[0], sessionOf(ctx));
        sqlite3_result_int64(ctx, t.isEmpty() ? 0 : t.toUcs4().value(0));
    });
}

ORA_FUNCTION(oraChr)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const char32_t code = static_cast<char32_t>(realOf(argv[0], sessionOf(ctx)));
        resultQText(ctx, QString::fromUcs4(&code, 1));
    });
}

} // namespace

std::span<const FunctionDefinition> textFunctions()
{
    static const FunctionDefinition definitions[] = {
        {"ora_concat", -1, oraConcat, true},
        {"ora_substr", -1, oraSubstr, true},
        {"ora_instr", -1, oraInstr, true},
        {"ora_length", 1, oraLength, true},
        {"ora_check_length", 3, oraCheckLength, true, true},
        {"ora_upper", 1, oraUpper, true},
        {"ora_lower", 1, oraLower, true},
        {"ora_initcap", 1, oraInitcap, true},
        {"ora_ltrim", -1, oraLtrim, true},
        {"ora_rtrim", -1, oraRtrim, true},
        {"ora_trim", -1, oraTrim, true},
        {"ora_lpad", -1, oraLpad, true},
        {"ora_rpad", -1, oraRpad, true},
        {"ora_replace", -1, oraReplace, true},
        {"ora_translate", 3, oraTranslate, true},
        {"ora_ascii", 1, oraAscii, true},
        {"ora_chr", 1, oraChr, true},
    };
    return definitions;
}

} // namespace functions

} // namespace torka::db::oracle
