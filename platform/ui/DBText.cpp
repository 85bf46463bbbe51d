#include "platform/ui/DBText.h"

#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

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
    // A number without a format of its own shows as the grids show its kind.
    const bool amount = field && !field->OnGetText && field->DisplayFormat().isEmpty() && NumberKindOf(*field) &&
                        field->DataType() != db::FieldType::Integer;
    setText(!field ? QString() : amount ? CellText(*field, field->Value()) : field->DisplayText());
    if (autoSize_) adjustSize();
}

} // namespace torka::ui

#include "moc_DBText.cpp"
