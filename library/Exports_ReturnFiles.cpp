// The ten return-file exports. Each takes the address of the host's variable
// that holds its return form, runs the bank's reader on the form's file with
// the look-ups on the library's main connection, and fills the form's list;
// nothing is caught, errors reach the host.
#include "library/Exports.h"
#include "library/ReturnForm.h"
#include "library/RoutineContracts.h"

#include "finance/return_files/ReturnDataset.h"
#include "finance/return_files/ReturnExports.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using namespace torka;
using namespace torka::returns;

using library::ReturnCell;

// A row's values as the cells of the list's columns: what the list would hold, without a
// Variant per cell. The texts stay the row's own. A column's value is always of one type,
// so the fields of its cell that type never sets stay nought from the start, and a row
// writes only those it does.
class RowCells {
public:
    const ReturnCell* cells() const { return cells_.data(); }
    static constexpr int count() { return kColumns; }

    void fill(const ReturnRow& row)
    {
        visitColumns(row, [this](Column column, const auto& value) { put(at(column), column, value); });
    }

private:
    static constexpr int kColumns = 28;
    static_assert(static_cast<int>(Column::AGENDAMENTO) + 1 == kColumns);

    ReturnCell& at(Column column) { return cells_[static_cast<std::size_t>(column)]; }
    static void set(ReturnCell& cell, ReturnCell::Kind kind, std::int64_t value)
    {
        cell.kind = kind;
        cell.value = value;
    }
    static void put(ReturnCell& cell, Column, std::int64_t value) { set(cell, ReturnCell::Number, value); }
    static void put(ReturnCell& cell, Column, const std::optional<std::int64_t>& value)
    {
        set(cell, value ? ReturnCell::Number : ReturnCell::Null, value.value_or(0));
    }
    // (An amount of a return file is whole cents: its cents are plainly its value.)
    static void put(ReturnCell& cell, Column, const std::optional<Currency>& value)
    {
        if (!value) {
            set(cell, ReturnCell::Null, 0);
            return;
        }
        const std::int64_t raw = value->raw(), whole = raw / 100;
        set(cell, ReturnCell::Amount, whole * 100 == raw ? whole : value->cents());
    }
    // The list's dates run from 01/01/0001 to 31/12/9999; any other is refused as the list
    // refuses it (an invalid date's Julian day is before them all).
    void put(ReturnCell& cell, Column, const std::optional<QDate>& value) const
    {
        if (!value) {
            set(cell, ReturnCell::Null, 0);
            return;
        }
        const qint64 day = value->toJulianDay();
        if (day < firstDay_ || day > lastDay_)
            (void)DateTime::fromQDate(*value);  // raises the list's own error
        set(cell, ReturnCell::Date, day - dayZero_);
    }
    // A text longer than its column is cut, as the list cuts it (the reader's texts fit).
    void put(ReturnCell& cell, Column column, const QString& value) const
    {
        if (value.isNull()) {
            cell.kind = ReturnCell::Null;
            cell.size = 0;
            cell.text = nullptr;
            return;
        }
        cell.kind = ReturnCell::Text;
        cell.size = static_cast<std::int32_t>(std::min<qsizetype>(value.size(), widths_[static_cast<std::size_t>(column)]));
        cell.text = reinterpret_cast<const char16_t*>(value.constData());
    }

    std::array<ReturnCell, kColumns> cells_{};
    // The list's first and last day and its day nought, as Julian days.
    const qint64 firstDay_ = QDate(1, 1, 1).toJulianDay(), lastDay_ = QDate(9999, 12, 31).toJulianDay(),
                 dayZero_ = QDate(1899, 12, 30).toJulianDay();
    const std::array<int, kColumns> widths_ = [] {
        std::array<int, kColumns> widths{};
        for (const ColumnInfo& c : returnColumns())
            widths[static_cast<std::size_t>(c.column)] = c.width;
        return widths;
    }();
};

// The readers' view of the host's form: rows go into the form's own list.
class HostFormScreen final : public ReturnScreen {
public:
    explicit HostFormScreen(library::ReturnForm& form) : form_(form) {}

