// The manifests and service invoices of the server-mode manager on the embedded database, the
// network aside: a manifest of 300 NF-e in two unloading municipalities assembled as TX2 from
// its tag queries (its copy stored), and a batch of 50 RPS of two services and two instalments
// each, in the standard and in the itemised layout (each note's copy stored).
#include "edoc/server/mdfe/TX2MDFe.h"
#include "edoc/server/nfse/RpsNFSe.h"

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

constexpr int kDocumentos = 300;
constexpr int kRps = 50;

// n(i) from 1 to the count, for the seeding statements.
std::string Serie(int quantidade)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(quantidade) + ") ";
}

void SemeiaManifesto(db::EngineSession& dono)
{
    dono.exec("INSERT INTO torka_fis__mdfe (id_mdfe, codigo_empresa, numero_mdfe, serie, chave_acesso, emitente_cnpj, "
              "modelo_codigo_documento, tipo_ambiente, tipo_emitente, chave_acesso_digito, modalidade_transporte, "
              "data_emissao, processo_emissao, processo_emissao_versao, uf_carregamento_inicial, uf_descarregamento_final, "
              "emitente_uf_codigo_ibge, emitente_inscricao_estadual, emitente_razao_social, emitente_municipio_codigo, "
              "emitente_municipio_nome, emitente_uf, total_quantidade_nfe, total_valor_mercadoria_transp, "
              "total_unidade_medida_carga, total_peso_bruto_carga, rntrc, situacao_mdfe, forma_emissao, situacao_encerramento) "
              "VALUES (101, 1, 101, '1', '35261212345678000195580010000001011000001011', '12345678000195', '58', 2, 1, 1, 1, "
              "'2026-12-10 08:30:15', 0, 'TORKA 1.0', 'SP', 'SP', 35, '562000111119', 'FRIGORIFICO DEMO LTDA', 3541406, "
              "'PRESIDENTE PRUDENTE', 'SP', 300, 750000, '01', 30000, '1234567', 'P', 1, 'F')");
    dono.exec("INSERT INTO torka_fis__mdfe_veiculo (id_mdfe_veiculo, id_mdfe, ordem, codigo, placa, tara, capacidadekg, "
              "outro_proprietario, tipo_rodado, tipo_carroceria, uf) VALUES (1, 101, 1, 'CV01', 'ABC1D23', 9000, 20000, 0, "
              "'03', '02', 'SP')");
    dono.exec("INSERT INTO torka_fis__mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf) VALUES (1, 101, 'JOAO DA SILVA', "
              "'12345678909')");
    dono.exec(Serie(kDocumentos) +
              "INSERT INTO torka_fis__mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, municipio_descarregamento_id, "
              "chave_acesso) SELECT i, 101, 3, 1 + i % 2, '3526109988877700016655001' || printf('%09d', i) || '1000012343' FROM n");
}

