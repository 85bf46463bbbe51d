// A Banco do Brasil payment file of 10,000 credits on the embedded database:
// the items re-read, validated (settled titles, modality, every record
// rendered), the file written and checked and the batch marked as sent.
// The same batch in the Santander, HSBC, Itaú and Real files.
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLogReport.h"
#include "finance/payment_files/PaymentRun.h"
#include "host/CheckCnpjCpf.h"
#include "host/EnviarPagamentoQueries.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace torka;

namespace {

QString source(const char* relative)
{
    return torka::test::sourcePath(QString::fromLatin1(relative));
}

class QuietDialogs : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall&) override { return {}; }
};

class BenchPassword : public payments::PasswordScreen {
public:
    std::optional<QString> ChooseFile(const QString&) override { return std::nullopt; }
    bool ValidCnpj(const QString& v) override { return host::CnpjValido(v); }
    bool ValidCpf(const QString& v) override { return host::CpfValido(v); }
    double TotalGerado() const override { return a; }
    void SetTotalGerado(double v) override { a = v; }
    double TotalPagar() const override { return b; }
    void SetTotalPagar(double v) override { b = v; }
    double QtdRegistrosControle() const override { return c; }
    void SetQtdRegistrosControle(double v) override { c = v; }
    double QtdRegistros() const override { return d; }
    void SetQtdRegistros(double v) override { d = v; }
    double a = 0, b = 0, c = 0, d = 0;
};

