// The MDF-e road of the kit-mode manager on the embedded database: a manifest of 300 NF-e in
// two unloading municipalities assembled from its tag queries (its copy stored), converted to
// the MDF-e 3.00 XML by the kit and signed with an A1 certificate, the authority aside.
#include "edoc/server/mdfe/TX2MDFe.h"

#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace transporte_mdfe {

constexpr int kDocumentos = 300;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    edoc_kit::TspdMDFe mdfe;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, cnpj_resp_tecnico, nome_resp_tecnico) "
                   "VALUES (1, 'N', '99888777000166', 'SUPORTE TORKA')");
        dono->exec("INSERT INTO torka_fin__cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES "
                   "(1, 'SAO PAULO', 'SP', 3550308), (2, 'PRESIDENTE PRUDENTE', 'SP', 3541406)");
        dono->exec("INSERT INTO torka_fis__mdfe (id_mdfe, codigo_empresa, numero_mdfe, serie, chave_acesso, emitente_cnpj, "
                   "modelo_codigo_documento, tipo_ambiente, tipo_emitente, chave_acesso_digito, modalidade_transporte, "
                   "data_emissao, processo_emissao, processo_emissao_versao, uf_carregamento_inicial, uf_descarregamento_final, "
                   "emitente_uf_codigo_ibge, emitente_inscricao_estadual, emitente_razao_social, emitente_endereco, "
                   "emitente_endereco_numero, emitente_bairro, emitente_municipio_codigo, emitente_municipio_nome, emitente_cep, "
                   "emitente_uf, total_quantidade_nfe, total_valor_mercadoria_transp, total_unidade_medida_carga, "
                   "total_peso_bruto_carga, rntrc, situacao_mdfe, forma_emissao, situacao_encerramento) VALUES (101, 1, 101, "
                   "'1', '35261212345678000195580010000001011000001011', '12345678000195', '58', 2, 1, 1, 1, "
                   "'2026-12-10 08:30:15', 0, 'TORKA 1.0', 'SP', 'SP', 35, '562000111119', 'FRIGORIFICO DEMO LTDA', "
                   "'RODOVIA RAPOSO TAVARES', 'KM 561', 'DISTRITO INDUSTRIAL', 3541406, 'PRESIDENTE PRUDENTE', '19063000', "
                   "'SP', 300, 750000, '01', 30000, '1234567', 'P', 1, 'F')");
        dono->exec("INSERT INTO torka_fis__mdfe_veiculo (id_mdfe_veiculo, id_mdfe, ordem, codigo, placa, tara, capacidadekg, "
                   "outro_proprietario, tipo_rodado, tipo_carroceria, uf) VALUES (1, 101, 1, 'CV01', 'ABC1D23', 9000, 20000, 0, "
                   "'03', '02', 'SP')");
        dono->exec("INSERT INTO torka_fis__mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, municipio_codigo, "
                   "municipio_nome) VALUES (1, 101, 3541406, 'PRESIDENTE PRUDENTE')");
        dono->exec("INSERT INTO torka_fis__mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf) VALUES (1, 101, "
                   "'JOAO DA SILVA', '12345678909')");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kDocumentos) +
                   ") INSERT INTO torka_fis__mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, "
                   "municipio_descarregamento_id, chave_acesso) SELECT i, 101, 3, 1 + i % 2, "
                   "'3526109988877700016655001' || printf('%09d', i) || '1000012343' FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();

        const auto openssl = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(60000);
        };
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem", "-days", "2", "-subj",
                 "/CN=BENCH"});
        openssl({"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "a1.p12", "-passout", "pass:bench"});
        mdfe.CaminhoCertificado = dir.filePath(QStringLiteral("a1.p12"));
        mdfe.SenhaCertificado = [] { return QStringLiteral("bench"); };
        mdfe.UF = QStringLiteral("SP");
    }
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_MDFeDe300DocumentosMontadoConvertidoEAssinado(benchmark::State& state)
{
    Bancada& b = bancada();
    edoc::ContextoTX2MDFe contexto;
    contexto.hoje = QDate(2026, 12, 19);
    qsizetype tamanho = 0, documentos = 0;
    for (auto _ : state) {
        edoc::TMDFe m;
        m.id_mdfe = 101;
        m.chave_acesso = QStringLiteral("35261212345678000195580010000001011000001011");
        edoc::gerarTX2MDFe(m, 1, contexto);
        const QString xml = b.mdfe.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\n") + m.MDFe.join(QLatin1Char('\n')));
        const QString assinado = b.mdfe.AssinarMDFe(xml);
        tamanho = assinado.size();
        documentos = assinado.count(QLatin1StringView("<infNFe>"));
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["bytes"] = static_cast<double>(tamanho);
    state.counters["documentos"] = static_cast<double>(documentos);
}
BENCHMARK(BM_MDFeDe300DocumentosMontadoConvertidoEAssinado)->Unit(benchmark::kMillisecond);

} // namespace transporte_mdfe
