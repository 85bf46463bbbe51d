// The host's return form (TF_Processar_Retorno) as the library's return exports
// reach it. The host owns the form; the export receives the address of the
// host's variable that holds it (ReturnFormRef) and fills the form's list.
//
// Host and library are two builds that both include this header, so it holds
// pure virtual members (and a protected empty destructor) and plain structs: no inline code or
// data they could see differently. What crosses is Qt's text types, the platform's in-memory
// dataset, which both sides take from the same shared libraries, and plain cells.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace torka::db {
class MemoryDataset;
}

namespace torka::library {

// One value of a row of Q_Retorno as a cell receiver takes it: what the list's Variant would
// hold, without a value object or a text of its own per cell.
struct ReturnCell {
    enum Kind : std::int32_t { Null, Number, Text, Amount, Date };
    Kind kind;
    std::int32_t size;       // Text: its length in UTF-16 code units, at most the column's width
    std::int64_t value;      // Number: the number; Amount: in cents; Date: days from 30/12/1899
    const char16_t* text;    // Text: its characters, valid during the call only
};

// Takes the rows of a return one at a time as cells, for a form that passes them on instead
// of showing them (the host's batch job, which prints them): a list of a million payments
// then never sits in Q_Retorno's cells, and no Variant or QString is made per cell.
class ReturnCellReceiver {
public:
    // One row: a cell per column of Q_Retorno, in its order (count of them). A text cell that
    // the list would hold as an empty text has size 0; Null is a column the reader left unset.
    virtual void ReturnCells(const ReturnCell* cells, int count) = 0;
    // A notice of the file ("Linha 12: ...") as the reading meets it, in line order: true
    // when the receiver keeps it, and then ShowWarnings gets none of those. The notices known
    // only after the last record (an item met twice) come here with late set, in line
    // order, for the receiver to put among the others by line. A receiver that returns false
    // has every notice through ShowWarnings.
    virtual bool ReturnWarning(int line, const QString& message, bool late) = 0;

protected:
    ~ReturnCellReceiver() = default;
};

class ReturnForm {
public:
    // Edit2: the return file the clerk chose.
    virtual QString ReturnFilePath() const = 0;
    // ModoRetorno: what kind of return the last file was (the readers set it).
    virtual int GetModoRetorno() const = 0;
    virtual void SetModoRetorno(int mode) = 0;
    // Label8: the caption over the list.
    virtual void SetReturnCaption(const QString& caption) = 0;
    // b_processa: whether the rows may be processed.
    virtual void SetProcessEnabled(bool enabled) = 0;
    // Q_Retorno: the in-memory return list, one row per payment. The library
    // declares its columns when it has none, empties it and fills it; the host
    // only shows it.
    virtual db::MemoryDataset& Retorno() = 0;
    // A file the form must not process (a remittance given as a return):
    // shown to the clerk as a warning with an OK button.
    virtual void ShowRefusal(const QString& message) = 0;
    // The notices of the last file, one per line of the file they name; an
    // empty list clears them.
    virtual void ShowWarnings(const QStringList& warnings) = 0;
    // Where the rows go instead of Q_Retorno, as cells, or nullptr to have the
    // list filled. With a receiver the library still declares the list's columns
    // and leaves it open and empty; the rows reach the receiver while the file
    // is read, before it is known to be whole, so the form keeps them aside
    // and drops them when the export raises or the file is refused.
    virtual ReturnCellReceiver* CellReceiver() = 0;

protected:
    ~ReturnForm() = default;
};

} // namespace torka::library
