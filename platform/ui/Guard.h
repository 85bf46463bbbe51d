// Event handlers through the application's exception handler, for the pieces of the toolkit
// that the application object itself uses (the dialogs, the lock wait dialog) and so cannot
// include it: Guard, ConnectHandler, and EnsureApplication for a dialog that needs the
// QApplication. The application object answers them from the moment the library is loaded.
#pragma once

#include <QObject>
#include <type_traits>
#include <utility>

namespace torka::ui {

// What the application object gives the pieces below it; set once, when the library loads.
struct ApplicationHooks {
    void (*ensure)() = nullptr;                    // makes the application (and its QApplication) exist
    void (*handleException)(QObject* sender) = nullptr;  // inside a catch block
};
void InstallApplicationHooks(const ApplicationHooks& hooks);

// Makes sure the application exists, as Application::Instance() does.
void EnsureApplication();
// Inside a catch block: the current exception to the application's exception handler.
void HandleCurrentException(QObject* sender);

// Runs f; an exception is handed to the application's exception handler with sender.
template <class F>
void Guard(QObject* sender, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (...) {
        HandleCurrentException(sender);
    }
}

// Connects a signal to a handler that runs through Guard: the way screens bind their events
// (B_Novo->clicked to B_NovoClick and so on). The handler may take the signal's arguments or
// none. context ends the connection when it is destroyed (usually the form).
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, QObject* context, Handler handler) {
    QObject* senderObject = sender;
    return QObject::connect(sender, signal, context,
                            [senderObject, handler = std::move(handler)](auto&&... args) mutable {
                                Guard(senderObject, [&] {
                                    if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                                        handler(std::forward<decltype(args)>(args)...);
                                    else
                                        handler();
                                });
                            });
}

} // namespace torka::ui
