// The purchase invoices of a company with 100,000 invoices over a year: the list's first page
// of the whole year (the list's statement over V_NOTA_ENTRADA, its joins and computed columns),
// and one invoice of 500 product items opened read only in the editor as the approval screens
// open it (list and editor made, the invoice read, its items listed). Goals: under 100 ms and
// under 200 ms.
#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "purchasing/invoices/AberturaNotaEntrada.h"
#include "purchasing/invoices/NotaEntradaDataset.h"
#include "purchasing/invoices/items/PkgItensNota.h"
#include "SourceDir.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace torka;

namespace {

constexpr int kNotas = 100000;
constexpr int kItens = 500;

struct Bancada {
    Bancada()
    {
        ui::Application::Instance();
        dono = db::createDatabase(dir.filePath(QStringLiteral("torka.db")), test::sourcePath(QStringLiteral("db/schema")));
        for (const char* linha : {
                 "INSERT INTO torka__config_torka (ativa_log_auditoria, codigo_pais_empresa, plano_contas_unificado) VALUES (0, 1058, 0)",
                 "INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
                 "'12345678000195', 'SP')",
                 "INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz) VALUES ('SP', 35)",
                 "INSERT INTO torka_mat__fornecedor (codigo_fornecedor, razao_social, cgc, uf) VALUES (10, 'FORNECEDOR ALFA LTDA', "
                 "'11222333000181', 'SP')",
                 "INSERT INTO torka_fis__modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
                 "(2, '01', 'Nota Fiscal', 0)",
                 "INSERT INTO torka_mat__categoria_nota_entrada (id_categoria, descricao, estoque, livro_fiscal, ativa) VALUES "
                 "(1, 'Compra de materiais', 1, 1, 1)",
                 "INSERT INTO torka_mat__material (codigo_material, unidade_medida, nome_material) VALUES (500, 'UN', 'PARAFUSO')"})
            dono->exec(linha);
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO torka_mat__nota_entrada (sequencial_nota_entrada, codigo_empresa, data_livro, situacao, "
                                  "id_categoria, codigo_fornecedor, valor_total, origem, data_entrada, nota_entrada, serie, especie, "
                                  "data_emissao, total_produtos, id_modelo_documento_efd) SELECT i, 1, "
                                  "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', 'F', 1, 10, 100 + i % 900, 'M', "
                                  "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', i, '1', 'NF', "
                                  "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', 100 + i % 900, 2 FROM n")
                       .arg(kNotas)
                       .toStdString());
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO torka_nfe__item_nota (id_item_nota, ncm) SELECT i, '99999999' FROM n")
                       .arg(kItens)
                       .toStdString());
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO torka_mat__item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                                  "id_item_nota, quantidade_conversao, quantidade_und, valor_unitario_item, valor_mercadoria, valor_total, "
                                  "codigo_natureza_operacao) SELECT i, %2, 500, i, 10, 10, 1.5, 15, 15, 1102 FROM n")
                       .arg(kItens)
                       .arg(kNotaItens)
                       .toStdString());
        db::oracle::grantCompany(*dono, QStringLiteral("ANA"), 1);
        db::oracle::OracleDialect::stateOf(*dono)->user = "ANA";
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(dono);
        RegistraFuncoesSql();
        purchasing::items::DefinePkgItensNota();
        escopo.emplace(dialogs);
    }

    static constexpr double kNotaItens = 180;  // booked on 2026-06-30
    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> dono;
    std::unique_ptr<db::Database> database;
    ui::ScriptedDialogs dialogs;
    std::optional<ui::DialogServiceScope> escopo;
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // kept to the end of the process, as a screen's dataset
    return *b;
}

void BM_ListaNotasPrimeiraPagina(benchmark::State& state)
{
    Bancada& b = bancada();
    purchasing::NotaEntradaDataset dados;
    purchasing::FiltroNotas f;
    f.empresa = 1;
    f.dataInicial = Variant(DateTime::fromDate(2026, 1, 1));
    f.dataFinal = Variant(DateTime::fromDate(2026, 12, 31));
    int linhas = 0;
    for (auto _ : state) {
        dados.Abre(f);
        linhas = 0;
        for (db::Query& q = dados.Q_Nota_Entrada; !q.Eof() && linhas < 40; q.Next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
    (void)b;
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaNotasPrimeiraPagina)->Unit(benchmark::kMillisecond);

void BM_AbreNotaQuinhentosItensParaVer(benchmark::State& state)
{
    Bancada& b = bancada();
    bool aberta = false;
    for (auto _ : state) {
        b.dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [](ui::Form& form) { form.Close(); });
        aberta = purchasing::AbreNotaEntradaConsulta(nullptr, 1, Variant(DateTime::fromDate(2026, 6, 30)), Bancada::kNotaItens);
        benchmark::DoNotOptimize(aberta);
    }
    if (!aberta)
        state.SkipWithError("the invoice was not listed");
    state.counters["itens"] = kItens;
}
BENCHMARK(BM_AbreNotaQuinhentosItensParaVer)->Unit(benchmark::kMillisecond);

// The same road for an invoice without items: what the screens cost by themselves.
void BM_AbreNotaSemItensParaVer(benchmark::State& state)
{
    Bancada& b = bancada();
    for (auto _ : state) {
        b.dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [](ui::Form& form) { form.Close(); });
        benchmark::DoNotOptimize(purchasing::AbreNotaEntradaConsulta(nullptr, 1, Variant(DateTime::fromDate(2026, 6, 30)), 545));
    }
}
BENCHMARK(BM_AbreNotaSemItensParaVer)->Unit(benchmark::kMillisecond);

} // namespace
