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
#include "platform/values/SystemErrors.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <sys/sendfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace torka::host {

namespace {

// Writes UTF-8 text to a stream: straight to its device when it has one (what the stream
// holds goes first), else as text, which must then end between two characters.
void writeUtf8(QTextStream& stream, const char* text, qsizetype size)
{
    if (QIODevice* device = stream.device()) {
        stream.flush();
        device->write(text, size);
    } else {
        stream << QString::fromUtf8(text, size);
    }
}

// A temporary file written through a buffer of its own, then copied out whole: the job's
// rows and notices wait in one until the file is known to be whole. The text it holds is
// UTF-8, as the job prints it.
class SpoolFile {
public:
    explicit SpoolFile(const char* what) : what_(what) {}

    // Room for `size` more bytes at the buffer's end, where the text is written in place;
    // commit then says where it ends.
    char* room(std::size_t size)
    {
        if (size_ + size > capacity_) {
            const std::size_t capacity = std::max(size_ + size, 2 * capacity_);
            std::unique_ptr<char[]> grown(new char[capacity]);
            if (size_ > 0)
                std::memcpy(grown.get(), buffer_.get(), size_);
            buffer_ = std::move(grown);
            capacity_ = capacity;
        }
        return buffer_.get() + size_;
    }
    void commit(const char* end) { size_ = std::size_t(end - buffer_.get()); }
    void append(const char* data, std::size_t size)
    {
        std::memcpy(room(size), data, size);
        size_ += size;
    }
    // The buffer goes to the file once it holds a block.
    void spill()
    {
        if (size_ >= kBlock)
            flush();
    }
    void flush()
    {
        if (size_ == 0)
            return;
        if (!file_.isOpen() && !file_.open())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário %1: %2")
                                .arg(QLatin1String(what_), file_.errorString()));
        if (file_.write(buffer_.get(), qint64(size_)) != qint64(size_))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo temporário %1: %2")
                                .arg(QLatin1String(what_), file_.errorString()));
        written_ += qint64(size_);
        size_ = 0;
    }
    // The bytes written so far.
    qint64 written() const { return written_ + qint64(size_); }

    // Everything written, block by block.
    void readBack(const std::function<void(const char*, qsizetype)>& take)
    {
        if (file_.isOpen()) {
            file_.flush();
            file_.seek(0);
            QByteArray block(kBlock, Qt::Uninitialized);
            for (qint64 got; (got = file_.read(block.data(), block.size())) > 0;)
                take(block.constData(), qsizetype(got));
        }
        if (size_ > 0)
            take(buffer_.get(), qsizetype(size_));
    }

    // The bytes [from, to), whole lines, printed on the stream after what it holds: to a
    // file or pipe copied by the system where it can (not to an output opened to append),
    // else through a buffer; a stream without a device takes them as text, a line at a time.
    void copyTo(QTextStream& stream, qint64 from, qint64 to)
    {
        if (from >= to)
            return;
        flush();
        file_.flush();
        if (auto* target = qobject_cast<QFileDevice*>(stream.device()); target && target->handle() >= 0) {
            stream.flush();
            target->flush();
            off_t offset = from;
            while (offset < to) {
                const ssize_t sent = ::sendfile(target->handle(), file_.handle(), &offset, std::size_t(to - offset));
                if (sent <= 0 && !(sent < 0 && errno == EINTR))
                    break;
            }
            from = offset;
        }
        if (from >= to || !file_.seek(from))
            return;
        // Where the system could not copy them (or stopped half way), through a buffer.
        QByteArray block(kBlock, Qt::Uninitialized);
        std::string pending;
        for (qint64 got; from < to && (got = file_.read(block.data(), std::min<qint64>(block.size(), to - from))) > 0;) {
            from += got;
            if (stream.device()) {
                writeUtf8(stream, block.constData(), qsizetype(got));
                continue;
            }
            pending.append(block.constData(), std::size_t(got));
            const std::size_t end = pending.rfind('\n') + 1;
            writeUtf8(stream, pending.data(), qsizetype(end));
            pending.erase(0, end);
        }
        writeUtf8(stream, pending.data(), qsizetype(pending.size()));
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    const char* what_;
    QTemporaryFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0, capacity_ = 0;
    qint64 written_ = 0;  // to the file
};

// The return form of the job: the file it was given, and what the library
// leaves on it. The rows are not kept in the list: each is printed as it
// comes into a temporary file, and that file goes out after the caption once
// the export has returned, so a return of a million payments costs little
// more memory than the file itself, and a file that fails half way prints no
// row at all. The notices go the same way into a file of their own.
class JobForm final : public library::ReturnForm, public library::ReturnCellReceiver {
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
    library::ReturnCellReceiver* CellReceiver() override { return this; }

