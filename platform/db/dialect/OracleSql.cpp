#include "platform/db/dialect/OracleSql.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace torka::db::oracle {

namespace {

std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool identStart(unsigned char c) { return std::isalpha(c) || c >= 0x80; }
bool identChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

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
        if (std::isspace(c)) {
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
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            while (j < n && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            if (j < n && s[j] == '.' && !(j + 1 < n && s[j + 1] == '.')) {
                ++j;
                while (j < n && std::isdigit(static_cast<unsigned char>(s[j])))
                    ++j;
            }
            if (j < n && (s[j] == 'e' || s[j] == 'E') && j + 1 < n &&
                (std::isdigit(static_cast<unsigned char>(s[j + 1])) ||
                 ((s[j + 1] == '+' || s[j + 1] == '-') && j + 2 < n && std::isdigit(static_cast<unsigned char>(s[j + 2]))))) {
                j += 2;
                while (j < n && std::isdigit(static_cast<unsigned char>(s[j])))
                    ++j;
            }
            push(TokenKind::Number, std::string(s.substr(i, j - i)), i);
            i = j;
        } else if (c == ':' && i + 1 < n && (identChar(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i + 1;
            while (j < n && identChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(TokenKind::Parameter, std::string(s.substr(i + 1, j - i - 1)), i);
            i = j;
        } else if (identStart(c)) {
            size_t j = i;
            while (j < n && identChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(TokenKind::Identifier, std::string(s.substr(i, j - i)), i);
            i = j;
        } else {
            // (+) is one symbol: the outer-join marker.
            if (c == '(') {
                size_t j = i + 1;
                while (j < n && std::isspace(static_cast<unsigned char>(s[j])))
                    ++j;
                if (j < n && s[j] == '+') {
                    size_t k = j + 1;
                    while (k < n && std::isspace(static_cast<unsigned char>(s[k])))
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

std::string Name::joined() const
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '.';
        out += parts[i];
    }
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

// ---------------------------------------------------------------- parser

const Token& Parser::peek(size_t ahead) const
{
    const size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[at];
}

const Token& Parser::next()
{
    Token& t = tokens_[std::min(pos_, tokens_.size() - 1)];
    if (!t.comments.empty()) {
        if (!pending_.empty())
            pending_ += ' ';
        pending_ += t.comments;
        t.comments.clear();
    }
    if (pos_ < tokens_.size() - 1)
        ++pos_;
    return t;
}

std::string Parser::takeComments()
{
    Token& t = tokens_[std::min(pos_, tokens_.size() - 1)];
    std::string out = std::move(pending_);
    pending_.clear();
    if (!t.comments.empty()) {
        if (!out.empty())
            out += ' ';
        out += t.comments;
        t.comments.clear();
    }
    return out;
}

bool Parser::accept(std::string_view word)
{
    if (peek().is(word)) {
        next();
        return true;
    }
    return false;
}

void Parser::expect(std::string_view word)
{
    if (!accept(word)) {
        if (word == ")")
            fail("ORA-00907: missing right parenthesis");
        if (word == "FROM")
            fail("ORA-00923: FROM keyword not found where expected");
        fail("ORA-00933: SQL command not properly ended (expected " + std::string(word) + ")");
    }
}

void Parser::fail(const std::string& what) const
{
    const Token& t = peek();
    std::string near = t.kind == TokenKind::End ? std::string("end of statement") : "'" + t.text + "'";
    throw SqlError(what + " near " + near);
}

std::string Parser::identifier()
{
    const Token& t = peek();
    if (t.kind == TokenKind::Identifier) {
        next();
        return t.upper;
    }
    if (t.kind == TokenKind::QuotedIdentifier) {
        next();
        return t.text;
    }
    fail("ORA-00931: missing identifier");
}

Name Parser::parseName()
{
    Name name;
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::QuotedIdentifier) {
            name.parts.push_back(t.text);
            name.quoted.push_back(true);
        } else if (t.kind == TokenKind::Identifier) {
            name.parts.push_back(t.upper);
            name.quoted.push_back(false);
        } else {
            fail("ORA-00931: missing identifier");
        }
        next();
        if (peek().is("@"))
            fail("database links are not supported");
        if (peek().is(".") && (peek(1).kind == TokenKind::Identifier || peek(1).kind == TokenKind::QuotedIdentifier)) {
            next();
            continue;
        }
        return name;
    }
}

ExprPtr Parser::parseExpression() { return parseOr(); }

namespace {
ExprPtr binary(std::string op, ExprPtr a, ExprPtr b)
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Binary;
    e->text = std::move(op);
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
}
} // namespace

ExprPtr Parser::parseOr()
{
    ExprPtr left = parseAnd();
    while (peek().is("OR")) {
        next();
        left = binary("OR", std::move(left), parseAnd());
    }
    return left;
}

ExprPtr Parser::parseAnd()
{
    ExprPtr left = parseNot();
    while (peek().is("AND")) {
        next();
        left = binary("AND", std::move(left), parseNot());
    }
    return left;
}

ExprPtr Parser::parseNot()
{
    if (peek().is("NOT")) {
        std::string comments = takeComments();
        next();
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Not;
        e->comments = std::move(comments);
        e->args.push_back(parseNot());
        return e;
    }
    return parseComparison();
}

ExprPtr Parser::parseComparison()
{
    ExprPtr left = parseConcat();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol &&
            (t.upper == "=" || t.upper == "<>" || t.upper == "<" || t.upper == ">" || t.upper == "<=" || t.upper == ">=")) {
            std::string op = t.upper;
            next();
            if (peek().is("ANY") || peek().is("SOME") || peek().is("ALL"))
                fail("comparisons with ANY/SOME/ALL are not supported");
            left = binary(op, std::move(left), parseConcat());
            continue;
        }
        bool negated = false;
        if (t.is("NOT") && (peek(1).is("IN") || peek(1).is("LIKE") || peek(1).is("BETWEEN"))) {
            next();
            negated = true;
        }
        if (peek().is("IS")) {
            next();
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::IsNull;
            e->negated = accept("NOT");
            expect("NULL");
            e->args.push_back(std::move(left));
            left = std::move(e);
            continue;
        }
        if (peek().is("IN")) {
            next();
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::In;
            e->negated = negated;
            e->args.push_back(std::move(left));
            expect("(");
            if (peek().is("SELECT") || peek().is("WITH")) {
                e->query = parseQuery();
            } else {
                do
                    e->args.push_back(parseExpression());
                while (accept(","));
            }
            expect(")");
            left = std::move(e);
            continue;
        }
        if (peek().is("LIKE")) {
            next();
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::Like;
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(parseConcat());
            if (accept("ESCAPE"))
                e->args.push_back(parseConcat());
            left = std::move(e);
            continue;
        }
        if (peek().is("BETWEEN")) {
            next();
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::Between;
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(parseConcat());
            expect("AND");
            e->args.push_back(parseConcat());
            left = std::move(e);
            continue;
        }
        return left;
    }
}

ExprPtr Parser::parseConcat() { return parseAdditive(); }

ExprPtr Parser::parseAdditive()
{
    ExprPtr left = parseMultiplicative();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol && (t.upper == "+" || t.upper == "-" || t.upper == "||")) {
            std::string op = t.upper;
            next();
            left = binary(op, std::move(left), parseMultiplicative());
            continue;
        }
        return left;
    }
}

ExprPtr Parser::parseMultiplicative()
{
    ExprPtr left = parseUnary();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol && (t.upper == "*" || t.upper == "/")) {
            std::string op = t.upper;
            next();
            left = binary(op, std::move(left), parseUnary());
            continue;
        }
        return left;
    }
}