    QString returnFilePath() const override { return form_.ReturnFilePath(); }
    int modoRetorno() const override { return form_.GetModoRetorno(); }
    void setModoRetorno(int mode) override { form_.SetModoRetorno(mode); }
    void setCaption(const QString& caption) override { form_.SetReturnCaption(caption); }
    void setProcessEnabled(bool enabled) override { form_.SetProcessEnabled(enabled); }
    void clearRows() override
    {
        fill({});
        form_.ShowWarnings({});
    }
    void setRows(const std::vector<ReturnRow>& rows) override { fill(rows); }
    RowSink* rowSink() override
    {
        cellSink_.receiver = form_.CellReceiver();
        return cellSink_.receiver ? &cellSink_ : nullptr;
    }
    void showRefusal(const QString& message) override { form_.ShowRefusal(message); }
    void showWarnings(const std::vector<ReturnWarning>& warnings) override
    {
        // A receiver that took the notices as they came takes the late ones too.
        if (cellSink_.tookLate(warnings))
            return;
        QStringList messages;
        for (const ReturnWarning& w : warnings)
            messages << w.message;
        form_.ShowWarnings(messages);
    }

private:
    void fill(const std::vector<ReturnRow>& rows)
    {
        db::MemoryDataset& list = form_.Retorno();
        if (list.FieldCount() == 0) {
            list.Close();
            declareReturnFields(list);
        }
        fillReturnDataset(list, rows);
    }

    // The rows of a form that takes them one at a time as cells, and the notices it takes
    // as they come.
    struct CellSink final : RowSink {
        library::ReturnCellReceiver* receiver = nullptr;
        RowCells cells;
        bool tookWarnings = false;
        void add(ReturnRow&& row) override
        {
            cells.fill(row);
            receiver->ReturnCells(cells.cells(), RowCells::count());
        }
        bool warning(const ReturnWarning& w) override
        {
            if (!receiver->ReturnWarning(w.line, w.message, false))
                return false;
            tookWarnings = true;
            return true;
        }
        // The notices known at the end, to a receiver that took the others.
        bool tookLate(const std::vector<ReturnWarning>& warnings)
        {
            if (!receiver || !tookWarnings)
                return false;
            for (const ReturnWarning& w : warnings)
                receiver->ReturnWarning(w.line, w.message, true);
            return true;
        }
    };

    library::ReturnForm& form_;
    CellSink cellSink_;
};

void processarRetorno(ReturnFileRoutine routine, library::ReturnForm** returnFormRef)
{
    if (!returnFormRef || !*returnFormRef)
        throw Exception(QStringLiteral("Tela de retorno não informada."));
    HostFormScreen screen(**returnFormRef);
    ReturnScreen* reference = &screen;
    RunReturnExport(routine, &reference);
}

} // namespace

extern "C" {

void ex_processar_retorno_bradesco(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBradesco, f); }
void ex_processar_retorno_bradescocnab240(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBradescoCNAB240, f); }
void ex_processar_retorno_cnab240(library::ReturnForm** f) { processarRetorno(ProcessarRetornoCNAB240, f); }
void ex_processar_retorno_brasil(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBrasil, f); }
void ex_processar_retorno_hsbc(library::ReturnForm** f) { processarRetorno(ProcessarRetornoHSBC, f); }
void ex_processar_retorno_itau(library::ReturnForm** f) { processarRetorno(ProcessarRetornoItau, f); }
void ex_processar_retorno_real(library::ReturnForm** f) { processarRetorno(ProcessarRetornoReal, f); }
void ex_processar_retorno_unibanco(library::ReturnForm** f) { processarRetorno(ProcessarRetornoUnibanco, f); }
void ex_processar_retorno_santander(library::ReturnForm** f) { processarRetorno(ProcessarRetornoSantander, f); }
void ex_processar_retorno_safra(library::ReturnForm** f) { processarRetorno(ProcessarRetornoSafra, f); }

} // extern "C"
