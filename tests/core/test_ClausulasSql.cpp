// The SQL-text helpers: quoting, the markers, wrapping, the statement's own clauses found only at
// its top level, and the title-click orderings.
#include "core/ClausulasSql.h"

#include <gtest/gtest.h>

namespace torka::sql {
namespace {

TEST(ClausulasSql, QuotesNamesAndLiterals) {
    struct Caso {
        QString texto, nome, literal;
    } casos[] = {
        {"CODIGO", "\"CODIGO\"", "'CODIGO'"},
        {"A\"B", "\"A\"\"B\"", "'A\"B'"},
        {"D'Avila", "\"D'Avila\"", "'D''Avila'"},
        {"", "\"\"", "''"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Identificador(c.texto), c.nome) << c.texto.toStdString();
        EXPECT_EQ(Literal(c.texto), c.literal) << c.texto.toStdString();
    }
}

TEST(ClausulasSql, FindsTheLastMarkerLineAndIgnoresLineZero) {
    const QStringList linhas{"select 1 /* Clausula WHERE */", "from dual", "/* Clausula WHERE */", "where 1 = 1",
                             "/* Clausula ORDER BY */", "order by 1"};
    EXPECT_EQ(UltimaLinhaCom(linhas, kMarcaWhere), 2);
    EXPECT_EQ(UltimaLinhaCom(linhas, kMarcaOrderBy), 4);
    EXPECT_EQ(UltimaLinhaCom({"/* Clausula ORDER BY */ select 1 from dual"}, kMarcaOrderBy), -1);
    EXPECT_EQ(UltimaLinhaCom({"/* Clausula ORDER BY */ select 1 from dual"}, kMarcaOrderBy, false), 0);
    EXPECT_TRUE(ContemMarca({"select 1 /* Clausula WHERE */ from dual"}, kMarcaWhere));
}

TEST(ClausulasSql, CutsTheOrderingAndTheCondition) {
    QStringList linhas{"select * from t", "/* Clausula WHERE */", "WHERE ", "  \"A\" = :p", "/* Clausula ORDER BY */",
                       "ORDER BY \"A\""};
    const QStringList cauda = CortaOrderBy(linhas);
    EXPECT_EQ(cauda, (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"A\""}));
    CortaWhere(linhas);
    EXPECT_EQ(linhas, QStringList{"select * from t"});

