#include "platform/db/Dataset.h"

#include "platform/db/EngineSession.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SameName.h"

#include <algorithm>

namespace torka::db {

const Variant Dataset::nullValue_;

namespace {

// Restores a value when the scope ends (the state during a calculation).
template <typename T>
class Restore {
public:
    Restore(T& target, T value) : target_(target), saved_(target) { target_ = value; }
    ~Restore() { target_ = saved_; }

private:
    T& target_;
    T saved_;
};

} // namespace

Dataset::Dataset() = default;

Dataset::~Dataset()
{
    for (DatasetListener* source : dataSources_)
        source->datasetDestroyed();
}

// --- opening ---------------------------------------------------------------

void Dataset::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    rows_.clear();
    deleted_.clear();
    hidden_.clear();
    current_ = -1;
    allFetched_ = false;
    nextOrder_ = 0;
    modified_ = false;

    // Fields of the last open and declared fields wait here until a result column claims them.
    std::vector<std::unique_ptr<Field>> pool = std::move(fields_);
    fields_.clear();
    forgetFieldIndex();
    reusableFields_ = fieldsAsOpened_;
    fieldsAsOpened_ = false;
    for (auto& field : pool)
        field->column_ = -1;
    auto restorePersistent = [&] {
        fields_.clear();
        forgetFieldIndex();
        for (auto& field : pool)
            if (field && field->persistent_)
                fields_.push_back(std::move(field));
        for (int i = 0; i < FieldCount(); ++i)
            fields_[i]->index_ = i;
    };
    // addColumnField looks the pool up through this member while the cursor opens.
    pool_ = &pool;
    try {
        openCursor();
    } catch (...) {
        pool_ = nullptr;
        reusableFields_ = false;
        // Keep the declared fields, dropping those that the failed open created.
        for (auto& field : fields_)
            if (field->persistent_)
                pool.push_back(std::move(field));
        restorePersistent();
        closeCursor();
        throw;
    }
    pool_ = nullptr;
    reusableFields_ = false;
    for (auto& field : pool) {
        if (!field || !field->persistent_)
            continue;
        if (field->kind_ == FieldKind::Data) {
            const QString name = field->name_;
            for (auto& bound : fields_)
                if (bound->persistent_)
                    pool.push_back(std::move(bound));
            restorePersistent();
            closeCursor();
            throw DatabaseError(QStringLiteral("%1: campo '%2' não encontrado").arg(Name, name));
        }
        fields_.push_back(std::move(field));
    }
    for (int i = 0; i < FieldCount(); ++i)
        fields_[i]->index_ = i;
    fieldsAsOpened_ = true;
    hasCalcFields_ = std::any_of(fields_.begin(), fields_.end(),
                                 [](const auto& f) { return f->kind_ != FieldKind::Data; });

    state_ = DataSetState::Browse;
    try {
        compileFilter();
        ensureRow(0);
    } catch (...) {
        closeCursor();
        rows_.clear();
        hidden_.clear();
        state_ = DataSetState::Inactive;
        throw;
    }
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    clearFieldModified();
    dataEvent(DataEvent::ActiveChange);
    if (AfterOpen)
        AfterOpen(*this);
    if (!rows_.empty() && AfterScroll)
        AfterScroll(*this);
}

void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    closeCursor();
    rows_.clear();
    deleted_.clear();
    hidden_.clear();
    editBuffer_.clear();
    current_ = -1;
    state_ = DataSetState::Inactive;
    eof_ = bof_ = true;
    modified_ = false;
    dataEvent(DataEvent::ActiveChange);
    if (AfterClose)
        AfterClose(*this);
}

void Dataset::closeForDestruction()
{
    BeforeClose = nullptr;
    AfterClose = nullptr;
    ++controlsDisabled_;
    Close();
}

// --- fields ----------------------------------------------------------------

Field& Dataset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DatabaseError(QStringLiteral("%1: índice de campo fora dos limites (%2)").arg(Name).arg(index));
    return *fields_[index];
}

namespace {

// A hash of a plain ASCII name in lower case; false for a name with any other character.
bool asciiNameHash(QStringView name, std::size_t& hash)
{
    std::size_t h = 1469598103934665603ull;
    const char16_t* text = name.utf16();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0x80)
            return false;
        const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c | 0x20) : c;
        h = (h ^ lower) * 1099511628211ull;
    }
    hash = h;
    return true;
}

// Below this many fields the scan costs less than hashing the name.
constexpr std::size_t indexedFieldCount = 16;

} // namespace

Field* Dataset::scanFields(const QString& name) const
{
    for (const auto& field : fields_)
        if (SameName(field->name_, name))
            return field.get();
    return nullptr;
}

