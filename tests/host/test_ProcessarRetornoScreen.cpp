// The host's return screen on the loaded libtorka.so: the bank's export fills
// the screen's list, and an error of the export reaches the application's
// exception handler through a real click on the start button.
#include "finance/return_files/SampleFiles.h"
#include "host/HostLibrary.h"
#include "host/ReturnListModel.h"
#include "host/U_Processar_Retorno.h"
#include "library/Exports.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Schema.h"
#include "platform/values/Exceptions.h"
#include "platform/values/ListCell.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace torka;
using torka::returns::testing::Cnab240;
using torka::returns::testing::Line;

namespace {

const Cnab240 kSantander{33};

Line segA(const std::string& number, const std::string& codes)
{
    return kSantander.detail('A').num(21, 3, 33).num(24, 5, 1).num(30, 12, 2).alpha(44, 30, "FAVORECIDO")
        .alpha(74, 20, number).at(94, "01082024").num(120, 15, 150).at(155, "02082024").num(163, 15, 150)
        .alpha(231, 10, codes);
}

std::vector<Line> santanderFile(Line header)
{
    return {header, kSantander.batch(41), segA("1", "00"), segA("2", "AG"), kSantander.batchTrailer(),
            kSantander.fileTrailer()};
}

class ProcessarRetornoScreen : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        session = torka::test::seedModel().openCopy(dir.filePath("empresa.db"));
        session->execute("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 101, 901, null)");
        session->execute("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (2, 102, 902, null)");
        session->execute("insert into torka_fin.ocorrencia_retorno values (33, '00', 'Crédito efetivado')");
        hostBase.emplace(QStringLiteral("Host_Base"));
        hostBase->SetHandle(session);
        loaded.emplace(QStringLiteral(TORKA_LIBRARY_PATH));
        loaded->dbSync(session.get());

        form = ui::NewForm<host::TF_Processar_Retorno>();
        form->RunExport = [this](const char* name, library::ReturnForm** reference) {
            reinterpret_cast<library::ReturnFileExport>(loaded->symbol(name))(reference);
        };
        form->SelectBank(QStringLiteral("santander"));
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        loaded.reset();
        hostBase.reset();
    }

    QString WriteFile(const char* name, const std::vector<Line>& lines)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        for (const Line& l : lines)
            out.write((l.str() + "\r\n").c_str());
        return path;
    }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    std::optional<db::Database> hostBase;
    std::optional<host::HostLibrary> loaded;
    host::TF_Processar_Retorno* form = nullptr;
};

