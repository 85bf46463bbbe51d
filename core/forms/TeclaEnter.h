// The Enter key of the base forms (their FormKeyPress): Enter moves the focus to the next
// control in tab order and is swallowed; in a TDBGrid (subclasses too) the selected column moves
// one to the right, from the last back to the first, and the grid keeps the key. What else keeps
// Enter differs per base:
//   TF_Single_Form, TCF_Global_Form7: nothing else;
//   TF_Single_Form5: memos (line break) and the grid pack's grid site;
//   TFilter: memos;
//   TFilter5: nothing else, and without a focused control nothing happens.
#pragma once

#include <QChar>

namespace torka::ui {
class Form;
}

namespace torka::forms {

enum class RegraEnter { SingleForm, SingleForm5, Filter, Filter5 };

// Handles key (13 only) typed in form by the rule; sets key to 0 when swallowed.
void TeclaEnter(ui::Form& form, QChar& key, RegraEnter regra);

} // namespace torka::forms
