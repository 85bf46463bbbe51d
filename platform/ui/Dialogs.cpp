#include "platform/ui/Dialogs.h"

#include "platform/db/dialect/UserMessages.h"

#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <utility>
#include <vector>

namespace torka::ui {

namespace {

struct ButtonName {
    MsgDlgBtn button;
    QMessageBox::StandardButton qt;
    int result;
};

// The order is the order the buttons have in the dialog.
const ButtonName kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::NoButton, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
};

QString DefaultCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return QCoreApplication::translate("torka::ui::Dialogs", "Aviso");
    case MsgDlgType::Error: return QCoreApplication::translate("torka::ui::Dialogs", "Erro");
    case MsgDlgType::Information: return QCoreApplication::translate("torka::ui::Dialogs", "Informação");
    case MsgDlgType::Confirmation: return QCoreApplication::translate("torka::ui::Dialogs", "Confirmação");
    case MsgDlgType::Custom: break;
    }
    return ApplicationTitle();
}

class QtDialogService final : public DialogService {
public:
    DialogAnswer Execute(const DialogCall& call) override {
        EnsureApplication();
        switch (call.kind) {
        case DialogKind::Message: return Message(call);
        case DialogKind::Input: return Input(call);
        case DialogKind::OpenFile:
        case DialogKind::SaveFile: return File(call);
        case DialogKind::Print: return Print(call);
        case DialogKind::Folder: {
            const QString folder = QFileDialog::getExistingDirectory(OwnerWindow(), call.caption, call.initialDir);
            return folder.isEmpty() ? DialogAnswer{mrCancel, {}, 1} : DialogAnswer{mrOk, folder, 1};
        }
        case DialogKind::Modal: break;
        }
        return {mrCancel, {}, 1};
    }

private:
    static DialogAnswer Message(const DialogCall& call) {
        // One look for every message: the exception dialog's (TF_Erro), white with the style's
        // 48-pixel icon beside the text, in the screens' font.
        // A child of the window it speaks for: framed, centred on it and kept on the screen.
        QWidget* owner = OwnerWindow();
        // On the heap: the owner may close while the message is up, taking its children along.
        QPointer<QMessageBox> guard(new QMessageBox(owner));
        QMessageBox& box = *guard;
        box.setWindowModality(Qt::ApplicationModal);
        box.setFont(ScreenFont());
        QPalette white = box.palette();
        white.setColor(QPalette::Window, Qt::white);
        box.setPalette(white);
        box.setAutoFillBackground(true);
        QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
        switch (call.type) {
        case MsgDlgType::Warning: icon = QStyle::SP_MessageBoxWarning; break;
        case MsgDlgType::Error: icon = QStyle::SP_MessageBoxCritical; break;
        case MsgDlgType::Information: icon = QStyle::SP_MessageBoxInformation; break;
        case MsgDlgType::Confirmation: icon = QStyle::SP_MessageBoxQuestion; break;
        case MsgDlgType::Custom: break;
        }
        if (icon != QStyle::SP_CustomBase) box.setIconPixmap(box.style()->standardIcon(icon).pixmap(48, 48));
        box.setWindowTitle(call.caption.isEmpty() ? DefaultCaption(call.type) : call.caption);
        box.setText(call.text);
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (const auto& b : kButtons)
            if (call.buttons & b.button)
                buttons.emplace_back(b.qt == QMessageBox::NoButton
                                         ? static_cast<QAbstractButton*>(box.addButton(QCoreApplication::translate("torka::ui::Dialogs", "Todos"), QMessageBox::AcceptRole))
                                         : box.addButton(b.qt),
                                     b.result);
        if (buttons.empty()) buttons.emplace_back(box.addButton(QMessageBox::Ok), mrOk);
        box.adjustSize();
        PlaceWindow(&box, owner);
        box.exec();
        const QAbstractButton* clicked = guard ? guard->clickedButton() : nullptr;
        int answer = (call.buttons & mbCancel) ? int(mrCancel) : buttons.back().second;
        for (const auto& [button, result] : buttons)
            if (clicked && clicked == button) answer = result;
        delete guard.data();
        return {answer, {}, 1};
    }

