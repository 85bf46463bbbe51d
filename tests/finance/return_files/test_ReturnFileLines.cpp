// How a return file is cut into lines, the same whether it comes from memory,
// from a small file on disk (read) or from a large one (mapped): CR LF or a
// bare LF ends a line, the last line may lack its ending, blank lines after the
// last record are not records, and lines of other lengths keep their own.
#include "finance/return_files/LineScan.h"
#include "finance/return_files/ReturnFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torka::returns;

namespace {

std::vector<std::string> linesOf(const ReturnFile& file)
{
    std::vector<std::string> out;
    for (int i = 0; i < file.lineCount(); ++i) {
        const RecordLine line = file.line(i);
        EXPECT_EQ(line.number(), i + 1);
        out.emplace_back(line.bytes());
    }
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

const std::string A(240, 'A'), B(240, 'B'), C(239, 'C');

const Case kCases[] = {
    {"lines of one length ended by CR LF", A + "\r\n" + B + "\r\n", {A, B}},
    {"a last line without its ending", A + "\r\n" + B, {A, B}},
    {"a last line ended by a bare LF", A + "\r\n" + B + "\n", {A, B}},
    {"bare LF throughout", A + "\n" + B + "\n", {A, B}},
    {"a shorter line between", A + "\r\n" + C + "\r\n" + B + "\r\n", {A, C, B}},
    {"a shorter last line", A + "\r\n" + B + "\r\n" + C, {A, B, C}},
    {"one line ended by LF among CR LF", A + "\n" + B + "\r\n" + A + "\r\n", {A, B, A}},
    {"blank lines after the last record", A + "\r\n" + B + "\r\n\r\n   \r\n", {A, B}},
    {"a blank line between records is kept", A + "\r\n\r\n" + B + "\r\n", {A, "", B}},
    {"nothing", "", {}},
    {"only blank lines", "\r\n\r\n", {}},
};

TEST(ReturnFileLines, EveryShapeOfLinesFromMemoryAndFromDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(ReturnFile::fromBytes(QByteArray::fromStdString(c.bytes))), c.lines);

        // Small: read. Large (the same lines after 20,000 copies of the first
        // one, some 5 MB): mapped.
        const std::string firstLine = c.bytes.substr(0, c.bytes.find('\n') + 1);
        for (const int copies : {0, 20000}) {
            SCOPED_TRACE(copies);
            if (copies && (c.lines.empty() || firstLine.size() < 2))
                continue;
            std::string bytes;
            bytes.reserve(firstLine.size() * static_cast<std::size_t>(copies) + c.bytes.size());
            for (int i = 0; i < copies; ++i)
                bytes += firstLine;
            bytes += c.bytes;
            const QString path = dir.filePath(QStringLiteral("retorno.ret"));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes.data(), static_cast<qint64>(bytes.size()));
            out.close();
            const ReturnFile file = ReturnFile::load(path);
            EXPECT_EQ(file.name(), path);
            ASSERT_EQ(file.lineCount(), copies + static_cast<int>(c.lines.size()));
            if (copies)
                EXPECT_EQ(file.line(copies - 1).bytes(), c.lines.front());
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                const RecordLine line = file.line(copies + static_cast<int>(i));
                EXPECT_EQ(line.number(), copies + static_cast<int>(i) + 1);
                EXPECT_EQ(line.bytes(), c.lines[i]);
            }
            // The pages of the lines read given back (as the readers do), every
            // line still reads as before: the page comes back from the file.
            file.releaseLinesBefore(file.lineCount() - 1);
            if (copies)
                EXPECT_EQ(file.line(0).bytes(), c.lines.front());
            for (std::size_t i = 0; i < c.lines.size(); ++i)
                EXPECT_EQ(file.line(copies + static_cast<int>(i)).bytes(), c.lines[i]);
            // Read in order, as the readers read, the lines are the same.
            LineReader lines(file);
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                const RecordLine line = lines.line(copies + static_cast<int>(i));
                EXPECT_EQ(line.number(), copies + static_cast<int>(i) + 1);
                EXPECT_EQ(line.bytes(), c.lines[i]);
            }
        }
    }
}

