// A dataset whose rows live in memory only, with typed columns declared by
// AddField before Open: the lists that screens fill from a file (the bank
// return list) and show in a grid. Open starts it empty; Append/Insert, Post,
// Edit and Delete work on the rows in memory; nothing is written anywhere.
// Values follow the field rules: text is cut to the field's size, text into a
// number column is converted (empty text gives Null, other text that is not a
// number raises EConvertError).
#pragma once

#include "platform/db/Dataset.h"

namespace torka::db {

class MemoryDataset : public Dataset {
public:
    MemoryDataset() = default;
    ~MemoryDataset() override;

    bool CanModify() const override { return true; }
    // Removes every row (the dataset stays open).
    void EmptyDataSet();

protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>&) override { return false; }
    void applyChange(UpdateKind, const std::vector<Variant>&, const std::vector<Variant>&) override;
};

} // namespace torka::db