void Dataset::forgetFieldIndex() const
{
    fieldIndex_.clear();
    indexedFields_ = 0;
    fieldIndexUsable_ = true;
}

// A screen's controls find their field by name on every change of the display: a form of
// a hundred controls over a query of a hundred columns scanned the list ten thousand times.
// The first field of the name, as the scan finds it.
Field* Dataset::FindField(const QString& name) const
{
    if (fields_.size() < indexedFieldCount || indexedFields_ > fields_.size())
        return scanFields(name);
    for (; fieldIndexUsable_ && indexedFields_ < fields_.size(); ++indexedFields_) {
        std::size_t hash = 0;
        const Field* field = fields_[indexedFields_].get();
        if (!field || !asciiNameHash(field->name_, hash)) {
            fieldIndexUsable_ = false;
            break;
        }
        fieldIndex_.emplace(hash, static_cast<int>(indexedFields_));
    }
    std::size_t hash = 0;
    if (!fieldIndexUsable_ || !asciiNameHash(name, hash))
        return scanFields(name);
    int first = -1;
    const auto [from, to] = fieldIndex_.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if ((first < 0 || it->second < first) && SameName(fields_[static_cast<std::size_t>(it->second)]->name_, name))
            first = it->second;
    return first < 0 ? nullptr : fields_[static_cast<std::size_t>(first)].get();
}

Field& Dataset::FieldByName(const QString& name) const
{
    if (Field* field = FindField(name))
        return *field;
    throw DatabaseError(QStringLiteral("%1: campo '%2' não encontrado").arg(Name, name));
}

Field& Dataset::AddField(const QString& name, FieldType type, int size, FieldKind kind)
{
    if (Active())
        throw DatabaseError(QStringLiteral("%1: não é possível definir campos com o dataset aberto").arg(Name));
    if (Field* existing = FindField(name); existing && existing->persistent_)
        throw DatabaseError(QStringLiteral("%1: campo '%2' já definido").arg(Name, name));
    // Fields left from the last open give way to the declared ones.
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto& f) { return !f->persistent_; }),
                  fields_.end());
    forgetFieldIndex();
    auto field = std::make_unique<Field>(*this, static_cast<RecordSource&>(*this), name, type, size, kind);
    field->persistent_ = true;
    field->index_ = FieldCount();
    fields_.push_back(std::move(field));
    fieldsAsOpened_ = false;
    return *fields_.back();
}

void Dataset::ClearFields()
{
    if (Active())
        throw DatabaseError(QStringLiteral("%1: não é possível remover campos com o dataset aberto").arg(Name));
    fields_.clear();
    forgetFieldIndex();
    fieldsAsOpened_ = false;
}

Field& Dataset::addColumnField(const QString& columnName, FieldType type, int size, int column)
{
    // Repeated column names get a suffix, as "VALOR_1".
    QString name = columnName;
    for (int n = 1; FindField(name); ++n)
        name = columnName + u'_' + QString::number(n);

    std::unique_ptr<Field> field;
    if (pool_) {
        for (auto& candidate : *pool_) {
            if (candidate && candidate->kind_ == FieldKind::Data && SameName(candidate->name_, name)) {
                field = std::move(candidate);
                break;
            }
        }
    }
    if (field) {
        bindColumn(*field, type, size, column);
    } else {
        field = std::make_unique<Field>(*this, static_cast<RecordSource&>(*this), name, type, size, FieldKind::Data);
        field->column_ = column;
    }
    field->index_ = FieldCount();
    fields_.push_back(std::move(field));
    return *fields_.back();
}

void Dataset::bindColumn(Field& field, FieldType type, int size, int column)
{
    if (!field.persistent_) {
        field.type_ = type;
        field.size_ = size;
    } else if (field.type_ == FieldType::Unknown) {
        field.type_ = type;
    }
    field.column_ = column;
}

bool Dataset::reuseLastFields()
{
    if (!pool_ || !reusableFields_ || !fields_.empty())
        return false;
    reusableFields_ = false;
    fields_ = std::move(*pool_);
    pool_->clear();
    return true;
}

Field& Dataset::rebindColumnField(int index, FieldType type, int size, int column)
{
    Field& field = *fields_[static_cast<std::size_t>(index)];
    bindColumn(field, type, size, column);
    return field;
}

std::vector<Dataset::DeclaredField> Dataset::declaredDataFields() const
{
    std::vector<DeclaredField> declared;
    if (pool_)
        for (const auto& field : *pool_)
            if (field && field->persistent_ && field->kind_ == FieldKind::Data)
                declared.push_back({field->name_, field->type_, field->size_});
    return declared;
}

