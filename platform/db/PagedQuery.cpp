#include "platform/db/PagedQuery.h"

namespace torka::db {

PagedQuery::PagedQuery(const QString& databaseName) : page_(databaseName) {}

PagedQuery::~PagedQuery()
{
    try {
        closeForDestruction();
    } catch (...) {
        // Closing only drops the rows read.
    }
}

void PagedQuery::SetDatabaseName(const QString& databaseName)
{
    Close();
    page_.Close();
    page_.SetDatabaseName(databaseName);
}

Variant PagedQuery::Request::LastValue(const QString& field) const
{
    const Field* f = Owner.FindField(field);
    if (!f || Last.empty() || f->Index() >= static_cast<int>(Last.size()))
        return {};
    return Last[static_cast<std::size_t>(f->Index())];
}

void PagedQuery::openCursor()
{
    waiting_.clear();
    last_.clear();
    pages_ = 0;
    ended_ = false;
    // The page's fields take the types declared here, and after the first page the
    // types it gave, so that every page reads its columns alike.
    page_.Close();
    page_.ClearFields();
    page_.Name = Name;
    for (const DeclaredField& d : declaredDataFields())
        page_.AddField(d.name, d.type, d.size);
    readPage(true);
}

bool PagedQuery::readPage(bool first)
{
    if (!PreparePage)
        throw DatabaseError(QStringLiteral("%1: a consulta não diz como ler suas páginas").arg(Name));
    const int rows = first ? FirstPageRows : PageRows;
    Request request{page_, rows, last_, *this};
    PreparePage(request);
    page_.Open();
    if (first) {
        pageFields_ = 0;
        for (int i = 0; i < page_.FieldCount(); ++i) {
            const Field& f = page_.Fields(i);
            if (f.Kind() != FieldKind::Data)
                continue;
            addColumnField(f.FieldName(), f.DataType(), f.Size(), i).SetScale(f.Scale());
            ++pageFields_;
        }
    }
    int read = 0;
    page_.TakeRows([&](std::vector<Variant>& values) {
        waiting_.push_back(std::move(values));
        ++read;
    });
    ++pages_;
    if (first) {
        // The next pages read with the first one's types.
        std::vector<DeclaredField> types;
        for (int i = 0; i < FieldCount(); ++i)
            types.push_back({Fields(i).FieldName(), Fields(i).DataType(), Fields(i).Size()});
        page_.ClearFields();
        for (const DeclaredField& d : types)
            page_.AddField(d.name, d.type, d.size);
    }
    if (read < rows)
        ended_ = true;
    return read > 0;
}

bool PagedQuery::fetchRow(std::vector<Variant>& values)
{
    if (waiting_.empty() && (ended_ || !readPage(false)))
        return false;
    std::vector<Variant>& row = waiting_.front();
    for (int i = 0; i < pageFields_ && i < static_cast<int>(row.size()); ++i)
        values[static_cast<std::size_t>(i)] = std::move(row[static_cast<std::size_t>(i)]);
    waiting_.pop_front();
    last_.assign(values.begin(), values.begin() + pageFields_);
    return true;
}

void PagedQuery::closeCursor()
{
    waiting_.clear();
    last_.clear();
    ended_ = true;
    page_.Close();
}

} // namespace torka::db
