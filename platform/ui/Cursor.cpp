#include "platform/ui/Cursor.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QCursor>

namespace torka::ui {

WaitCursor::WaitCursor(Cursor cursor) {
    if (cursor == Cursor::Default) return;
    Application::Instance();
    QApplication::setOverrideCursor(QCursor(cursor == Cursor::HourGlass ? Qt::WaitCursor : Qt::BusyCursor));
    active_ = true;
}

WaitCursor::~WaitCursor() {
    if (active_ && QApplication::instance()) QApplication::restoreOverrideCursor();
}

Cursor ScreenCursor() {
    const QCursor* cursor = QApplication::instance() ? QApplication::overrideCursor() : nullptr;
    if (!cursor) return Cursor::Default;
    switch (cursor->shape()) {
    case Qt::WaitCursor: return Cursor::HourGlass;
    case Qt::BusyCursor: return Cursor::SQLWait;
    default: return Cursor::Default;
    }
}

} // namespace torka::ui
