// The parser's token cursor and the expression grammar: OR, AND, NOT,
// comparisons, arithmetic, primaries, CASE, calls and OVER clauses.
#include "platform/db/dialect/OracleSql.h"

#include <algorithm>

namespace torka::db::oracle {

// Turns a token list into expression trees by recursive descent. Each precedence level calls the
// next tighter one for its operands, from OR down to the primaries, and the cursor functions at
// the top move through the tokens and throw on the first one that does not fit. The levels share
// the position, the nesting depth and the comments of tokens already passed, which wait in
// pending_ until a node takes them. Recursion is bounded by Nesting, while long operator chains
// are built in loops and need the separate tree check in parseExpression().
const char* const nestingError =
    "ORA-01778: statement nested too deeply (more than 255 levels of parentheses, subqueries, NOT, signs, joins or "
    "blocks)";

// Counts one level of recursion, so that deeply nested input ends in an SQL error instead of
// exhausting the call stack. The test comes before the increment: a constructor that throws gets
// no destructor call, so a refused level must leave the depth untouched.
Parser::Nesting::Nesting(Parser& parser) : parser_(parser)
{
    if (parser_.depth_ >= maxNesting)
        parser_.fail(nestingError);
    ++parser_.depth_;
}

// Looking past the end gives the last token again, so callers can test peek(1) without a bounds
// check. The token list must hold at least one token, since size() - 1 would wrap around on an
// empty one.
const Token& Parser::peek(size_t ahead) const
{
    const size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[at];
}

// Stays on the last token once it is reached. The returned reference points into tokens_, so it
// remains readable after the cursor has moved; parseUnary() and others rely on that.
const Token& Parser::next()
{
    Token& t = tokens_[std::min(pos_, tokens_.size() - 1)];
    // Comments of a token that builds no node of its own would be lost here. They are collected
    // instead: one held by the + in a + b waits in pending_ until parsePrimary() takes it for b.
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

// Hands over the waiting comments followed by those of the current token, and clears both so that
// no comment is written twice. The cursor does not move, so a caller that wants a token's comments
// on its own node must call this before next().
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

// Consumes the word or throws; the closing parenthesis and FROM get the error number Oracle has
// for them.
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

// Always throws, and callers depend on it: identifier() has no return after its call, and
// parsePrimary() would run on into the next case. The message names the token under the cursor, so
// whether next() was called before decides which token the user sees.
void Parser::fail(const std::string& what) const
{
    const Token& t = peek();
    std::string near = t.kind == TokenKind::End ? std::string("end of statement") : "'" + t.text + "'";
    throw SqlError(what + " near " + near);
}

// An unquoted name comes back in upper case and a quoted one as written, which is how Oracle
// compares names.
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

// The database link after a whole name (pedido@MASTER, sq.NEXTVAL@MASTER).
void Parser::readLink(Name& name)
{
    if (!peek().is("@"))
        return;
    next();
    const Token& t = peek();
    if (t.kind != TokenKind::Identifier)
        fail("ORA-02019: connection description for remote database not found");
    name.link = t.upper;
    next();
    if (peek().is("@") || peek().is("."))
        fail("ORA-02019: connection description for remote database not found");
}

// Fills parts and quoted in step, one flag for each part, so that later code can tell "abc" from
// ABC.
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
        // The dot is consumed only when a name follows it; otherwise it stays for the caller.
        if (peek().is(".") && (peek(1).kind == TokenKind::Identifier || peek(1).kind == TokenKind::QuotedIdentifier)) {
            next();
            continue;
        }
        readLink(name);
        return name;
    }
}

// Entry point for a whole expression. The operator loops add a tree level for each operator
// without opening a Nesting level: 300 terms joined by + parse at one level yet give a tree 299
// operators deep. The finished tree is therefore checked once here, and nested expressions go
// through expression(), which skips the check.
ExprPtr Parser::parseExpression()
{
    ExprPtr e = expression();
    checkTreeDepth(*e);
    return e;
}

ExprPtr Parser::expression()
{
    Nesting nesting(*this);
    return parseOr();
}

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

