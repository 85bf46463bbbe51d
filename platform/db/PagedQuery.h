// A read-only dataset whose rows come a page at a time from statements that each run to
// their end at once: the list over a large table that a screen shows without reading it
// whole. The caller gives each page's statement (PreparePage: its text and parameters on
// the page's Query, knowing the last row read); the rows of a page are read as the
// dataset asks for rows, and a page with fewer rows than asked for ends the dataset.
//
// No cursor stays open between pages, so nothing is read aside before the event loop
// waits or before the session writes, and a page costs what its own rows cost when its
// statement continues after the last row (an index in the list's order). The fields are
// typed by the first page (fields declared with AddField give their own type) and every
// later page is read with the same types. Navigation, bookmarks, Locate and the data
// controls are the dataset's; the rows cannot be edited.
#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <deque>
#include <functional>
#include <vector>

namespace torka::db {

class PagedQuery : public Dataset {
public:
    explicit PagedQuery(const QString& databaseName = QStringLiteral("Data_Base"));
    ~PagedQuery() override;

    void SetDatabaseName(const QString& databaseName);
    const QString& DatabaseName() const { return page_.DatabaseName(); }

    // What a page's statement is asked for: the rows after Last (none for the first page),
    // at most Rows of them.
    struct Request {
        Query& Page;
        int Rows;
        // The last row read (empty for the first page).
        const std::vector<Variant>& Last;
        const PagedQuery& Owner;
        bool First() const { return Last.empty(); }
        // A field of the last row, by name.
        Variant LastValue(const QString& field) const;
    };
    // Sets the page's text and parameters; the page is opened and read after it returns.
    std::function<void(Request&)> PreparePage;
    // Rows asked of each page after the first (the first asks FirstPageRows).
    int PageRows = 500;
    int FirstPageRows = 100;
    // Pages read since the last Open.
    int PagesRead() const { return pages_; }

    bool CanModify() const override { return false; }

protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>& values) override;
    void closeCursor() override;

private:
    // Runs the next page's statement into rows_; false when it gave none.
    bool readPage(bool first);

    Query page_;
    std::deque<std::vector<Variant>> waiting_;  // read from a page, not yet fetched
    std::vector<Variant> last_;
    int pageFields_ = 0;
    bool ended_ = true;
    int pages_ = 0;
};

} // namespace torka::db
