// The return list `Q_Retorno` as an in-memory dataset: the columns of the
// readers' row with their types and widths, filled row by row and posted in
// memory only.
#pragma once

#include "finance/return_files/ReturnRow.h"

#include <vector>

namespace torka::db {
class MemoryDataset;
}

namespace torka::returns {

// Declares the columns on a closed dataset.
void declareReturnFields(db::MemoryDataset& dataset);
// Empties the dataset, appends and posts one row per return row, and leaves it
// on its first row.
void fillReturnDataset(db::MemoryDataset& dataset, const std::vector<ReturnRow>& rows);

} // namespace torka::returns