ExprPtr Parser::parseUnary()
{
    const Token& t = peek();
    if (t.kind == TokenKind::Symbol && (t.upper == "-" || t.upper == "+")) {
        std::string comments = takeComments();
        std::string op = t.upper;
        next();
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Unary;
        e->comments = std::move(comments);
        e->text = op;
        e->args.push_back(parseUnary());
        return e;
    }
    if (t.is("PRIOR"))
        fail("hierarchical queries (PRIOR, CONNECT BY) are not supported");
    return parsePrimary();
}

ExprPtr Parser::parsePrimary()
{
    std::string comments = takeComments();
    const Token& t = peek();
    auto e = std::make_unique<Expr>();
    switch (t.kind) {
    case TokenKind::Number:
        e->kind = ExprKind::Number;
        e->text = t.text;
        next();
        break;
    case TokenKind::String:
        e->kind = ExprKind::String;
        e->text = t.text;
        next();
        break;
    case TokenKind::Parameter:
        e->kind = ExprKind::Parameter;
        e->text = t.text;
        next();
        break;
    case TokenKind::Symbol:
        if (t.is("(")) {
            next();
            if (peek().is("SELECT") || peek().is("WITH")) {
                e->kind = ExprKind::Subquery;
                e->query = parseQuery();
                expect(")");
                break;
            }
            ExprPtr first = parseExpression();
            if (peek().is(",")) {
                e->kind = ExprKind::List;
                e->args.push_back(std::move(first));
                while (accept(","))
                    e->args.push_back(parseExpression());
                expect(")");
                break;
            }
            expect(")");
            first->parenthesized = true;
            if (!comments.empty())
                first->comments = comments + (first->comments.empty() ? "" : " " + first->comments);
            return first;
        }
        if (t.is("*")) {
            e->kind = ExprKind::Star;
            next();
            break;
        }
        fail("ORA-00936: missing expression");
    case TokenKind::Identifier:
        if (t.is("NULL")) {
            e->kind = ExprKind::Null;
            next();
            break;
        }
        if (t.is("CASE")) {
            e = parseCase();
            break;
        }
        if (t.is("EXISTS") && peek(1).is("(")) {
            next();
            next();
            e->kind = ExprKind::Exists;
            e->query = parseQuery();
            expect(")");
            break;
        }
        if ((t.is("DATE") || t.is("TIMESTAMP")) && peek(1).kind == TokenKind::String) {
            // DATE 'YYYY-MM-DD' literal: a call of TO_DATE with the ISO mask.
            const bool timestamp = t.is("TIMESTAMP");
            next();
            e->kind = ExprKind::Call;
            e->name.parts = {"TO_DATE"};
            e->name.quoted = {false};
            auto text = std::make_unique<Expr>();
            text->kind = ExprKind::String;
            text->text = next().text;
            auto mask = std::make_unique<Expr>();
            mask->kind = ExprKind::String;
            mask->text = timestamp ? "YYYY-MM-DD HH24:MI:SS" : "YYYY-MM-DD";
            if (timestamp && text->text.size() > 19)
                text->text.resize(19);
            e->args.push_back(std::move(text));
            e->args.push_back(std::move(mask));
            break;
        }
        if (t.is("INTERVAL") && peek(1).kind == TokenKind::String)
            fail("INTERVAL literals are not supported");
        if (t.is("EXTRACT") && peek(1).is("(")) {
            next();
            next();
            e->kind = ExprKind::Extract;
            e->text = identifier();
            expect("FROM");
            e->args.push_back(parseExpression());
            expect(")");
            break;
        }
        if (t.is("CAST") && peek(1).is("(")) {
            next();
            next();
            e->kind = ExprKind::Cast;
            e->args.push_back(parseExpression());
            expect("AS");
            e->text = parseTypeName();
            expect(")");
            break;
        }
        if (t.is("TRIM") && peek(1).is("(")) {
            // TRIM([LEADING|TRAILING|BOTH] [c] FROM s) or TRIM(s)
            next();
            next();
            e->kind = ExprKind::Call;
            e->name.parts = {"TRIM"};
            e->name.quoted = {false};
            std::string side = "BOTH";
            if (peek().is("LEADING") || peek().is("TRAILING") || peek().is("BOTH"))
                side = next().upper;
            ExprPtr first;
            if (!peek().is("FROM"))
                first = parseExpression();
            if (accept("FROM")) {
                ExprPtr source = parseExpression();
                e->name.parts = {side == "LEADING" ? "LTRIM" : side == "TRAILING" ? "RTRIM" : "TRIM"};
                e->args.push_back(std::move(source));
                if (first)
                    e->args.push_back(std::move(first));
            } else {
                e->args.push_back(std::move(first));
            }
            expect(")");
            break;
        }
        if (isReservedWord(t.upper) && !t.is("LEFT") && !t.is("RIGHT"))
            fail("ORA-00936: missing expression");
        e = parseNameOrCall();
        break;
    case TokenKind::QuotedIdentifier:
        e = parseNameOrCall();
        break;
    case TokenKind::End:
        fail("ORA-00936: missing expression");
    }
    e->comments = comments + (e->comments.empty() ? "" : (comments.empty() ? "" : " ") + e->comments);
    return e;
}

