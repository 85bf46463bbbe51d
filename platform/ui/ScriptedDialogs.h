// A dialog service that answers from a script, for tests of screens and routines that ask the
// user something. Each expected dialog is listed in the order it must come, with its answer;
// every call is recorded (type, caption, text, buttons). A dialog that comes out of turn or
// with another text is a failure reported with its text, and is answered with its most
// cautious button (Cancel, else No, else OK). Screens shown modally are expected the same way,
// with a script that acts on the screen and closes it.
#pragma once

#include "platform/ui/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace torka::ui {

class ScriptedDialogs : public DialogService {
public:
    using ModalScript = std::function<void(Form& form)>;
    using FailureReporter = std::function<void(const QString& failure)>;

    // A message dialog with exactly this text (any text when nullopt), answered with result.
    ScriptedDialogs& ExpectMessage(std::optional<QString> text, int result = mrOk);
    // An input box with this prompt; typed nullopt cancels.
    ScriptedDialogs& ExpectInput(std::optional<QString> prompt, std::optional<QString> typed);
    // An open or save dialog; an empty file name cancels.
    ScriptedDialogs& ExpectOpenFile(const QString& fileName);
    ScriptedDialogs& ExpectSaveFile(const QString& fileName);
    // A folder dialog; an empty folder cancels.
    ScriptedDialogs& ExpectFolder(const QString& folder);
    // A print dialog, confirmed or cancelled; a confirmed one answers with a printer or, with
    // outputFile, with "print to file" into it.
    ScriptedDialogs& ExpectPrint(bool confirm, int copies = 1, const QString& printer = {});
    ScriptedDialogs& ExpectPrintToFile(const QString& outputFile, int copies = 1);
    // A screen shown modally, named by its object name or its class name; script runs inside
    // the modal loop and must close the screen (a screen left open is closed with Cancel and
    // reported).
    ScriptedDialogs& ExpectModal(const QString& formName, ModalScript script);

    // Every dialog and modal screen seen, in order.
    const std::vector<DialogCall>& Calls() const { return calls_; }
    // The expectations not yet met, described.
    QStringList Pending() const;
    // The failures so far (also handed to the reporter as they happen).
    const QStringList& Failures() const { return failures_; }
    void SetFailureReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }

    DialogAnswer Execute(const DialogCall& call) override;
    void ModalShown(Form& form) override;

    static QString Describe(const DialogCall& call);

private:
    struct Expectation {
        DialogKind kind;
        std::optional<QString> text;
        DialogAnswer answer;
        ModalScript script;
    };
    void Fail(const QString& failure);

    std::deque<Expectation> expected_;
    std::vector<DialogCall> calls_;
    QStringList failures_;
    FailureReporter reporter_;
};

} // namespace torka::ui