TEST_F(ProcessarRetornoScreen, FillsTheListCaptionAndButton)
{
    form->Edit2->setText(WriteFile("retorno.ret", santanderFile(kSantander.header())));
    form->b_executarClick();
    EXPECT_EQ(form->Q_Retorno->RecordCount(), 2);
    EXPECT_EQ(form->DS_Retorno->rowCount(), 2);
    EXPECT_EQ(form->DS_Retorno->Text(0, "VALOR_PAGAMENTO"), "1,50");
    EXPECT_EQ(form->DS_Retorno->Text(0, "DATA_PAGAMENTO"), "02/08/2024");
    EXPECT_EQ(form->Label8->text(), QString::fromUtf8("Confirmação de Pagamentos"));
    EXPECT_EQ(form->ModoRetorno, 0);
    // The library releases the process button, and the bank paid a row: it is enabled.
    EXPECT_TRUE(form->ProcessaLiberado);
    EXPECT_TRUE(form->b_processa->isEnabled());
    EXPECT_EQ(form->DS_Retorno->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Díg. Agência"));
    // The first row is selected, with the texts of its occurrence codes.
    ASSERT_EQ(form->grdOcorrencias->rowCount(), 1);
    EXPECT_EQ(form->grdOcorrencias->item(0, 1)->text(), QString::fromUtf8("Crédito efetivado"));

    // A remittance file: the warning, an empty list, the button as it was.
    dialogs.ExpectMessage(QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    form->Edit2->setText(WriteFile("remessa.rem", santanderFile(kSantander.header().at(143, "1"))));
    form->b_executarClick();
    EXPECT_EQ(form->Q_Retorno->RecordCount(), 0);
    EXPECT_EQ(form->DS_Retorno->rowCount(), 0);
    EXPECT_EQ(form->ModoRetorno, 1);

    // A truncated file: an error naming the line, and an empty list.
    std::vector<Line> cut = santanderFile(kSantander.header());
    cut.erase(cut.begin() + 3, cut.end());
    form->Edit2->setText(WriteFile("cortado.ret", cut));
    EXPECT_THROW(form->b_executarClick(), torka::Exception);
    EXPECT_EQ(form->Q_Retorno->RecordCount(), 0);
    EXPECT_EQ(form->DS_Retorno->rowCount(), 0);
}

TEST_F(ProcessarRetornoScreen, AnErrorOfTheExportReachesTheApplicationHandlerThroughAClick)
{
    std::vector<Line> cut = santanderFile(kSantander.header());
    cut.erase(cut.begin() + 3, cut.end());
    form->Edit2->setText(WriteFile("cortado.ret", cut));
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTest::mouseClick(form->b_executar, Qt::LeftButton);
    const QStringList errors = TakeHandlerErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("cortado")) << errors[0].toStdString();  // the reader's own message
    EXPECT_EQ(form->DS_Retorno->rowCount(), 0);
}

TEST_F(ProcessarRetornoScreen, FecharAndEscapeCloseTheScreen)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        if (escape)
            QTest::keyClick(form->Edit2, Qt::Key_Escape);
        else
            QTest::mouseClick(form->b_fechar, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST(ReturnListTitles, EveryColumnOfTheListHasATitleWithItsAccents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SITUACAO", "Situação"}, {"AGENCIA", "Agência"}, {"DIGITO_CONTA_CORRENTE", "Díg. Conta"},
        {"NUMERO_PAGAMENTO", "Nº Pagamento"}, {"IR1", "Ocorrência 1"}, {"CODIGO_BANCO", "Banco Retorno"},
        {"COLUNA_NOVA", "COLUNA_NOVA"},
    };
    for (const auto& [field, title] : cases)
        EXPECT_EQ(host::ReturnListTitle(QString::fromLatin1(field)), QString::fromUtf8(title)) << field;
}

// The row as it prints in the least room it may be given, nothing written past that room.
std::string PrintedInLeastRoom(torka::host::PrintedReturnCells& printer,
                               const std::vector<torka::library::ReturnCell>& row)
{
    const std::size_t room = torka::host::PrintedReturnCells::RowBound(row.data(), int(row.size()));
    std::string out(room + 16, '#');
    char* end = printer.WriteRow(out.data(), room, row.data(), int(row.size()));
    EXPECT_NE(end, nullptr);
    EXPECT_EQ(out.substr(room), std::string(16, '#'));
    return end ? std::string(out.data(), end) : std::string();
}

} // namespace

// The list's texts of dates and amounts, as the screen and the job show them: a date as
// Qt's "dd/MM/yyyy" gives it at any year, an amount in whole units, a comma and two digits.
TEST(ReturnListTexts, DatesAndAmountsReadAsQtFormatsThem)
{
    for (const QDate& d : {QDate(1, 1, 1), QDate(5, 3, 7), QDate(999, 12, 31), QDate(2024, 2, 29), QDate(2099, 12, 31),
                           QDate(9999, 12, 31), QDate(1899, 12, 30)})
        EXPECT_EQ(torka::host::ReturnListText(torka::db::FieldType::Date, torka::Variant(torka::DateTime::fromQDate(d))),
                  d.toString(QStringLiteral("dd/MM/yyyy")))
            << d.toString(Qt::ISODate).toStdString();
    const struct {
        std::int64_t cents;
        const char* text;
    } valores[] = {{0, "0,00"},       {5, "0,05"},           {-5, "-0,05"},        {-50, "-0,50"},
                   {100, "1,00"},     {-100, "-1,00"},       {-12345, "-123,45"},  {123456789, "1234567,89"},
                   {1000001, "10000,01"}};
    for (const auto& v : valores)
        EXPECT_EQ(torka::host::ReturnListText(torka::db::FieldType::Currency, torka::Variant(torka::Currency::fromCents(v.cents))),
                  QString::fromLatin1(v.text));
    EXPECT_EQ(torka::host::ReturnListText(torka::db::FieldType::Date, torka::Variant()), QString());
}

