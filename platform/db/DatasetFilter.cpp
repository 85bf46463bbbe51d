/*
 * Turns filter text into a tree of conditions and tests rows against it. Compiling runs the text
 * through a lexer and a recursive parser, which resolves field names to value indexes, so testing
 * a row needs no name lookup. Matching walks the tree and hands ordinary comparisons to
 * compareFieldValues, which converts the wanted value to the field's type. Errors in the text
 * throw DatabaseError while compiling, whereas values that cannot be compared merely make a
 * comparison false.
 */
#include "platform/db/DatasetFilter.h"

#include "platform/db/DatabaseError.h"
#include "platform/values/Exceptions.h"

namespace torka::db {

namespace {

// Unknown counts as text, so such fields are compared as strings and accept a trailing asterisk.
bool isText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Unknown;
}

enum class Token { End, Name, Text, Number, Op, Open, Close, And, Or, Not, Is, Null };

// Holds one token at a time: kind and text describe the current one and next() replaces them. The
// string is held by reference and must outlive the lexer. Since fail() throws, the code after a
// call to it relies on the check having passed.
struct Lexer {
    const QString& s;
    qsizetype i = 0;
    Token kind = Token::End;
    QString text;

    void fail(const QString& why) const
    {
        throw DatabaseError(QStringLiteral("Filtro inválido (%1): %2").arg(why, s));
    }

    void next()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
        text.clear();
        if (i >= s.size()) {
            kind = Token::End;
            return;
        }
        const QChar c = s[i];
        if (c == u'(' || c == u')') {
            kind = c == u'(' ? Token::Open : Token::Close;
            ++i;
            return;
        }
        if (c == u'\'') {
            // A doubled quote stands for one quote inside the text: 'D''Oeste' gives D'Oeste.
            for (++i;; ++i) {
                if (i >= s.size())
                    fail(QStringLiteral("texto sem aspa final"));
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        text += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i];
            }
            kind = Token::Text;
            return;
        }
        // Brackets allow names with spaces, and names that would otherwise be keywords: [and] is a
        // Name, not And.
        if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i);
            if (end < 0)
                fail(QStringLiteral("nome sem colchete final"));
            text = s.mid(i + 1, end - i - 1).trimmed();
            i = end + 1;
            kind = Token::Name;
            return;
        }
        // A minus sign or a dot starts a number only when a digit follows at once. The loop
        // accepts several dots, so 1.2.3 becomes one token, which comparison() then rejects.
        if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            const qsizetype start = i++;
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            text = s.mid(start, i - start);
            kind = Token::Number;
            return;
        }
        // The two-character operators come first; otherwise <= would be read as < followed by =.
        for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String o(op);
            if (QStringView(s).mid(i).startsWith(o)) {
                text = o;
                i += o.size();
                kind = Token::Op;
                return;
            }
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$' || s[i] == u'#'))
                ++i;
            text = s.mid(start, i - start);
            // Keywords match in any letter case, but only as whole words, so ANDAR is a name. text
            // keeps the spelling as typed.
            const QString word = text.toUpper();
            kind = word == QLatin1String("AND")    ? Token::And
                   : word == QLatin1String("OR")   ? Token::Or
                   : word == QLatin1String("NOT")  ? Token::Not
                   : word == QLatin1String("IS")   ? Token::Is
                   : word == QLatin1String("NULL") ? Token::Null
                                                   : Token::Name;
            return;
        }
        fail(QStringLiteral("caractere '%1'").arg(c));
    }
};

} // namespace

// And and Or use both children, Not only the left one; the other kinds are leaves that use the
// members below.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull } kind = Compare;
    std::unique_ptr<Node> left, right;
    // Compare / IsNull
    int field = -1;
    FieldType type = FieldType::Unknown;
    int otherField = -1;  // a field on the right, else the literal
    Variant literal;
    QString op;
    bool negated = false;  // IS NOT NULL
};