ExprPtr Parser::parseCase()
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Case;
    expect("CASE");
    if (!peek().is("WHEN")) {
        e->hasSubject = true;
        e->args.push_back(parseExpression());
    }
    while (accept("WHEN")) {
        e->args.push_back(parseExpression());
        expect("THEN");
        e->args.push_back(parseExpression());
    }
    if (accept("ELSE")) {
        e->hasElse = true;
        e->args.push_back(parseExpression());
    }
    expect("END");
    return e;
}

ExprPtr Parser::parseNameOrCall()
{
    auto e = std::make_unique<Expr>();
    Name name;
    // a.b.* in a select list
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::QuotedIdentifier) {
            name.parts.push_back(t.text);
            name.quoted.push_back(true);
        } else if (t.kind == TokenKind::Identifier) {
            name.parts.push_back(t.upper);
            name.quoted.push_back(false);
        } else {
            fail("ORA-00931: missing identifier");
        }
        next();
        if (peek().is("@"))
            fail("database links are not supported");
        if (peek().is(".")) {
            if (peek(1).is("*")) {
                next();
                next();
                e->kind = ExprKind::Star;
                e->name = std::move(name);
                return e;
            }
            next();
            continue;
        }
        break;
    }
    e->name = std::move(name);
    if (peek().is("(")) {
        next();
        e->kind = ExprKind::Call;
        if (accept("DISTINCT"))
            e->distinct = true;
        else
            accept("ALL");
        if (peek().is("*")) {
            next();
            e->star = true;
        } else if (!peek().is(")")) {
            do {
                // Named notation (p => value): the value in the order written.
                if ((peek().kind == TokenKind::Identifier) && peek(1).is("=>")) {
                    next();
                    next();
                }
                e->args.push_back(parseExpression());
            } while (accept(","));
        }
        expect(")");
        if (peek().is("KEEP") || peek().is("WITHIN"))
            fail("KEEP/WITHIN GROUP aggregates are not supported");
        if (peek().is("OVER"))
            parseOver(*e);
        return e;
    }
    e->kind = ExprKind::Column;
    if (peek().is("(+)")) {
        next();
        e->outerJoin = true;
    }
    return e;
}

