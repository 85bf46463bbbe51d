// TDBText: a label that shows a field of the current record as text (the field's display
// format applies: "###,###,##0.00", dates as dd/mm/yyyy), following the record as it moves.
// It never edits: ReadOnly has no effect on it. Without a data source or with the dataset
// closed it shows nothing.
#pragma once

#include "platform/ui/DataAware.h"

#include <QLabel>

namespace torka::ui {

class DBText : public QLabel, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBText")
    Q_CLASSINFO("VclKinds", "TCustomLabel;TGraphicControl;TDBText")
public:
    explicit DBText(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    // The label grows and shrinks with its text (AutoSize).
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return autoSize_; }

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field&) override {}
    void ApplyReadOnly(bool) override {}

private:
    bool autoSize_ = false;
};

} // namespace torka::ui