// The job's rows come as cells: each cell prints as the list's value for it prints (the
// list's text as a cell), ';' between the cells and a line break after the last, within
// the room RowBound gives, dates met before and after included; in less room than the
// row takes, it is refused without a byte past the room.
TEST(ReturnListTexts, ARowOfCellsPrintsAsTheListsValues)
{
    using torka::db::FieldType;
    using torka::library::ReturnCell;
    const auto days = [](int y, int m, int d) {
        return static_cast<std::int64_t>(DateTime::fromQDate(QDate(y, m, d)).days());
    };
    std::vector<QString> texts = {QString(), QStringLiteral(""), QStringLiteral("OK"),
                                  QStringLiteral("METALURGICA ALVORADA 341/00741-/98765-3"),
                                  QStringLiteral("TAB\tLF\nCR\rDEL\x7F" "END"), QStringLiteral("SILVA; SOUZA"),
                                  QStringLiteral("\"QUOTED\""), QString::fromUtf8("AÇÚCAR SÃO JOSÉ € ‰ Œ"),
                                  QString::fromUtf8("Ç;\"\t")};
    // Texts of every length to two blocks of eight and a bit, with a character that is not
    // printed as it stands, or one at the edges of those that are, at each place; longer
    // ones, to two blocks of sixteen and a bit, with it at the ends and where the blocks meet.
    for (const char16_t odd : {u';', u'"', u'\x01', u'\x1F', u' ', u'~', u'\x7F', u'\x80', u'\xE9', u'\xFF', u'\x100',
                               u'\x2030', u'\x7FFF', u'\x8000', u'\xFFFD'}) {
        for (int length = 1; length <= 19; ++length)
            for (int at = 0; at < length; ++at) {
                QString text(length, QChar(u'a' + length));
                text[at] = QChar(odd);
                texts.push_back(text);
            }
        for (int length = 20; length <= 35; ++length)
            for (const int at : {0, 15, 16, 19, length - 1}) {
                QString text(length, QChar(u'A' + length - 20));
                text[at] = QChar(odd);
                texts.push_back(text);
            }
    }
    std::vector<std::pair<ReturnCell, Variant>> cells = {
        {{ReturnCell::Null, 0, 0, nullptr}, Variant()},
        {{ReturnCell::Number, 0, -42, nullptr}, Variant(std::int64_t(-42))},
        {{ReturnCell::Number, 0, std::numeric_limits<std::int64_t>::min(), nullptr},
         Variant(std::numeric_limits<std::int64_t>::min())},
        {{ReturnCell::Number, 0, std::numeric_limits<std::int64_t>::max(), nullptr},
         Variant(std::numeric_limits<std::int64_t>::max())},
        {{ReturnCell::Amount, 0, -5, nullptr}, Variant(Currency::fromCents(-5))},
        {{ReturnCell::Amount, 0, 123456789012, nullptr}, Variant(Currency::fromCents(123456789012))},
    };
    // Numbers and amounts where their digits grow by one, and about the 32 bits.
    std::vector<std::int64_t> edges = {4294967295LL, 4294967296LL, 4294967395LL, 4294967396LL};
    for (std::int64_t power = 1; power <= 1000000000000000000LL; power *= 10)
        edges.insert(edges.end(), {power - 1, power, power + 1});
    for (const std::int64_t edge : edges)
        for (const std::int64_t value : {edge, -edge}) {
            cells.push_back({{ReturnCell::Number, 0, value, nullptr}, Variant(value)});
            if (std::abs(value) <= std::numeric_limits<std::int64_t>::max() / 100)  // what a Currency holds
                cells.push_back({{ReturnCell::Amount, 0, value, nullptr}, Variant(Currency::fromCents(value))});
        }
    for (const QDate& d : {QDate(2024, 2, 29), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(2024, 3, 1),
                           QDate(2024, 3, 2), QDate(2024, 3, 3), QDate(2024, 2, 29), QDate(1899, 12, 30)}) {
        const std::int64_t value = days(d.year(), d.month(), d.day());
        cells.push_back({{ReturnCell::Date, 0, value, nullptr}, Variant(DateTime(double(value)))});
    }
    for (const QString& text : texts) {
        const ReturnCell cell = text.isNull()
                                    ? ReturnCell{ReturnCell::Null, 0, 0, nullptr}
                                    : ReturnCell{ReturnCell::Text, std::int32_t(text.size()), 0,
                                                 reinterpret_cast<const char16_t*>(text.constData())};
        cells.push_back({cell, text.isNull() ? Variant() : Variant(text)});
    }
    const auto typeOf = [](const ReturnCell& cell) {
        switch (cell.kind) {
        case ReturnCell::Number: return FieldType::Integer;
        case ReturnCell::Amount: return FieldType::Currency;
        case ReturnCell::Date: return FieldType::Date;
        default: return FieldType::String;
        }
    };
    // Rows of every width from none to five cells, one printer for them all.
    torka::host::PrintedReturnCells printer;
    for (int width = 0; width <= 5; ++width)
        for (std::size_t from = 0; from + std::size_t(width) <= cells.size(); from += std::size_t(width ? width : 1)) {
            std::vector<ReturnCell> row;
            std::string expected;
            for (std::size_t c = from; c < from + std::size_t(width); ++c) {
                row.push_back(cells[c].first);
                if (c > from)
                    expected += ';';
                expected += PrintedListCell(torka::host::ReturnListText(typeOf(cells[c].first), cells[c].second))
                                .toUtf8()
                                .toStdString();
            }
            expected += '\n';
            const std::size_t room = torka::host::PrintedReturnCells::RowBound(row.data(), width);
            std::string out(room + 16, '#');
            char* end = printer.WriteRow(out.data(), room, row.data(), width);
            ASSERT_NE(end, nullptr);
            ASSERT_LE(std::size_t(end - out.data()), room);
            EXPECT_EQ(std::string(out.data(), end), expected) << "from cell " << from << ", " << width << " wide";
            EXPECT_EQ(out.substr(room), std::string(16, '#'));  // nothing past the room
            // In less room than the row takes it is refused, nothing written past the room.
            const std::size_t less = expected.size() - 1;
            std::string cramped(less + 16, '#');
            EXPECT_EQ(printer.WriteRow(cramped.data(), less, row.data(), width), nullptr);
            EXPECT_EQ(cramped.substr(less), std::string(16, '#'));
        }
}

