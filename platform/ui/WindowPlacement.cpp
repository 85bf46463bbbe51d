#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace torka::ui {

QRect PlacedFrame(QSize frame, const QRect& owner, const QRect& available)
{
    const QSize size = frame.boundedTo(available.size());
    const QPoint centre = owner.isEmpty() ? available.center() : owner.center();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    // The title bar first: a frame that would run past the left or the top starts there.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - size.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - size.height() + 1));
    return placed;
}

QWidget* OwnerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void PlaceWindow(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    if (owner)
        owner = owner->window();
    if (owner == window)
        owner = nullptr;
    QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window system's frame around the client area (title bar, borders): the window's own
    // once it has been shown, before that its owner's, which the same system decorates.
    const auto frameMargins = [](const QWidget* w) {
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    };
    QMargins margins = frameMargins(window);
    if (margins.isNull() && owner && owner->isVisible())
        margins = frameMargins(owner);
    const QSize client = window->size().expandedTo(window->minimumSizeHint().boundedTo(available.size()));
    const QSize frame(client.width() + margins.left() + margins.right(),
                      client.height() + margins.top() + margins.bottom());
    const QRect placed = PlacedFrame(frame, owner && owner->isVisible() ? owner->frameGeometry() : QRect(), available);
    const QSize fitted(placed.width() - margins.left() - margins.right(), placed.height() - margins.top() - margins.bottom());
    // The client area's own rectangle: a frame position means different things to window
    // systems before a window has been shown.
    window->setGeometry(QRect(placed.topLeft() + QPoint(margins.left(), margins.top()), fitted));
}

} // namespace torka::ui