void Parser::parseOver(Expr& call)
{
    expect("OVER");
    expect("(");
    call.over = std::make_unique<Over>();
    if (accept("PARTITION")) {
        expect("BY");
        do
            call.over->partitionBy.push_back(parseExpression());
        while (accept(","));
    }
    if (peek().is("ORDER"))
        call.over->orderBy = parseOrderBy();
    if (peek().is("ROWS") || peek().is("RANGE"))
        fail("window frames (ROWS/RANGE) are not supported");
    expect(")");
}

std::vector<OrderItem> Parser::parseOrderBy()
{
    std::vector<OrderItem> items;
    expect("ORDER");
    accept("SIBLINGS");
    expect("BY");
    do {
        OrderItem item;
        item.comments = takeComments();
        item.expr = parseExpression();
        if (accept("DESC"))
            item.descending = true;
        else
            accept("ASC");
        if (accept("NULLS")) {
            if (accept("FIRST"))
                item.nulls = "FIRST";
            else if (accept("LAST"))
                item.nulls = "LAST";
            else
                fail("ORA-00933: SQL command not properly ended");
        }
        items.push_back(std::move(item));
    } while (accept(","));
    return items;
}

std::unique_ptr<Query> Parser::parseQuery()
{
    auto q = std::make_unique<Query>();
    q->comments = takeComments();
    if (peek().is("WITH"))
        fail("WITH (subquery factoring) is not supported");
    for (;;) {
        q->cores.push_back(parseCore());
        if (peek().is("UNION")) {
            next();
            q->operators.push_back(accept("ALL") ? "UNION ALL" : "UNION");
        } else if (peek().is("MINUS") || peek().is("EXCEPT")) {
            next();
            q->operators.push_back("MINUS");
        } else if (peek().is("INTERSECT")) {
            next();
            q->operators.push_back("INTERSECT");
        } else {
            break;
        }
    }
    if (peek().is("ORDER"))
        q->orderBy = parseOrderBy();
    if (accept("FOR")) {
        expect("UPDATE");
        q->forUpdate = true;
        if (accept("OF")) {
            do
                parseName();
            while (accept(","));
        }
        if (!accept("NOWAIT") && accept("WAIT"))
            next();
        accept("SKIP") && accept("LOCKED");
    }
    q->trailingComments = takeComments();
    return q;
}