    // The notices go to a temporary file as they come, printed as the job prints them, and
    // the place of each, after its line number, to another, as the rows do: a file of a
    // million unknown payments prints them all and keeps none in memory. The late ones
    // (items met twice) are few and kept, to be printed among the others by line.
    bool ReturnWarning(int line, const QString& message, bool late) override
    {
        ++warningCount;
        if (late) {
            lateWarnings_.emplace_back(line, message);
            return true;
        }
        const std::int64_t place[2] = {line, warnings_.written()};
        places_.append(reinterpret_cast<const char*>(place), sizeof place);
        places_.spill();
        // Written in UTF-8 straight into the buffer, without a text of bytes made per notice.
        const QString text = InPortuguese(message);
        constexpr char kPrefix[] = "Aviso: ";
        constexpr std::size_t kPrefixSize = sizeof kPrefix - 1;
        char* at = warnings_.room(kPrefixSize + 3 * std::size_t(text.size()) + 16 + 1);
        std::memcpy(at, kPrefix, kPrefixSize);
        at = WriteUtf8(at + kPrefixSize, text);
        *at++ = '\n';
        warnings_.commit(at);
        warnings_.spill();
        return true;
    }

    void ReturnCells(const library::ReturnCell* cells, int count) override
    {
        if (columns_ < 0)
            columns_ = std::min(list.FieldCount(), count);  // the list's columns, read at the first row
        // Written in the room a row usually takes, else in the room its cells may take.
        constexpr std::size_t usual = 4096;
        char* end = cells_.WriteRow(rows_.room(usual), usual, cells, columns_);
        if (!end) {
            const std::size_t bound = PrintedReturnCells::RowBound(cells, columns_);
            end = cells_.WriteRow(rows_.room(bound), bound, cells, columns_);
        }
        rows_.commit(end);
        rows_.spill();
        ++rowCount;
    }

    // Every notice, in line order (those given at the end among the others by line).
    void printWarnings(QTextStream& err)
    {
        std::size_t late = 0;
        const auto printLateBefore = [&](qint64 line) {
            for (; late < lateWarnings_.size() && lateWarnings_[late].first < line; ++late) {
                const QByteArray text = printedWarning(lateWarnings_[late].second);
                writeUtf8(err, text.constData(), text.size());
            }
        };
        // The notices as they came, cut where a late one goes: before the first of a later line.
        qint64 printed = 0;
        std::int64_t place[2];
        std::size_t held = 0;  // the bytes of a place that a block cut
        if (!lateWarnings_.empty())
            places_.readBack([&](const char* data, qsizetype size) {
                for (qsizetype at = 0; late < lateWarnings_.size() && at < size;) {
                    const std::size_t take = std::min(sizeof place - held, std::size_t(size - at));
                    std::memcpy(reinterpret_cast<char*>(place) + held, data + at, take);
                    at += qsizetype(take);
                    if ((held += take) < sizeof place)
                        break;
                    held = 0;
                    if (lateWarnings_[late].first < place[0]) {
                        warnings_.copyTo(err, printed, place[1]);
                        printed = place[1];
                        printLateBefore(place[0]);
                    }
                }
            });
        warnings_.copyTo(err, printed, warnings_.written());
        printLateBefore(std::numeric_limits<qint64>::max());
        for (const QString& warning : warnings) {
            const QByteArray text = printedWarning(warning);
            writeUtf8(err, text.constData(), text.size());
        }
    }

    // The rows printed by ReturnCells, in order.
    void printRows(QTextStream& out) { rows_.copyTo(out, 0, rows_.written()); }

    int modo = 0;
    QString caption = QStringLiteral("Confirmação de Agendamento");  // the screen's caption at creation
    bool processEnabled = false;
    db::MemoryDataset list;
    QString refusal;
    QStringList warnings;
    int rowCount = 0;
    int warningCount = 0;  // the notices taken one at a time

private:
    static QByteArray printedWarning(const QString& message)
    {
        return (QStringLiteral("Aviso: ") + InPortuguese(message) + u'\n').toUtf8();
    }

    QString path_;
    int columns_ = -1;
    PrintedReturnCells cells_;
    SpoolFile rows_{"das linhas do retorno"};
    SpoolFile warnings_{"dos avisos do retorno"};
    SpoolFile places_{"dos avisos do retorno"};  // [line, where in warnings_] of each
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
    form.printWarnings(err);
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
