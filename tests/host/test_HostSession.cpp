// The host's own session pieces that run before the library is loaded.
#include "host/HostSession.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace torka::host;

TEST(HostPassword, IsTakenOutOfTheEnvironmentSoChildrenDoNotInheritIt)
{
    qputenv("TORKA_PASSWORD", "s3gredo");
    EXPECT_EQ(TakePasswordFromEnvironment(), QStringLiteral("s3gredo"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("TORKA_PASSWORD"));

    // A program started afterwards (as xdg-open or lp would be) does not see it.
    QProcess child;
    child.start(QStringLiteral("env"), {});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QByteArray environment = child.readAllStandardOutput();
    EXPECT_FALSE(environment.contains("TORKA_PASSWORD")) << environment.toStdString();
    EXPECT_FALSE(environment.contains("s3gredo"));

    EXPECT_EQ(TakePasswordFromEnvironment(), QString());  // not set: empty
}
