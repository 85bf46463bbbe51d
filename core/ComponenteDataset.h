// A dataset as a component of a form: the datasets of the dataset layer are
// not Qt objects, so a form that wants its queries found among its components
// (FechaQueries) registers each through one of these, named as the query:
//
//   AddComponent(new ComponenteDataset(Q_Titulo), "Q_Titulo");
#pragma once

#include "platform/db/Dataset.h"

#include <QObject>

namespace torka {

class ComponenteDataset : public QObject {
    Q_OBJECT
public:
    explicit ComponenteDataset(db::Dataset& dataset, QObject* parent = nullptr)
        : QObject(parent), dataset_(dataset) {}
    db::Dataset& DataSet() const { return dataset_; }

private:
    db::Dataset& dataset_;
};

} // namespace torka
