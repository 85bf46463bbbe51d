// The transport documents through the kit, authority aside: a CT-e 4.00 carrying 200 NF-e
// assembled as TX2 from the database, converted by the CT-e component and signed.
#include "edoc/kit/cte/TX2CTeKit.h"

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

using namespace torka;

namespace transporte_cte {

constexpr int kDocumentos = 200;
const char kChave[] = "35261212345678000195570010000007011000007019";

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    edoc_kit::TspdCTe cte;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'DEMO', '12345678000195', 'SP')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, cnpj_resp_tecnico, nome_resp_tecnico, "
                   "email_resp_tecnico, fone_resp_tecnico) VALUES (1, 'N', '12345678000195', 'SUPORTE', 'f@t.com.br', "
                   "'1133334444')");
        std::string insere = "INSERT INTO torka_fis__cte (id_cte, codigo_empresa, numero_documento, serie, situacao, "
                             "chave_acesso, fechado, tipo_cte, versao_modal, forma_emissao, valor_prestacao_servico_total) "
                             "VALUES (71, 1, 701, '1', 'D', '";
        insere += kChave;
        insere += "', 1, 0, '4.00', 1, 350)";
        dono->exec(insere);
        dono->exec("INSERT INTO torka_fis__cte_leiaute (id_cte, emitente_uf_codigo_ibge, cct, cfop, cfop_descricao, "
                   "modelo_documento_fiscal, data_emissao_formatada, fuso_horario, tipo_impressao, chave_acesso_dv, tipo_ambiente, "
                   "processo_emissao_cte, processo_emissao_cte_versao, emitente_cidade_codigo_ibge, emitente_cidade, emitente_uf, "
                   "modal, tipo_servico, cidade_ini_cmun, cidade_ini_xmun, cidade_ini_uf, cidade_fim_cmun, cidade_fim_xmun, "
                   "cidade_fim_uf, retira, tomador_papel, rem_naocontribuinte_icms, emitente_cnpj, emitente_inscricao_estadual, "
                   "emitente_razao_social, emitente_logradouro, emitente_numero, emitente_bairro, emitente_cep, regime_tributario, "
                   "remetente_cnpj, remetente_inscricao_estadual, remetente_razao_social, remetente_logradouro, remetente_numero, "
                   "remetente_bairro, remetente_cidade_codigo_ibge, remetente_cidade, remetente_cep, remetente_uf, "
                   "destinatario_cnpj, destinatario_inscri_estadual, destinatario_razao_social, destinatario_logradouro, "
                   "destinatario_numero, destinatario_bairro, destinatario_cidade_cod_ibge, destinatario_cidade, destinatario_cep, "
                   "destinatario_uf, valor_prestacao_serv_receber, icms_simples_nacional, icms_cst, icms_base_calculo, "
                   "icms_aliquota, icms_valor, valor_total_carga, produto_predominante, mrodo_rntrc) VALUES (71, '35', "
                   "'00000701', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', '57', '2026-12-05T10:30:00', '-03:00', 1, 9, 2, 0, "
                   "'TORKA 1.0', '3550308', 'SAO PAULO', 'SP', '01', 0, '3550308', 'SAO PAULO', 'SP', '3509502', 'CAMPINAS', 'SP', 1, "
                   "0, 0, '12345678000195', '111111111119', 'FRIGORIFICO', 'RUA A', '1', 'CENTRO', '01001000', 3, "
                   "'12345678000195', '111111111119', 'FRIGORIFICO', 'RUA A', '1', 'CENTRO', '3550308', 'SAO PAULO', '01001000', "
                   "'SP', '98765432000198', '222222222226', 'MERCADO', 'AV B', '2', 'CAMBUI', '3509502', 'CAMPINAS', '13025000', "
                   "'SP', '350.00', 0, '00', '350.00', '12.00', '42.00', '10000.00', 'CARNE', '12345678')");
        dono->exec("INSERT INTO torka_fis__cte_leiaute_complementar (id_cte) VALUES (71)");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kDocumentos) +
                   ") INSERT INTO torka_fis__cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso) "
                   "SELECT i, 71, 55, '3526129876543200019855001' || printf('%09d', i) || '1000012345' FROM n");
        dono->exec("INSERT INTO torka_fis__cte_veiculo (id_cte_veiculo, id_cte, placa, tipo_rodado) VALUES (1, 71, 'ABC1D23', '00')");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();

        const auto run = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(60000);
        };
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem", "-days", "2", "-subj",
             "/CN=BENCH"});
        run({"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "a1.p12", "-passout", "pass:bench"});
        cte.UF = QStringLiteral("SP");
        cte.CNPJ = QStringLiteral("12345678000195");
        cte.CaminhoCertificado = dir.filePath(QStringLiteral("a1.p12"));
        cte.SenhaCertificado = [] { return QStringLiteral("bench"); };
    }
};

void CTe200DocumentosMontadoConvertidoAssinado(benchmark::State& state)
{
    Bancada b;
    size_t bytes = 0;
    for (auto _ : state) {
        edoc::TCTe registro;
        registro.id_cte = 71;
        registro.chave_acesso = QString::fromLatin1(kChave);
        edoc::kit::gerarTX2CTe(registro, {});
        QString xml = b.cte.GerarXMLporTX2(QStringLiteral("Formato=tx2\n") + registro.CTe.join(QLatin1Char('\n')));
        xml = b.cte.AssinarCT(xml);
        bytes = static_cast<size_t>(xml.size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["xml_chars"] = static_cast<double>(bytes);
}
BENCHMARK(CTe200DocumentosMontadoConvertidoAssinado)->Unit(benchmark::kMillisecond);

} // namespace transporte_cte

