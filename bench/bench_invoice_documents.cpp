// The business documents of invoiced notes: the delivery receipts of 50 notes of 30 items each
// (13 lines a page, three pages a note, 150 pages) laid out from the embedded database and
// written to one PDF. Goal: under 3 s.
#include "AplicacaoGrafica.h"
#include "core/U_TORKA.h"
#include "edoc/frame/documentos/ComprovanteEntrega.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 30;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("BEGIN");
        for (int n = 1; n <= kNotas; ++n) {
            const std::string nota = std::to_string(8000 + n);
            dono->exec(("INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                        "razao_social, valor_total) VALUES (" + nota + ", " + std::to_string(n) + ", '1', 'A', 1, 'CLIENTE " +
                        std::to_string(n) + "', 300)")
                           .c_str());
            dono->exec(("INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, id_nota_fiscal) "
                        "VALUES (" + nota + ", 1, " + std::to_string(n) + ", " + nota + ")")
                           .c_str());
            for (int i = 1; i <= kItens; ++i)
                dono->exec(("INSERT INTO torka_nfe__item_nota_fiscal (id_item_nota, id_nota_fiscal, ordem, codigo_produto, descricao, "
                            "unidade, quantidade, valor_total) VALUES (" + std::to_string(n * 100 + i) + ", " + nota + ", " +
                            std::to_string(i) + ", 'P" + std::to_string(i) + "', 'PICANHA MATURADA " + std::to_string(i) +
                            "', 'KG', 1.5, 10)")
                               .c_str());
        }
        dono->exec("COMMIT");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
    }
};

void BM_Comprovantes50Notas(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_invoice_documents");
    Bancada b;
    LimpaClausulaIn(1);
    for (int n = 1; n <= kNotas; ++n)
        InsereClausulaIn(1, Variant(8000 + n));
    const QString pdf = b.dir.filePath(QStringLiteral("comprovantes.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        LimpaClausulaIn(13);
        db::Query quebra;
        quebra.SQL().SetText(edoc::SqlComprovanteQuebra());
        quebra.ParamByName(QStringLiteral("linhas")).SetAsFloat(13);
        quebra.Open();
        edoc::RelatorioComprovante r = edoc::MontaRelatorioComprovante(quebra);
        const report::PreparedReport pronto = r.relatorio->Prepare();
        report::WritePdf(pronto, pdf);
        paginas = pronto.PageCount();
    }
    state.counters["paginas"] = paginas;
    if (paginas != kNotas * 3)
        state.SkipWithError("the receipts did not come out on three pages a note");
}
BENCHMARK(BM_Comprovantes50Notas)->Unit(benchmark::kMillisecond);

} // namespace
