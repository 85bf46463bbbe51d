// The kit-mode manager's print and NFS-e roads: 50 DANFEs exported by the NF-e component and
// merged into one PDF (goal: under 3 s), and the RPS of a 50-note NFS-e batch built from the
// database, each stored on its note (goal: under 300 ms).
#include "core/FuncoesSql.h"
#include "edoc/kit/facades/ImpressaoKit.h"
#include "edoc/server/nfse/RpsNFSe.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/ui/Application.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace torka;

namespace {

constexpr int kDocumentos = 50;

QString NotaAutorizada()
{
    QFile f(test::sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml")));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void BM_50DanfesExportadosEMesclados(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    QTemporaryDir dir;
    const QString xml = NotaAutorizada();
    edoc_kit::TspdNFe nfe;
    edoc::ImpressaoKit impressao([](const QString&, const QColor&) {}, [](const edoc::MensagemFinal&) {});
    impressao.nfe = &nfe;
    for (auto _ : state) {
        QStringList pdfs;
        for (int i = 0; i < kDocumentos; ++i) {
            const QString arquivo = dir.filePath(QStringLiteral("danfe%1.pdf").arg(i));
            nfe.ExportarDanfe(QStringLiteral("1"), xml, QString(), 1, arquivo, false);
            pdfs << arquivo;
        }
        const QString mesclado = impressao.mesclar(pdfs, QStringLiteral("Danfe"));
        benchmark::DoNotOptimize(mesclado);
        QFile::remove(mesclado);
    }
}
BENCHMARK(BM_50DanfesExportadosEMesclados)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf, cidade, cep) VALUES "
                   "(1, 'DEMO', '12345678000195', 'SP', 'Presidente Prudente', '19010-000')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, identificacao_ambiente_nfe) VALUES (1, 'N', 1)");
        dono->exec("INSERT INTO torka_fin__cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES "
                   "(1, 1, 'PRESIDENTE PRUDENTE', 'SP', 3541406)");
        dono->exec("INSERT INTO torka_fin__cep (cep, codigo_cidade) VALUES ('19010-000', 1)");
        dono->exec("INSERT INTO torka_ven__entidade (id_entidade, codigo_entidade, nome, endereco, numero, cidade, cep, uf) "
                   "VALUES (880, 880, 'TOMADORA', 'RUA B', '45', 'PRESIDENTE PRUDENTE', '19010-000', 'SP')");
        dono->exec("INSERT INTO torka_ven__entidade_email (id_entidade_email, id_entidade, email, tipo_mail) VALUES "
                   "(1, 880, 'fiscal@tomadora.com.br', 'FA')");
        const std::string n = std::to_string(kDocumentos);
        const std::string serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") ";
        dono->exec(serie + "INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, "
                           "codigo_empresa, data_emissao, codigo_entidade, razao_social) SELECT 20000 + i, i, '1', 'D', 1, "
                           "'2026-10-05', 880, 'TOMADORA' FROM n");
        dono->exec(serie + "INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, "
                           "observacoes_corpo) SELECT 20000 + i, 1, 20000 + i, 'Servico ' || i FROM n");
        dono->exec(serie + "INSERT INTO torka_mat__item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, "
                           "id_nota_fiscal, descricao, quantidade, valor_unitario, valor_total, aliquota_iss, base_pis, "
                           "aliquota_pis) SELECT 20000 + i, 20000 + i, 20000 + i, 'CONSULTORIA', 1, 100, 100, 2, 100, 0.65 FROM n");
        dono->exec(serie + "INSERT INTO torka_fin__titulo_receber (sequencial_titulo_receber, numero_titulo, "
                           "data_vencimento, valor) SELECT 20000 + i, i || '-1', '2026-11-05', 100 FROM n");
        dono->exec(serie + "INSERT INTO torka_fin__relacionamento_titulo_receber (sequencial_titulo_receber, "
                           "sequencial_nota_saida) SELECT 20000 + i, 20000 + i FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
    }
};

void BM_LoteDe50Rps(benchmark::State& state)
{
    static Bancada* b = new Bancada;  // left to the end of the process
    (void)b;
    const edoc::ConfiguracaoNFSe configuracao = edoc::LeConfiguracaoNFSe(1);
    for (auto _ : state) {
        QStringList lote{QStringLiteral("formato=tx2"), QStringLiteral("padrao=TecnoNFSe"),
                         QStringLiteral("nomecidade=Presidente Prudente")};
        for (int i = 1; i <= kDocumentos; ++i)
            lote << edoc::gerarNFSe(20000 + i, QStringLiteral("Presidente Prudente"), configuracao, QString());
        benchmark::DoNotOptimize(lote);
    }
}
BENCHMARK(BM_LoteDe50Rps)->Unit(benchmark::kMillisecond);

} // namespace
