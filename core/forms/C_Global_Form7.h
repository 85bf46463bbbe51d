// TCF_Global_Form7: the newest bare parent: the tool-bar frame with the divider
// Template_Separator1 and the white separator panel Panel_Separator_1 (1 wide) in ToolBar1, key
// preview on and Enter moving the focus (TeclaEnter.h, the TF_Single_Form rule). Its two public
// methods set the provider flags of a dataset's fields, for the update statements the heirs'
// queries generate.
// The buttons and panels are those of C_Global_Form7.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka::forms {

class TCF_Global_Form7 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);

    void FormKeyPress(QObject* sender, QChar& key);

    // Every named field of DataSet gets Flags (db::pfInUpdate, pfInWhere, pfInKey) and is no
    // longer required; a name DataSet lacks raises the dataset's "field not found" error.
    void SetFlagField(db::Dataset& DataSet, const QStringList& Field, unsigned Flags);
    // The fields named in Keys (letter case ignored) become in update, in where and in key; every
    // other field loses "in where" and keeps its other flags.
    void SetFlagKey(db::Dataset& DataSet, const QStringList& Keys);

    ui::ToolDivider* Template_Separator1;
    ui::Panel* Panel_Separator_1;
};

} // namespace torka::forms