    static DialogAnswer Input(const DialogCall& call) {
        QWidget* owner = OwnerWindow();
        QPointer<QInputDialog> guard(new QInputDialog(owner));
        QInputDialog& dialog = *guard;
        dialog.setWindowTitle(call.caption);
        dialog.setLabelText(call.text);
        dialog.setTextValue(call.value);
        // Wide enough for its whole title beside the window system's buttons.
        // (The dialog's layout sets its own least size from its children: the edit is widened.)
        const int titulo = dialog.fontMetrics().horizontalAdvance(call.caption) + 160;
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMinimumWidth(std::max(titulo, 320));
        dialog.adjustSize();
        PlaceWindow(&dialog, owner);
        const bool ok = dialog.exec() == QDialog::Accepted && guard;
        const QString text = guard ? guard->textValue() : call.value;
        delete guard.data();
        return ok ? DialogAnswer{mrOk, text, 1} : DialogAnswer{mrCancel, call.value, 1};
    }

    static DialogAnswer File(const DialogCall& call) {
        QString dir = call.initialDir;
        if (!call.value.isEmpty()) dir = dir.isEmpty() ? call.value : dir + QLatin1Char('/') + call.value;
        const QString filter = QtFileFilter(call.filter);
        const QString name = call.kind == DialogKind::OpenFile
                                 ? QFileDialog::getOpenFileName(OwnerWindow(), call.caption, dir, filter)
                                 : QFileDialog::getSaveFileName(OwnerWindow(), call.caption, dir, filter, nullptr,
                                                                call.overwritePrompt ? QFileDialog::Options()
                                                                                     : QFileDialog::DontConfirmOverwrite);
        return name.isEmpty() ? DialogAnswer{mrCancel, {}, 1} : DialogAnswer{mrOk, name, 1};
    }

    static DialogAnswer Print(const DialogCall& call) {
        QPrinter printer;
        if (!call.value.isEmpty()) printer.setPrinterName(call.value);
        // Without a queue of the system's spooler the printer starts as a PDF file with no
        // name: the dialog then offers only "print to file", so it is given a file to show.
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
            printer.setOutputFileName(DefaultPrintFile());
        QPrintDialog dialog(&printer, OwnerWindow());
        if (!call.caption.isEmpty()) dialog.setWindowTitle(call.caption);
        if (dialog.exec() != QDialog::Accepted) return {mrCancel, {}, 1};
        return PrintAnswerOf(printer);
    }
};

QtDialogService& QtService() {
    static QtDialogService service;
    return service;
}

DialogService* current = nullptr;
QString applicationTitle = QStringLiteral("Torka");

} // namespace

QString DefaultPrintFile() {
    return QDir(QDir::homePath()).filePath(QStringLiteral("relatorio.pdf"));
}

DialogAnswer PrintAnswerOf(const QPrinter& printer) {
    // "Print to file" leaves the printer's name and puts the file into the printer: the file
    // goes back, so the caller prints where the user asked. A PDF printer never names a queue:
    // with its file left empty the pages go to the default file, not to the spooler.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName().isEmpty() ? DefaultPrintFile() : printer.outputFileName();
        return {mrOk, QString(), printer.copyCount(), file};
    }
    return {mrOk, printer.printerName(), printer.copyCount(), QString()};
}

DialogService& Dialogs() { return current ? *current : QtService(); }

DialogService* SetDialogService(DialogService* service) {
    DialogService* previous = current;
    current = service;
    return previous;
}

QFont ScreenFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString ApplicationTitle() { return applicationTitle; }
void SetApplicationTitle(const QString& title) { applicationTitle = title; }