// Builds a chain leaning to the left. Since the operands come from parseAnd(), a OR b AND c
// becomes OR(a, AND(b, c)).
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

// NOT takes a whole comparison as its operand, so NOT a = b negates the result of a = b. Each
// further NOT recurses and therefore costs a nesting level.
ExprPtr Parser::parseNot()
{
    if (peek().is("NOT")) {
        // Taken before next(), or the comments would move on to the operand.
        std::string comments = takeComments();
        next();
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Not;
        e->comments = std::move(comments);
        Nesting nesting(*this);
        e->args.push_back(parseNot());
        return e;
    }
    return parseComparison();
}

// Each round wraps what has been read so far as the first argument of a new node, so a test can
// follow another test. It returns at the first token that starts none of them.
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
        // NOT is consumed only when IN, LIKE or BETWEEN follows, so one of the branches below is
        // sure to use the flag. They call peek() again because t still refers to the NOT.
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
            // The tested value is argument 0. For x IN (1, 2) the arguments are x, 1, 2; with a
            // subquery x stands alone and query is set.
            e->args.push_back(std::move(left));
            expect("(");
            if (peek().is("SELECT") || peek().is("WITH")) {
                e->query = query();
            } else {
                do
                    e->args.push_back(expression());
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
            // Pattern and escape are read below the comparison level, so a LIKE b || '%' takes the
            // whole concatenation as its pattern.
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
            // The bounds must not be read with expression(), which would swallow the AND between
            // them. In x BETWEEN 1 AND 5 AND y = 2 the first AND belongs here and the second is
            // left to parseAnd().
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

// The signs and || share one level and group from the left: 'a' || 1 + 2 becomes ('a' || 1) + 2.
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

// A sign binds tighter than * and /, so -a * b is (-a) * b. The sign stays a node of its own, even
// before a number, and every further sign opens a nesting level.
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
        Nesting nesting(*this);
        e->args.push_back(parseUnary());
        return e;
    }
    if (t.is("PRIOR"))
        fail("hierarchical queries (PRIOR, CONNECT BY) are not supported");
    return parsePrimary();
}

// Reads one operand. The comments are taken first and attached at the end, because some branches
// replace e with a node built elsewhere.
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
                e->query = query();
                expect(")");
                break;
            }
            // One expression in parentheses is returned as itself with a flag, while a comma makes
            // it a List: (a) is a, and (a, b) is a List of two.
            ExprPtr first = expression();
            if (peek().is(",")) {
                e->kind = ExprKind::List;
                e->args.push_back(std::move(first));
                while (accept(","))
                    e->args.push_back(expression());
                expect(")");
                break;
            }
            expect(")");
            first->parenthesized = true;
            // This branch returns early and misses the joining at the end, so it puts the comments
            // before the parenthesis ahead of the inner ones itself.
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
            e->query = query();
            expect(")");
            break;
        }
        // Only a string right after the word makes it a literal; otherwise the word goes on to the
        // checks below.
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
            // The mask ends at the seconds, so a fraction is cut: '2024-03-01 10:20:30.123' keeps
            // its first 19 characters, 10 for the date, 1 for the space and 8 for the time.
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
            e->args.push_back(expression());
            expect(")");
            break;
        }
        if (t.is("CAST") && peek(1).is("(")) {
            next();
            next();
            e->kind = ExprKind::Cast;
            e->args.push_back(expression());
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
                first = expression();
            if (accept("FROM")) {
                ExprPtr source = expression();
                // The side becomes the function name and the arguments change places: TRIM(LEADING
                // '0' FROM s) turns into LTRIM(s, '0'). With no character given, the source is the
                // only argument.
                e->name.parts = {side == "LEADING" ? "LTRIM" : side == "TRAILING" ? "RTRIM" : "TRIM"};
                e->args.push_back(std::move(source));
                if (first)
                    e->args.push_back(std::move(first));
            } else {
                // first is set here: it is skipped only when FROM stands next, and then the branch
                // above runs.
                e->args.push_back(std::move(first));
            }
            expect(")");
            break;
        }
        // A reserved word in place of an operand means the operand is missing, so it must not be
        // read as a column. LEFT and RIGHT are let through as names.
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

