// The return-file job: reads a bank's payment return file through the
// library's return export, on a return form without a window, and prints one
// row per payment, so a return can be checked without a display.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/JobArguments.h"
#include "host/ReturnListModel.h"
#include "host/U_Processar_Retorno.h"
#include "library/Exports.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/Exceptions.h"
#include "platform/values/ListCell.h"
#include "platform/values/SystemErrors.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace torka::host {

namespace {

// The return form of the job: the file it was given, and what the library
// leaves on it. The rows are not kept in the list: each is printed as it
// comes into a temporary file, and that file goes out after the caption once
// the export has returned, so a return of a million payments costs little
// more memory than the file itself, and a file that fails half way prints no
// row at all. The notices go the same way into a file of their own.
class JobForm final : public library::ReturnForm, public library::ReturnRowReceiver {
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
    library::ReturnRowReceiver* RowReceiver() override { return this; }

    // The notices go to a temporary file as they come, as the rows do: a file of a million
    // unknown payments prints them all and keeps none in memory. The late ones (items met
    // twice) are few and kept, to be printed among the others by line.
    bool ReturnWarning(int line, const QString& message, bool late) override
    {
        ++warningCount;
        if (late) {
            lateWarnings_.emplace_back(line, message);
            return true;
        }
        if (!warnings_.isOpen() && !warnings_.open())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário dos avisos do retorno: %1")
                                .arg(warnings_.errorString()));
        warningStream_.setDevice(&warnings_);
        warningStream_ << qint32(line) << message;
        if (warningStream_.status() != QDataStream::Ok)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo temporário dos avisos do retorno: %1")
                                .arg(warnings_.errorString()));
        return true;
    }

    void ReturnRow(const std::vector<Variant>& values) override
    {
        if (!rows_.isOpen() && !rows_.open())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário das linhas do retorno: %1")
                                .arg(rows_.errorString()));
        QString line;
        for (int f = 0; f < list.FieldCount() && f < static_cast<int>(values.size()); ++f) {
            if (f > 0)
                line += u';';
            line += PrintedListCell(ReturnListText(list.Fields(f).DataType(), values[static_cast<std::size_t>(f)]));
        }
        line += u'\n';
        const QByteArray bytes = line.toUtf8();
        if (rows_.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo temporário das linhas do retorno: %1")
                                .arg(rows_.errorString()));
        ++rowCount;
    }

    // Every notice, in line order (those given at the end among the others by line), through print.
    void printWarnings(const std::function<void(const QString&)>& print)
    {
        std::size_t late = 0;
        if (warnings_.isOpen()) {
            warnings_.flush();
            warnings_.seek(0);
            QDataStream in(&warnings_);
            while (!in.atEnd()) {
                qint32 line = 0;
                QString message;
                in >> line >> message;
                for (; late < lateWarnings_.size() && lateWarnings_[late].first < line; ++late)
                    print(lateWarnings_[late].second);
                print(message);
            }
        }
        for (; late < lateWarnings_.size(); ++late)
            print(lateWarnings_[late].second);
        for (const QString& warning : warnings)
            print(warning);
    }

    // The rows printed by ReturnRow, in order.
    void printRows(QTextStream& out)
    {
        if (!rows_.isOpen())
            return;
        rows_.flush();
        rows_.seek(0);
        while (!rows_.atEnd())
            out << QString::fromUtf8(rows_.readLine());
    }

    int modo = 0;
    QString caption = QStringLiteral("Confirmação de Agendamento");  // the screen's caption at creation
    bool processEnabled = false;
    db::MemoryDataset list;
    QString refusal;
    QStringList warnings;
    int rowCount = 0;
    int warningCount = 0;  // the notices taken one at a time

private:
    QString path_;
    QTemporaryFile rows_;
    QTemporaryFile warnings_;
    QDataStream warningStream_;
    std::vector<std::pair<int, QString>> lateWarnings_;
};

void printRows(JobForm& form, QTextStream& out)
{
    QStringList header;
    for (int f = 0; f < form.list.FieldCount(); ++f)
        header << form.list.Fields(f).FieldName();
    out << header.join(u';') << '\n';
    form.printRows(out);
    out << QStringLiteral("%1 linha(s)\n").arg(form.rowCount);
}

// BANCO ARQUIVO: a reader of the catalogue and a file that can be read.
const library::ExportEntry* checkReturn(const QStringList& arguments)
{
    requireArgumentCount(arguments, 2);
    const QString& reader = arguments[0];
    // A bank is named by its code, digits only: "-341" or " 341" is not Itaú's 341.
    if (!reader.isEmpty() && (reader.front().isDigit() || reader.front() == u'-' || reader.front() == u'+' ||
                              reader.front().isSpace()))
        bankCode(reader);
    const library::ExportEntry* entry = FindReturnExport(reader);
    if (!entry)
        refuseArguments(QStringLiteral("Banco ou leitor de retorno desconhecido: %1").arg(shownName(reader)), true);
    existingFile(arguments[1], QStringLiteral("O arquivo de retorno"));
    return entry;
}

