#include "platform/ui/DBText.h"

#include "platform/db/Field.h"

namespace torka::ui {

DBText::DBText(QWidget* parent) : QLabel(parent), DataAware(this) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
}

void DBText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize) adjustSize();
}

void DBText::ShowField(const db::Field* field) {
    setText(field ? field->DisplayText() : QString());
    if (autoSize_) adjustSize();
}

} // namespace torka::ui

#include "moc_DBText.cpp"
