// The NF-e road of the server-mode manager on the embedded database: a batch of 50 notes of
// 100 items each assembled from the tag queries (header, items, billing, payments; each
// note's copy stored), and 50 reply lines of the batch read and applied (authorised: state,
// protocol, date and the XML the line carries), the network aside.
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/RetornoNFe.h"
#include "edoc/server/nfe/TX2NFe.h"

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

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 100;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf, inscricao_estadual, "
                   "regime_tributario, codigo_municipio, tipo_pessoa) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
                   "'12.345.678/0001-95', 'SP', '562377111111', 3, 3541406, 'J')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, versao_xml, versao_procedimento, "
                   "identificacao_ambiente_nfe) VALUES (1, 'M', '4.00', 'TORKA 1.0', 2)");
        const std::string n = std::to_string(kNotas), itens = std::to_string(kItens);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, chave_acesso, senha_chave_acesso, natureza_operacao, finalidade_emissao, tipo_documento, "
                   "data_emissao, data_saida_entrada, razao_social, cnpj_cpf_destinatario, ie_destinatario, "
                   "indicador_ie_destinatario, uf_destinatario, municipio_destinatario, valor_produtos, valor_total, "
                   "valor_base_icms, valor_icms, valor_fcp, modalidade_frete) SELECT 20000 + i, i, '1', 'P', 1, 1, "
                   "'352610123456780001955500100000' || printf('%04d', i) || '1100000034', 10000000 + i, "
                   "'VENDA DE PRODUCAO DO ESTABELECIMENTO', 1, 1, '2026-10-05 08:30:00', '2026-10-05 09:00:00', "
                   "'CLIENTE ' || i, '11222333000181', '110042490114', 1, 'SP', 3550308, 2500, 2500, 2500, 450, 50, 0 FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   "), m(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM m WHERE j < " + itens +
                   ") INSERT INTO torka_nfe__item_nota_fiscal (id_item_nota, id_nota_fiscal, ordem, codigo_produto, descricao, "
                   "ean, ncm, cfop, unidade, quantidade, valor_unitario, valor_total, tag_icms, modalidade_bc, base_icms, "
                   "aliquota_icms, valor_icms, aliquota_fcp, valor_fcp, cst_pis, base_pis, aliquota_pis, valor_pis, "
                   "cst_cofins, base_cofins, aliquota_cofins, valor_cofins) SELECT i * 1000 + j, 20000 + i, j, "
                   "'P' || j, 'PRODUTO BOVINO CORTE ' || j, '7891234567895', '02013000', '5101', 'KG', 1, 25, 25, '000', 3, "
                   "25, 18, 4.5, 2, 0.5, '01', 25, 1.65, 0.41, '01', 25, 7.6, 1.9 FROM n, m");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
    }
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_LoteDe50NotasCom100Itens(benchmark::State& state)
{
    bancada();
    qsizetype linhas = 0;
    for (auto _ : state) {
        QStringList lote;
        for (int i = 1; i <= kNotas; ++i)
            edoc::gerarTX2NFe(20000 + i, lote);
        linhas = lote.size();
        benchmark::DoNotOptimize(lote);
    }
    if (linhas < kNotas * kItens * 20)
        state.SkipWithError("the batch lacks lines");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_LoteDe50NotasCom100Itens)->Unit(benchmark::kMillisecond);

void BM_50LinhasDeRetornoLidasEAplicadas(benchmark::State& state)
{
    bancada();
    QStringList linhas;
    for (int i = 1; i <= kNotas; ++i) {
        const QString chave = QStringLiteral("352610123456780001955500100000%1%2")
                                  .arg(i, 4, 10, QLatin1Char('0'))
                                  .arg(QStringLiteral("1100000034"));
        linhas << QStringLiteral("13526000000%1|%2|100|Autorizado o uso da NF-e|AUTORIZADA|0|||05/10/2026 10:20:30|%3|1||"
                                 "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%2\"/></NFe><protNFe><infProt>"
                                 "<nProt>13526000000%1</nProt></infProt></protNFe></nfeProc>")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(chave)
                      .arg(i);
    }
    edoc::ClienteManager cliente;
    edoc::EnvioNFe envio(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    int autorizadas = 0;
    for (auto _ : state) {
        autorizadas = 0;
        for (int i = 0; i < kNotas; ++i) {
            edoc::TRetornoManager r = edoc::interpretarRetorno(linhas[i], QStringLiteral("|"), 20001 + i, edoc::PaginaEdoc::NFe);
            envio.aplicarSituacaoNFe(r, true);
            autorizadas += r.situacao == QLatin1String("A") ? 1 : 0;
        }
    }
    if (autorizadas != kNotas)
        state.SkipWithError("not every note was authorised");
    state.counters["notas"] = autorizadas;
}
BENCHMARK(BM_50LinhasDeRetornoLidasEAplicadas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
