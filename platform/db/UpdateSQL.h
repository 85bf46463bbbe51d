// The statements that write a cached or live dataset's changes, as the
// original's TUpdateSQL: ModifySQL, InsertSQL and DeleteSQL. A parameter
// ":OLD_<field>" takes the field's value as read from the database, any other
// ":<field>" the value the record holds now (for a delete, the value as read).
// A statement made only of comments and blanks changes nothing and counts as
// applied; any other statement must change exactly one row, or the update fails
// (the row was changed or removed by someone else).
#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/StringList.h"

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

private:
    StringList modify_;
    StringList insert_;
    StringList delete_;
};

// Whether a statement holds nothing but comments and blanks.
bool isCommentOnly(const QString& sql);

} // namespace torka::db
