/*
 * Applies a grid column's settings to its view. What the model needs for a cell or heading is
 * written into its GridColumn record at this column's index, while the sort order and footer
 * summaries stay in the column object. Setters store the value first and then notify, through a
 * header signal, a viewport repaint, OnFooterChanged or ApplySort, so whoever reacts reads the new
 * value. The column is a QObject child of its view and is deleted with it.
 */
#include "platform/ui/CxGrid.h"

#include "platform/ui/GridGroups.h"

namespace torka::ui {

// --- CxGridColumn --------------------------------------------------------------------------

CxGridColumn::CxGridColumn(CxGridDBTableView* view, int index) : QObject(view), view_(view), index_(index) {}

GridColumn& CxGridColumn::Data() const { return view_->model_->Column(index_); }
const QString& CxGridColumn::FieldName() const { return Data().FieldName; }

QString CxGridColumn::Caption() const {
    return view_->model_->headerData(index_, Qt::Horizontal, Qt::DisplayRole).toString();
}

void CxGridColumn::SetCaption(const QString& caption) {
    Data().Caption = caption;
    emit view_->model_->headerDataChanged(Qt::Horizontal, index_, index_);
}

bool CxGridColumn::Visible() const { return Data().Visible; }

void CxGridColumn::SetVisible(bool visible) {
    Data().Visible = visible;
    view_->setColumnHidden(index_, !visible);
}

// Reads the view's live width, so a resize that never went through SetWidth is included.
int CxGridColumn::Width() const { return view_->columnWidth(index_); }

void CxGridColumn::SetWidth(int width) {
    Data().Width = width;
    view_->setColumnWidth(index_, width);
}

// The index is erased before it is appended, so a column stands in the sequence at most once and
// setting its order again moves it to the end: with 2, 0 sorted, setting column 2 again gives 0,
// 2.
void CxGridColumn::SetSortOrder(SortOrder order) {
    sortOrder_ = order;
    auto& sequence = view_->sortSequence_;
    sequence.erase(std::remove(sequence.begin(), sequence.end(), index_), sequence.end());
    if (order != SortOrder::None) sequence.push_back(index_);
    view_->ApplySort();
}

void CxGridColumn::SetCheckBox(bool checkBox, const QString& checked, const QString& unchecked) {
    GridColumn& data = Data();
    data.CheckBox = checkBox;
    data.ValueChecked = checked;
    data.ValueUnchecked = unchecked;
    view_->viewport()->update();
}

void CxGridColumn::SetReadOnly(bool readOnly) { Data().ReadOnly = readOnly; }

void CxGridColumn::SetFooterSummary(SummaryKind kind, const QString& format) {
    summary_ = kind;
    summaryFormat_ = format;
    if (view_->OnFooterChanged) view_->OnFooterChanged();
}

void CxGridColumn::SetSelectionSummary(SummaryKind kind, const QString& format) {
    selectionSummary_ = kind;
    selectionFormat_ = format;
    if (view_->OnFooterChanged) view_->OnFooterChanged();
}

void CxGridColumn::SetSelectionCaption(const QString& caption) {
    selectionCaption_ = caption;
    if (view_->OnFooterChanged) view_->OnFooterChanged();
}

void CxGridColumn::AddImage(const QString& value, const QIcon& icon, const QString& description) {
    Data().Images.push_back({value, icon, description});
    view_->viewport()->update();
}

void CxGridColumn::SetHyperlink(bool hyperlink) {
    Data().Hyperlink = hyperlink;
    view_->viewport()->update();
}

bool CxGridColumn::Hyperlink() const { return Data().Hyperlink; }

// A negative index ungroups only when this column is the grouping one, so clearing another column
// leaves the grouping alone.
void CxGridColumn::SetGroupIndex(int groupIndex) {
    if (groupIndex >= 0)
        view_->SetGroupColumn(index_);
    else if (view_->groupColumn_ == index_)
        view_->SetGroupColumn(-1);
}

int CxGridColumn::GroupIndex() const { return view_->groupColumn_ == index_ ? 0 : -1; }

Variant ContentStyleArgs::Value(const QString& fieldName) const { return View->RecordValue(RecNo, fieldName); }

} // namespace torka::ui
