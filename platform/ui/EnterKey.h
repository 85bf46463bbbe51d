// The Enter key of the base forms: Enter moves the focus to the next control in tab order, as
// the screens of the original expect; in a data grid it moves to the next column (from the last
// back to the first) and the grid still gets the key. Opt-in per form (UseEnterAsTab, or a
// form's own OnKeyPress calling HandleEnterKey).
#pragma once

class QWidget;
class QAbstractItemView;

namespace torka::ui {

class Form;

enum EnterKeyRule : unsigned {
    EnterDefault = 0,
    // Enter in a memo (multi-line edit) stays in the memo as a line break.
    MemoKeepsEnter = 1u << 0,
};

// Acts on an Enter typed in form; true when the key was used up (swallowed). A control marked
// with SetKeepsEnter gets the key untouched.
bool HandleEnterKey(Form& form, unsigned rules = EnterDefault);
// Turns on KeyPreview and sets OnKeyPress to HandleEnterKey with rules.
void UseEnterAsTab(Form& form, unsigned rules = EnterDefault);
// Marks a control (a grid that handles Enter itself) so that Enter is left to it.
void SetKeepsEnter(QWidget* control, bool keeps = true);
// Moves the focus to the next control of the window in tab order; false when there is none.
bool FocusNextControl(QWidget* window);
// Moves the grid's current cell one column to the right, from the last back to the first.
void NextGridColumn(QAbstractItemView* grid);

} // namespace torka::ui
