// 1,000 demo titles through GerarBoleto on the embedded database: each title numbered,
// filled, written to PDF and stored with its digitable line in its own transaction,
// then one merged PDF of the run. Goal: under 3 s.
#include "core/U_TORKA.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace torka;

namespace {

constexpr int Titulos = 1000;

void BM_ThousandTitlesThroughGerarBoleto(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ui::Application::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = db::createDatabase(QStringLiteral(":memory:"), test::sourcePath(QStringLiteral("db/schema")));
        db::runSeedScripts(*session, test::sourcePath(QStringLiteral("db/demo")));
        db::Database database(QStringLiteral("Data_Base"));
        database.SetHandle(session);
        database.Execute(QStringLiteral("CREATE TABLE TORKA.DIGITO (I NUMBER)"));
        for (int i = 0; i < 10; ++i)
            database.Execute(QStringLiteral("INSERT INTO TORKA.DIGITO (I) VALUES (%1)").arg(i));
        database.Execute(QStringLiteral(
            "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, "
            "ID_ESPECIE_COBRANCA, SITUACAO_APROVACAO, DESCONTO, DATA_DESCONTO, MORA_DIARIA, MULTA) "
            "SELECT 100000 + A.I * 100 + B.I * 10 + C.I, 1, 1, 1 + MOD(C.I, 3), TO_CHAR(90000 + A.I * 100 + B.I * 10 + C.I), 1, "
            "TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2027', 'DD/MM/YYYY') + B.I, 100 + A.I * 10 + C.I, "
            "CASE WHEN MOD(C.I, 2) = 0 THEN 237 ELSE 341 END, CASE WHEN MOD(C.I, 2) = 0 THEN 2 ELSE 3 END, 'A', 2, "
            "TO_DATE('10/01/2027', 'DD/MM/YYYY'), 0.5, 2 FROM TORKA.DIGITO A, TORKA.DIGITO B, TORKA.DIGITO C"));
        LimpaClausulaIn(10);
        database.Execute(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) "
                                        "SELECT 10, SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER >= 100000"));
        boletos::geracao::TF_eDocImpressaoBoleto form;
        form.ImpressaoBoletoPelaTelaTituloReceber = true;
        qint64 tamanho = 0;
        form.EntregarMesclado = [&tamanho](const QString& mesclado, bool) {
            tamanho = QFileInfo(mesclado).size();
            QFile::remove(mesclado);
            return true;
        };
        state.ResumeTiming();
        const bool ok = form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, DateTime::fromDate(2026, 12, 16),
                                         QString(), false, false, false);
        state.PauseTiming();
        if (!ok || form.TitulosGerados().size() != Titulos || tamanho == 0)
            state.SkipWithError("the run did not store every title");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_ThousandTitlesThroughGerarBoleto)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
