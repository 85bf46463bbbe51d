// What every return reader shares: the result of a run, the host screen it is
// shown on, and the run context that counts records, makes the item look-ups and
// collects the notices for the clerk.
//
// A reader reads the whole file into a ReturnResult first and the screen is
// filled only when the file was read to its end, so a file that fails half way
// leaves an empty list and a message naming the line, never a partial list.
#pragma once

#include "finance/return_files/ItemLookup.h"
#include "finance/return_files/LargeBlockAllocator.h"
#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/ReturnRow.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <optional>
#include <vector>

namespace torka::returns {

inline const QString kCaptionPagamentos = QStringLiteral("Confirmação de Pagamentos");
inline const QString kCaptionAgendamento = QStringLiteral("Confirmação de Agendamento");
inline const QString kCaptionConsistencia = QStringLiteral("Consistência de Arquivo");
inline const QString kRemessaRecusada =
    QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");

// A notice for the clerk about one line of the file: a record whose look-up
// failed, a payment that appears twice, an occurrence the reader cannot judge.
struct ReturnWarning {
    int line = 0;
    QString message;
};

struct ReturnResult {
    std::vector<ReturnRow> rows;
    std::optional<QString> caption;     // Label8; unset keeps the screen's caption
    std::optional<int> modoRetorno;     // unset keeps the screen's mode
    bool processEnabled = false;        // b_processa
    std::optional<QString> refusal;     // a remittance file given as a return file
    std::vector<ReturnWarning> warnings;
};

// Where a reader puts its rows when the caller does not want them kept in the
// result (a batch job, the reading benchmark).
class RowSink {
public:
    virtual ~RowSink() = default;
    // A row, taken during the call: its texts may point into the reader's own buffer,
    // which the next row writes over, so a text kept past the call is copied out whole.
    virtual void add(ReturnRow&& row) = 0;
    // A notice as it is met, in line order: true when the sink takes it (a job that prints
    // them), and the result keeps none of those, so a file of a million unknown payments
    // costs no more memory than one without. The notices of items met more than once are
    // known only at the end: they stay in the result, in line order, for the caller to put
    // among the others by line.
    virtual bool warning(const ReturnWarning&) { return false; }
};

// A reader: the whole file, the look-ups, and the screen's mode before the run
// (some readers read it back at the end).
using ReaderFunction = ReturnResult (*)(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                       RowSink* sink);

// The host's return screen `TF_Processar_Retorno`, as the readers use it.
class ReturnScreen {
public:
    virtual ~ReturnScreen() = default;
    virtual QString returnFilePath() const = 0;             // Edit2
    virtual int modoRetorno() const = 0;                    // ModoRetorno
    virtual void setModoRetorno(int mode) = 0;
    virtual void setCaption(const QString& caption) = 0;    // Label8
    virtual void setProcessEnabled(bool enabled) = 0;       // b_processa
    virtual void clearRows() = 0;                           // Q_Retorno emptied
    virtual void setRows(const std::vector<ReturnRow>& rows) = 0;  // filled, on its first row
    // A screen that passes the rows on (a batch job) takes them here as they
    // are read, and setRows then gets none; nullptr keeps them for setRows.
    virtual RowSink* rowSink() { return nullptr; }
    virtual void showRefusal(const QString& message) = 0;   // warning box with OK
    virtual void showWarnings(const std::vector<ReturnWarning>& warnings) = 0;
};

// One run on the host screen: empties the list, reads the file named on the
// screen, then shows the rows, caption, mode, button and notices. Errors of the
// file or of the database reach the caller as exceptions, with the list empty.
void runReader(ReaderFunction reader, ReturnScreen& screen, ItemLookup& lookup);

// Kinds of item a record can answer.
enum class ItemKind { Payment, Transfer, Modality };

// The run context of one reader.
class ReturnRun {
public:
    ReturnRun(const ReturnFile& file, ItemLookup& lookup, RowSink* sink = nullptr)
        : file_(file), lookup_(lookup), sink_(sink) {}

    const ReturnFile& file() const { return file_; }
    ReturnResult& result() { return result_; }
    // Whether the rows go to a sink, one at a time, instead of being kept: their texts
    // then need to hold only until the next row (TextBlock::UntilNextRow).
    bool rowsPassOn() const { return sink_ != nullptr; }

