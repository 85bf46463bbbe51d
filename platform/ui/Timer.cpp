#include "platform/ui/Timer.h"

#include "platform/ui/Application.h"

namespace torka::ui {

Timer::Timer(QObject* owner) : QObject(owner) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void Timer::SetInterval(int milliseconds) {
    interval_ = std::max(0, milliseconds);
    Update();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void Timer::SetOnTimer(NotifyEvent handler) {
    OnTimer = std::move(handler);
    Update();
}

// Setting Enabled or Interval starts the count again, as in the VCL.
void Timer::Update() {
    timer_.stop();
    if (enabled_ && interval_ > 0 && OnTimer) timer_.start(interval_);
}

void Timer::Tick() {
    if (ticking_ || !OnTimer) return;
    ticking_ = true;
    Guard(this, [&] { OnTimer(this); });
    ticking_ = false;
}

} // namespace torka::ui

#include "moc_Timer.cpp"