FilterExpression::FilterExpression() = default;
// Defined here, where Node is a complete type, which destroying a tree of unique_ptr nodes
// requires.
FilterExpression::~FilterExpression() = default;

namespace {

// One method per level of binding, loosest first: OR, AND, NOT or parentheses, comparison. Thus A
// = 1 OR B = 2 AND C = 3 becomes Or(A = 1, And(B = 2, C = 3)). Each level starts on its first
// token and leaves the lexer on the first token after its part.
class Parser {
public:
    Parser(const QString& text, const FilterFields& fields) : lex{text}, fields_(fields) { lex.next(); }

    std::unique_ptr<FilterExpression::Node> parse()
    {
        auto node = orExpr();
        // Without this check, whatever follows a complete condition, as in A = 1 B, would be
        // silently ignored.
        if (lex.kind != Token::End)
            lex.fail(QStringLiteral("'%1' inesperado").arg(lex.text));
        return node;
    }

private:
    using Node = FilterExpression::Node;

    std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(a);
        n->right = std::move(b);
        return n;
    }

    std::unique_ptr<Node> orExpr()
    {
        auto node = andExpr();
        while (lex.kind == Token::Or) {
            lex.next();
            node = join(Node::Or, std::move(node), andExpr());
        }
        return node;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto node = unary();
        while (lex.kind == Token::And) {
            lex.next();
            node = join(Node::And, std::move(node), unary());
        }
        return node;
    }

    // NOT takes only the next unary part: NOT A = 1 AND B = 2 becomes And(Not(A = 1), B = 2).
    std::unique_ptr<Node> unary()
    {
        if (lex.kind == Token::Not) {
            lex.next();
            return join(Node::Not, unary(), nullptr);
        }
        if (lex.kind == Token::Open) {
            lex.next();
            auto node = orExpr();
            if (lex.kind != Token::Close)
                lex.fail(QStringLiteral("falta ')'"));
            lex.next();
            return node;
        }
        return comparison();
    }

    FilterFields::Found field(const QString& name)
    {
        const std::optional<FilterFields::Found> found = fields_.find(name);
        if (!found)
            throw DatabaseError(QStringLiteral("%1: campo '%2' não encontrado").arg(fields_.datasetName, name));
        return *found;
    }

    std::unique_ptr<Node> comparison()
    {
        if (lex.kind != Token::Name)
            lex.fail(QStringLiteral("falta o nome de um campo"));
        auto node = std::make_unique<Node>();
        const FilterFields::Found found = field(lex.text);
        node->field = found.index;
        node->type = found.type;
        lex.next();
        if (lex.kind == Token::Is) {
            lex.next();
            node->kind = Node::IsNull;
            if (lex.kind == Token::Not) {
                node->negated = true;
                lex.next();
            }
            if (lex.kind != Token::Null)
                lex.fail(QStringLiteral("falta NULL"));
            lex.next();
            return node;
        }
        if (lex.kind != Token::Op)
            lex.fail(QStringLiteral("falta o operador"));
        // Both spellings of "not equal" become <>, the one that evaluate knows.
        node->op = lex.text == QLatin1String("!=") ? QStringLiteral("<>") : lex.text;
        lex.next();
        switch (lex.kind) {
        // An unquoted word on the right is a field, so text values need quotes.
        case Token::Name:
            node->otherField = field(lex.text).index;
            break;
        case Token::Text:
            node->literal = Variant(lex.text);
            break;
        case Token::Number: {
            bool ok = false;
            const double v = lex.text.toDouble(&ok);
            if (!ok)
                lex.fail(QStringLiteral("número '%1'").arg(lex.text));
            node->literal = Variant(v);
            break;
        }
        // Comparing with NULL is accepted but yields false for any operator; testing for null
        // takes IS NULL.
        case Token::Null:
            node->literal = Variant();
            break;
        default:
            lex.fail(QStringLiteral("falta o valor"));
        }
        lex.next();
        return node;
    }

    Lexer lex;
    const FilterFields& fields_;
};

