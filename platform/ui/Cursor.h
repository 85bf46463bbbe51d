// The screen cursor (the VCL's Screen.Cursor) for long operations. WaitCursor shows the
// hourglass or the SQL-wait cursor for its lifetime and puts back the previous cursor on every
// way out of the scope, an exception included. Scopes nest.
#pragma once

namespace torka::ui {

enum class Cursor { Default, HourGlass, SQLWait };

class WaitCursor {
public:
    explicit WaitCursor(Cursor cursor = Cursor::SQLWait);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

// The cursor the screen shows now (Default when no WaitCursor is active).
Cursor ScreenCursor();

} // namespace torka::ui