// Down a column, a number, an amount or a date the same as the row before's prints as it
// did, and one that changes, or that comes as another kind with the same value, prints as
// its own; dates past the years of four digits print as Qt lays them out, however often
// they repeat.
TEST(ReturnListTexts, ACellTheSameAsTheRowBeforesPrintsAsItsValue)
{
    using torka::db::FieldType;
    using torka::library::ReturnCell;
    const auto days = [](int y, int m, int d) {
        return static_cast<std::int64_t>(DateTime::fromQDate(QDate(y, m, d)).days());
    };
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min(),
                           most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t day = days(2024, 3, 10), lastDay = days(9999, 12, 31), firstDay = days(1, 1, 1);
    struct Cell {
        ReturnCell::Kind kind;
        std::int64_t value;
    };
    constexpr auto N = ReturnCell::Number, A = ReturnCell::Amount, D = ReturnCell::Date, Z = ReturnCell::Null;
    // Each column's cells, row after row.
    const std::vector<std::vector<Cell>> columns = {
        {{N, 341}, {N, 341}, {N, 341}, {N, 237}, {N, 237}, {A, 237}, {A, 237}, {D, 237}, {D, 237}, {N, 237}, {Z, 0}, {N, 237}},
        {{N, -5}, {N, -5}, {N, -5}, {N, 9}, {N, 10}, {N, 10}, {N, least}, {N, least}, {N, least}, {N, most}, {N, most}, {N, 99}},
        {{A, -12345}, {A, -12345}, {A, -12345}, {A, -5}, {A, -5}, {A, least / 100}, {A, least / 100}, {A, least / 100}, {A, most / 100},
         {A, most / 100}, {A, 0}, {A, 0}},
        {{D, day}, {D, day}, {D, day}, {D, lastDay}, {D, lastDay}, {D, firstDay}, {D, firstDay}, {D, firstDay},
         {D, day + 1}, {D, day}, {D, day}, {Z, 0}},
    };
    const QString ok = QStringLiteral("OK"), rejected = QStringLiteral("REJEITADO");
    torka::host::PrintedReturnCells printer;
    for (std::size_t r = 0; r < columns.front().size(); ++r) {
        std::vector<ReturnCell> row;
        std::string expected;
        for (const auto& column : columns) {
            const Cell& c = column[r];
            row.push_back({c.kind, 0, c.value, nullptr});
            switch (c.kind) {
            case ReturnCell::Number:
                expected += QString::number(c.value).toStdString();
                break;
            case ReturnCell::Amount:
                expected += torka::host::ReturnListText(FieldType::Currency, Variant(Currency::fromCents(c.value))).toStdString();
                break;
            case ReturnCell::Date:
                expected += PrintedListCell(torka::host::ReturnListText(FieldType::Date, Variant(DateTime(double(c.value)))))
                                .toUtf8()
                                .toStdString();
                break;
            default:
                break;
            }
            // A text between them, the same for some rows.
            const QString& text = r % 4 == 3 ? rejected : ok;
            row.push_back({ReturnCell::Text, std::int32_t(text.size()), 0, reinterpret_cast<const char16_t*>(text.constData())});
            expected += ';' + text.toStdString() + ';';
        }
        expected.back() = '\n';
        EXPECT_EQ(PrintedInLeastRoom(printer, row), expected) << "row " << r;
    }
    // Dates across the years, each new to its column, as the list's texts of them.
    for (std::int64_t d = firstDay; d <= lastDay; d += 997) {
        const ReturnCell cell{ReturnCell::Date, 0, d, nullptr};
        std::string out(torka::host::PrintedReturnCells::RowBound(&cell, 1), '#');
        char* end = printer.WriteRow(out.data(), out.size(), &cell, 1);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::string(out.data(), end),
                  torka::host::ReturnListText(FieldType::Date, Variant(DateTime(double(d)))).toStdString() + '\n');
    }
    // A date the list cannot hold is refused as the list refuses it, each time it comes.
    for (const std::int64_t beyond : {lastDay + 1, lastDay + 1, firstDay - 1, firstDay - 1}) {
        EXPECT_THROW(torka::host::ReturnListText(FieldType::Date, Variant(DateTime(double(beyond)))), EConvertError);
        const ReturnCell cell{ReturnCell::Date, 0, beyond, nullptr};
        std::string out(torka::host::PrintedReturnCells::RowBound(&cell, 1), '#');
        EXPECT_THROW(printer.WriteRow(out.data(), out.size(), &cell, 1), EConvertError);
    }
    const ReturnCell cell{ReturnCell::Date, 0, day, nullptr};
    std::string out(torka::host::PrintedReturnCells::RowBound(&cell, 1), '#');
    char* end = printer.WriteRow(out.data(), out.size(), &cell, 1);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(out.data(), end), "10/03/2024\n");
}

