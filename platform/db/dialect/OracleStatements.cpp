// The statement grammar: queries (set operators, select lists, FROM with joins),
// DML, DDL, transaction control and SET ROLE.
#include "platform/db/dialect/OracleSql.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace torka::db::oracle {

std::unique_ptr<Query> Parser::parseQuery()
{
    std::unique_ptr<Query> q = query();
    checkTreeDepth(*q);
    return q;
}

Statement Parser::parseSqlStatement()
{
    Statement st = sqlStatement();
    checkTreeDepth(st);
    return st;
}

std::unique_ptr<Query> Parser::query()
{
    Nesting nesting(*this);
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
        if (accept("NOWAIT"))
            q->lockWaitSeconds = 0;
        else if (accept("WAIT"))
            q->lockWaitSeconds = std::max(0, std::atoi(next().text.c_str()));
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
        core.parenthesized = query();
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
        item.expr = expression();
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
        core.where = expression();
    if (peek().is("START") || peek().is("CONNECT"))
        fail("hierarchical queries (CONNECT BY) are not supported");
    if (accept("GROUP")) {
        expect("BY");
        do
            core.groupBy.push_back(expression());
        while (accept(","));
    }
    if (accept("HAVING"))
        core.having = expression();
    return core;
}

TableRef Parser::parseTableRef()
{
    TableRef left = parseTablePrimary();
    // Each join nests the joins before it (the engine joins at most 64 tables).
    int joins = 0;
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
        if (depth_ + ++joins > maxNesting)
            fail(nestingError);
        while (!accept("JOIN"))
            next();
        TableRef join;
        join.kind = TableRef::Join;
        join.joinType = type;
        join.left = std::make_unique<TableRef>(std::move(left));
        join.right = std::make_unique<TableRef>(parseTablePrimary());
        if (type != "CROSS") {
            if (accept("ON")) {
                join.on = expression();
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
        Nesting nesting(*this);
        if (peek().is("SELECT") || peek().is("WITH") || peek().is("(")) {
            ref.kind = TableRef::Derived;
            ref.query = query();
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

Statement Parser::sqlStatement()
{
    std::string comments = takeComments();
    Statement st;
    const Token& t = peek();
    if (t.is("SELECT") || t.is("WITH") || t.is("(")) {
        st.kind = StatementKind::Select;
        st.query = query();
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
            st.values.push_back(expression());
        while (accept(","));
        expect(")");
    } else if (peek().is("SELECT") || peek().is("(") || peek().is("WITH")) {
        st.query = query();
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
        a.value = expression();
        st.set.push_back(std::move(a));
    } while (accept(","));
    if (accept("WHERE")) {
        if (peek().is("CURRENT"))
            fail("WHERE CURRENT OF is not supported");
        st.where = expression();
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
        st.where = expression();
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
    if (accept("GLOBAL")) {
        expect("TEMPORARY");
        st.temporary = true;
    }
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
            st.query = query();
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
                    c.check = expression();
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
                    col.defaultValue = expression();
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
                    c.check = expression();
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
        st.query = query();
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
            ExprPtr e = expression();
            // (CASE WHEN condition THEN column END): the index leaves out the rows
            // whose key is null, those where the condition does not hold; the
            // engine keeps it as an index of the column over those rows.
            if (e->kind == ExprKind::Case && !e->hasSubject && !e->hasElse && e->args.size() == 2 &&
                e->args[1]->kind == ExprKind::Column && st.columns.empty() && !st.where) {
                st.where = std::move(e->args[0]);
                ExprPtr column = std::move(e->args[1]);
                e = std::move(column);
                if (peek().is(","))
                    fail("a conditional index key must be the index's only key");
            }
            // A function of the columns (NVL, TRUNC, UPPER...) is a key of its own, which the
            // planner matches with the same expression of a query. Any other expression (a
            // CASE is read as the conditional form above) is refused.
            ExprPtr chave;
            std::string column;
            if (e->kind == ExprKind::Call && !e->over && !e->distinct) {
                chave = std::move(e);
            } else if (e->kind == ExprKind::Column && e->name.parts.size() == 1) {
                column = e->name.parts[0];
            } else {
                fail("function-based indexes are not supported");
            }
            if (accept("DESC"))
                column += " DESC";
            else
                accept("ASC");
            st.columns.push_back(column);
            st.indexKeys.push_back(std::move(chave));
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
