// A platform control that connects a timer's tick plainly outside the guarded controls.
Relogio::Relogio() { QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(this); }); }
