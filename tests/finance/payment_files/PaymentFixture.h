// A database made from the schema files with the demo's payment batches, the
// library's main connection "Data_Base" on it, the host's sending queries,
// a password screen without widgets, dialogs that are recorded and confirmed,
// a fixed clock and the log report captured.
#pragma once

#include "finance/payment_files/PaymentLogReport.h"
#include "finance/payment_files/PaymentRun.h"
#include "host/CheckCnpjCpf.h"
#include "host/EnviarPagamentoQueries.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torka::payments::testing {

// Stands in for the dialog service during a run: message texts are kept in order for the test to
// check, and other kinds of dialog are answered but leave no trace.
class RecordingDialogs : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        ui::DialogAnswer answer;
        if (call.kind == ui::DialogKind::Message) {
            messages.push_back(call.text);
        } else {
            // Anything that is not a plain message is answered with mrCancel; a message keeps the
            // default result of the answer.
            answer.result = ui::mrCancel;
        }
        return answer;
    }
    // Matches the whole text exactly, so part of a message is not found.
    bool saw(const QString& text) const { return std::find(messages.begin(), messages.end(), text) != messages.end(); }
    std::vector<QString> messages;
};

class TestPassword : public PasswordScreen {
public:
    std::optional<QString> ChooseFile(const QString& proposed) override
    {
        // The proposal is recorded before the answer is looked up, so it can be checked even when
        // no answer was queued.
        proposals.push_back(proposed);
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        // Each answer serves one call, first in first out; once the queue is empty, calls get
        // nullopt, the same as a queued nullopt.
        answers.erase(answers.begin());
        return a;
    }
    // The document checks are the host's own, so CNPJ and CPF numbers in the test data must pass
    // them.
    bool ValidCnpj(const QString& cnpj) override { return host::CnpjValido(cnpj); }
    bool ValidCpf(const QString& cpf) override { return host::CpfValido(cpf); }
    double TotalGerado() const override { return totalGerado; }
    void SetTotalGerado(double v) override { totalGerado = v; }
    double TotalPagar() const override { return totalPagar; }
    void SetTotalPagar(double v) override { totalPagar = v; }
    double QtdRegistrosControle() const override { return controle; }
    void SetQtdRegistrosControle(double v) override { controle = v; }
    double QtdRegistros() const override { return registros; }
    void SetQtdRegistros(double v) override { registros = v; }

    std::vector<std::optional<QString>> answers;
    std::vector<QString> proposals;
    // Written through the setters during a run and left there, so a test can compare the totals
    // afterwards.
    double totalGerado = 0, totalPagar = 0, controle = 0, registros = 0;
};

inline QString sourcePath(const char* relative)
{
    return torka::test::sourcePath(QString::fromLatin1(relative));
}

using Generator = void (*)(SendingScreen**, PasswordScreen*);

class PaymentFixture : public ::testing::Test {
protected:
    // A test may call TearDown and SetUp again to get a new session; the recorded dialogs,
    // password state, reports and files in the folder are kept.
    void SetUp() override
    {
        session = Modelo().openInMemory();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        queries = std::make_unique<host::EnviarPagamentoQueries>(QStringLiteral("Data_Base"));
        previousDialogs = ui::SetDialogService(&dialogs);
        // Written files depend on this moment: the CNAB 240 header carries 16122026 and 102030,
        // and the file is named PG161200.
        previousClock = SetPaymentClock([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30)); });
        // The callback captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        previousPreview = SetLogPreview([this](TF_Relatorio_Log_Remessa_Pagfor& r) { reports.push_back(r.Text()); });
        folder = dir.path() + QStringLiteral("/remessa");  // no trailing separator
        QDir().mkpath(folder);
    }
    // Puts back the process-wide hooks, then releases the queries before the connection they name.
    void TearDown() override
    {
        SetLogPreview(std::move(previousPreview));
        SetPaymentClock(std::move(previousClock));
        ui::SetDialogService(previousDialogs);
        queries.reset();
        database.reset();
    }

    // The schema files with the demo's payment batches, made once for the program.
    static test::DatabaseModel& Modelo()
    {
        return test::seedModel({QStringLiteral("db/demo/demo.sql"), QStringLiteral("db/demo/pagamentos.sql")});
    }

    // Runs a writer on a batch; false when the run was cancelled.
    bool run(Generator generator, double lote)
    {
        // A batch that cannot be selected throws, so it is not mistaken for a cancelled run, which
        // returns false.
        if (!queries->SelectBatch(QStringLiteral("A"), lote))
            throw Exception(QStringLiteral("lote não aprovado"));
        queries->OpenParametro(folder);
        // The writer wants the address of a pointer; this local copy leaves ownership with
        // queries.
        SendingScreen* sending = queries.get();
        try {
            generator(&sending, &password);
        } catch (const EAbort&) {
            // Only EAbort counts as a cancelled run; other exceptions reach the test and fail it.
            return false;
        }
        return true;
    }

    void exec(const QString& sql) { database->Execute(sql); }
    QString value(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        // Reads the first column of the first row; no row gives an empty string.
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        return v;
    }
    // Bare names in name order, without hidden files.
    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // A file that cannot be opened gives no lines, just like an empty one.
    static std::vector<std::string> linesOf(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = f.readAll();
        std::vector<std::string> lines;
        for (const QByteArray& l : all.split('\n'))
            if (!l.isEmpty())
                lines.push_back(std::string(l.constData(), static_cast<std::size_t>(l.size())));
        // Runs after empty pieces are dropped, so "A\r\n\r\nB\r\n" gives "A", "" and "B": a blank
        // CRLF line still counts.
        for (std::string& l : lines)
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
        return lines;
    }

    // Declared first so that it is destroyed last, removing the folder after the other members are
    // gone.
    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<host::EnviarPagamentoQueries> queries;
    RecordingDialogs dialogs;
    TestPassword password;
    std::vector<QString> reports;

private:
    ui::DialogService* previousDialogs = nullptr;
    Clock previousClock;
    LogPreview previousPreview;
};

} // namespace torka::payments::testing
