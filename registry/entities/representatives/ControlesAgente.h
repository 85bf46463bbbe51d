// The building blocks of the agent editor's tabs: its texts in the active language, read-only
// grids, tool buttons, bound edits and check boxes in a form layout, and the table of the
// assignment lists' tabs.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/representatives/ListasRepresentante.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QString>

#include <utility>
#include <vector>

namespace torka::ui {
class DBGrid;
class GroupBox;
class SpeedButton;
}

namespace torka::registry::controles {

// A text of the agent editor, in the active language (the module's catalog, i18n/).
inline QString T(const char* texto) { return QCoreApplication::translate("TF_Entidade2_Representante", texto); }

// A list's tab: where it is (a sub-tab of "Preferências" or a main tab), its caption and its
// grid's columns (field, caption).
struct AbaLista {
    Lista lista;
    bool preferencias;
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> colunas;
};
const std::vector<AbaLista>& AbasListas();

// A read-only grid of the columns; with marca the first column is the editable check box of
// the row's mark.
ui::DBGrid* Grade(QWidget* pai, db::DataSource* ds, const std::vector<std::pair<const char*, const char*>>& colunas,
                  bool marca = false);

// A tool button with its name and caption, added to the layout.
ui::SpeedButton* Botao(QWidget* pai, QLayout* layout, const QString& nome, const char* texto);

// A control bound to the field (named "ed" and the field), added as a row of the form.
template <class Controle>
inline Controle* Campo(QWidget* pai, QFormLayout* form, db::DataSource* ds, const char* campo, const char* rotulo,
                bool somenteLeitura = false)
{
    auto* c = new Controle(pai);
    c->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
    c->Bind(ds, QLatin1String(campo));
    if (somenteLeitura)
        c->SetReadOnly(true);
    form->addRow(T(rotulo), c);
    return c;
}

// A captioned group (named nome) added as a row of the form, with a form layout of its own
// for its fields.
QFormLayout* Grupo(QWidget* pai, QFormLayout* form, const char* nome, const char* titulo);

// A check box bound to the field ("1" ticked, "0" not, named "cb" and the field), added as a
// row of the form.
ui::DBCheckBox* Marca(QWidget* pai, QFormLayout* form, db::DataSource* ds, const char* campo, const char* texto);

} // namespace torka::registry::controles
