// The CT-e of the server-mode manager on the embedded database, the network aside: 50 CT-e of
// 20 NF-e documents each assembled as TX2 from their tag queries (each copy stored).
#include "edoc/server/cte/TX2CTe.h"

#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace cte_server {

constexpr int kCTe = 50;
constexpr int kDocumentos = 20;

// nome(coluna) from 1 to the count, for the seeding statements.
std::string Serie(const char* nome, const char* coluna, int quantidade)
{
    const std::string c(coluna);
    return std::string(nome) + "(" + c + ") AS (SELECT 1 UNION ALL SELECT " + c + " + 1 FROM " + nome + " WHERE " + c + " < " +
           std::to_string(quantidade) + ")";
}

// CT-e 1..50 of company 1 in layout 3.00, closed and in typing, each carrying 20 NF-e.
void SemeiaCTe(db::EngineSession& dono)
{
    const std::string ctes = "WITH RECURSIVE " + Serie("n", "i", kCTe) + " ";
    dono.exec(ctes +
              "INSERT INTO torka_fis__cte (id_cte, codigo_empresa, numero_documento, serie, situacao, chave_acesso, fechado, "
              "tipo_cte, versao_modal, forma_emissao, valor_prestacao_servico_total) SELECT i, 1, 300 + i, '1', 'D', "
              "'3526101234567800019557001' || printf('%09d', 300 + i) || '1' || printf('%08d', 300 + i) || '0', 1, 0, "
              "'3.00', 1, 1500.5 FROM n");
    dono.exec(ctes +
              "INSERT INTO torka_fis__cte_leiaute (id_cte, emitente_uf_codigo_ibge, cct, cfop, modelo_documento_fiscal, "
              "data_emissao_formatada, fuso_horario, tipo_ambiente, chave_acesso_dv, tipo_servico, tomador_papel, "
              "rem_naocontribuinte_icms, remetente_inscricao_estadual, emitente_cnpj, emitente_razao_social, "
              "remetente_razao_social, destinatario_razao_social, icms_cst, icms_base_calculo, icms_aliquota, icms_valor, "
              "emitente_uf, cidade_ini_uf) SELECT i, '35', printf('%08d', 300 + i), '5353', '57', '2026-10-05T10:00:00', "
              "'-03:00', 2, 0, 0, 0, 0, 'ISENTO', '12345678000195', 'FRIGORIFICO DEMO LTDA', 'REMETENTE SA', "
              "'DESTINO SA', '00', '1500.50', '12.00', '180.06', 'SP', 'SP' FROM n");
    dono.exec("WITH RECURSIVE " + Serie("n", "i", kCTe) + ", " + Serie("m", "j", kDocumentos) +
              " INSERT INTO torka_fis__cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso) SELECT i * 100 + j, "
              "i, 55, '3526109988877700016655001' || printf('%09d', i * 100 + j) || '1000012343' FROM n, m");
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
                   "'12.345.678/0001-95', 'SP')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro) VALUES (1, 'M')");
        SemeiaCTe(*dono);
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
    }
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_50CTeDe20DocumentosEmTX2(benchmark::State& state)
{
    bancada();
    qsizetype linhas = 0, documentos = 0;
    for (auto _ : state) {
        linhas = documentos = 0;
        for (int id = 1; id <= kCTe; ++id) {
            edoc::TCTe c;
            c.id_cte = id;
            edoc::gerarTX2CTe(c, {}, {});
            linhas += c.CTe.size();
            for (const QString& l : c.CTe)
                documentos += l.startsWith(QLatin1String("chave_156="), Qt::CaseInsensitive);
        }
        benchmark::DoNotOptimize(linhas);
    }
    if (documentos != kCTe * kDocumentos)
        state.SkipWithError("the CT-e lack their documents");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_50CTeDe20DocumentosEmTX2)->Unit(benchmark::kMillisecond);

} // namespace cte_server

BENCHMARK_MAIN();