void Dataset::clearRows()
{
    rows_.clear();
    deleted_.clear();
    hidden_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    dataEvent(DataEvent::DataSetChange);
}

const std::vector<Variant>* Dataset::currentBuffer() const
{
    switch (state_) {
    case DataSetState::Inactive:
        return nullptr;
    case DataSetState::CalcFields:
    case DataSetState::Filter:
        return calcBuffer_;
    case DataSetState::Edit:
    case DataSetState::Insert:
        return &editBuffer_;
    case DataSetState::Browse:
        return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[current_].values : nullptr;
    }
    return nullptr;
}

const Variant& Dataset::currentValue(const Field& field) const
{
    const std::vector<Variant>* buffer = currentBuffer();
    if (!buffer || field.index_ < 0 || field.index_ >= static_cast<int>(buffer->size()))
        return nullValue_;
    return (*buffer)[field.index_];
}

Variant Dataset::originalValue(const Field& field) const
{
    if (field.kind_ != FieldKind::Data)
        return currentValue(field);
    if (state_ == DataSetState::Insert || current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return {};
    const Row& row = rows_[current_];
    if (row.status == UpdateStatus::Inserted)
        return {};
    const std::vector<Variant>& values = row.original ? *row.original : row.values;
    return field.index_ < static_cast<int>(values.size()) ? values[field.index_] : Variant();
}

void Dataset::fieldDisplayChanged(const Field&)
{
    if (Active())
        displayChanged();
}

void Dataset::setFieldValue(Field& field, const Variant& value)
{
    if (state_ == DataSetState::CalcFields) {
        if (field.kind_ == FieldKind::Data)
            throw DatabaseError(QStringLiteral("%1: campo '%2' não pode ser modificado no cálculo")
                                    .arg(Name, field.name_));
        (*calcBuffer_)[field.index_] = convertToFieldType(value, field.type_);
        return;
    }
    if (field.readOnly_)
        throw DatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(field.DisplayLabel()));
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("%1: dataset não está em modo de edição ou inserção").arg(Name));
    if (field.kind_ == FieldKind::Lookup) {
        setLookupValue(field, value);
        return;
    }

    Variant converted = convertToFieldType(value, field.type_);
    if (field.type_ == FieldType::String && field.size_ > 0 && converted.type() == VarType::String) {
        const QString text = converted.AsString();
        if (text.size() > field.size_)
            converted = Variant(text.left(field.size_));
    }
    Variant& slot = editBuffer_[field.index_];
    Variant old = std::move(slot);
    slot = std::move(converted);
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            editBuffer_[field.index_] = std::move(old);
            throw;
        }
    }
    modified_ = true;
    field.modified_ = true;
    if (AutoCalcFields && hasCalcFields_)
        calculate(editBuffer_);
    dataEvent(DataEvent::FieldChange, &field);
    if (field.OnChange)
        field.OnChange(field);
}

// --- rows ------------------------------------------------------------------

bool Dataset::fetchNext()
{
    // Rows the filter hides are kept aside; reading goes on to the next that passes.
    for (;;) {
        if (allFetched_ || state_ == DataSetState::Inactive)
            return false;
        Row row;
        {
            Restore<bool> fetching(fetching_, true);
            row.values.resize(fields_.size());
            if (!fetchRow(row.values)) {
                allFetched_ = true;
                return false;
            }
            row.id = nextId_++;
            row.order = nextOrder_++;
            row.rank = static_cast<double>(row.order);
            if (hasCalcFields_)
                calculate(row.values);
        }
        if (passesFilter(row.values)) {
            rows_.push_back(std::move(row));
            return true;
        }
        hidden_.push_back(std::move(row));
    }
}

bool Dataset::ensureRow(int index)
{
    while (index >= static_cast<int>(rows_.size()))
        if (!fetchNext())
            return false;
    return index >= 0;
}

void Dataset::fetchAll()
{
    while (fetchNext()) {
    }
}

void Dataset::calculate(std::vector<Variant>& values)
{
    if (!hasCalcFields_)
        return;
    for (const auto& field : fields_) {
        if (field->kind_ == FieldKind::Calculated) {
            values[field->index_] = Variant();
        } else if (field->kind_ == FieldKind::Lookup) {
            Variant& slot = values[field->index_];
            slot = Variant();
            Dataset* other = field->LookupDataSet;
            if (!other || !other->Active())
                continue;
            std::vector<Variant> keys;
            bool allNull = true;
            for (const Field* key : keyFieldList(field->KeyFields)) {
                keys.push_back(values[key->index_]);
                allNull = allNull && keys.back().isNull();
            }
            if (!allNull)
                slot = convertToFieldType(other->Lookup(field->LookupKeyFields, keys, field->LookupResultField),
                                          field->type_);
        }
    }
    if (!OnCalcFields)
        return;
    Restore<DataSetState> state(state_, DataSetState::CalcFields);
    Restore<std::vector<Variant>*> buffer(calcBuffer_, &values);
    OnCalcFields(*this);
}

