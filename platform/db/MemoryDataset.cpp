#include "platform/db/MemoryDataset.h"

namespace torka::db {

MemoryDataset::~MemoryDataset()
{
    try {
        closeForDestruction();
    } catch (...) {
        // A destructor must not throw; the rows are gone with the dataset.
    }
}

void MemoryDataset::openCursor()
{
    for (const DeclaredField& field : declaredDataFields())
        addColumnField(field.name, field.type, field.size, -1);
}

void MemoryDataset::applyChange(UpdateKind kind, const std::vector<Variant>& newValues,
                                const std::vector<Variant>& oldValues)
{
    // The rows in memory are the data; a handler may still write them somewhere.
    if (OnUpdateRecord || UpdateObject())
        Dataset::applyChange(kind, newValues, oldValues);
}

void MemoryDataset::EmptyDataSet()
{
    if (!Active())
        return;
    CheckBrowseMode();
    clearRows();
}

} // namespace torka::db
