// Links data-aware controls to a dataset: every control (a DataLink) hears of
// record moves, field changes, state changes and opening/closing, and is asked
// to write a value being typed (UpdateData) before the dataset posts.
#pragma once

#include "platform/db/Dataset.h"

#include <functional>
#include <vector>

namespace torka::db {

class DataSource;

class DataLink {
public:
    virtual ~DataLink();
    DataSource* dataSource() const { return source_; }

    // Active changed (the dataset opened or closed).
    virtual void activeChanged() {}
    // The dataset's rows changed as a whole (open, post, cancel, delete, refresh).
    virtual void dataSetChanged() {}
    // The current record moved.
    virtual void dataSetScrolled() {}
    // A field of the current record changed.
    virtual void recordChanged(Field* field) { (void)field; }
    // The state changed (Browse, Edit, Insert).
    virtual void editingChanged() {}
    // The dataset is about to post: write the value being typed into its field.
    virtual void updateData() {}

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

class DataSource : public DatasetListener {
public:
    explicit DataSource(Dataset* dataset = nullptr);
    ~DataSource() override;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Dataset* DataSet() const { return dataset_; }
    void SetDataSet(Dataset* dataset);
    // Disabled sources pass nothing to their controls.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Typing into a control puts a browsing dataset into edit state.
    bool AutoEdit = true;
    DataSetState State() const;
    // What a control calls before it changes a field: edits when AutoEdit allows.
    void Edit();

    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    // Field is null when the whole record changed.
    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&)> OnUpdateData;

    // Called by the dataset.
    void notify(DataEvent event, Field* field) override;
    void datasetDestroyed() override;

private:
    Dataset* dataset_ = nullptr;
    bool enabled_ = true;
    std::vector<DataLink*> links_;
};

} // namespace torka::db
