// The statement of the search dialogs: the caller's SELECT wrapped as an inline view, the one
// search condition between the markers and the one title-click ordering after them. The column
// is always a quoted name from the statement's own fields and the typed text is always the bound
// parameter PESQUISA_VALOR, so nothing the user types becomes SQL.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace torka::forms {

// How the search compares letters: both sides in capitals, both in small letters, or as typed.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

inline constexpr QLatin1String kParametroPesquisa{"PESQUISA_VALOR"};

// The match modes a search may use (the dialogs list them in their own order).
const QStringList& ModosPesquisa();

// The statement lines: the wrapped caller statement, the WHERE marker, the ORDER BY marker and,
// with a column named in ordem, "ORDER BY" that quoted column.
QStringList EnvolvePesquisa(const QString& sql, const QString& ordem = {});

// What follows the column expression for a match mode (" LIKE :PESQUISA_VALOR", " >= ...") and
// the value to bind: the text trimmed of blanks and control characters, with the LIKE pattern's
// "%" where the mode puts it. A mode outside ModosPesquisa is refused (torka::Exception).
struct PredicadoPesquisa {
    QString sql;
    QString valor;
};
PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor);

// The column expression of a case mode: Upper("COL"), Lower("COL") or "COL".
QString ExpressaoColuna(const QString& coluna, CaixaPesquisa caixa);
// The typed text in the case of the mode; every letter changes case, accented ones too, as the
// database's Upper and Lower do to the column.
QString TextoNaCaixa(const QString& texto, CaixaPesquisa caixa);

// The search line "WHERE <column expression><predicate>" and the value to bind.
struct CondicaoPesquisa {
    QString linha;
    QString valor;
};
CondicaoPesquisa MontaCondicaoPesquisa(const QString& coluna, const QString& operador, const QString& texto,
                                       CaixaPesquisa caixa);

// The lines with their search condition replaced by linhaWhere (the ordering part stays).
QStringList TrocaCondicaoPesquisa(QStringList linhas, const QString& linhaWhere);
// The lines ordered ascending by the column (the search condition stays).
QStringList TrocaOrdemPesquisa(QStringList linhas, const QString& coluna);

} // namespace torka::forms