// A large file is cut into lines and read a block at a time: a line, or the
// CR LF that ends it, may fall across two blocks. Files of some 5 MB whose
// lines have one length (17 bytes with the CR LF: one of them ends exactly
// across the first two blocks of 1 MB), lengths of their own, a line longer
// than a block, bare LFs, give the lines they give from memory.
TEST(ReturnFileLines, ALargeFileGivesTheLinesItGivesFromMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto uniform = [](std::size_t length, const char* ending) {
        std::string bytes;
        for (int i = 0; bytes.size() < 5'000'000; ++i)
            bytes += std::string(length, static_cast<char>('A' + i % 26)) + ending;
        return bytes;
    };
    std::string ragged;
    for (int i = 0; ragged.size() < 5'000'000; ++i)
        ragged += std::string(static_cast<std::size_t>(i * 7 % 301), static_cast<char>('a' + i % 26)) +
                  (i % 3 ? "\r\n" : "\n");
    std::string longLine = uniform(240, "\r\n");
    longLine.insert(1'000'000, std::string(1'500'000, 'L') + "\r\n");
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"lines of 15 and CR LF", uniform(15, "\r\n")},
        {"lines of 15 and LF", uniform(15, "\n")},
        {"lines of 240 and CR LF, the last without", uniform(240, "\r\n") + std::string(240, 'Z')},
        {"lines of their own lengths and endings", ragged},
        {"a line longer than a block", longLine},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const QString path = dir.filePath(QStringLiteral("grande.ret"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(f.bytes.data(), static_cast<qint64>(f.bytes.size()));
        out.close();
        const std::vector<std::string> expected = linesOf(ReturnFile::fromBytes(QByteArray::fromStdString(f.bytes)));
        const ReturnFile file = ReturnFile::load(path);
        ASSERT_EQ(linesOf(file), expected);
        LineReader lines(file);
        std::size_t differ = 0;
        for (int i = 0; i < file.lineCount(); ++i)
            differ += lines.line(i).bytes() != expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(differ, 0u);
    }
}

// A large file cut on disk while it is read (its lines were found, the reading goes on):
// the lines it no longer has are a fault of the file, told as one, never a read of pages
// that are gone; the lines before the cut read as they were.
TEST(ReturnFileLines, ALargeFileCutWhileItIsReadIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string bytes;
    for (int i = 0; bytes.size() < 6'000'000; ++i)
        bytes += std::string(240, static_cast<char>('A' + i % 26)) + "\r\n";
    const QString path = dir.filePath(QStringLiteral("grande.ret"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
    const ReturnFile file = ReturnFile::load(path);
    ASSERT_EQ(file.lineCount(), static_cast<int>(bytes.size() / 242));
    ASSERT_TRUE(QFile::resize(path, 2'000'000));
    LineReader lines(file);
    int read = 0;
    try {
        for (; read < file.lineCount(); ++read)
            ASSERT_EQ(lines.line(read).bytes(), std::string(240, static_cast<char>('A' + read % 26)));
        FAIL() << "every line read from a cut file";
    } catch (const ReturnFileError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("diminuiu"))) << error.Message().toStdString();
    }
    EXPECT_LE(read, 2'000'000 / 242);
}

// A control character anywhere in a large file (read a block at a time, 32 bytes at a
// glance) refuses it naming its line and position: at each place across a block's edge,
// a bare CR, DEL, NUL, a tab; the letters of the code page above 0x7F are no control.
TEST(ReturnFileLines, AControlCharacterOfALargeFileIsFoundWhereverItLies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string clean;
    for (int i = 0; clean.size() < 4'300'000; ++i)
        clean += std::string(240, static_cast<char>('A' + i % 26)) + "\r\n";
    const QString path = dir.filePath(QStringLiteral("grande.ret"));
    const auto load = [&](const std::string& bytes) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        out.close();
        return ReturnFile::load(path);
    };
    for (const char high : {'\x80', '\x9F', '\xE0', '\xFF'}) {
        std::string bytes = clean;
        bytes[1'048'576] = high;
        bytes[2'000'001] = high;
        EXPECT_NO_THROW(load(bytes)) << int(static_cast<unsigned char>(high));
    }
    struct Place {
        char control;
        std::size_t at;
    };
    std::vector<Place> places;
    for (const char control : {'\x01', '\x7F', '\r'})
        for (std::size_t at = 1'048'570; at < 1'048'580; ++at)  // across the end of the first block
            places.push_back({control, at});
    for (const char control : {'\x1F', '\0', '\t'}) {
        places.push_back({control, 3'000'000 + 242 * 7 + 5});
        places.push_back({control, clean.size() - 5});  // among the last bytes, past the last whole glance
    }
    for (const auto& [control, at] : places) {
        std::string bytes = clean;
        bytes[at] = control;
        const int line = static_cast<int>(at / 242) + 1;
        const int column = static_cast<int>(at % 242) + 1;
        try {
            load(bytes);
            ADD_FAILURE() << "not refused: code " << int(control) << " at " << at;
        } catch (const ReturnFileError& error) {
            EXPECT_EQ(error.line(), line) << int(control) << " at " << at;
            EXPECT_TRUE(error.Message().contains(QStringLiteral("posição %1 ").arg(column)))
                << error.Message().toStdString();
        }
    }
}

