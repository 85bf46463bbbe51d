#include "platform/db/DataSource.h"

#include <algorithm>

namespace torka::db {

DataLink::~DataLink()
{
    if (source_)
        source_->removeLink(this);
}

DataSource::DataSource(Dataset* dataset) { SetDataSet(dataset); }

DataSource::~DataSource()
{
    if (dataset_)
        dataset_->removeDataSource(this);
    for (DataLink* link : links_)
        link->source_ = nullptr;
}

void DataSource::SetDataSet(Dataset* dataset)
{
    if (dataset == dataset_)
        return;
    if (dataset_)
        dataset_->removeDataSource(this);
    dataset_ = dataset;
    if (dataset_)
        dataset_->addDataSource(this);
    notify(DataEvent::ActiveChange, nullptr);
}

void DataSource::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    notify(DataEvent::ActiveChange, nullptr);
}

DataSetState DataSource::State() const
{
    return dataset_ && enabled_ ? dataset_->State() : DataSetState::Inactive;
}

void DataSource::Edit()
{
    if (AutoEdit && dataset_ && dataset_->State() == DataSetState::Browse)
        dataset_->Edit();
}

void DataSource::addLink(DataLink* link)
{
    if (link->source_ == this)
        return;
    if (link->source_)
        link->source_->removeLink(link);
    link->source_ = this;
    links_.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->source_ == this)
        link->source_ = nullptr;
}

void DataSource::notify(DataEvent event, Field* field)
{
    if (!enabled_ && event != DataEvent::ActiveChange)
        return;
    const std::vector<DataLink*> links = links_;
    switch (event) {
    case DataEvent::ActiveChange:
        for (DataLink* link : links)
            link->activeChanged();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case DataEvent::StateChange:
        for (DataLink* link : links)
            link->editingChanged();
        if (OnStateChange)
            OnStateChange(*this);
        break;
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        for (DataLink* link : links)
            link->recordChanged(field);
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case DataEvent::DataSetScroll:
        for (DataLink* link : links)
            link->dataSetScrolled();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case DataEvent::DataSetChange:
        for (DataLink* link : links)
            link->dataSetChanged();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case DataEvent::UpdateData:
        for (DataLink* link : links)
            link->updateData();
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    }
}

void DataSource::datasetDestroyed()
{
    dataset_ = nullptr;
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links)
        link->activeChanged();
}

} // namespace torka::db
