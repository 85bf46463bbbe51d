// The return exports of the loaded libtorka.so, called as the host calls them:
// dlsym by name, the address of a host-owned return form, the rows read back
// from the form's own list.
#include "finance/return_files/SampleFiles.h"
#include "library/Exports.h"
#include "library/ExportCatalog.h"
#include "library/ReturnForm.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace torka;
using torka::returns::testing::Cnab240;
using torka::returns::testing::Line;

namespace {

// A host return form without a window.
class HostForm final : public library::ReturnForm {
public:
    QString ReturnFilePath() const override { return path; }
    int GetModoRetorno() const override { return modo; }
    void SetModoRetorno(int mode) override { modo = mode; }
    void SetReturnCaption(const QString& text) override { caption = text; }
    void SetProcessEnabled(bool enabled) override { processEnabled = enabled; }
    db::MemoryDataset& Retorno() override { return list; }
    void ShowRefusal(const QString& message) override { refusals << message; }
    void ShowWarnings(const QStringList& messages) override { warnings = messages; }
    library::ReturnCellReceiver* CellReceiver() override { return cellReceiver; }

    QString path;
    library::ReturnCellReceiver* cellReceiver = nullptr;
    int modo = 9;
    QString caption;
    bool processEnabled = false;
    db::MemoryDataset list;
    QStringList refusals;
    QStringList warnings;
};

class ReturnExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        ASSERT_TRUE(dir.isValid());
        session = torka::test::seedModel().openCopy(dir.filePath("empresa.db"));
        session->execute("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 101, 901, null)");
        session->execute("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (2, 102, 902, null)");
        handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        reinterpret_cast<library::DBSyncExport>(dlsym(handle, "DBSync"))(nullptr, session.get(), nullptr);
    }

    void TearDown() override
    {
        if (handle) {
            reinterpret_cast<library::LibExitExport>(dlsym(handle, "LibExit"))();
            dlclose(handle);
        }
    }

    library::ReturnFileExport Export(std::string_view name)
    {
        return reinterpret_cast<library::ReturnFileExport>(dlsym(handle, std::string(name).c_str()));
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

    static Line SegmentA(const Cnab240& f, const char* number, const char* codes)
    {
        return f.detail('A').num(21, 3, f.bank).num(24, 5, 1).num(30, 12, 2).alpha(44, 30, "FAVORECIDO")
            .alpha(74, 20, number).at(94, "01082024").num(120, 15, 150).at(155, "02082024").num(163, 15, 150)
            .alpha(231, 10, codes);
    }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    void* handle = nullptr;
};

