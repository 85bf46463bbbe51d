// A list's pop-up menu whose entries click the buttons beside it (only while the button is
// enabled), with their usual keys: "&Adiciona" Insert, "&Modifica" Enter, "&Exclui" Ctrl+Del.
#pragma once

#include <QKeySequence>
#include <QString>

#include <initializer_list>

class QWidget;

namespace torka::registry {

struct EntradaMenuGrade {
    const char* nome;     // the menu item's name
    const char* texto;    // its caption
    QKeySequence atalho;
    const char* botao;    // the button it clicks (nullptr: the entry is hidden)
};

inline const QKeySequence kAtalhoAdiciona{Qt::Key_Insert};
inline const QKeySequence kAtalhoModifica{Qt::Key_Return};
inline const QKeySequence kAtalhoExclui{Qt::CTRL | Qt::Key_Delete};

// Attaches the menu to the grid named grade of tela.
void MenuDaGrade(QWidget& tela, const char* grade, std::initializer_list<EntradaMenuGrade> entradas);
// The usual three entries (a null button hides its entry).
void MenuDaGrade(QWidget& tela, const char* grade, const char* adiciona, const char* modifica, const char* exclui);

} // namespace torka::registry
