// A screen's component table is its Qt Designer .ui file: setupUi creates, names, places and
// captions the controls (the platform's own as promoted widgets); UiBinder then makes every
// named control a component of the form (FindComponent, the base forms' walks) and applies
// what a VCL component table holds that Qt has no property for. Those are dynamic properties
// of the controls in the .ui file:
//
//   align       "Top", "Bottom", "Left", "Right" or "Client" (laid out in the file's order)
//   color       the background colour ("white", "#F0F0F0")
//   bevelOuter  a panel's bevel: "None", "Lowered" or "Raised"
//   bevelShape  a bevel's shape: "Box", "Frame", "TopLine", "BottomLine", "LeftLine", "RightLine"
//   tag         the VCL's Tag (an integer)
//   items       a radio group's items (a string list; translatable texts)
//   charCase    an edit's letter case: "Normal", "Upper" or "Lower"
//   passwordChar  the character an edit shows for each one typed ("*")
//   dataSource  the name of a data source the screen hands to the binder: data-aware controls,
//               data grids, grid-pack views, navigators and control grids are bound to it
//   dataField   the field of a data-aware control
//   dataReadOnly  true: the data-aware control or grid does not edit
//   listSource, keyField, listField   a look-up combo's list
//   popupMenu   the name of a pop-up menu component of the form, attached to the control
//   columns     a data grid's persistent columns, a string list of "FIELD|Caption" or
//               "FIELD|Caption|width" (pixels); translatable texts
//   toolBar     the name of a tool bar the form already has (a base form's ToolBar1): the
//               control joins the end of its row, after the buttons already there
//   parentControl  the name of a control the form already has: the control is moved into it
//               (a base form's panel in that bar, outside its row)
//
// The controls placed in a tool bar stand side by side in the file's order, hidden ones taking no
// place; they are laid out once, when the binder runs. A name the binder
// is not given (data source, menu) or a value it cannot read is a fault of the screen: Apply
// raises naming the control and the property. The screen's .cpp keeps only its rules and its
// handlers, connected through ConnectHandler or the controls' On... events.
#pragma once

#include <QString>

class QWidget;

#include <map>

namespace torka::db {
class DataSource;
}

namespace torka::ui {

class Form;

class UiBinder {
public:
    explicit UiBinder(Form& form) : form_(form) {}

    // A data source the controls name in their dataSource or listSource property.
    UiBinder& DataSource(const QString& name, db::DataSource* source);
    // Binds only this control and those inside it (a part of the form that a shared file made,
    // before the form's other controls exist).
    UiBinder& Within(QWidget* part);
    // Registers the form's named controls and applies their properties; run after setupUi
    // and after the form's pop-up menus exist.
    void Apply();

private:
    db::DataSource* SourceNamed(const QString& control, const char* property, const QString& name) const;

    Form& form_;
    QWidget* part_ = nullptr;
    std::map<QString, db::DataSource*> sources_;
};

} // namespace torka::ui
