// The Oracle SQL subset the library speaks: tokens, the syntax tree and the
// parser. The writer (SqliteWriter.h) turns the tree into SQLite text.
//
// Names are kept as written plus an upper-case form (Oracle folds unquoted
// names to upper case; quoted names keep their case). Comments are kept: each
// node carries the comments that stood before its first token, so a statement
// keeps its marker comments ("/* Clausula WHERE */") and program tags in place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torka::db::oracle {

// A statement outside the subset, or a syntax error; the message is Oracle's
// text ("ORA-00933: SQL command not properly ended") or names the construct.
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const std::string& message) : std::runtime_error(message) {}
};

enum class TokenKind { Identifier, QuotedIdentifier, Number, String, Parameter, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // as written (strings without quotes, '' made ')
    std::string upper;   // identifiers and symbols in upper case
    std::string comments;  // comments written before the token, as /* */ text
    size_t offset = 0;
    bool is(std::string_view word) const
    {
        return (kind == TokenKind::Identifier || kind == TokenKind::Symbol) && upper == word;
    }
};

// Raises SqlError on a character outside the language, an unterminated
// literal, quoted name or comment, and on a NUL anywhere in the text.
std::vector<Token> tokenize(std::string_view text);

// A script split into its statements, as the console reads one: a statement ends
// at a ';' outside comments, literals and quoted names, or at a line holding
// only "/"; a PL/SQL block (first word BEGIN or DECLARE) ends only at such a
// line. The statements come without the ';' or "/" and without surrounding
// blanks; pieces of only blanks and comments are dropped. One pass over the text.
std::vector<std::string> splitScript(std::string_view script);

struct Query;

// A possibly dotted name: parts upper-cased unless quoted.
struct Name {
    std::vector<std::string> parts;
    std::vector<bool> quoted;
    // The database link written after the name (name@MASTER), upper case; empty for
    // an object of the session's own database.
    std::string link;
    std::string joined() const;  // "A.B.C"
};

enum class ExprKind {
    Number,     // text
    String,     // text
    Null,
    Parameter,  // text = name as written after ':' (lower case from the dataset layer)
    Column,     // name; outerJoin for (+)
    Star,       // name = qualifier (may be empty)
    Call,       // name, args, distinct, star (COUNT(*)), over
    Unary,      // op, args[0]
    Binary,     // op, args[0], args[1] (op: + - * / || = <> < > <= >= AND OR)
    Not,        // args[0]
    Case,       // args: [subject or null], when, then, ..., [else]; hasSubject/hasElse
    Subquery,   // query
    Exists,     // query
    In,         // args[0] IN (args[1..]) or query; negated
    Between,    // args[0..2]; negated
    Like,       // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    IsNull,     // args[0]; negated
    List,       // (a, b, ...)
    Extract,    // text = field, args[0]
    Cast,       // args[0], text = type
};

struct OrderItem;

struct Over {
    std::vector<std::unique_ptr<struct Expr>> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct Expr {
    Expr() = default;
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
    // Frees the operands one by one, not by recursion: a chain of operators
    // (a + b + c ...) is as deep as it is long.
    ~Expr();

    ExprKind kind = ExprKind::Null;
    std::string comments;
    std::string text;
    Name name;
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Query> query;
    std::unique_ptr<Over> over;
    bool outerJoin = false;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool hasSubject = false;
    bool hasElse = false;
    bool parenthesized = false;
};
using ExprPtr = std::unique_ptr<Expr>;

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::string nulls;  // "", "FIRST", "LAST"
    std::string comments;
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;
    bool aliasQuoted = false;
    std::string comments;
};

struct TableRef {
    enum Kind { Table, Derived, Join } kind = Table;
    std::string comments;
    Name name;                    // Table
    std::unique_ptr<Query> query;  // Derived
    std::string alias;
    // Join: left and right, type "INNER", "LEFT", "RIGHT", "FULL", "CROSS".
    std::unique_ptr<TableRef> left, right;
    std::string joinType;
    ExprPtr on;
    std::vector<std::string> usingColumns;
};

struct SelectCore {
    std::string comments;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<Name> into;  // PL/SQL SELECT ... INTO
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::unique_ptr<Query> parenthesized;  // a member written as "( query )"
};

struct Query {
    std::string comments;
    std::vector<SelectCore> cores;
    std::vector<std::string> operators;  // between cores: "UNION", "UNION ALL", "MINUS", "INTERSECT"
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
    // FOR UPDATE NOWAIT: 0; FOR UPDATE WAIT n: n; a plain FOR UPDATE: -1.
    int lockWaitSeconds = -1;
    std::string trailingComments;
};