TEST_F(ReturnExports, ReadAFileIntoTheHostsList)
{
    struct Case {
        const char* exportName;
        int bank;
    };
    const Case cases[] = {{"ex_processar_retorno_cnab240", 1}, {"ex_processar_retorno_santander", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        const Cnab240 f{c.bank};
        HostForm form;
        form.path = WriteFile("retorno.ret", {f.header(), f.batch(41), SegmentA(f, "1", "00"),
                                              SegmentA(f, "2", "AG"), f.batchTrailer(), f.fileTrailer()});
        library::ReturnForm* reference = &form;
        Export(c.exportName)(&reference);
        ASSERT_EQ(form.list.RecordCount(), 2);
        form.list.First();
        EXPECT_EQ(form.list.FieldValues("SITUACAO").AsString(), "OK");
        EXPECT_EQ(form.list.FieldValues("NUMERO_TITULO").AsString(), "101");
        EXPECT_EQ(form.list.FieldValues("VALOR_PAGAMENTO").AsCurrency(), Currency::fromCents(150));
        form.list.Next();
        EXPECT_EQ(form.list.FieldValues("SITUACAO").AsString(), "REJEITADO");
        EXPECT_EQ(form.modo, 0);
        EXPECT_EQ(form.caption, QString::fromUtf8("Confirmação de Pagamentos"));
        EXPECT_TRUE(form.processEnabled);
        EXPECT_TRUE(form.refusals.isEmpty());
    }
}

// A form that takes the rows as cells: each holds the list's value for its column, the
// texts the list's own; the notices come as they come (the repeat at the end), and the
// list keeps its columns and no row.
TEST_F(ReturnExports, AFormWithACellReceiverTakesEachRowAsTheListsValues)
{
    struct Receiver final : library::ReturnCellReceiver {
        std::vector<std::vector<Variant>> rows;
        std::vector<std::pair<QString, bool>> notices;
        void ReturnCells(const library::ReturnCell* cells, int count) override
        {
            std::vector<Variant>& row = rows.emplace_back();
            for (int c = 0; c < count; ++c) {
                const library::ReturnCell& cell = cells[c];
                switch (cell.kind) {
                case library::ReturnCell::Null: row.emplace_back(); break;
                case library::ReturnCell::Number: row.emplace_back(cell.value); break;
                case library::ReturnCell::Amount: row.emplace_back(Currency::fromCents(cell.value)); break;
                case library::ReturnCell::Date: row.emplace_back(DateTime(double(cell.value))); break;
                case library::ReturnCell::Text:
                    row.emplace_back(QString(reinterpret_cast<const QChar*>(cell.text), cell.size));
                    break;
                }
            }
        }
        bool ReturnWarning(int, const QString& message, bool late) override
        {
            notices.emplace_back(message, late);
            return true;
        }
    };
    const Cnab240 f{1};
    const std::vector<Line> lines{f.header(),
                                  f.batch(41),
                                  SegmentA(f, "1", "00"),
                                  SegmentA(f, "9", "00"),
                                  SegmentA(f, "2", "AG").alpha(44, 30, "JOS\xC9 \"DA\" SILVA; \x80"),
                                  SegmentA(f, "1", "BD").at(155, "00000000"),
                                  f.batchTrailer(),
                                  f.fileTrailer()};
    HostForm listed;
    listed.path = WriteFile("retorno.ret", lines);
    library::ReturnForm* reference = &listed;
    Export("ex_processar_retorno_cnab240")(&reference);
    ASSERT_EQ(listed.list.RecordCount(), 3);

    Receiver receiver;
    HostForm passing;
    passing.path = listed.path;
    passing.cellReceiver = &receiver;
    reference = &passing;
    Export("ex_processar_retorno_cnab240")(&reference);

    EXPECT_EQ(passing.list.FieldCount(), 28);
    EXPECT_EQ(passing.list.RecordCount(), 0);
    ASSERT_EQ(receiver.rows.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(receiver.rows[static_cast<std::size_t>(r)].size(), 28u);
        for (int c = 0; c < 28; ++c)
            EXPECT_EQ(receiver.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], listed.list.RowValue(r, c))
                << "row " << r << ", " << listed.list.Fields(c).FieldName().toStdString();
    }
    // The same notices as the list's (which has them in line order: the receiver puts the
    // late ones among the others by line).
    QStringList taken;
    for (const auto& [message, late] : receiver.notices)
        taken << message;
    QStringList shown = listed.warnings;
    taken.sort();
    shown.sort();
    EXPECT_EQ(taken, shown);
    ASSERT_GE(receiver.notices.size(), 2u);
    EXPECT_TRUE(receiver.notices.front().first.startsWith(QStringLiteral("Linha 4:")));
    EXPECT_FALSE(receiver.notices.front().second);  // the unknown payment, as it was met
    EXPECT_TRUE(receiver.notices.back().first.startsWith(QStringLiteral("Linha 6:")));
    EXPECT_TRUE(receiver.notices.back().second);    // the repeat, known at the end
    EXPECT_TRUE(passing.warnings.isEmpty());
    EXPECT_EQ(passing.caption, listed.caption);
    EXPECT_EQ(passing.processEnabled, listed.processEnabled);
}

TEST_F(ReturnExports, RefuseARemittanceFile)
{
    const Cnab240 f{33};
    HostForm form;
    form.path = WriteFile("remessa.rem", {f.header().at(143, "1"), f.batch(41), SegmentA(f, "1", "00"),
                                          f.batchTrailer(), f.fileTrailer()});
    library::ReturnForm* reference = &form;
    Export("ex_processar_retorno_santander")(&reference);
    EXPECT_EQ(form.refusals,
              QStringList{QString::fromUtf8("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")});
    EXPECT_EQ(form.list.RecordCount(), 0);
    EXPECT_EQ(form.modo, 1);
}

TEST_F(ReturnExports, EveryReaderRaisesToTheHostWithTheListEmpty)
{
    // An empty file: every reader refuses it, and the error crosses the boundary.
    const QString empty = WriteFile("vazio.ret", {});
    int exports = 0;
    for (const library::ExportEntry& entry : library::kExports) {
        if (entry.kind != library::ExportKind::ReturnFile)
            continue;
        SCOPED_TRACE(std::string(entry.name));
        ++exports;
        const library::ReturnFileExport run = Export(entry.name);
        ASSERT_NE(run, nullptr);
        HostForm form;
        form.path = empty;
        library::ReturnForm* reference = &form;
        EXPECT_THROW(run(&reference), torka::Exception);
        EXPECT_EQ(form.list.RecordCount(), 0);
        EXPECT_EQ(form.list.FieldCount(), 28);  // the columns of the list are the library's
    }
    EXPECT_EQ(exports, 10);
}

TEST_F(ReturnExports, WithoutAFormTheExportSaysSo)
{
    library::ReturnForm* none = nullptr;
    EXPECT_THROW(Export("ex_processar_retorno_itau")(&none), torka::Exception);
    EXPECT_THROW(Export("ex_processar_retorno_itau")(nullptr), torka::Exception);
}

} // namespace