// An amount the same as the amount just before it in the row prints as its own value, however
// long its text, whether or not its column had it in the row before; one after a number or a
// text of the same value, or after an amount of another, does too.
TEST(ReturnListTexts, AnAmountTheSameAsTheOneBeforeItPrintsAsItsValue)
{
    using torka::db::FieldType;
    using torka::library::ReturnCell;
    constexpr auto N = ReturnCell::Number, A = ReturnCell::Amount, T = ReturnCell::Text;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max() / 100, least = -most;
    struct Cell {
        ReturnCell::Kind kind;
        std::int64_t value;
    };
    // Rows one after another on the same printer; a text cell holds its value's digits.
    const std::vector<std::vector<Cell>> rows = {
        {{A, 12346}, {A, 12346}, {N, 7}},
        {{A, 12346}, {A, 12346}, {N, 7}},
        {{A, 12347}, {A, 12347}, {N, 7}},
        {{A, 12347}, {A, 99}, {N, 7}},
        {{A, 5}, {A, 5}, {A, 5}},
        {{A, most}, {A, most}, {A, most}},
        {{A, least}, {A, least}, {A, -5}},
        {{N, 12346}, {A, 12346}, {A, 12346}},
        {{T, 12346}, {A, 12346}, {T, 12346}},
        {{A, 12346}, {T, 12346}, {A, 12346}},
        {{A, 0}, {A, 0}, {A, 12346}},
        {{A, 12346}, {A, 12346}, {A, 12346}},
    };
    torka::host::PrintedReturnCells printer;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<QString> texts;
        texts.reserve(rows[r].size());
        std::vector<ReturnCell> row;
        std::string expected;
        for (const Cell& c : rows[r]) {
            if (c.kind == T) {
                texts.push_back(QString::number(c.value));
                row.push_back({T, std::int32_t(texts.back().size()), 0, reinterpret_cast<const char16_t*>(texts.back().constData())});
                expected += texts.back().toStdString();
            } else if (c.kind == N) {
                row.push_back({N, 0, c.value, nullptr});
                expected += QString::number(c.value).toStdString();
            } else {
                row.push_back({A, 0, c.value, nullptr});
                expected += torka::host::ReturnListText(FieldType::Currency, Variant(Currency::fromCents(c.value))).toStdString();
            }
            expected += ';';
        }
        expected.back() = '\n';
        EXPECT_EQ(PrintedInLeastRoom(printer, row), expected) << "row " << r;
    }
}