SelectCore Parser::parseCore()
{
    SelectCore core;
    core.comments = takeComments();
    if (peek().is("(")) {
        next();
        core.parenthesized = parseQuery();
        expect(")");
        return core;
    }
    expect("SELECT");
    std::string afterSelect = takeComments();
    if (accept("DISTINCT") || accept("UNIQUE"))
        core.distinct = true;
    else
        accept("ALL");
    if (!afterSelect.empty())
        core.comments += (core.comments.empty() ? "" : " ") + afterSelect;
    do {
        SelectItem item;
        item.comments = takeComments();
        item.expr = parseExpression();
        if (accept("AS")) {
            const Token& t = peek();
            if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier)
                fail("ORA-00923: FROM keyword not found where expected");
        }
        const Token& t = peek();
        if (t.kind == TokenKind::QuotedIdentifier) {
            item.alias = t.text;
            item.aliasQuoted = true;
            next();
        } else if (t.kind == TokenKind::Identifier && !isReservedWord(t.upper)) {
            item.alias = t.upper;
            next();
        }
        core.items.push_back(std::move(item));
    } while (accept(","));
    if (accept("INTO")) {
        do
            core.into.push_back(parseName());
        while (accept(","));
    }
    // A SELECT without FROM is the engine's form; Oracle refuses it, nothing is lost by running it.
    if (accept("FROM")) {
        do
            core.from.push_back(parseTableRef());
        while (accept(","));
    } else if (!atEnd() && !peek().is(";") && !peek().is(")") && !peek().is("WHERE") && !peek().is("UNION") &&
               !peek().is("MINUS") && !peek().is("INTERSECT") && !peek().is("ORDER") && !peek().is("EXCEPT")) {
        fail("ORA-00923: FROM keyword not found where expected");
    }
    if (accept("WHERE"))
        core.where = parseExpression();
    if (peek().is("START") || peek().is("CONNECT"))
        fail("hierarchical queries (CONNECT BY) are not supported");
    if (accept("GROUP")) {
        expect("BY");
        do
            core.groupBy.push_back(parseExpression());
        while (accept(","));
    }
    if (accept("HAVING"))
        core.having = parseExpression();
    return core;
}

TableRef Parser::parseTableRef()
{
    TableRef left = parseTablePrimary();
    for (;;) {
        std::string type;
        if (peek().is("JOIN") || (peek().is("INNER") && peek(1).is("JOIN"))) {
            type = "INNER";
        } else if ((peek().is("LEFT") || peek().is("RIGHT") || peek().is("FULL")) &&
                   (peek(1).is("JOIN") || (peek(1).is("OUTER") && peek(2).is("JOIN")))) {
            type = peek().upper;
        } else if (peek().is("CROSS") && peek(1).is("JOIN")) {
            type = "CROSS";
        } else if (peek().is("NATURAL")) {
            fail("NATURAL JOIN is not supported");
        } else {
            return left;
        }
        while (!accept("JOIN"))
            next();
        TableRef join;
        join.kind = TableRef::Join;
        join.joinType = type;
        join.left = std::make_unique<TableRef>(std::move(left));
        join.right = std::make_unique<TableRef>(parseTablePrimary());
        if (type != "CROSS") {
            if (accept("ON")) {
                join.on = parseExpression();
            } else if (accept("USING")) {
                expect("(");
                do
                    join.usingColumns.push_back(identifier());
                while (accept(","));
                expect(")");
            } else {
                fail("ORA-00905: missing keyword (ON)");
            }
        }
        left = std::move(join);
    }
}

TableRef Parser::parseTablePrimary()
{
    TableRef ref;
    ref.comments = takeComments();
    if (peek().is("(")) {
        next();
        if (peek().is("SELECT") || peek().is("WITH") || peek().is("(")) {
            ref.kind = TableRef::Derived;
            ref.query = parseQuery();
        } else {
            ref = parseTableRef();
        }
        expect(")");
    } else {
        if (peek().is("TABLE") && peek(1).is("("))
            fail("TABLE() collections are not supported");
        ref.name = parseName();
    }
    accept("AS");
    const Token& t = peek();
    if (t.kind == TokenKind::QuotedIdentifier) {
        ref.alias = t.text;
        next();
    } else if (t.kind == TokenKind::Identifier && !isReservedWord(t.upper) && !t.is("PARTITION") && !t.is("SAMPLE")) {
        ref.alias = t.upper;
        next();
    }
    return ref;
}

// ------------------------------------------------------------- statements

