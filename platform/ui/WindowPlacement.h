// Where a window opens: every form and message is placed by the same rule, centred on the
// window that opened it (or on its screen when none did), with its title bar and its edges
// within the screen's available area; a window larger than that area is made to fit it.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace torka::ui {

// The frame rectangle a window of frame size `frame` gets: centred on `owner` (an empty
// rectangle: centred on `available`), shrunk to `available` and moved inside it.
QRect PlacedFrame(QSize frame, const QRect& owner, const QRect& available);

// The application's window that a new dialog or form belongs to: the active modal window, else
// the active window, else none.
QWidget* OwnerWindow();

// Places `window` (a top-level widget about to be shown) by the rule above, on the screen of
// `owner` (or of the window itself). The frame's margins are those the window system gave the
// window, or none before it has shown one.
void PlaceWindow(QWidget* window, QWidget* owner);

} // namespace torka::ui
