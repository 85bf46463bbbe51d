// TTimer: runs OnTimer every Interval milliseconds while Enabled (and OnTimer is set), on the
// screens' thread, through the application's exception handler like every other event.
//
// A tick that comes while the previous OnTimer is still running (an error dialog of the last
// tick, a modal screen it opened) is skipped: a refresh never runs inside another one.
#pragma once

#include "platform/ui/Form.h"

#include <QObject>
#include <QTimer>

namespace torka::ui {

class Timer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TTimer")
public:
    explicit Timer(QObject* owner = nullptr);

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    NotifyEvent OnTimer;
    // Sets OnTimer (and starts the timer when enabled).
    void SetOnTimer(NotifyEvent handler);

    // Whether the timer is counting now (enabled, with an interval and a handler).
    bool Running() const { return timer_.isActive(); }
    // Runs one tick now, as the timer would.
    void Tick();

private:
    void Update();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    bool ticking_ = false;
};

} // namespace torka::ui