// 50 service invoices of one company, each with two services and two receivable titles.
void SemeiaNotasDeServico(db::EngineSession& dono)
{
    dono.exec("INSERT INTO torka_fin__cep (cep, codigo_cidade) VALUES ('19010-000', 2), ('17500-000', 3)");
    dono.exec("UPDATE torka_fis__empresa SET cep = '19010-000', email_financeiro = 'financeiro@frigorifico.com.br'");
    dono.exec("INSERT INTO torka_nfe__parametros_nfse (codigo_empresa, inscricao_municipal, municipio_nfse_especial) VALUES "
              "(1, '40123', 'MARILIA')");
    dono.exec("INSERT INTO torka_ven__entidade (id_entidade, codigo_entidade, nome, endereco, numero, bairro, cidade, cep, uf, "
              "fone, tipo_entidade, cpf_cnpj, inscricao_municipal) VALUES (880, 880, 'CONSULTORIA TOMADORA LTDA', 'RUA B', "
              "'45', 'FRAGATA', 'MARILIA', '17500-000', 'SP', '1433221100', 'J', '11222333000181', '9988')");
    dono.exec("INSERT INTO torka_ven__entidade_email (id_entidade_email, id_entidade, email, tipo_mail) VALUES "
              "(1, 880, 'fiscal@tomadora.com.br', 'FA'), (2, 880, 'contas@tomadora.com.br', 'FA')");
    dono.exec("INSERT INTO torka_fin__cliente (codigo_cliente, id_entidade, endereco, endereco_cobranca) VALUES (880, 880, "
              "'RUA B, 45', 'CAIXA POSTAL 10')");
    dono.exec(Serie(kRps) +
              "INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, especie, "
              "data_emissao, valor_total, codigo_entidade, razao_social, cnpj_cpf_destinatario, ie_destinatario, "
              "tipo_documento) SELECT 30000 + i, i, '1', 'D', 1, 'NFSE', '2026-10-05', 1500, 880, "
              "'CONSULTORIA TOMADORA LTDA', '11222333000181', 'ISENTO', 1 FROM n");
    dono.exec(Serie(kRps) +
              "INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie, "
              "id_nota_fiscal, codigo_cliente, observacoes_corpo) SELECT 40000 + i, 1, i, 'NFSE', '1', 30000 + i, 880, "
              "'Servico prestado em outubro' FROM n");
    dono.exec(Serie(kRps) + "INSERT INTO torka_mat__nota_saida_servico (sequencial_nota_saida, codigo_atividade_servico) "
                            "SELECT 40000 + i, '0107' FROM n");
    dono.exec(Serie(kRps) +
              ", m(j) AS (SELECT 1 UNION ALL SELECT 2) INSERT INTO torka_mat__item_nota_servico (sequencial_item_nota_servico, "
              "sequencial_nota_saida, id_nota_fiscal, descricao, quantidade, valor_unitario, valor_total, aliquota_iss, "
              "base_pis, aliquota_pis, base_cofins, aliquota_cofins, aliquota_csll, aliquota_ir, aliquota_inss, "
              "codigo_natureza_operacao) SELECT i * 10 + j, 40000 + i, 30000 + i, 'SERVICO ' || j, j, 500, 500 * j, 2 + j, "
              "500 * j, 0.65, 500 * j, 3, 1, 1.5, 0, j FROM n, m");
    dono.exec(Serie(kRps) +
              ", m(j) AS (SELECT 1 UNION ALL SELECT 2) INSERT INTO torka_fin__titulo_receber (sequencial_titulo_receber, "
              "codigo_cliente, numero_titulo, data_vencimento, valor) SELECT i * 10 + j, 880, i || '-' || j, "
              "'2026-1' || j || '-05', 750 FROM n, m");
    dono.exec(Serie(kRps) +
              ", m(j) AS (SELECT 1 UNION ALL SELECT 2) INSERT INTO torka_fin__relacionamento_titulo_receber "
              "(sequencial_titulo_receber, sequencial_nota_saida) SELECT i * 10 + j, 40000 + i FROM n, m");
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
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, identificacao_ambiente_nfe) VALUES "
                   "(1, 'M', 1)");
        dono->exec("INSERT INTO torka_fin__cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES "
                   "(1, 'SAO PAULO', 'SP', 3550308), (2, 'PRESIDENTE PRUDENTE', 'SP', 3541406), (3, 'MARILIA', 'SP', 3529005)");
        SemeiaManifesto(*dono);
        SemeiaNotasDeServico(*dono);
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
    }
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_ManifestoDe300DocumentosEmTX2(benchmark::State& state)
{
    bancada();
    edoc::ContextoTX2MDFe contexto;
    contexto.hoje = QDate(2026, 12, 19);
    qsizetype linhas = 0;
    for (auto _ : state) {
        edoc::TMDFe m;
        m.id_mdfe = 101;
        m.chave_acesso = QStringLiteral("35261212345678000195580010000001011000001011");
        edoc::gerarTX2MDFe(m, 1, contexto);
        linhas = m.MDFe.size();
        benchmark::DoNotOptimize(linhas);
    }
    if (linhas < kDocumentos)
        state.SkipWithError("the manifest lacks its documents");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_ManifestoDe300DocumentosEmTX2)->Unit(benchmark::kMillisecond);

// Arg 0: the standard layout (Presidente Prudente); 1: the itemised one (Marilia).
void BM_LoteDe50Rps(benchmark::State& state)
{
    bancada();
    const edoc::ConfiguracaoNFSe configuracao = edoc::LeConfiguracaoNFSe(1);
    const QString cidade = state.range(0) == 1 ? QStringLiteral("Marilia") : QStringLiteral("Presidente Prudente");
    qsizetype linhas = 0;
    for (auto _ : state) {
        QStringList lote{QStringLiteral("formato=tx2"), QStringLiteral("nomecidade=") + cidade};
        for (int i = 1; i <= kRps; ++i)
            lote << edoc::gerarNFSe(30000 + i, cidade, configuracao, QStringLiteral("HP Fiscal"));
        linhas = lote.size();
        benchmark::DoNotOptimize(lote);
    }
    if (linhas < kRps * 30)
        state.SkipWithError("the batch lacks lines");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_LoteDe50Rps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
