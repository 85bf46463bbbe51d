// The data module (the VCL's TDataModule): a non-visual container of components (connection,
// queries, the language dispatcher) with OnCreate and OnDestroy, owned by the application
// object like a form and held in a global variable that CreateForm sets and Free clears.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace torka::ui {

class DataModule : public QObject, public ApplicationComponent {
    Q_OBJECT
public:
    // owner nullptr: the application object owns the module; otherwise it goes with owner.
    explicit DataModule(QObject* owner = nullptr);
    ~DataModule() override;

    // What the application (and a form that owns the module) asks of it: Free.
    void FreeComponent() final { Free(); }

    NotifyEvent OnCreate;
    NotifyEvent OnDestroy;

    // Components, named as the module names them.
    template <class T, class... Args>
    T* Add(const QString& name, Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        component->setParent(this);
        AddComponent(component, name);
        return component;
    }
    void AddComponent(QObject* component, const QString& name);
    QObject* FindComponent(const QString& name) const;
    QList<QObject*> Components() const;

    template <class T>
    void BindGlobal(T*& variable) {
        T* self = static_cast<T*>(this);
        clearers_.push_back([&variable, self] {
            if (variable == self) variable = nullptr;
        });
    }

    // OnCreate, once the object is complete (called by CreateForm).
    void DoCreate();
    // Fires OnDestroy and frees the module now.
    void Free();

private:
    QList<QPointer<QObject>> components_;
    std::vector<std::function<void()>> clearers_;
    bool freeing_ = false;
    bool ownedByApplication_ = false;
};

} // namespace torka::ui
