// Message dialogs, input box, file and print dialogs (the VCL's ShowMessage, MessageDlg,
// Application.MessageBox, InputBox/InputQuery, TOpenDialog, TSaveDialog, TPrintDialog).
//
// Every dialog of the library goes through one injectable DialogService. The default service
// shows Qt dialogs; tests install a ScriptedDialogs that answers from a script and records every
// call. Modal screens pass through the same service (ModalShown), so a test can act on a screen
// that is shown modally and close it.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

class QPrinter;

namespace torka::ui {

class Form;

// Modal results, with the values of the Windows dialog identifiers (6 = Yes, 7 = No).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

// Kind of message dialog (the icon and the default caption).
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message dialog, as a set of flags.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Flags of Application.MessageBox (the Windows MB_ values).
enum MessageBoxFlag : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};

enum class DialogKind { Message, Input, OpenFile, SaveFile, Print, Modal, Folder };

// One dialog request, as the service receives it and a test records it.
struct DialogCall {
    DialogKind kind = DialogKind::Message;
    MsgDlgType type = MsgDlgType::Information;  // Message only
    QString caption;                            // window title (Modal: the screen's caption)
    QString text;                               // message or prompt (Modal: the screen's name)
    MsgDlgButtons buttons = mbOK;               // Message only
    QString value;                              // Input: default value; files: the file name
    QString filter;                             // files: "Text (*.txt)|*.txt" as the VCL writes it
    QString initialDir;                         // files
    bool overwritePrompt = false;               // save: ask before a chosen file that exists is taken
};

// The answer to one dialog.
struct DialogAnswer {
    int result = mrOk;  // the button chosen (Message), mrOk/mrCancel (Input, files, Print)
    QString value;      // Input: the text typed; files: the file chosen; Print: the printer
    int copies = 1;     // Print
    QString outputFile; // Print: the file the user chose to print into (PDF), empty for a printer
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows one dialog and returns the user's answer.
    virtual DialogAnswer Execute(const DialogCall& call) = 0;
    // Called inside the modal loop of a screen shown with ShowModal, once it is visible.
    // The default service does nothing; a test service acts on the screen and closes it.
    virtual void ModalShown(Form& form) { (void)form; }
};

// The service in use (the Qt one unless a test installed another).
DialogService& Dialogs();
// Installs a service (nullptr: back to the Qt one) and returns the previous one.
DialogService* SetDialogService(DialogService* service);

// Installs a service for the lifetime of the scope.
class DialogServiceScope {
public:
    explicit DialogServiceScope(DialogService& service) : previous_(SetDialogService(&service)) {}
    ~DialogServiceScope() { SetDialogService(previous_); }
    DialogServiceScope(const DialogServiceScope&) = delete;
    DialogServiceScope& operator=(const DialogServiceScope&) = delete;

private:
    DialogService* previous_;
};

// ShowMessage: information with one OK button, the application's title as caption.
void ShowMessage(const QString& text);
// MessageDlg: a dialog of the given type and buttons; returns the modal result of the button.
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);
// Application.MessageBox: text, caption and MB_ flags; returns the modal result (IDYES = 6 ...).
int MessageBox(const QString& text, const QString& caption, unsigned flags);
// InputBox: returns the typed text, or the default when the user cancels.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// InputQuery: true and value replaced when the user confirms; false and value kept otherwise.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// A folder picker (the VCL's SelectDirectory): true and folder set when the user chose one.
bool SelectFolder(const QString& caption, QString& folder);

// The screens' font: Liberation Sans (Arial's widths) at 8 points. Every form and every
// message dialog draws in it.
QFont ScreenFont();

// The application's title (caption of ShowMessage and of the default exception dialog).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// TOpenDialog / TSaveDialog: a component with the file properties and Execute.
class FileDialog : public QObject {
    Q_OBJECT
public:
    QString FileName;
    QString Filter;  // "Description|*.ext|Description 2|*.a;*.b"
    QString InitialDir;
    QString Title;
    QString DefaultExt;
    // Save dialogs: ask before taking a file that exists (the VCL's ofOverwritePrompt, off as
    // there). Without it a caller that never overwrites decides what an existing name means.
    bool OverwritePrompt = false;
    // Shows the dialog; true and FileName set when the user chose a file.
    bool Execute();

protected:
    FileDialog(QObject* owner, const QString& name, DialogKind kind);

private:
    DialogKind kind_;
};

class OpenDialog : public FileDialog {
    Q_OBJECT
public:
    explicit OpenDialog(QObject* owner = nullptr, const QString& name = QStringLiteral("OpenDialog1"))
        : FileDialog(owner, name, DialogKind::OpenFile) {}
};

class SaveDialog : public FileDialog {
    Q_OBJECT
public:
    explicit SaveDialog(QObject* owner = nullptr, const QString& name = QStringLiteral("SaveDialog1"))
        : FileDialog(owner, name, DialogKind::SaveFile) {}
};

// TPrintDialog: asks for the printer and the number of copies, or for a file to print into.
class PrintDialog : public QObject {
    Q_OBJECT
public:
    explicit PrintDialog(QObject* owner = nullptr, const QString& name = QStringLiteral("PrintDialog1"));
    int Copies = 1;
    QString PrinterName;  // set by the Qt service when the user confirms
    // The file the user chose to print into ("Imprimir para arquivo (PDF)"); empty when the
    // pages go to the printer.
    QString OutputFileName;
    // Shows the dialog; true when the user confirmed.
    bool Execute();
};

// The print dialog's answer for the printer it set up: a queue with its copies, or the PDF
// file of "print to file" (DefaultPrintFile when the dialog left the name empty).
DialogAnswer PrintAnswerOf(const QPrinter& printer);
// The PDF a print to file goes to when no name was given: "relatorio.pdf" in the home folder.
QString DefaultPrintFile();

// The file filter of the VCL ("Text|*.txt|All|*.*") as Qt writes it ("Text (*.txt);;All (*.*)").
QString QtFileFilter(const QString& vclFilter);

} // namespace torka::ui