// A column or table constraint of CREATE TABLE.
struct Constraint {
    enum Kind { NotNull, Null, PrimaryKey, Unique, Check, ForeignKey } kind = NotNull;
    std::vector<std::string> columns;  // table constraints; foreign key columns
    ExprPtr check;
    Name references;
    std::vector<std::string> referencedColumns;
    bool onDeleteCascade = false;
};

struct ColumnDef {
    std::string name;
    std::string type;  // upper case, as written: "VARCHAR2(40)", "NUMBER(15,2)"
    ExprPtr defaultValue;
    std::vector<Constraint> constraints;
};

enum class StatementKind {
    Select, Insert, Update, Delete,
    CreateTable, CreateSequence, CreateView, CreateIndex, Drop,
    Commit, Rollback, SetRole, Block, Truncate,
};

struct Assignment {
    Name column;
    ExprPtr value;
};

struct Statement {
    StatementKind kind = StatementKind::Select;
    std::string comments;
    std::string trailingComments;
    std::unique_ptr<Query> query;  // Select; Insert ... SELECT; CreateView
    // Insert / Update / Delete target
    Name table;
    std::string alias;
    std::vector<std::string> columns;  // Insert columns; CreateIndex columns (as SQLite text)
    // CreateIndex: a key that is an expression (a function of the columns), at its
    // place among the columns (whose text there is only its ordering); null for a column.
    std::vector<ExprPtr> indexKeys;
    std::vector<ExprPtr> values;        // Insert VALUES
    std::vector<Assignment> set;        // Update
    ExprPtr where;
    // DDL
    std::vector<ColumnDef> columnDefs;
    std::vector<Constraint> tableConstraints;
    std::string objectType;   // Drop: TABLE, VIEW, SEQUENCE, INDEX
    Name objectName;          // sequence/view/index name, drop target
    bool unique = false;
    bool orReplace = false;
    bool ifNotExists = false;  // CREATE TABLE/INDEX IF NOT EXISTS (the engine's own form, accepted)
    bool temporary = false;    // CREATE GLOBAL TEMPORARY TABLE: rows private to each session
    long long start = 1, increment = 1;
    // SET ROLE
    std::string role;
    std::string rolePassword;
    // Block: the whole source text (parsed by the block interpreter)
    std::string source;
};

// How deep a statement may nest (parentheses, subqueries, NOT, unary signs,
// joins, PL/SQL blocks and IFs), and how deep its syntax tree may be (a chain of
// n operators is n levels deep). The engine itself refuses expressions deeper
// than 1000; past either limit the statement fails with nestingError's text.
constexpr int maxNesting = 255;
constexpr size_t maxTreeDepth = 1000;
extern const char* const nestingError;

// Parses one statement (a trailing ';' is allowed, except for blocks, where it ends them).
Statement parseStatement(std::string_view text);

// Parser over a token stream; the block interpreter uses it to read the SQL
// statements and expressions inside a block.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const Token& peek(size_t ahead = 0) const;
    const Token& next();
    bool accept(std::string_view word);
    void expect(std::string_view word);
    bool atEnd() const { return peek().kind == TokenKind::End; }
    size_t position() const { return pos_; }
    void setPosition(size_t pos) { pos_ = pos; }
    std::string takeComments();
    [[noreturn]] void fail(const std::string& what) const;

    // One level of nesting while it lives; past maxNesting the statement fails.
    class Nesting {
    public:
        explicit Nesting(Parser& parser);
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    // These three check the depth of the tree they give back.
    ExprPtr parseExpression();
    std::unique_ptr<Query> parseQuery();
    Statement parseSqlStatement();  // SELECT/INSERT/UPDATE/DELETE/DDL, no trailing ';'
    Name parseName();
    std::string identifier();

private:
    ExprPtr expression();
    std::unique_ptr<Query> query();
    Statement sqlStatement();
    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parseComparison();
    ExprPtr parseConcat();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseCase();
    ExprPtr parseNameOrCall();
    void readLink(Name& name);
    void parseOver(Expr& call);
    std::vector<OrderItem> parseOrderBy();
    SelectCore parseCore();
    TableRef parseTableRef();
    TableRef parseTablePrimary();
    Statement parseInsert();
    Statement parseUpdate();
    Statement parseDelete();
    Statement parseCreate();
    Statement parseDrop();
    std::string parseTypeName();

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::string pending_;
    int depth_ = 0;
};

// Fails with nestingError when a path through the tree is longer than maxTreeDepth.
void checkTreeDepth(const Expr& expression);
void checkTreeDepth(const Query& query);
void checkTreeDepth(const Statement& statement);

// Words that end an expression or a list and so cannot be an alias.
bool isReservedWord(std::string_view upper);

} // namespace torka::db::oracle
