// F3 in a field that has a search runs that search, as on the system's other screens: the
// filter is owned by the field and goes with it.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace torka::edoc {

class TeclaPesquisa : public QObject {
public:
    TeclaPesquisa(QWidget* campo, std::function<void()> pesquisa) : QObject(campo), pesquisa_(std::move(pesquisa))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F3)
            return false;
        pesquisa_();
        return true;
    }

private:
    std::function<void()> pesquisa_;
};

} // namespace torka::edoc
