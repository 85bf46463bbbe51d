#include "platform/ui/ScriptedDialogs.h"

#include "platform/ui/Form.h"

#include <QMetaObject>
#include <QPointer>

namespace torka::ui {

namespace {

QString KindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message: return QStringLiteral("message");
    case DialogKind::Input: return QStringLiteral("input box");
    case DialogKind::OpenFile: return QStringLiteral("open dialog");
    case DialogKind::SaveFile: return QStringLiteral("save dialog");
    case DialogKind::Print: return QStringLiteral("print dialog");
    case DialogKind::Modal: return QStringLiteral("modal screen");
    case DialogKind::Folder: return QStringLiteral("folder dialog");
    }
    return {};
}

QString TypeName(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("warning");
    case MsgDlgType::Error: return QStringLiteral("error");
    case MsgDlgType::Information: return QStringLiteral("information");
    case MsgDlgType::Confirmation: return QStringLiteral("confirmation");
    case MsgDlgType::Custom: return QStringLiteral("custom");
    }
    return {};
}

QString ClassName(const QObject& object) {
    const QString name = QString::fromLatin1(object.metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// The answer of a dialog nobody expected: the button that changes least.
DialogAnswer CautiousAnswer(const DialogCall& call) {
    if (call.kind != DialogKind::Message) return {mrCancel, call.value, 1};
    if (call.buttons & mbCancel) return {mrCancel, {}, 1};
    if (call.buttons & mbNo) return {mrNo, {}, 1};
    return {mrOk, {}, 1};
}

} // namespace

ScriptedDialogs& ScriptedDialogs::ExpectMessage(std::optional<QString> text, int result) {
    expected_.push_back({DialogKind::Message, std::move(text), {result, {}, 1}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectInput(std::optional<QString> prompt, std::optional<QString> typed) {
    DialogAnswer answer{typed ? int(mrOk) : int(mrCancel), typed.value_or(QString()), 1};
    expected_.push_back({DialogKind::Input, std::move(prompt), answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(const QString& fileName) {
    expected_.push_back({DialogKind::OpenFile, std::nullopt,
                         {fileName.isEmpty() ? int(mrCancel) : int(mrOk), fileName, 1}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectSaveFile(const QString& fileName) {
    expected_.push_back({DialogKind::SaveFile, std::nullopt,
                         {fileName.isEmpty() ? int(mrCancel) : int(mrOk), fileName, 1}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectFolder(const QString& folder) {
    expected_.push_back({DialogKind::Folder, std::nullopt, {folder.isEmpty() ? int(mrCancel) : int(mrOk), folder, 1}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPrint(bool confirm, int copies, const QString& printer) {
    expected_.push_back({DialogKind::Print, std::nullopt, {confirm ? int(mrOk) : int(mrCancel), printer, copies}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPrintToFile(const QString& outputFile, int copies) {
    expected_.push_back({DialogKind::Print, std::nullopt, {int(mrOk), {}, copies, outputFile}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectModal(const QString& formName, ModalScript script) {
    expected_.push_back({DialogKind::Modal, formName, {mrNone, {}, 1}, std::move(script)});
    return *this;
}

QStringList ScriptedDialogs::Pending() const {
    QStringList list;
    for (const auto& e : expected_)
        list << KindName(e.kind) + (e.text ? QStringLiteral(" \"") + *e.text + QLatin1Char('"') : QString());
    return list;
}

QString ScriptedDialogs::Describe(const DialogCall& call) {
    QString d = KindName(call.kind);
    if (call.kind == DialogKind::Message) d += QLatin1Char(' ') + TypeName(call.type);
    if (!call.caption.isEmpty()) d += QStringLiteral(" [") + call.caption + QLatin1Char(']');
    d += QStringLiteral(" \"") + call.text + QLatin1Char('"');
    return d;
}

void ScriptedDialogs::Fail(const QString& failure) {
    failures_ << failure;
    if (reporter_) reporter_(failure);
}

DialogAnswer ScriptedDialogs::Execute(const DialogCall& call) {
    calls_.push_back(call);
    if (expected_.empty()) {
        Fail(QStringLiteral("Unexpected ") + Describe(call));
        return CautiousAnswer(call);
    }
    const Expectation& next = expected_.front();
    if (next.kind != call.kind || (next.text && *next.text != call.text)) {
        Fail(QStringLiteral("Unexpected ") + Describe(call) + QStringLiteral(", expected ") + Pending().front());
        return CautiousAnswer(call);
    }
    DialogAnswer answer = next.answer;
    expected_.pop_front();
    return answer;
}

void ScriptedDialogs::ModalShown(Form& form) {
    DialogCall call;
    call.kind = DialogKind::Modal;
    call.caption = form.Caption();
    call.text = form.objectName().isEmpty() ? ClassName(form) : form.objectName();
    calls_.push_back(call);
    const bool matches = !expected_.empty() && expected_.front().kind == DialogKind::Modal &&
                         (*expected_.front().text == form.objectName() || *expected_.front().text == ClassName(form));
    if (!matches) {
        Fail(QStringLiteral("Unexpected ") + Describe(call) +
             (expected_.empty() ? QString() : QStringLiteral(", expected ") + Pending().front()));
        form.AbortModal(mrCancel);
        return;
    }
    ModalScript script = std::move(expected_.front().script);
    expected_.pop_front();
    // The close the script asked for is checked by the loop first (close query, OnClose); a
    // screen still open after that would hang the test, so it is closed and reported. The
    // check is queued also when the script raises.
    QPointer<Form> guard(&form);
    const QString name = call.text;
    auto checkClosed = [this, guard, name] {
        if (!guard) return;
        QMetaObject::invokeMethod(
            guard.data(),
            [this, guard, name] {
                if (guard && guard->IsModal() && guard->ModalResult() == mrNone) {
                    Fail(QStringLiteral("Modal screen ") + name + QStringLiteral(" left open by its script"));
                    guard->AbortModal(mrCancel);
                }
            },
            Qt::QueuedConnection);
    };
    try {
        if (script) script(form);
    } catch (...) {
        checkClosed();
        throw;
    }
    checkClosed();
}

} // namespace torka::ui