Statement Parser::parseSqlStatement()
{
    std::string comments = takeComments();
    Statement st;
    const Token& t = peek();
    if (t.is("SELECT") || t.is("WITH") || t.is("(")) {
        st.kind = StatementKind::Select;
        st.query = parseQuery();
    } else if (t.is("INSERT")) {
        st = parseInsert();
    } else if (t.is("UPDATE")) {
        st = parseUpdate();
    } else if (t.is("DELETE")) {
        st = parseDelete();
    } else if (t.is("CREATE")) {
        st = parseCreate();
    } else if (t.is("DROP")) {
        st = parseDrop();
    } else if (t.is("TRUNCATE")) {
        next();
        expect("TABLE");
        st.kind = StatementKind::Truncate;
        st.table = parseName();
    } else if (t.is("COMMIT")) {
        next();
        accept("WORK");
        st.kind = StatementKind::Commit;
    } else if (t.is("ROLLBACK")) {
        next();
        accept("WORK");
        if (peek().is("TO"))
            fail("ROLLBACK TO SAVEPOINT is not supported");
        st.kind = StatementKind::Rollback;
    } else if (t.is("SET") && peek(1).is("ROLE")) {
        next();
        next();
        st.kind = StatementKind::SetRole;
        st.role = identifier();
        if (accept("IDENTIFIED")) {
            expect("BY");
            const Token& p = peek();
            if (p.kind == TokenKind::Identifier || p.kind == TokenKind::QuotedIdentifier ||
                p.kind == TokenKind::Number || p.kind == TokenKind::String) {
                st.rolePassword = p.text;
                next();
            } else {
                fail("ORA-00988: missing or invalid password(s)");
            }
        }
        if (peek().is(","))
            fail("SET ROLE with several roles is not supported");
    } else if (t.is("MERGE")) {
        fail("MERGE is not supported");
    } else if (t.is("ALTER") || t.is("GRANT") || t.is("REVOKE")) {
        fail(t.upper + " is not supported");
    } else if (t.kind == TokenKind::End) {
        fail("ORA-00900: invalid SQL statement");
    } else {
        fail("ORA-00900: invalid SQL statement");
    }
    st.comments = comments + (st.comments.empty() ? "" : " " + st.comments);
    st.trailingComments = takeComments();
    return st;
}

Statement Parser::parseInsert()
{
    Statement st;
    st.kind = StatementKind::Insert;
    expect("INSERT");
    st.comments = takeComments();
    expect("INTO");
    st.table = parseName();
    if (peek().kind == TokenKind::Identifier && !isReservedWord(peek().upper))
        st.alias = identifier();
    if (peek().is("(") && !(peek(1).is("SELECT"))) {
        next();
        do
            st.columns.push_back(identifier());
        while (accept(","));
        expect(")");
    }
    if (accept("VALUES")) {
        expect("(");
        do
            st.values.push_back(parseExpression());
        while (accept(","));
        expect(")");
    } else if (peek().is("SELECT") || peek().is("(") || peek().is("WITH")) {
        st.query = parseQuery();
    } else {
        fail("ORA-00926: missing VALUES keyword");
    }
    if (peek().is("RETURNING"))
        fail("RETURNING is not supported");
    return st;
}

Statement Parser::parseUpdate()
{
    Statement st;
    st.kind = StatementKind::Update;
    expect("UPDATE");
    st.comments = takeComments();
    st.table = parseName();
    if (peek().kind == TokenKind::Identifier && !peek().is("SET"))
        st.alias = identifier();
    expect("SET");
    do {
        if (peek().is("("))
            fail("UPDATE SET (columns) = (subquery) is not supported");
        Assignment a;
        a.column = parseName();
        expect("=");
        a.value = parseExpression();
        st.set.push_back(std::move(a));
    } while (accept(","));
    if (accept("WHERE")) {
        if (peek().is("CURRENT"))
            fail("WHERE CURRENT OF is not supported");
        st.where = parseExpression();
    }
    if (peek().is("RETURNING"))
        fail("RETURNING is not supported");
    return st;
}

Statement Parser::parseDelete()
{
    Statement st;
    st.kind = StatementKind::Delete;
    expect("DELETE");
    st.comments = takeComments();
    accept("FROM");
    st.table = parseName();
    if (peek().kind == TokenKind::Identifier && !isReservedWord(peek().upper))
        st.alias = identifier();
    if (accept("WHERE"))
        st.where = parseExpression();
    if (peek().is("RETURNING"))
        fail("RETURNING is not supported");
    return st;
}

std::string Parser::parseTypeName()
{
    std::string type = identifier();
    if (type == "DOUBLE" && peek().is("PRECISION"))
        type += " " + next().upper;
    if (type == "LONG" && peek().is("RAW"))
        type += " " + next().upper;
    if (accept("(")) {
        type += "(";
        while (!peek().is(")")) {
            if (atEnd())
                fail("ORA-00907: missing right parenthesis");
            const Token& t = next();
            if (t.kind == TokenKind::Number)
                type += t.text;
            else if (t.is(",") || t.is("*"))
                type += t.upper;
            else if (t.is("BYTE") || t.is("CHAR"))
                continue;
            else
                fail("ORA-00902: invalid datatype");
        }
        next();
        type += ")";
    }
    if (peek().is("WITH") && peek(1).is("TIME"))
        fail("TIMESTAMP WITH TIME ZONE is not supported");
    return type;
}

