// The benchmarks that lay out pages need a QGuiApplication (fonts, images, PDF); on a machine
// without a display it runs offscreen. One per process, made at the first call, under the
// benchmark's name (the standard folders take it).
#pragma once

#include <QGuiApplication>

namespace torka::bench {

inline void EnsureApplication(const char* nome)
{
    static QGuiApplication* app = [nome] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[64];
        qstrncpy(name, nome, sizeof name);
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

} // namespace torka::bench
