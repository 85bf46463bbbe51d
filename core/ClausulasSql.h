// The SQL-text helpers every screen uses to filter and re-sort its statements in place. No screen
// cuts or splits SQL text by itself: the list forms, the record editors, the filter dialogs and
// the search dialogs all go through these.
//
// Statements that a screen filters or re-sorts hold two marker comments on lines of their own:
//
//     select ... from ...
//     /* Clausula WHERE */          <- from here to the next marker: the current condition
//     WHERE ...
//     /* Clausula ORDER BY */       <- from here to the end: the current ordering
//     ORDER BY ...
//
// A marker on the first line counts as absent (the line is the statement itself). The older
// screens mark the direction of a title-click ordering with "/* ORDER ASC */" or
// "/* ORDER DESC */" after it, so a second click on the same column reverses it.
//
// Where a statement has no markers, the helpers find its own WHERE and ORDER BY by reading it as
// SQL: only keywords of the statement itself count, never the same letters inside a name, a
// quoted identifier, a literal, a comment or a parenthesised subquery.
//
// Names chosen from lists are written as quoted identifiers (Identificador); values the user
// types never become SQL text: they are bound parameters (see CriterioFiltro.h).
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace torka::sql {

inline constexpr QLatin1String kMarcaWhere{"/* Clausula WHERE */"};
inline constexpr QLatin1String kMarcaOrderBy{"/* Clausula ORDER BY */"};
inline constexpr QLatin1String kOrdemAsc{" ASC /* ORDER ASC */"};
inline constexpr QLatin1String kOrdemDesc{" DESC /* ORDER DESC */"};

// "name" with inner double quotes doubled.
QString Identificador(const QString& nome);
// 'text' with inner single quotes doubled.
QString Literal(const QString& texto);

// The index of the last line that contains marca, or -1. With aPartirDaSegunda a marker on
// line 0 counts as absent.
int UltimaLinhaCom(const QStringList& linhas, QLatin1String marca, bool aPartirDaSegunda = true);
bool ContemMarca(const QStringList& linhas, QLatin1String marca);

// Removes the ordering part (the last ORDER BY marker line and every line after it) and returns
// it; nothing when there is no marker.
QStringList CortaOrderBy(QStringList& linhas);
// The same, and for a statement without the marker its own top-level ORDER BY, returned after a
// marker line so that the text keeps its ordering part marked from then on.
QStringList SeparaOrderBy(QStringList& linhas);
// Removes the condition part (the last WHERE marker line and every line after it).
void CortaWhere(QStringList& linhas);

// "SELECT * FROM ( " + sql + ") X": the statement as an inline view that can be filtered and
// re-sorted whatever it holds. A line comment at the end of sql gets a line break after it, so
// it cannot swallow the closing parenthesis.
QString EnvolveSelect(const QString& sql, const QString& apelido = QStringLiteral("X"));

// Where the statement's own clauses start (positions in the text, -1 when absent): the last
// WHERE and the last ORDER BY at the top level, outside comments, literals, quoted names and
// parentheses.
struct SecoesSql {
    qsizetype where = -1;
    qsizetype orderBy = -1;
};
SecoesSql SecoesDoTopo(const QString& sql);
// Whether a condition may be added with AND (the statement has its own WHERE) or needs WHERE.
bool TemWhereProprio(const QString& sql);

// Orders a statement's lines by ordem ("\"CAMPO\"", "\"CAMPO\" ASC /* ORDER ASC */"): the old
// ordering part goes (from the ORDER BY marker on; without a marker, the statement's own top-level
// ORDER BY), a WHERE marker is added when the statement has none, then the ORDER BY marker and
// "ORDER BY " + ordem. Each call replaces the previous ordering.
void TrocaOrderBy(QStringList& linhas, const QString& ordem);

// The direction of the next title click on a column (campo already quoted): descending when the
// text is ordered by it ascending, else ascending.
QLatin1String DirecaoAlternada(const QString& sql, const QString& campo);

// The older lists' title click: the text up to the ORDER BY marker (or the whole statement
// wrapped by EnvolveSelect when it has none), then the marker and "ORDER BY " + ordem.
QString OrdenaEnvolvendo(const QString& sql, const QString& ordem);

} // namespace torka::sql