void Dataset::checkActive() const
{
    if (!Active())
        throw DatabaseError(QStringLiteral("%1: não é possível executar esta operação com o dataset fechado").arg(Name));
}

bool Dataset::CanModify() const { return localEdits_ || cachedUpdates_ || updateObject_ || OnUpdateRecord; }

void Dataset::checkCanModify() const
{
    if (!CanModify())
        throw DatabaseError(QStringLiteral("%1: não é possível modificar um dataset somente de leitura").arg(Name));
}

void Dataset::clearFieldModified()
{
    for (auto& field : fields_)
        field->modified_ = false;
}

bool Dataset::IsEmpty() const { return !Active() || (rows_.empty() && state_ != DataSetState::Insert); }

int Dataset::RecordCount()
{
    checkActive();
    fetchAll();
    return static_cast<int>(rows_.size());
}

int Dataset::RecNo() const
{
    if (state_ == DataSetState::Insert || current_ < 0)
        return 0;
    return current_ + 1;
}


const Variant& Dataset::RowValue(int row, int field) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || field < 0 || field >= FieldCount())
        return nullValue_;
    return rows_[row].values[field];
}

void Dataset::TakeRows(const std::function<void(std::vector<Variant>&)>& take)
{
    CheckBrowseMode();
    try {
        std::vector<Variant> values;
        for (;;) {
            // The rows read so far first; a statement run meanwhile on the
            // session may read the cursor to its end into them again.
            if (!rows_.empty()) {
                std::deque<Row> read;
                read.swap(rows_);
                current_ = -1;
                for (Row& row : read)
                    take(row.values);
                continue;
            }
            if (allFetched_)
                break;
            values.assign(fields_.size(), Variant());
            bool more = false;
            {
                Restore<bool> fetching(fetching_, true);
                more = fetchRow(values);
            }
            if (!more) {
                allFetched_ = true;
                break;
            }
            if (hasCalcFields_)
                calculate(values);
            if (passesFilter(values))
                take(values);
        }
    } catch (...) {
        Close();
        throw;
    }
    Close();
}


// --- filters, lookups, refresh ----------------------------------------------

double Dataset::rankAt(int insertAt) const
{
    const int count = static_cast<int>(rows_.size());
    if (insertAt > 0 && insertAt < count)
        return (rows_[insertAt - 1].rank + rows_[insertAt].rank) / 2;
    if (insertAt > 0)
        return rows_[insertAt - 1].rank + 1;
    if (count > 0)
        return rows_[0].rank - 1;
    return hidden_.empty() ? 0 : hidden_.back().rank + 1;
}

bool Dataset::passesFilter(std::vector<Variant>& values)
{
    if (!filtered_)
        return true;
    if (filter_ && !filter_->matches(values))
        return false;
    if (!OnFilterRecord)
        return true;
    Restore<DataSetState> state(state_, DataSetState::Filter);
    Restore<std::vector<Variant>*> buffer(calcBuffer_, &values);
    bool accept = true;
    OnFilterRecord(*this, accept);
    return accept;
}

FilterFields Dataset::filterFields() const
{
    return {Name, [this](const QString& name) -> std::optional<FilterFields::Found> {
                const Field* field = FindField(name);
                if (!field)
                    return std::nullopt;
                return FilterFields::Found{field->Index(), Fields(field->Index()).DataType()};
            }};
}

void Dataset::compileFilter()
{
    filter_ = filtered_ && !filterText_.trimmed().isEmpty()
                  ? FilterExpression::compile(filterText_, filterFields(), filterOptions_)
                  : nullptr;
}

void Dataset::applyFilterChange()
{
    if (!Active())
        return;
    CheckBrowseMode();
    compileFilter();
    std::deque<Row> all;
    for (Row& row : rows_)
        all.push_back(std::move(row));
    for (Row& row : hidden_)
        all.push_back(std::move(row));
    rows_.clear();
    hidden_.clear();
    std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.rank < b.rank; });
    for (Row& row : all) {
        if (passesFilter(row.values))
            rows_.push_back(std::move(row));
        else
            hidden_.push_back(std::move(row));
    }
    ensureRow(0);
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    clearFieldModified();
    dataEvent(DataEvent::DataSetChange);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::SetFilter(const QString& text)
{
    if (text == filterText_)
        return;
    const QString before = filterText_;
    filterText_ = text;
    if (!filtered_)
        return;
    try {
        applyFilterChange();
    } catch (...) {
        filterText_ = before;
        compileFilter();
        throw;
    }
}

