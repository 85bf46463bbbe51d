// libtorka.so in a program that is no host: loaded, maybe released without a
// DBSync, maybe unloaded, and the process exits. The library's unload then runs
// after the process's static objects (the platform's application object among
// them) are gone, and must not reach into them.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(CarregaESai, AProcessThatOnlyLoadsTheLibraryExitsCleanly)
{
    for (const char* modo : {"sai", "descarrega", "libexit"}) {
        SCOPED_TRACE(modo);
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Freed memory is overwritten, so a use after free shows without the sanitizers too.
        ambiente.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        programa.setProcessEnvironment(ambiente);
        programa.start(QStringLiteral(TORKA_CARREGA_E_SAI), {QStringLiteral(TORKA_LIBRARY_PATH), QString::fromLatin1(modo)});
        ASSERT_TRUE(programa.waitForStarted());
        ASSERT_TRUE(programa.waitForFinished(-1));
        const QByteArray erros = programa.readAllStandardError();
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << erros.constData();
        EXPECT_EQ(programa.exitCode(), 0) << erros.constData();
        EXPECT_FALSE(erros.contains("Sanitizer")) << erros.constData();
    }
}

} // namespace