// Lines of the first one's length and ending are taken a whole line at a time when a
// block holds them; fed a byte at a time no block does, so each byte is looked at on its
// own. Any line of another form, a control byte at any place of a line or of its ending,
// and bytes just beside the control ones give, in blocks of every size, what they give a
// byte at a time.
TEST(ReturnFileLines, WholeLinesAtATimeFindWhatBytesAtATimeFind)
{
    struct Scan {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;
        std::size_t uniform, length, stride, fault;
        bool operator==(const Scan&) const = default;
    };
    const auto scan = [](const std::string& bytes, std::size_t block) {
        LineScan s(bytes.size());
        for (std::size_t at = 0; at < bytes.size(); at += block)
            s.feed(bytes.data() + at, std::min(block, bytes.size() - at), at);
        s.finish();
        return Scan{{s.lines.begin(), s.lines.end()}, s.uniform, s.length, s.stride, s.fault};
    };
    for (const std::size_t length : {1, 15, 16, 17, 64, 65, 240})
        for (const std::string ending : {"\r\n", "\n"}) {
            std::vector<std::string> lines;
            for (int i = 0; i < 6; ++i)
                lines.push_back(std::string(length, static_cast<char>('A' + i)) + ending);
            const auto join = [&lines] {
                std::string bytes;
                for (const std::string& l : lines)
                    bytes += l;
                return bytes;
            };
            std::vector<std::string> files{join()};
            for (std::size_t at = 0; at < lines[3].size(); ++at)
                for (const char c : {'\0', '\x1F', '\x7F', '\r', '\n', ' ', '\x7E', '\x80'}) {
                    const std::string kept = lines[3];
                    lines[3][at] = c;
                    files.push_back(join());
                    lines[3] = kept;
                }
            for (const std::string& other : {std::string(length + 1, 'x') + ending, std::string(length - 1, 'x') + ending,
                                             std::string(length, 'x') + (ending == "\n" ? "\r\n" : "\n")}) {
                const std::string kept = lines[3];
                lines[3] = other;
                files.push_back(join());
                lines[3] = kept;
            }
            std::string unended = join();
            unended.resize(unended.size() - ending.size());
            files.push_back(unended);
            for (const std::string& bytes : files) {
                const Scan byBytes = scan(bytes, 1);
                for (const std::size_t block : {length + 1, length + ending.size(), 3 * length + 5, bytes.size()})
                    if (!(scan(bytes, block) == byBytes)) {
                        ADD_FAILURE() << "lines of " << length << ", block " << block << ": "
                                      << QByteArray::fromStdString(bytes).toPercentEncoding().toStdString();
                        return;
                    }
            }
        }
}

TEST(ReturnFileLines, AFileThatCannotBeOpenedIsSaidSo)
{
    QTemporaryDir dir;
    EXPECT_THROW(ReturnFile::load(dir.filePath(QStringLiteral("nenhum.ret"))), ReturnFileError);
}

TEST(ReturnFileLines, CopiesOfAFileShareItsLines)
{
    ReturnFile copy = ReturnFile::fromBytes(QByteArray::fromStdString(A + "\r\n" + C + "\r\n"));
    {
        const ReturnFile original = ReturnFile::fromBytes(QByteArray::fromStdString(A + "\r\n" + B + "\r\n"));
        copy = original;
    }
    EXPECT_EQ(linesOf(copy), (std::vector<std::string>{A, B}));
}

} // namespace