// TORKA_BENCH_PASTA keeps the last file written and the batch's log rows in
// that folder, so two builds' outputs can be compared.
void keepOutputs(db::EngineSession& session, const QString& folder, const QString& name)
{
    const QString pasta = qEnvironmentVariable("TORKA_BENCH_PASTA");
    if (pasta.isEmpty())
        return;
    if (!folder.isEmpty())
        for (const QString& f : QDir(folder).entryList(QDir::Files)) {
            QFile::remove(QDir(pasta).filePath(name + QStringLiteral(".rem")));
            QFile::copy(QDir(folder).filePath(f), QDir(pasta).filePath(name + QStringLiteral(".rem")));
        }
    QFile log(QDir(pasta).filePath(name + QStringLiteral(".log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(session.handle(),
                       "SELECT sequencial_titulo_pagar, codigo_fornecedor, observacao FROM torka_fin__log_remessa_pagfor "
                       "WHERE sequencial_pagamento = 900 ORDER BY rowid",
                       -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
            const unsigned char* text = sqlite3_column_text(rows, c);
            log.write(text ? reinterpret_cast<const char*>(text) : "");
            log.write(c < 2 ? ";" : "\n");
        }
    }
    sqlite3_finalize(rows);
}

// The demo database with batch 900 on the Banco do Brasil account (or `account`): 10,000
// credits to accounts (or `credits`).
std::shared_ptr<db::EngineSession> benchDatabase(const QTemporaryDir& dir, int credits = 10000, int account = 1)
{
    const std::string n = std::to_string(credits);
    auto session = db::createDatabase(dir.filePath(QStringLiteral("torka.db")), source("db/schema"));
    for (const char* seed : {"db/demo/demo.sql", "db/demo/pagamentos.sql"}) {
        session->startTransaction();
        db::runScriptFile(*session, source(seed));
        session->commit();
    }
    session->exec(
        "INSERT INTO torka_fin__pagamento_eletronico (sequencial_pagamento, numero_pagamento, data_pagamento, "
        "sequencial_conta_corrente, codigo_empresa, situacao, tipo) VALUES (900, 900, '2026-12-18 00:00:00', " + std::to_string(account) + ", 1, 'A', 'E');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
        "INSERT INTO torka_fin__titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
        "data_emissao, data_vencimento, data_vencimento_original, tipo_documento, tipo_desconto) "
        "SELECT 100000 + i, 1, 501, 'NF ' || i, '2026-12-01 00:00:00', '2026-12-18 00:00:00', '2026-12-18 00:00:00', '01', 'V' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
        "INSERT INTO torka_fin__titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento, "
        "finalidade_doc, codigo_banco_modalidade, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, "
        "conta_corrente, digito_conta_corrente, tipo_conta, valor) "
        "SELECT 200000 + i, 100000 + i, '01', '20', 1, '001', '4321', '0', 100000 + i, '1', 'CC', 10 + i / 100.0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
        "INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, "
        "id_titulo_pagar_modalidade, sequencial_pagamento) SELECT 300000 + i, 100000 + i, 200000 + i, 900 FROM n;");
    return session;
}

using Generator = void (*)(payments::SendingScreen**, payments::PasswordScreen*);

// Writes the file of batch 900 (by default Banco do Brasil's) once an iteration, the batch put
// back to be sent again (and the folder emptied) outside the timing.
void RunBrasilFile(benchmark::State& state, const QTemporaryDir& dir, const std::shared_ptr<db::EngineSession>& session,
                   const QString& kept, int credits = 10000, Generator generator = payments::GeraPagamentoEletronicoBrasil)
{
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    host::EnviarPagamentoQueries queries(QStringLiteral("Data_Base"));
    QuietDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    payments::SetLogPreview([](const payments::TF_Relatorio_Log_Remessa_Pagfor&) {});
    BenchPassword password;
    const QString folder = dir.filePath(QStringLiteral("remessa"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        state.PauseTiming();
        session->exec("UPDATE torka_fin__pagamento_eletronico SET situacao = 'A', nome_arquivo = NULL WHERE sequencial_pagamento = 900");
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            QFile::remove(QDir(folder).filePath(f));
        queries.SelectBatch(QStringLiteral("A"), 900);
        queries.OpenParametro(folder);
        state.ResumeTiming();
        payments::SendingScreen* sending = &queries;
        generator(&sending, &password);
    }
    if (QDir(folder).entryList(QDir::Files).size() != 1)
        state.SkipWithError("no file written");
    keepOutputs(*session, folder, kept);
    state.SetItemsProcessed(state.iterations() * credits);
}

void BM_BrasilFileOf10000Items(benchmark::State& state)
{
    QTemporaryDir dir;
    RunBrasilFile(state, dir, benchDatabase(dir), QStringLiteral("brasil"));
}
BENCHMARK(BM_BrasilFileOf10000Items)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 credits: 200,000 detail records, more than one batch's record counter takes, written
// as several batches of one file (counter: lotes, the file trailer's batches).
void BM_BrasilFileOf100000Items(benchmark::State& state)
{
    QTemporaryDir dir;
    RunBrasilFile(state, dir, benchDatabase(dir, 100000), QStringLiteral("brasil_100000"), 100000);
    const QString folder = dir.filePath(QStringLiteral("remessa"));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QFile file(files.isEmpty() ? QString() : QDir(folder).filePath(files.front()));
    if (file.open(QIODevice::ReadOnly) && file.size() > 242) {
        file.seek(file.size() - 242);
        state.counters["lotes"] = file.read(240).mid(17, 6).toInt();
    }
}
BENCHMARK(BM_BrasilFileOf100000Items)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same batch in a database that has sent many others: 500,000 transfers of 10,000
// earlier batches, none of them batch 900's. The run reads only its own batch's transfers.
void BM_BrasilFileBesideTheTransfersOfOtherBatches(benchmark::State& state)
{
    QTemporaryDir dir;
    auto session = benchDatabase(dir);
    session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
                  "INSERT INTO torka_fin__item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
                  "sequencial_conta_destino, documento, modalidade_pagamento, finalidade_doc, valor) "
                  "SELECT 5000000 + i, 1000 + i / 50, 1, 'TED ' || i, '03', '01', 100 FROM n");
    RunBrasilFile(state, dir, session, QStringLiteral("brasil_transferencias"));
}
BENCHMARK(BM_BrasilFileBesideTheTransfersOfOtherBatches)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same batch with every title settled after approval: 10,000 log rows,
// the run cancelled with the log report laid out on its pages (the preview
// prepares the report as the viewer does before showing its first page).
void BM_CancelledBrasilRunWithTheLogReportOf10000Rows(benchmark::State& state)
{
    QTemporaryDir dir;
    auto session = benchDatabase(dir);
    session->exec("UPDATE torka_fin__titulo_pagar SET data_baixa = '2026-12-10 00:00:00' WHERE sequencial_titulo_pagar > 100000");
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    host::EnviarPagamentoQueries queries(QStringLiteral("Data_Base"));
    QuietDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    ui::Application::Instance();
    int pages = 0;
    payments::SetLogPreview([&pages](payments::TF_Relatorio_Log_Remessa_Pagfor& report) {
        pages = report.QuickRep.Prepare().PageCount();
    });
    BenchPassword password;
    const QString folder = dir.filePath(QStringLiteral("remessa"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        state.PauseTiming();
        queries.SelectBatch(QStringLiteral("A"), 900);
        queries.OpenParametro(folder);
        state.ResumeTiming();
        payments::SendingScreen* sending = &queries;
        try {
            payments::GeraPagamentoEletronicoBrasil(&sending, &password);
            state.SkipWithError("the run was not cancelled");
        } catch (const EAbort&) {
        }
    }
    payments::SetLogPreview({});
    keepOutputs(*session, QString(), QStringLiteral("brasil_cancelado"));
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CancelledBrasilRunWithTheLogReportOf10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 10,000 credits in the files of other banks, each batch on the demo's account of its
// bank: the writers that check the payee's CNPJ/CPF and read their own lists of item columns.
void BM_OtherBankFileOf10000Items(benchmark::State& state, int account, Generator generator, const char* name)
{
    QTemporaryDir dir;
    RunBrasilFile(state, dir, benchDatabase(dir, 10000, account), QString::fromLatin1(name), 10000, generator);
}
BENCHMARK_CAPTURE(BM_OtherBankFileOf10000Items, santander, 7, payments::GeraPagamentoEletronicoSantander, "santander")
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OtherBankFileOf10000Items, hsbc, 4, payments::GeraPagamentoEletronicoHSBC, "hsbc")
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OtherBankFileOf10000Items, itau, 5, payments::GeraPagamentoEletronicoItau, "itau")
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OtherBankFileOf10000Items, real, 6, payments::GeraPagamentoEletronicoReal, "real")
    ->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