void Dataset::SetFiltered(bool filtered)
{
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    try {
        applyFilterChange();
    } catch (...) {
        filtered_ = !filtered;
        filter_.reset();
        throw;
    }
}

void Dataset::SetFilterOptions(unsigned options)
{
    if (options == filterOptions_)
        return;
    filterOptions_ = options;
    if (filtered_)
        applyFilterChange();
}

void Dataset::Refilter() { applyFilterChange(); }

void Dataset::setLookupValue(Field& field, const Variant& value)
{
    Dataset* other = field.LookupDataSet;
    if (!other || !other->Active())
        throw DatabaseError(QStringLiteral("%1: campo '%2' sem dataset de pesquisa aberto").arg(Name, field.name_));
    const std::vector<Field*> keys = keyFieldList(field.KeyFields);
    const QStringList lookupKeys = field.LookupKeyFields.split(u';', Qt::SkipEmptyParts);
    if (lookupKeys.size() != static_cast<qsizetype>(keys.size()))
        throw DatabaseError(QStringLiteral("%1: campo '%2': chaves da pesquisa não correspondem").arg(Name, field.name_));
    std::vector<Variant> found(keys.size());
    if (!value.isNull()) {
        bool any = false;
        for (size_t i = 0; i < keys.size(); ++i) {
            found[i] = other->Lookup(field.LookupResultField, {value}, lookupKeys[static_cast<qsizetype>(i)].trimmed());
            any = any || !found[i].isNull();
        }
        if (!any)
            throw DatabaseError(QStringLiteral("Campo '%1': valor '%2' não encontrado")
                                    .arg(field.DisplayLabel(), value.AsString()));
    }
    for (size_t i = 0; i < keys.size(); ++i)
        setFieldValue(*keys[i], found[i]);
}

std::vector<Field*> Dataset::rowKeyFields() const
{
    std::vector<Field*> keys;
    for (const auto& field : fields_)
        if (field->kind_ == FieldKind::Data && (field->providerFlags_ & pfInKey))
            keys.push_back(field.get());
    if (!keys.empty())
        return keys;
    for (const auto& field : fields_)
        if (field->kind_ == FieldKind::Data && !field->IsBlob() && (field->providerFlags_ & pfInWhere))
            keys.push_back(field.get());
    return keys;
}

bool Dataset::rereadRow(const std::vector<Variant>&, std::vector<Variant>&)
{
    throw DatabaseError(QStringLiteral("%1: não há de onde reler o registro").arg(Name));
}

void Dataset::RefreshRecord()
{
    checkActive();
    CheckBrowseMode();
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return;
    if (rows_[current_].status != UpdateStatus::Unmodified)
        throw DatabaseError(QStringLiteral("%1: há alterações pendentes").arg(Name));
    const std::uint64_t id = rows_[current_].id;
    const std::vector<Variant> current = rows_[current_].values;
    std::vector<Variant> fresh(fields_.size());
    if (!rereadRow(current, fresh))
        throw DatabaseError(QStringLiteral("%1: registro não encontrado; pode ter sido excluído ou alterado por outro usuário")
                                .arg(Name));
    if (hasCalcFields_)
        calculate(fresh);
    const int index = findRow(id);
    if (index < 0)
        return;
    rows_[index].values = std::move(fresh);
    dataEvent(DataEvent::RecordChange);
}

// --- controls --------------------------------------------------------------

void Dataset::EnableControls()
{
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0 && pendingDataChange_) {
        pendingDataChange_ = false;
        dataEvent(DataEvent::DataSetChange);
    }
}

void Dataset::addDataSource(DatasetListener* source)
{
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void Dataset::removeDataSource(DatasetListener* source)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

void Dataset::dataEvent(DataEvent event, Field* field)
{
    if (dataSources_.empty())
        return;
    if (controlsDisabled_ > 0 && event != DataEvent::StateChange && event != DataEvent::ActiveChange &&
        event != DataEvent::UpdateData) {
        pendingDataChange_ = true;
        return;
    }
    const std::vector<DatasetListener*> sources = dataSources_;
    for (DatasetListener* source : sources)
        source->notify(event, field);
}

} // namespace torka::db