// The detail records of a return file, by the record type of the FEBRABAN layouts:
// "3" at position 8 on the 240-position files; on the others anything but the
// header "0" and the trailer "9" at position 1.
int detailRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Read in blocks, a line at a time: a return of a million lines is not split
    // into a list. Which count applies is known only at the end (every non-empty
    // line 240 long), so both are kept.
    int records240 = 0, recordsOther = 0;
    bool cnab240 = true;
    auto line = [&](const char* text, qsizetype size) {
        if (size > 0 && text[size - 1] == '\r')
            --size;
        if (size == 0)
            return;
        cnab240 = cnab240 && size == 240;
        if (size > 7 && text[7] == '3')
            ++records240;
        if (text[0] != '0' && text[0] != '9')
            ++recordsOther;
    };
    constexpr qint64 block = 1 << 20;
    QByteArray pending;
    QByteArray chunk(block, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), block);
        if (got <= 0)
            break;
        const char* begin = chunk.constData();
        const char* end = begin + got;
        while (begin < end) {
            const char* newline = static_cast<const char*>(std::memchr(begin, '\n', std::size_t(end - begin)));
            if (!newline) {
                pending.append(begin, end - begin);
                break;
            }
            if (pending.isEmpty()) {
                line(begin, newline - begin);
            } else {
                pending.append(begin, newline - begin);
                line(pending.constData(), pending.size());
                pending.clear();
            }
            begin = newline + 1;
        }
    }
    line(pending.constData(), pending.size());
    return cnab240 ? records240 : recordsOther;
}

// Why a file that was read gave no row: it has no payment records, or none of them
// is an item of a payment batch of this database.
QString whyNoRows(const QString& path, const QString& database, bool warned)
{
    const int details = detailRecords(path);
    if (details == 0)
        return QStringLiteral("Nenhuma linha: o arquivo %1 não tem registros de pagamento (detalhe), só header e trailer.")
            .arg(path);
    if (warned)
        return QStringLiteral("Nenhuma linha: nenhum dos %1 registro(s) de pagamento do arquivo foi considerado; veja os avisos.")
            .arg(details);
    return QStringLiteral("Nenhuma linha: nenhum dos %1 registro(s) de pagamento do arquivo corresponde a um item de "
                          "lote de pagamento do banco de dados %2; confira se o retorno é desta empresa e deste banco.")
        .arg(details)
        .arg(database);
}

int runReturn(HostContext& context)
{
    QTextStream& out = context.out;
    QTextStream err(stderr);
    const library::ExportEntry* entry = checkReturn(context.arguments);
    const QString path = context.arguments[1];
    const std::string name(entry->name);
    auto run = reinterpret_cast<library::ReturnFileExport>(context.library.symbol(name.c_str()));
    if (!run) {
        err << QStringLiteral("A biblioteca %1 não tem a função %2.\n")
                   .arg(context.library.path(), QString::fromStdString(name));
        return 1;
    }
    JobForm form(path);
    library::ReturnForm* reference = &form;
    if (!callLibrary(out, err, [&] { run(&reference); }))
        return 1;
    if (!form.refusal.isEmpty()) {
        err << InPortuguese(form.refusal) << '\n';
        return 1;
    }
    out << QStringLiteral("Retorno: %1 (%2)\n")
               .arg(QString::fromUtf8(entry->caption.data(), qsizetype(entry->caption.size())), path);
    out << QStringLiteral("%1; ModoRetorno %2; Processa Retorno %3\n")
               .arg(form.caption)
               .arg(form.modo)
               .arg(form.processEnabled ? QStringLiteral("habilitado") : QStringLiteral("desabilitado"));
    printRows(form, out);
    if (form.rowCount == 0)
        out << whyNoRows(path, context.session.databasePath(), !form.warnings.isEmpty() || form.warningCount > 0) << '\n';
    out.flush();
    form.printWarnings([&err](const QString& warning) { err << QStringLiteral("Aviso: ") << InPortuguese(warning) << '\n'; });
    return 0;
}

const HostRegistrar returnJob(HostJob{
    QStringLiteral("retorno"),
    QStringLiteral("lê o arquivo de retorno de pagamentos do banco e lista uma linha por pagamento (nada é gravado)\n"
                   "BANCO: o leitor (cnab240, brasil, bradesco, bradescocnab240, hsbc, itau, real, santander,\n"
                   "       unibanco, safra) ou o código do banco (1, 237, 399, 341, 356, 33, 409, 422)\n"
                   "ARQUIVO: o arquivo de retorno"),
    runReturn, QStringLiteral("BANCO ARQUIVO"), [](const QStringList& arguments) { checkReturn(arguments); }});

} // namespace

} // namespace torka::host