    // Counts a taken record and gives its ID.
    std::int64_t nextId() { return ++counter_; }
    std::int64_t counter() const { return counter_; }

    // Look-ups of a taken record. A failing look-up is noted as a warning naming
    // the line and counts as not found; so is an item that is not found; a
    // payment met a second time is noted.
    std::optional<PaymentItem> paymentItem(const RecordLine& line, std::int64_t key);
    bool transferItem(const RecordLine& line, std::int64_t key);
    std::optional<std::int64_t> modalityByTrackingCode(const RecordLine& line, const QString& code);
    std::optional<std::int64_t> paymentItemOfModality(const RecordLine& line, std::int64_t modality);

    // A payment number that should be a number and is not, that is blank, or
    // whose digits are too many for an item key: noted, not found.
    void badPaymentNumber(const RecordLine& line, const QString& shown, bool tooLong = false);
    // A line between header and trailer that no rule of the reader takes.
    void strayLine(const RecordLine& line, std::string_view recordType);
    void warn(const RecordLine& line, const QString& message);

    void addRow(ReturnRow&& row);
    // A two-character occurrence code as text, shared between rows, read at
    // `pos` of the line. A code that is not two letters or digits refuses the
    // file naming the line (a damaged code would turn a payment into a
    // refusal); one the bank's table does not have is a notice, once a file.
    // `bank`: whose table; none, the code's form alone is checked.
    const QString& code(const RecordLine& line, int pos, std::optional<std::int64_t> bank);
    // The result, with the notices of items met more than once, in line order.
    ReturnResult finish();

private:
    // Items found, with their line: repeats are told at the end, which costs a
    // sort of a list that is usually in order already instead of a hash look-up
    // per record.
    using Found = std::vector<std::pair<std::int64_t, int>, LargeBlockAllocator<std::pair<std::int64_t, int>>>;  // key, line
    // The same list as it is kept during the run: each key and line as its
    // difference from the one before, in a variable-length code of one byte
    // per seven bits, so the usual record (the next item, the next line or
    // two) takes two bytes instead of sixteen: fresh memory is dear on a
    // virtual machine, and a million found items would take 16 MB of it.
    class FoundItems {
    public:
        // Room for every item of a file of `records` lines (taken from the
        // system as it is written: what is not written costs nothing).
        void reserve(std::size_t records);
        bool empty() const { return size_ == 0; }
        void add(std::int64_t key, int line)
        {
            increasing_ = increasing_ && (size_ == 0 || key > key_);
            const std::uint64_t keyStep = zigzag(static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(key_));
            const std::uint64_t lineStep = zigzag(static_cast<std::uint64_t>(static_cast<std::int64_t>(line) - line_));
            key_ = key;
            line_ = line;
            // Room for the longest entry, ten bytes a step, written in place.
            if (room_.size() - size_ < 20) [[unlikely]]
                grow();
            unsigned char* out = room_.data() + size_;
            if ((keyStep | lineStep) < 0x80) {
                // The usual record: a byte each.
                out[0] = static_cast<unsigned char>(keyStep);
                out[1] = static_cast<unsigned char>(lineStep);
                size_ += 2;
                return;
            }
            out = put(put(out, keyStep), lineStep);
            size_ = static_cast<std::size_t>(out - room_.data());
        }
        // Whether every key is above the one before: no item is met twice.
        bool increasing() const { return increasing_; }
        // The keys and lines, in the order they were added.
        Found all() const;

    private:
        // Differences of either sign, as zigzag numbers (0, -1, 1, -2 ... as 0, 1, 2, 3 ...).
        static std::uint64_t zigzag(std::uint64_t difference) { return (difference << 1) ^ (0 - (difference >> 63)); }
        static unsigned char* put(unsigned char* out, std::uint64_t v)
        {
            for (; v >= 0x80; v >>= 7)
                *out++ = static_cast<unsigned char>(v | 0x80);
            *out++ = static_cast<unsigned char>(v);
            return out;
        }
        // More room, the bytes so far kept.
        void grow();

