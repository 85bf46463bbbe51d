#include "platform/ui/DataModule.h"

#include "platform/ui/Application.h"

namespace torka::ui {

DataModule::DataModule(QObject* owner) : QObject(owner) {
    if (!owner) {
        ownedByApplication_ = true;
        Application::Instance().Adopt(this, this);
    }
}

DataModule::~DataModule() {
    for (auto& clear : clearers_) clear();
    if (ownedByApplication_) Application::Instance().Forget(this);
}

void DataModule::DoCreate() {
    Guard(this, [&] {
        if (OnCreate) OnCreate(this);
    });
}

void DataModule::Free() {
    if (freeing_) return;
    freeing_ = true;
    Guard(this, [&] {
        if (OnDestroy) OnDestroy(this);
    });
    delete this;
}

void DataModule::AddComponent(QObject* component, const QString& name) {
    component->setObjectName(name);
    components_.push_back(component);
}

QObject* DataModule::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (const auto& c : components_)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c.data();
    return findChild<QObject*>(name);
}

QList<QObject*> DataModule::Components() const {
    QList<QObject*> list;
    for (const auto& c : components_)
        if (c) list.push_back(c.data());
    return list;
}

} // namespace torka::ui

#include "moc_DataModule.cpp"