void ShowMessage(const QString& text) {
    DialogCall call;
    call.type = MsgDlgType::Information;
    call.caption = ApplicationTitle();
    call.text = db::oracle::MessageInPortuguese(text);
    call.buttons = mbOK;
    Dialogs().Execute(call);
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons) {
    DialogCall call;
    call.type = type;
    call.caption = DefaultCaption(type);
    call.text = db::oracle::MessageInPortuguese(text);
    call.buttons = buttons;
    return Dialogs().Execute(call).result;
}

int MessageBox(const QString& text, const QString& caption, unsigned flags) {
    static const MsgDlgButtons kSets[] = {mbOK, mbOKCancel, mbAbort | mbRetry | mbIgnore, mbYesNoCancel,
                                          mbYesNo, mbRetry | mbCancel};
    DialogCall call;
    switch (flags & 0xF0) {
    case MB_ICONSTOP: call.type = MsgDlgType::Error; break;
    case MB_ICONQUESTION: call.type = MsgDlgType::Confirmation; break;
    case MB_ICONWARNING: call.type = MsgDlgType::Warning; break;
    case MB_ICONINFORMATION: call.type = MsgDlgType::Information; break;
    default: call.type = MsgDlgType::Custom; break;
    }
    const unsigned set = flags & 0x0F;
    call.buttons = set < std::size(kSets) ? kSets[set] : mbOK;
    call.caption = caption;
    call.text = db::oracle::MessageInPortuguese(text);
    return Dialogs().Execute(call).result;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    DialogCall call;
    call.kind = DialogKind::Input;
    call.caption = caption;
    call.text = prompt;
    call.value = value;
    call.buttons = mbOKCancel;
    const DialogAnswer answer = Dialogs().Execute(call);
    if (answer.result != mrOk) return false;
    value = answer.value;
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

FileDialog::FileDialog(QObject* owner, const QString& name, DialogKind kind) : QObject(owner), kind_(kind) {
    setObjectName(name);
}

bool SelectFolder(const QString& caption, QString& folder) {
    DialogCall call;
    call.kind = DialogKind::Folder;
    call.caption = caption;
    call.initialDir = folder;
    call.buttons = mbOKCancel;
    const DialogAnswer answer = Dialogs().Execute(call);
    if (answer.result != mrOk || answer.value.isEmpty()) return false;
    folder = answer.value;
    return true;
}

bool FileDialog::Execute() {
    DialogCall call;
    call.kind = kind_;
    call.caption = Title;
    call.value = FileName;
    call.filter = Filter;
    call.initialDir = InitialDir;
    call.overwritePrompt = kind_ == DialogKind::SaveFile && OverwritePrompt;
    call.buttons = mbOKCancel;
    const DialogAnswer answer = Dialogs().Execute(call);
    if (answer.result != mrOk) return false;
    FileName = answer.value;
    if (!DefaultExt.isEmpty() && !FileName.isEmpty() && !FileName.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        FileName += QLatin1Char('.') + DefaultExt;
    return true;
}

PrintDialog::PrintDialog(QObject* owner, const QString& name) : QObject(owner) { setObjectName(name); }

bool PrintDialog::Execute() {
    DialogCall call;
    call.kind = DialogKind::Print;
    call.value = PrinterName;
    call.buttons = mbOKCancel;
    const DialogAnswer answer = Dialogs().Execute(call);
    if (answer.result != mrOk) return false;
    OutputFileName = answer.outputFile;
    if (!answer.value.isEmpty()) PrinterName = answer.value;
    Copies = answer.copies > 0 ? answer.copies : 1;
    return true;
}

QString QtFileFilter(const QString& vclFilter) {
    if (vclFilter.isEmpty()) return {};
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (parts.size() % 2 == 1 && filters.isEmpty()) filters << parts.back();
    return filters.join(QStringLiteral(";;"));
}

} // namespace torka::ui

#include "moc_Dialogs.cpp"
