// The statements that write a cached or live dataset's changes, as the
// original's TUpdateSQL: ModifySQL, InsertSQL and DeleteSQL. A parameter
// ":OLD_<field>" takes the field's value as read from the database, any other
// ":<field>" the value the record holds now (for a delete, the value as read).
// A statement made only of comments and blanks changes nothing and counts as
// applied; any other statement must change exactly one row, or the update fails
// (the row was changed or removed by someone else).
//
// An UPDATE of an edited row sets only the columns whose fields the row changed (":FIELD"
// assignments of unchanged fields are dropped, so another workstation's change of another
// column stays), and before it writes, those columns are read again by its own WHERE in the
// same transaction: when one no longer holds the value the row was read with (nor the one the
// save writes, which loses nothing), or the row is gone, nothing is written and a
// RecordChangedError is raised; so is an UPDATE or DELETE that matches no row. Only a column
// set from its own field alone is dropped or compared: one set from another field or computed
// from fields is written as the statement says.
#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/StringList.h"

#include <QStringList>
#include <vector>

namespace torka::db {

class UpdateSQL {
public:
    UpdateSQL() = default;

    StringList& ModifySQL() { return modify_; }
    StringList& InsertSQL() { return insert_; }
    StringList& DeleteSQL() { return delete_; }
    StringList& SQL(UpdateKind kind);

    // Runs the statement of kind for one record of dataset.
    void Apply(UpdateKind kind, Dataset& dataset, const std::vector<Variant>& newValues,
               const std::vector<Variant>& oldValues);
    // The fields whose read values (":OLD_<field>") the WHERE of ModifySQL (else of
    // DeleteSQL) names: the row's key.
    QStringList KeyFields() const;

private:
    StringList modify_;
    StringList insert_;
    StringList delete_;
};

// Whether a statement holds nothing but comments and blanks.
bool isCommentOnly(const QString& sql);

// The UPDATE (as parseStatement gives it) that writes an edited row: its assignments of
// fields the row did not change are dropped (the database keeps what it has there; empty
// when nothing is left to set), and the columns it still sets from fields are read again by
// its WHERE: a RecordChangedError when one no longer holds the field's value in oldValues, or
// when the WHERE selects no row. Statements of any other form come back as they are.
QString checkedUpdate(EngineSession& session, Dataset& dataset, const QString& updateText, const ParameterValues& values,
                      const std::vector<Variant>& newValues, const std::vector<Variant>& oldValues);
// The fields named as ":OLD_<field>" after a statement's WHERE.
QStringList whereKeyFields(const QString& sql);

} // namespace torka::db