// The logic has two values, not SQL's three: a comparison with null is false, and NOT makes it
// true. For a null X, X <> 1 is false while NOT X = 1 is true.
bool evaluate(const FilterExpression::Node& n, const std::vector<Variant>& values, unsigned options)
{
    using Node = FilterExpression::Node;
    switch (n.kind) {
    case Node::And:
        return evaluate(*n.left, values, options) && evaluate(*n.right, values, options);
    case Node::Or:
        return evaluate(*n.left, values, options) || evaluate(*n.right, values, options);
    case Node::Not:
        return !evaluate(*n.left, values, options);
    case Node::IsNull:
        return values[n.field].isNull() != n.negated;
    case Node::Compare:
        break;
    }
    const Variant& have = values[n.field];
    const Variant& want = n.otherField >= 0 ? values[n.otherField] : n.literal;
    const bool caseInsensitive = options & foCaseInsensitive;
    // A trailing asterisk asks for a prefix match: = 'Jo*' accepts João. This holds only for =
    // with a literal on a text field; elsewhere, or with foNoPartialCompare, the asterisk is an
    // ordinary character.
    if (n.op == QLatin1String("=") && !(options & foNoPartialCompare) && n.otherField < 0 && isText(n.type) &&
        want.type() == VarType::String && want.AsString().endsWith(u'*')) {
        if (have.isNull())
            return false;
        const QString prefix = want.AsString().chopped(1);
        return have.AsString().startsWith(prefix, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    const std::optional<int> order = compareFieldValues(have, want, n.type, caseInsensitive);
    if (!order)
        return false;
    if (n.op == QLatin1String("="))
        return *order == 0;
    if (n.op == QLatin1String("<>"))
        return *order != 0;
    if (n.op == QLatin1String("<"))
        return *order < 0;
    if (n.op == QLatin1String(">"))
        return *order > 0;
    if (n.op == QLatin1String("<="))
        return *order <= 0;
    // Only >= is left, as the lexer yields no other operators.
    return *order >= 0;
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Gives -1, 0 or 1, or no value when either side is null or want does not convert to the field's
// type. Callers must check for that before using the order.
std::optional<int> compareFieldValues(const Variant& have, const Variant& want, FieldType type, bool caseInsensitive)
{
    if (have.isNull() || want.isNull())
        return std::nullopt;
    if (isText(type) || have.type() == VarType::String) {
        const int c = have.AsString().compare(want.AsString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return threeWay(c, 0);
    }
    Variant converted;
    // A value that does not fit the type, such as letters against a number, counts as not
    // comparable instead of stopping the filter.
    try {
        converted = convertToFieldType(want, type);
    } catch (const torka::Exception&) {
        return std::nullopt;
    }
    if (converted.isNull())
        return std::nullopt;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
        return threeWay(have.AsFloat(), converted.AsFloat());
    case FieldType::Currency:
        return threeWay(have.AsCurrency(), converted.AsCurrency());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return threeWay(have.AsDateTime(), converted.AsDateTime());
    case FieldType::Boolean:
        return threeWay(have.AsBoolean(), converted.AsBoolean());
    default:
        // These types have no ordering of their own here, so equality is tested first and text
        // decides the rest.
        return have == converted ? 0 : threeWay(have.AsString(), converted.AsString());
    }
}

// Blank text leaves root_ empty, and matches() then accepts every row. The result keeps field
// indexes, not names, so it must be compiled again if the fields change position.
std::shared_ptr<const FilterExpression> FilterExpression::compile(const QString& text, const FilterFields& fields,
                                                                  unsigned options)
{
    auto expression = std::make_shared<FilterExpression>();
    expression->options_ = options;
    if (!text.trimmed().isEmpty())
        expression->root_ = Parser(text, fields).parse();
    return expression;
}

// The values must be laid out by the same field indexes that compile() was given.
bool FilterExpression::matches(const std::vector<Variant>& values) const
{
    return !root_ || evaluate(*root_, values, options_);
}

} // namespace torka::db