        // Bytes taken from the system and left unset until they are written (a vector
        // would set them all as it grows).
        class Room {
        public:
            Room() = default;
            ~Room() { release(); }
            Room(const Room&) = delete;
            Room& operator=(const Room&) = delete;
            std::size_t size() const { return size_; }
            unsigned char* data() { return data_; }
            const unsigned char* data() const { return data_; }
            // Room for `size` bytes, the first `kept` of the room before kept.
            void resize(std::size_t size, std::size_t kept);

        private:
            void release();
            unsigned char* data_ = nullptr;
            std::size_t size_ = 0;
        };
        Room room_;
        std::size_t size_ = 0;
        std::int64_t key_ = 0, line_ = 0;
        bool increasing_ = true;
    };
    void noteRepeats(const FoundItems& found, ItemKind kind);
    void noteMatch(int line, ItemKind kind, const QString& key, int firstLine);
    void lookupFailed(const RecordLine& line, const QString& key, const std::exception& error);
    // A record whose item is not (or no longer) waiting for its return.
    void notFound(const RecordLine& line, ItemKind kind, QStringView key);
    void warn(int line, const QString& message);
    // "Linha %1: " and the parts of the message, put together in one text of its size: a file
    // of a million unknown payments has a million of them.
    void warn(int line, std::initializer_list<QStringView> parts);

    const ReturnFile& file_;
    ItemLookup& lookup_;
    ReturnResult result_;
    std::int64_t counter_ = 0;
    RowSink* sink_;
    FoundItems foundPayments_, foundTransfers_;
    std::unordered_map<QString, int> seenCodes_;              // tracking code -> first line
    std::vector<std::pair<std::uint16_t, QString>> codeTexts_;  // a file has a handful of codes
    std::vector<std::pair<std::int64_t, std::uint16_t>> checkedCodes_;  // bank and code looked up
    bool finishing_ = false;  // the notices of repeats go into the result
};

// The bank's occurrence codes of a record (IR1 to IR5), as sent, blanks trimmed.
using OccurrenceCodes = std::array<QString, 5>;
bool hasCode(const OccurrenceCodes& codes, const char* code);

// Outcome of a record, the same in every reader.
enum class Outcome { None, Paid, Scheduled, Rejected };

// Writes SITUACAO, DATA_PAGAMENTO and AGENDAMENTO. A scheduled payment is
// accepted ("OK") with the date the bank scheduled it for, and AGENDAMENTO 1 in
// every reader, so the host settles nothing the bank has only scheduled.
void applyOutcome(ReturnRow& row, Outcome outcome, const std::optional<QDate>& paymentDate,
                  bool writesAgendamento);

// Raises ReturnFileError for an empty file.
void requireLines(const ReturnFile& file);
// Raises ReturnFileError for a file of another layout (every line of one
// length other than `length`, or a first line longer than it) and names the
// first line longer than `length` (edited, or written in another code page: a
// UTF-8 "Á" takes two positions and shifts every field after it). A shorter
// line is read padded (wholeLine).
void requireLineLength(const ReturnFile& file, int length);

// A line shorter than the layout's `length` (transfers that cut trailing
// blanks) is read as if padded with blanks: its bytes are copied into `room`
// and the line given back views them, valid until `room` is used again; the
// run notes the line. A line of the layout's length is given back as it is.
RecordLine padShortLine(ReturnRun& run, const RecordLine& line, int length, std::string& room);
inline RecordLine wholeLine(ReturnRun& run, const RecordLine& line, int length, std::string& room)
{
    return line.length() < length ? padShortLine(run, line, length, room) : line;
}
// Whether a line that arrived with `givenLength` positions lost the field at [pos, pos + width)
// that decides its record's outcome: read as blanks it could turn a payment into a refusal
// or the reverse, so the record then gives no outcome and the run notes it, naming `what`.
bool outcomeFieldLost(ReturnRun& run, const RecordLine& line, int givenLength, int pos, int width, const QString& what);
// Raises ReturnFileError when the last line is not the file's trailer: a file
// cut short would otherwise lose its last records without a word.
void requireTrailer(const ReturnFile& file, int pos, char type);

} // namespace torka::returns
