// A purchase invoice of 500 product items: one item's ICMS changes and its save regenerates the
// invoice's summary from every item (GERA_TRIBUTACAO_ITEM) in the save's transaction. Goal:
// under 100 ms per save.
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "purchasing/invoices/item_editor/ItensProduto.h"
#include "purchasing/invoices/items/PkgItensNota.h"
#include "SourceDir.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace torka;

namespace {

constexpr int kItens = 500;
constexpr double kNota = 800;

struct Bancada {
    Bancada()
    {
        dono = db::createDatabase(dir.filePath(QStringLiteral("torka.db")), test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__situacao_tributaria (codigo_situacao_tributaria, codigo_tipo_tributacao) "
                   "VALUES ('000', 1), ('040', 2), ('090', 3)");
        // Items over three ICMS codes and ten CFOPs, so the summary has thirty ICMS rows.
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO torka_mat__item_entrada (sequencial_item_entrada, sequencial_nota_entrada, "
                                  "codigo_material, codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi, "
                                  "situacao_tributaria_pis, base_calculo_icms, valor_icms_nfe, base_calculo_ipi, valor_ipi_nfe, "
                                  "base_calculo_pis, valor_pis_nfe, base_calculo_cofins, valor_cofins_nfe, valor_icms_st) "
                                  "SELECT i, %2, 1000 + i, 1101 + i % 10, CASE i % 3 WHEN 0 THEN '000' WHEN 1 THEN '040' "
                                  "ELSE '090' END, '49', '50', 100 + i, 12 + i / 100.0, 100 + i, 5, 100 + i, 1.65, 100 + i, 7.6, 0 "
                                  "FROM n")
                       .arg(kItens)
                       .arg(kNota)
                       .toStdString());
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(dono);
        purchasing::items::DefinePkgItensNota();
        muda.SQL().SetText(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET VALOR_ICMS_NFE = :VALOR WHERE SEQUENCIAL_ITEM_ENTRADA = 250"));
    }
    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> dono;
    std::unique_ptr<db::Database> database;
    db::Query muda;
};

void BM_SalvaItemRegeneraResumo(benchmark::State& state)
{
    static Bancada* b = new Bancada;  // kept to the end of the process, as a screen's dataset
    double valor = 0;
    for (auto _ : state) {
        b->database->StartTransaction();
        b->muda.ParamByName(QStringLiteral("VALOR")).SetAsFloat(valor += 0.01);
        b->muda.ExecSQL();
        purchasing::item_editor::DepoisDeGravarItem(kNota);
        b->database->Commit();
    }
    state.counters["itens"] = kItens;
    db::Query linhas;
    linhas.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    linhas.Open();
    state.counters["linhas_resumo"] = linhas.Fields(0).AsFloat();
}
BENCHMARK(BM_SalvaItemRegeneraResumo)->Unit(benchmark::kMillisecond);

} // namespace