    QStringList semMarcas{"select * from t"};
    EXPECT_TRUE(CortaOrderBy(semMarcas).isEmpty());
    CortaWhere(semMarcas);
    EXPECT_EQ(semMarcas, QStringList{"select * from t"});
}

TEST(ClausulasSql, SplitsOffTheStatementsOwnOrderingUnderAMarker) {
    struct Caso {
        QStringList antes, corpo, cauda;
    } casos[] = {
        {{"select a from t", "/* Clausula ORDER BY */", "order by a"}, {"select a from t"},
         {"/* Clausula ORDER BY */", "order by a"}},
        {{"select a from t where a > 0", "order by a desc"}, {"select a from t where a > 0"},
         {"/* Clausula ORDER BY */", "order by a desc"}},
        {{"select a from (select a from t order by a) x"}, {"select a from (select a from t order by a) x"}, {}},
    };
    for (Caso& c : casos) {
        QStringList linhas = c.antes;
        EXPECT_EQ(SeparaOrderBy(linhas), c.cauda) << c.antes.join(" | ").toStdString();
        EXPECT_EQ(linhas, c.corpo) << c.antes.join(" | ").toStdString();
    }
}

TEST(ClausulasSql, WrapsAStatementAsAnInlineView) {
    EXPECT_EQ(EnvolveSelect("select a from t"), "SELECT * FROM ( select a from t) X");
    // A trailing line comment would swallow the parenthesis.
    EXPECT_EQ(EnvolveSelect("select a from t -- lista"), "SELECT * FROM ( select a from t -- lista\n) X");
    // A "--" inside a literal is no comment.
    EXPECT_EQ(EnvolveSelect("select '--' a from t"), "SELECT * FROM ( select '--' a from t) X");
}

TEST(ClausulasSql, FindsOnlyTheStatementsOwnWhereAndOrderBy) {
    struct Caso {
        const char* sql;
        const char* where;    // text at the WHERE position, or nullptr
        const char* orderBy;  // text at the ORDER BY position, or nullptr
    } casos[] = {
        {"select a from t where a = 1 order by a", "where a = 1 order by a", "order by a"},
        {"select a from t", nullptr, nullptr},
        {"select a from (select b from u where b = 1 order by b) x", nullptr, nullptr},
        {"select a, 'where x order by y' from t", nullptr, nullptr},
        {"select \"WHERE\" from t /* where */ -- order by\n", nullptr, nullptr},
        {"select nowhere, order_by, border from t", nullptr, nullptr},
        {"select a from t WHERE exists (select 1 from u where u.a = t.a)\nORDER\n  BY a desc",
         "WHERE exists (select 1 from u where u.a = t.a)\nORDER\n  BY a desc", "ORDER\n  BY a desc"},
        {"select a from t order /* c */ by a", nullptr, "order /* c */ by a"},
        {"select a from t order a", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        const SecoesSql secoes = SecoesDoTopo(sql);
        if (c.where)
            EXPECT_EQ(sql.mid(secoes.where), QString::fromUtf8(c.where)) << c.sql;
        else
            EXPECT_EQ(secoes.where, -1) << c.sql;
        if (c.orderBy)
            EXPECT_EQ(sql.mid(secoes.orderBy), QString::fromUtf8(c.orderBy)) << c.sql;
        else
            EXPECT_EQ(secoes.orderBy, -1) << c.sql;
    }
    EXPECT_TRUE(TemWhereProprio("select a from t where a = 1"));
    EXPECT_FALSE(TemWhereProprio("select a from (select a from t where a = 1) x order by a"));
}

TEST(ClausulasSql, TitleClickReplacesTheOrdering) {
    struct Caso {
        QStringList antes;
        QStringList depois;
    } casos[] = {
        // No markers: both are added.
        {{"select a from t"}, {"select a from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""}},
        // A second click replaces the ordering, one ORDER BY only.
        {{"select a from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""},
         {"select a from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""}},
        // The filter between the markers stays.
        {{"select a from t", "/* Clausula WHERE */", "WHERE (\"A\" = :p)", "/* Clausula ORDER BY */", "ORDER BY 1"},
         {"select a from t", "/* Clausula WHERE */", "WHERE (\"A\" = :p)", "/* Clausula ORDER BY */", "ORDER BY \"A\""}},
        // The statement's own top-level ORDER BY goes; a subquery's stays.
        {{"select a from (select a from t order by a)", "order by a desc"},
         {"select a from (select a from t order by a)", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"A\""}},
    };
    for (Caso& c : casos) {
        QStringList linhas = c.antes;
        TrocaOrderBy(linhas, Identificador("A"));
        EXPECT_EQ(linhas, c.depois) << c.antes.join(" | ").toStdString();
    }
}

TEST(ClausulasSql, OlderTitleClickTogglesTheDirectionAndWrapsOnce) {
    const QString campo = Identificador("NOME");
    QString sql = "select nome from t order by codigo";
    QStringList vistos;
    for (int clique = 0; clique < 3; ++clique) {
        sql = OrdenaEnvolvendo(sql, campo + DirecaoAlternada(sql, campo));
        vistos << sql;
    }
    EXPECT_EQ(vistos[0], "SELECT * FROM ( select nome from t order by codigo) X\n/* Clausula ORDER BY */\n"
                         "ORDER BY \"NOME\" ASC /* ORDER ASC */");
    EXPECT_EQ(vistos[1], "SELECT * FROM ( select nome from t order by codigo) X\n/* Clausula ORDER BY */\n"
                         "ORDER BY \"NOME\" DESC /* ORDER DESC */");
    EXPECT_EQ(vistos[2], vistos[0]);
    EXPECT_EQ(vistos[2].count("SELECT * FROM"), 1);
}

} // namespace
} // namespace torka::sql