// The arguments lie flat: the subject if there is one, then WHEN and THEN in pairs, then ELSE.
// CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b', and only hasSubject and hasElse tell
// how to read the ends.
ExprPtr Parser::parseCase()
{
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Case;
    expect("CASE");
    if (!peek().is("WHEN")) {
        e->hasSubject = true;
        e->args.push_back(expression());
    }
    while (accept("WHEN")) {
        e->args.push_back(expression());
        expect("THEN");
        e->args.push_back(expression());
    }
    if (accept("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expect("END");
    return e;
}

// Reads a column, a call or a qualified star, which cannot be told apart before the name ends.
// Unlike parseName(), it consumes every dot, so a dot with neither a name nor * after it is an
// error.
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
    // The link comes before the parenthesis test, so a remote call is written f@MASTER(x).
    readLink(name);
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
                e->args.push_back(expression());
            } while (accept(","));
        }
        expect(")");
        // Only the plain, unqualified LISTAGG qualifies; WITHIN after another call is refused
        // further down.
        if (peek().is("WITHIN") && e->name.parts.size() == 1 && !e->name.quoted[0] && e->name.parts[0] == "LISTAGG") {
            // LISTAGG(value[, separator]) WITHIN GROUP (ORDER BY ...): the keys follow the two
            // arguments, and the text holds one direction and one null placement per key.
            next();
            expect("GROUP");
            expect("(");
            if (e->args.empty() || e->args.size() > 2)
                fail("ORA-00909: invalid number of arguments (LISTAGG)");
            // A NULL stands in for the missing separator so that the sort keys begin at argument 2
            // in both forms.
            if (e->args.size() == 1) {
                auto vazio = std::make_unique<Expr>();
                vazio->kind = ExprKind::Null;
                e->args.push_back(std::move(vazio));
            }
            std::string ordem = "WITHIN:";
            for (OrderItem& item : parseOrderBy()) {
                // Without NULLS FIRST or LAST, Oracle's default applies: nulls last when
                // ascending, first when descending. ORDER BY a DESC, b therefore gives
                // "WITHIN:DFAL".
                const bool nullsFirst = item.nulls.empty() ? item.descending : item.nulls == "FIRST";
                ordem += item.descending ? 'D' : 'A';
                ordem += nullsFirst ? 'F' : 'L';
                e->args.push_back(std::move(item.expr));
            }
            expect(")");
            e->text = std::move(ordem);
        }
        if (peek().is("KEEP") || peek().is("WITHIN"))
            fail("KEEP/WITHIN GROUP aggregates are not supported");
        if (peek().is("OVER"))
            parseOver(*e);
        return e;
    }
    e->kind = ExprKind::Column;
    // The outer join mark arrives as a single token and is accepted after a column only, since
    // calls have returned by now.
    if (peek().is("(+)")) {
        next();
        e->outerJoin = true;
    }
    return e;
}

// Both parts are optional, so OVER () leaves an Over with two empty lists; its presence alone
// marks the call as a window function.
void Parser::parseOver(Expr& call)
{
    expect("OVER");
    expect("(");
    call.over = std::make_unique<Over>();
    if (accept("PARTITION")) {
        expect("BY");
        do
            call.over->partitionBy.push_back(expression());
        while (accept(","));
    }
    if (peek().is("ORDER"))
        call.over->orderBy = parseOrderBy();
    // Refused rather than skipped, because without its frame the function would return other
    // values.
    if (peek().is("ROWS") || peek().is("RANGE"))
        fail("window frames (ROWS/RANGE) are not supported");
    expect(")");
}

// Shared by OVER and LISTAGG. An empty nulls means the query named no placement, and the reader of
// the item must apply the default for its direction.
std::vector<OrderItem> Parser::parseOrderBy()
{
    std::vector<OrderItem> items;
    expect("ORDER");
    accept("SIBLINGS");
    expect("BY");
    do {
        OrderItem item;
        // Taken before the expression is parsed, so the comments belong to the whole item and not
        // to its first operand.
        item.comments = takeComments();
        item.expr = expression();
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

} // namespace torka::db::oracle