// The job's notices in UTF-8 as Qt writes them: ASCII, accented letters, characters of
// three bytes and of four (a surrogate pair), a half of a pair without the other, at each
// place of texts of one or two blocks of sixteen and a bit, within the room it asks.
TEST(ReturnListTexts, ANoticePrintsInUtf8AsQtWritesIt)
{
    std::vector<QString> texts = {QString(), QStringLiteral("Linha 3: O pagamento 10000001 n\u00e3o est\u00e1 entre os pagamentos"),
                                  QString::fromUtf8("\xF0\x9F\x98\x80 fim"), QString(20, u'a') + QChar(u'\xD83D')};
    const std::vector<QString> odd = {QString(QChar(u'\u00e3')), QString(QChar(u'\u20ac')), QString::fromUtf8("\xF0\x9F\x98\x80"),
                                      QString(QChar(u'\xD83D')), QString(QChar(u'\xDE00')), QString(QChar(u'\x7F'))};
    for (const QString& o : odd)
        for (const int length : {1, 2, 15, 16, 17, 31, 32, 33, 40})
            for (int at = 0; at < length; ++at) {
                QString text(length, QChar(u'a'));
                texts.push_back(text.left(at) + o + text.mid(at));
            }
    for (const QString& text : texts) {
        const std::size_t room = 3 * std::size_t(text.size()) + 16;
        std::string out(room + 16, '#');
        char* end = torka::host::WriteUtf8(out.data(), text);
        EXPECT_EQ(std::string(out.data(), end), text.toUtf8().toStdString()) << text.toStdString();
        EXPECT_EQ(out.substr(room), std::string(16, '#'));
    }
}
