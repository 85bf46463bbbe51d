// The return-file job: reads a bank's payment return file through the
// library's return export, on a return form without a window, and prints one
// row per payment, so a return can be checked without a display.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/ReturnListModel.h"
#include "host/U_Processar_Retorno.h"
#include "library/Exports.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/Exceptions.h"

#include <QTextStream>

namespace torka::host {

namespace {

// The return form of the job: the file it was given, and what the library
// leaves on it.
class JobForm final : public library::ReturnForm {
public:
    explicit JobForm(QString path) : path_(std::move(path)) {}

    QString ReturnFilePath() const override { return path_; }
    int GetModoRetorno() const override { return modo; }
    void SetModoRetorno(int mode) override { modo = mode; }
    void SetReturnCaption(const QString& text) override { caption = text; }
    void SetProcessEnabled(bool enabled) override { processEnabled = enabled; }
    db::MemoryDataset& Retorno() override { return list; }
    void ShowRefusal(const QString& message) override { refusal = message; }
    void ShowWarnings(const QStringList& messages) override { warnings = messages; }

    int modo = 0;
    QString caption = QStringLiteral("Confirmação de Agendamento");  // the screen's caption at creation
    bool processEnabled = false;
    db::MemoryDataset list;
    QString refusal;
    QStringList warnings;

private:
    QString path_;
};

// A cell of the printed list: line breaks and other control characters of a
// name become blanks, and a cell holding the separator or a quote is quoted
// (quotes doubled), so a name never shifts the columns after it.
QString printedCell(QString text)
{
    bool quote = false;
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
        quote = quote || c == u';' || c == u'"';
    }
    if (!quote)
        return text;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void printRows(db::MemoryDataset& list, QTextStream& out)
{
    QStringList header;
    for (int f = 0; f < list.FieldCount(); ++f)
        header << list.Fields(f).FieldName();
    out << header.join(u';') << '\n';
    const int rows = list.Active() ? list.FetchedCount() : 0;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int f = 0; f < list.FieldCount(); ++f)
            cells << printedCell(ReturnListText(list.Fields(f).DataType(), list.RowValue(r, f)));
        out << cells.join(u';') << '\n';
    }
    out << QStringLiteral("%1 linha(s)\n").arg(rows);
}

int runReturn(HostContext& context)
{
    QTextStream& out = context.out;
    QTextStream err(stderr);
    if (context.arguments.size() != 2) {
        err << "uso: torka-host retorno <banco> <arquivo>\n"
               "  banco: cnab240, brasil, bradesco, bradescocnab240, hsbc, itau, real, santander,\n"
               "         unibanco, safra, ou o código do banco (1, 237, 399, 341, 356, 33, 409, 422)\n";
        return 2;
    }
    const library::ExportEntry* entry = FindReturnExport(context.arguments[0]);
    if (!entry) {
        err << QStringLiteral("Banco ou leitor de retorno desconhecido: %1\n").arg(context.arguments[0]);
        return 2;
    }
    const std::string name(entry->name);
    auto run = reinterpret_cast<library::ReturnFileExport>(context.library.symbol(name.c_str()));
    if (!run) {
        err << QStringLiteral("A biblioteca %1 não tem a função %2.\n")
                   .arg(context.library.path(), QString::fromStdString(name));
        return 1;
    }
    const QString path = context.arguments[1];
    JobForm form(path);
    library::ReturnForm* reference = &form;
    try {
        run(&reference);
    } catch (const Exception& e) {
        err << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    if (!form.refusal.isEmpty()) {
        err << form.refusal << '\n';
        return 1;
    }
    out << QStringLiteral("Retorno: %1 (%2)\n")
               .arg(QString::fromUtf8(entry->caption.data(), qsizetype(entry->caption.size())), path);
    out << QStringLiteral("%1; ModoRetorno %2; Processa Retorno %3\n")
               .arg(form.caption)
               .arg(form.modo)
               .arg(form.processEnabled ? QStringLiteral("habilitado") : QStringLiteral("desabilitado"));
    printRows(form.list, out);
    out.flush();
    for (const QString& warning : form.warnings)
        err << QStringLiteral("Aviso: ") << warning << '\n';
    return 0;
}

const HostRegistrar registrar(HostJob{
    QStringLiteral("retorno"),
    QStringLiteral("<banco> <arquivo>: lê o arquivo de retorno de pagamentos do banco e lista as linhas"),
    runReturn});

} // namespace

} // namespace torka::host
