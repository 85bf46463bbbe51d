// The Oracle SQL tokenizer: names, quoted names, numbers, literals, :parameters,
// symbols; comments stay with the token that follows them.
#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/OracleSql.h"

#include <unordered_set>

namespace torka::db::oracle {

namespace {

// A "--" comment as a block comment, so that it survives on one line.
std::string lineCommentAsBlock(std::string_view body)
{
    std::string text(body);
    for (size_t p; (p = text.find("*/")) != std::string::npos;)
        text.replace(p, 2, "* /");
    return "/*" + text + "*/";
}

} // namespace

std::vector<Token> tokenize(std::string_view s)
{
    // A NUL would end the statement early wherever the text goes as a C string.
    if (const size_t nul = s.find('\0'); nul != std::string_view::npos)
        throw SqlError("ORA-00911: invalid character: the statement holds a NUL character (code 0) at position " +
                       std::to_string(nul + 1));
    std::vector<Token> out;
    std::string comments;
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](TokenKind kind, std::string text, size_t at) {
        Token t;
        t.kind = kind;
        t.upper = (kind == TokenKind::Identifier || kind == TokenKind::Symbol) ? upperAscii(text) : std::string();
        t.text = std::move(text);
        t.comments = std::move(comments);
        comments.clear();
        t.offset = at;
        out.push_back(std::move(t));
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (isAsciiSpace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            size_t end = s.find('\n', i);
            if (end == std::string_view::npos)
                end = n;
            if (!comments.empty())
                comments += ' ';
            comments += lineCommentAsBlock(s.substr(i + 2, end - i - 2));
            i = end;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw SqlError("ORA-01756: comentário não terminado");
            if (!comments.empty())
                comments += ' ';
            comments += std::string(s.substr(i, end + 2 - i));
            i = end + 2;
        } else if (c == '\'') {
            std::string text;
            size_t j = i + 1;
            for (;;) {
                if (j >= n)
                    throw SqlError("ORA-01756: quoted string not properly terminated");
                if (s[j] == '\'') {
                    if (j + 1 < n && s[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s[j++];
            }
            push(TokenKind::String, std::move(text), i);
            i = j + 1;
        } else if (c == '"') {
            size_t end = s.find('"', i + 1);
            if (end == std::string_view::npos)
                throw SqlError("ORA-01740: missing double quote in identifier");
            push(TokenKind::QuotedIdentifier, std::string(s.substr(i + 1, end - i - 1)), i);
            i = end + 1;
        } else if (isAsciiDigit(c) || (c == '.' && i + 1 < n && isAsciiDigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            while (j < n && isAsciiDigit(static_cast<unsigned char>(s[j])))
                ++j;
            if (j < n && s[j] == '.' && !(j + 1 < n && s[j + 1] == '.')) {
                ++j;
                while (j < n && isAsciiDigit(static_cast<unsigned char>(s[j])))
                    ++j;
            }
            if (j < n && (s[j] == 'e' || s[j] == 'E') && j + 1 < n &&
                (isAsciiDigit(static_cast<unsigned char>(s[j + 1])) ||
                 ((s[j + 1] == '+' || s[j + 1] == '-') && j + 2 < n && isAsciiDigit(static_cast<unsigned char>(s[j + 2]))))) {
                j += 2;
                while (j < n && isAsciiDigit(static_cast<unsigned char>(s[j])))
                    ++j;
            }
            push(TokenKind::Number, std::string(s.substr(i, j - i)), i);
            i = j;
        } else if (c == ':' && i + 1 < n && (isNameChar(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i + 1;
            while (j < n && isNameChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(TokenKind::Parameter, std::string(s.substr(i + 1, j - i - 1)), i);
            i = j;
        } else if (isNameStart(c)) {
            size_t j = i;
            while (j < n && isNameChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(TokenKind::Identifier, std::string(s.substr(i, j - i)), i);
            i = j;
        } else {
            // (+) is one symbol: the outer-join marker.
            if (c == '(') {
                size_t j = i + 1;
                while (j < n && isAsciiSpace(static_cast<unsigned char>(s[j])))
                    ++j;
                if (j < n && s[j] == '+') {
                    size_t k = j + 1;
                    while (k < n && isAsciiSpace(static_cast<unsigned char>(s[k])))
                        ++k;
                    if (k < n && s[k] == ')') {
                        push(TokenKind::Symbol, "(+)", i);
                        i = k + 1;
                        continue;
                    }
                }
            }
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
            std::string sym(1, static_cast<char>(c));
            for (const char* t : two)
                if (i + 1 < n && s[i] == t[0] && s[i + 1] == t[1])
                    sym = t;
            if (sym == "!=" || sym == "^=")
                sym = "<>";
            if (std::string_view("(),.;*+-/=<>%|@").find(static_cast<char>(c)) == std::string_view::npos &&
                sym.size() != 2)
                throw SqlError("ORA-00911: invalid character '" + std::string(1, static_cast<char>(c)) + "'");
            push(TokenKind::Symbol, sym, i);
            i += (sym == "<>" || sym.size() == 2) ? 2 : 1;
        }
    }
    push(TokenKind::End, std::string(), n);
    return out;
}

bool isReservedWord(std::string_view upper)
{
    static const std::unordered_set<std::string_view> words = {
        "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START",
        "AND", "OR", "NOT", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "USING",
        "INTO", "VALUES", "SET", "WHEN", "THEN", "ELSE", "END", "AS", "IS", "IN", "LIKE", "BETWEEN",
        "FOR", "SELECT", "NATURAL", "ASC", "DESC", "NULLS", "WITH", "BY", "RETURNING", "EXCEPTION",
        "LOOP", "ELSIF", "BEGIN", "DECLARE", "IF", "MODEL", "PIVOT"};
    return words.count(upper) > 0;
}

namespace {

// Whether the line that starts at i holds only "/" (blanks around it allowed);
// end is set past the line.
bool slashLine(std::string_view s, size_t i, size_t& end)
{
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i >= n || s[i] != '/')
        return false;
    ++i;
    while (i < n && s[i] != '\n' && isAsciiSpace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < n && s[i] != '\n')
        return false;
    end = i < n ? i + 1 : n;
    return true;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<std::string> splitScript(std::string_view s)
{
    std::vector<std::string> out;
    const size_t n = s.size();
    size_t start = 0;    // where the statement being read starts
    bool any = false;    // it holds something besides blanks and comments
    bool block = false;  // it is a PL/SQL block (first word BEGIN or DECLARE)
    auto finish = [&](size_t end) {
        if (any)
            out.emplace_back(trimmed(s.substr(start, end - start)));
        any = false;
        block = false;
    };
    size_t i = 0;
    while (i < n) {
        if (i == 0 || s[i - 1] == '\n') {
            size_t next;
            if (slashLine(s, i, next)) {
                finish(i);
                start = i = next;
                continue;
            }
        }
        const char c = s[i];
        const char after = i + 1 < n ? s[i + 1] : '\0';
        if (c == '-' && after == '-') {
            const size_t end = s.find('\n', i);
            i = end == std::string_view::npos ? n : end;
        } else if (c == '/' && after == '*') {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (c == '\'' || c == '"') {
            // A literal ('' inside is a quote) or a quoted name; unterminated, it
            // runs to the end and the statement fails when it is parsed.
            size_t end = s.find(c, i + 1);
            while (c == '\'' && end != std::string_view::npos && end + 1 < n && s[end + 1] == '\'')
                end = s.find(c, end + 2);
            i = end == std::string_view::npos ? n : end + 1;
            any = true;
        } else if (c == ';' && !block) {
            finish(i);
            start = ++i;
        } else if (isNameStart(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < n && isNameChar(static_cast<unsigned char>(s[j])))
                ++j;
            if (!any) {
                const std::string word = upperAscii(s.substr(i, j - i));
                block = word == "BEGIN" || word == "DECLARE";
            }
            any = true;
            i = j;
        } else {
            if (!isAsciiSpace(static_cast<unsigned char>(c)))
                any = true;
            ++i;
        }
    }
    finish(n);
    return out;
}

} // namespace torka::db::oracle