namespace {
long long signedNumber(Parser& p)
{
    bool negative = p.accept("-");
    const Token& t = p.peek();
    if (t.kind != TokenKind::Number)
        p.fail("ORA-01722: invalid number");
    long long value = std::stoll(t.text);
    p.next();
    return negative ? -value : value;
}
} // namespace

Statement Parser::parseCreate()
{
    Statement st;
    expect("CREATE");
    if (accept("OR")) {
        expect("REPLACE");
        st.orReplace = true;
    }
    if (accept("GLOBAL"))
        expect("TEMPORARY");
    if (accept("UNIQUE"))
        st.unique = true;
    accept("FORCE");
    auto ifNotExists = [&] {
        if (peek().is("IF") && peek(1).is("NOT") && peek(2).is("EXISTS")) {
            next();
            next();
            next();
            st.ifNotExists = true;
        }
    };
    if (accept("TABLE")) {
        st.kind = StatementKind::CreateTable;
        ifNotExists();
        st.table = parseName();
        if (accept("AS")) {
            st.query = parseQuery();
            return st;
        }
        expect("(");
        do {
            if (peek().is("CONSTRAINT") || peek().is("PRIMARY") || peek().is("UNIQUE") || peek().is("CHECK") ||
                peek().is("FOREIGN")) {
                if (accept("CONSTRAINT"))
                    identifier();
                Constraint c;
                if (accept("PRIMARY")) {
                    expect("KEY");
                    c.kind = Constraint::PrimaryKey;
                } else if (accept("UNIQUE")) {
                    c.kind = Constraint::Unique;
                } else if (accept("CHECK")) {
                    c.kind = Constraint::Check;
                    expect("(");
                    c.check = parseExpression();
                    expect(")");
                } else {
                    expect("FOREIGN");
                    expect("KEY");
                    c.kind = Constraint::ForeignKey;
                }
                if (c.kind != Constraint::Check) {
                    expect("(");
                    do
                        c.columns.push_back(identifier());
                    while (accept(","));
                    expect(")");
                }
                if (c.kind == Constraint::ForeignKey) {
                    expect("REFERENCES");
                    c.references = parseName();
                    if (accept("(")) {
                        do
                            c.referencedColumns.push_back(identifier());
                        while (accept(","));
                        expect(")");
                    }
                    if (accept("ON")) {
                        expect("DELETE");
                        if (accept("CASCADE"))
                            c.onDeleteCascade = true;
                        else {
                            expect("SET");
                            expect("NULL");
                        }
                    }
                }
                if (accept("USING")) {
                    expect("INDEX");
                    if (accept("TABLESPACE"))
                        identifier();
                }
                accept("ENABLE");
                st.tableConstraints.push_back(std::move(c));
                continue;
            }
            ColumnDef col;
            col.name = identifier();
            col.type = parseTypeName();
            for (;;) {
                if (accept("DEFAULT")) {
                    col.defaultValue = parseExpression();
                    continue;
                }
                if (accept("CONSTRAINT")) {
                    identifier();
                    continue;
                }
                Constraint c;
                if (accept("NOT")) {
                    expect("NULL");
                    c.kind = Constraint::NotNull;
                } else if (accept("NULL")) {
                    c.kind = Constraint::Null;
                } else if (accept("PRIMARY")) {
                    expect("KEY");
                    c.kind = Constraint::PrimaryKey;
                } else if (accept("UNIQUE")) {
                    c.kind = Constraint::Unique;
                } else if (accept("CHECK")) {
                    c.kind = Constraint::Check;
                    expect("(");
                    c.check = parseExpression();
                    expect(")");
                } else if (accept("REFERENCES")) {
                    c.kind = Constraint::ForeignKey;
                    c.references = parseName();
                    if (accept("(")) {
                        do
                            c.referencedColumns.push_back(identifier());
                        while (accept(","));
                        expect(")");
                    }
                    if (accept("ON")) {
                        expect("DELETE");
                        if (accept("CASCADE"))
                            c.onDeleteCascade = true;
                        else {
                            expect("SET");
                            expect("NULL");
                        }
                    }
                } else {
                    break;
                }
                accept("ENABLE");
                col.constraints.push_back(std::move(c));
            }
            st.columnDefs.push_back(std::move(col));
        } while (accept(","));
        expect(")");
        // Storage and temporary-table options say nothing the embedded engine uses.
        for (;;) {
            if (accept("TABLESPACE")) {
                identifier();
            } else if (accept("ON")) {
                expect("COMMIT");
                if (!accept("PRESERVE"))
                    expect("DELETE");
                expect("ROWS");
            } else if (accept("NOLOGGING") || accept("LOGGING") || accept("NOCOMPRESS")) {
            } else {
                break;
            }
        }
        return st;
    }
    if (accept("SEQUENCE")) {
        st.kind = StatementKind::CreateSequence;
        st.objectName = parseName();
        for (;;) {
            if (accept("START")) {
                expect("WITH");
                st.start = signedNumber(*this);
            } else if (accept("INCREMENT")) {
                expect("BY");
                st.increment = signedNumber(*this);
            } else if (accept("MINVALUE") || accept("MAXVALUE") || accept("CACHE")) {
                signedNumber(*this);
            } else if (accept("NOMINVALUE") || accept("NOMAXVALUE") || accept("NOCACHE") || accept("CYCLE") ||
                       accept("NOCYCLE") || accept("ORDER") || accept("NOORDER")) {
            } else {
                break;
            }
        }
        if (st.increment == 0)
            fail("ORA-04002: INCREMENT must be a non-zero integer");
        return st;
    }
    if (accept("VIEW")) {
        st.kind = StatementKind::CreateView;
        st.objectName = parseName();
        if (accept("(")) {
            do
                st.columns.push_back(identifier());
            while (accept(","));
            expect(")");
        }
        expect("AS");
        st.query = parseQuery();
        if (accept("WITH")) {
            if (!accept("READ")) {
                expect("CHECK");
                expect("OPTION");
            } else {
                expect("ONLY");
            }
        }
        return st;
    }
    if (accept("INDEX")) {
        st.kind = StatementKind::CreateIndex;
        ifNotExists();
        st.objectName = parseName();
        expect("ON");
        st.table = parseName();
        expect("(");
        do {
            ExprPtr e = parseExpression();
            if (e->kind != ExprKind::Column || e->name.parts.size() != 1)
                fail("function-based indexes are not supported");
            std::string column = e->name.parts[0];
            if (accept("DESC"))
                column += " DESC";
            else
                accept("ASC");
            st.columns.push_back(column);
        } while (accept(","));
        expect(")");
        while (accept("TABLESPACE") || accept("NOLOGGING") || accept("COMPUTE") || accept("STATISTICS"))
            if (peek().kind == TokenKind::Identifier && !peek().is("NOLOGGING") && !peek().is("COMPUTE"))
                identifier();
        return st;
    }
    if (peek().is("PACKAGE") || peek().is("PROCEDURE") || peek().is("FUNCTION") || peek().is("TRIGGER") ||
        peek().is("TYPE") || peek().is("SYNONYM") || peek().is("PUBLIC"))
        fail("CREATE " + peek().upper + " is not supported");
    fail("ORA-00901: invalid CREATE command");
}

Statement Parser::parseDrop()
{
    Statement st;
    st.kind = StatementKind::Drop;
    expect("DROP");
    if (accept("TABLE") || (peek().is("VIEW") && false))
        st.objectType = "TABLE";
    else if (accept("VIEW"))
        st.objectType = "VIEW";
    else if (accept("SEQUENCE"))
        st.objectType = "SEQUENCE";
    else if (accept("INDEX"))
        st.objectType = "INDEX";
    else
        fail("DROP " + peek().upper + " is not supported");
    st.objectName = parseName();
    if (accept("CASCADE"))
        expect("CONSTRAINTS");
    accept("PURGE");
    return st;
}

Statement parseStatement(std::string_view text)
{
    Parser parser(tokenize(text));
    const Token& first = parser.peek();
    if (first.is("BEGIN") || first.is("DECLARE")) {
        Statement st;
        st.kind = StatementKind::Block;
        st.source = std::string(text);
        return st;
    }
    Statement st = parser.parseSqlStatement();
    parser.accept(";");
    st.trailingComments += (st.trailingComments.empty() ? "" : " ") + parser.takeComments();
    if (!parser.atEnd())
        parser.fail("ORA-00933: SQL command not properly ended");
    return st;
}

} // namespace torka::db::oracle
