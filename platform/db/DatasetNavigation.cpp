// Moving through a dataset's rows (First, Next, bookmarks...) and searching
// them (Locate, Lookup): each move leaves edit mode first and raises the
// scroll events.
#include "platform/db/Dataset.h"

#include "platform/db/DatabaseError.h"
#include "platform/values/Exceptions.h"

namespace torka::db {

namespace {

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Unknown;
}

} // namespace

void Dataset::CheckBrowseMode()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        dataEvent(DataEvent::UpdateData);
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void Dataset::doScroll(const std::function<void()>& move)
{
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    const int before = current_;
    move();
    clearFieldModified();
    if (current_ != before)
        dataEvent(DataEvent::DataSetScroll);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::First()
{
    doScroll([this] {
        ensureRow(0);
        current_ = rows_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = rows_.empty();
    });
}

void Dataset::Next()
{
    doScroll([this] {
        if (eof_)
            return;
        if (ensureRow(current_ + 1)) {
            ++current_;
            bof_ = false;
        } else {
            eof_ = true;
        }
    });
}

void Dataset::Prior()
{
    doScroll([this] {
        if (bof_)
            return;
        if (current_ > 0) {
            --current_;
            eof_ = false;
        } else {
            bof_ = true;
        }
    });
}

void Dataset::Last()
{
    doScroll([this] {
        fetchAll();
        current_ = static_cast<int>(rows_.size()) - 1;
        eof_ = true;
        bof_ = rows_.empty();
    });
}

int Dataset::MoveBy(int distance)
{
    int moved = 0;
    doScroll([&] {
        while (distance > 0 && !eof_) {
            if (ensureRow(current_ + 1)) {
                ++current_;
                ++moved;
                bof_ = false;
                --distance;
            } else {
                eof_ = true;
            }
        }
        while (distance < 0 && !bof_) {
            if (current_ > 0) {
                --current_;
                --moved;
                eof_ = false;
                ++distance;
            } else {
                bof_ = true;
            }
        }
    });
    return moved;
}

void Dataset::SetRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || !ensureRow(recNo - 1))
        return;
    doScroll([&] {
        current_ = recNo - 1;
        eof_ = bof_ = false;
    });
}

Bookmark Dataset::GetBookmark() const
{
    if (!Active() || state_ == DataSetState::Insert || current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return {};
    return {rows_[current_].id};
}

int Dataset::findRow(std::uint64_t id) const
{
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i].id == id)
            return i;
    return -1;
}

bool Dataset::BookmarkValid(const Bookmark& bookmark) const
{
    return Active() && !bookmark.isNull() && findRow(bookmark.id) >= 0;
}

void Dataset::GotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    CheckBrowseMode();
    const int index = bookmark.isNull() ? -1 : findRow(bookmark.id);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: registro não encontrado").arg(Name));
    doScroll([&] {
        current_ = index;
        eof_ = bof_ = false;
    });
}

std::vector<Field*> Dataset::keyFieldList(const QString& keyFields) const
{
    std::vector<Field*> keys;
    for (const QString& name : keyFields.split(u';', Qt::SkipEmptyParts))
        keys.push_back(&FieldByName(name.trimmed()));
    return keys;
}

bool Dataset::rowMatches(const std::vector<Variant>& values, const std::vector<Field*>& keys,
                         const std::vector<Variant>& wanted, unsigned options) const
{
    for (size_t k = 0; k < keys.size(); ++k) {
        const Field& field = *keys[k];
        const Variant& have = values[field.index_];
        const Variant& want = k < wanted.size() ? wanted[k] : nullValue_;
        if (have.isNull() || want.isNull()) {
            if (have.isNull() != want.isNull())
                return false;
            continue;
        }
        if (isTextType(field.type_) || have.type() == VarType::String) {
            const QString a = have.AsString();
            const QString b = want.AsString();
            const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const bool same = (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            if (!same)
                return false;
            continue;
        }
        Variant converted;
        try {
            converted = convertToFieldType(want, field.type_);
        } catch (const torka::Exception&) {
            return false;
        }
        if (converted.isNull())
            return false;
        switch (field.type_) {
        case FieldType::Integer:
        case FieldType::Float:
            if (have.AsFloat() != converted.AsFloat())
                return false;
            break;
        case FieldType::Currency:
            if (have.AsCurrency() != converted.AsCurrency())
                return false;
            break;
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            if (have.AsDateTime() != converted.AsDateTime())
                return false;
            break;
        default:
            if (!(have == converted))
                return false;
        }
    }
    return true;
}

bool Dataset::Locate(const QString& keyFields, const std::vector<Variant>& values, unsigned options)
{
    checkActive();
    CheckBrowseMode();
    const std::vector<Field*> keys = keyFieldList(keyFields);
    for (int i = 0; ensureRow(i); ++i) {
        if (rowMatches(rows_[i].values, keys, values, options)) {
            doScroll([&] {
                current_ = i;
                eof_ = bof_ = false;
            });
            return true;
        }
    }
    return false;
}

Variant Dataset::Lookup(const QString& keyFields, const std::vector<Variant>& values, const QString& resultField)
{
    checkActive();
    const std::vector<Field*> keys = keyFieldList(keyFields);
    const Field& result = FieldByName(resultField);
    for (int i = 0; ensureRow(i); ++i)
        if (rowMatches(rows_[i].values, keys, values, 0))
            return rows_[i].values[result.index_];
    return {};
}

} // namespace torka::db
