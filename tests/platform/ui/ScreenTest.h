// Test fixture for screens: a scripted dialog service whose surprises fail the test, and an
// exception handler that records what the screens' handlers raised (a recorded error that the
// test did not take fails it). Forms left over are freed after each test.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <optional>

namespace torka::ui::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application& app = Application::Instance();
        dialogs.SetFailureReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
        scope_.emplace(dialogs);
        previousHandler_ = app.SetOnException(
            [this](QObject*, const torka::Exception& error) { handlerErrors << error.Message(); });
    }

    void TearDown() override {
        Application& app = Application::Instance();
        app.ProcessMessages();
        EXPECT_TRUE(dialogs.Pending().isEmpty())
            << "dialogs expected but not shown: " << dialogs.Pending().join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(handlerErrors.isEmpty())
            << "errors raised in handlers: " << handlerErrors.join(QStringLiteral(" | ")).toStdString();
        app.FreeForms();
        app.SetOnException(previousHandler_);
        scope_.reset();
    }

    // The errors the handlers raised so far; taking them tells the fixture they were expected.
    QStringList TakeHandlerErrors() { return std::exchange(handlerErrors, {}); }

    ScriptedDialogs dialogs;
    QStringList handlerErrors;

private:
    std::optional<DialogServiceScope> scope_;
    ExceptionHandler previousHandler_;
};

} // namespace torka::ui::testing
