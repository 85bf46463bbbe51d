// The NF-e road of the kit-mode manager on the embedded database, the authority aside: a batch
// of 50 notes of 100 items each assembled from the tag queries, converted to the authority's
// XML and signed (each note validated against the schema first); the same for 50 notes of 990
// items, with the memory the batch takes at its peak for each character of the signed XML
// (goal: 6 bytes at most); and a batch result of 50 protocols read and applied to the notes
// (state, protocol, date).
#include "edoc/kit/nfe/EnvioNFeKit.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"
#include "edoc/kit/nfe/TX2NFeKit.h"

#include "core/FuncoesSql.h"
#include "core/U_Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "MemoriaProcesso.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 100;
// The large batch: notes 20101 ... 20150 of 990 items each.
constexpr int kPrimeiraGrande = 101;
constexpr int kItensGrandes = 990;

// "35" "2610" CNPJ "55" "001", the number, emission 1, the numeric code and the check digit.
QString ChaveDaNota(int i)
{
    const QString sem = QStringLiteral("3526101234567800019555001") + QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')) +
                        QLatin1Char('1') + QString::number(10000000 + i);
    return sem + Modulo11(sem, 9, false);
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    edoc_kit::TspdNFe nfe;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf, inscricao_estadual, "
                   "regime_tributario, codigo_municipio, tipo_pessoa, endereco, bairro, cidade, cep) VALUES (1, "
                   "'FRIGORIFICO DEMO LTDA', '12.345.678/0001-95', 'SP', '562377111111', 3, 3541406, 'J', "
                   "'RODOVIA RAPOSO TAVARES KM 561', 'DISTRITO INDUSTRIAL', 'Presidente Prudente', '19026000')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, versao_xml, versao_procedimento, "
                   "identificacao_ambiente_nfe) VALUES (1, 'N', '4.00', 'TORKA 1.0', 2)");
        dono->exec("INSERT INTO torka_ven__entidade (id_entidade, nome, endereco, numero, bairro, cidade, cep) VALUES "
                   "(8300, 'CLIENTE', 'AV PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', '01310100')");
        for (int i = 1; i < kPrimeiraGrande + kNotas; i = i == kNotas ? kPrimeiraGrande : i + 1)
            dono->exec(QStringLiteral(
                           "INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, "
                           "codigo_empresa, forma_emissao, chave_acesso, senha_chave_acesso, natureza_operacao, "
                           "finalidade_emissao, tipo_documento, data_emissao, data_saida_entrada, razao_social, "
                           "cnpj_cpf_destinatario, ie_destinatario, indicador_ie_destinatario, uf_destinatario, "
                           "municipio_destinatario, valor_produtos, valor_total, valor_base_icms, valor_icms, valor_fcp, "
                           "modalidade_frete, codigo_entidade) VALUES (%1, %2, '1', 'P', 1, 1, '%3', %4, 'VENDA DE PRODUCAO "
                           "DO ESTABELECIMENTO', 1, 1, '2026-10-05 08:30:00', '2026-10-05 09:00:00', 'CLIENTE %2', "
                           "'11222333000181', '110042490114', 1, 'SP', 3550308, 2500, 2500, 2500, 450, 50, 0, 8300)")
                           .arg(20000 + i)
                           .arg(i)
                           .arg(ChaveDaNota(i))
                           .arg(10000000 + i)
                           .toStdString());
        const auto itensDe = [&](int primeira, int notas, int itens) {
            dono->exec("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(primeira) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(primeira + notas - 1) + "), m(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM m WHERE j < " +
                       std::to_string(itens) +
                       ") INSERT INTO torka_nfe__item_nota_fiscal (id_item_nota, id_nota_fiscal, ordem, codigo_produto, "
                       "descricao, ean, ncm, cfop, unidade, quantidade, valor_unitario, valor_total, tag_icms, modalidade_bc, "
                       "base_icms, aliquota_icms, valor_icms, aliquota_fcp, valor_fcp, cst_pis, base_pis, aliquota_pis, "
                       "valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins) SELECT i * 1000 + j, 20000 + i, j, "
                       "'P' || j, 'PRODUTO BOVINO CORTE ' || j, '7891234567895', '02013000', '5101', 'KG', 1, 25, 25, '000', "
                       "3, 25, 18, 4.5, 2, 0.5, '01', 25, 1.65, 0.41, '01', 25, 7.6, 1.9 FROM n, m");
        };
        itensDe(1, kNotas, kItens);
        itensDe(kPrimeiraGrande, kNotas, kItensGrandes);
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();

        const auto run = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(60000);
        };
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem", "-days", "2", "-subj",
             "/CN=BENCH:12345678000195"});
        run({"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "a1.p12", "-passout", "pass:bench"});
        nfe.CaminhoCertificado = dir.filePath(QStringLiteral("a1.p12"));
        nfe.SenhaCertificado = [] { return QStringLiteral("bench"); };
        nfe.CNPJ = QStringLiteral("12345678000195");
        nfe.UF = QStringLiteral("SP");
    }
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

// The notes from `primeira` on assembled, converted and signed as the send does it: each
// note's lines added to the batch's text, the converted batch handed to the signature as a
// temporary.
qsizetype MontaConverteEAssina(Bancada& b, int primeira)
{
    const edoc::ContextoTX2NFeKit contexto;
    edoc::LoteTX2 lote;
    for (int i = primeira; i < primeira + kNotas; ++i) {
        edoc::TNFe nota;
        nota.id_nota = 20000 + i;
        edoc::gerarTX2NFe(nota, contexto);
        lote.acrescenta(nota.NFe);
    }
    const QString assinado =
        b.nfe.AssinarNota(b.nfe.ConverterLoteParaXml(lote.texto(), 0, QStringLiteral("pl_009o"), false));
    benchmark::DoNotOptimize(assinado);
    return assinado.size();
}

void BM_50NotasCom100ItensMontadasConvertidasEAssinadas(benchmark::State& state)
{
    Bancada& b = bancada();
    qsizetype caracteres = 0;
    for (auto _ : state)
        caracteres = MontaConverteEAssina(b, 1);
    state.counters["caracteres"] = static_cast<double>(caracteres);
}
BENCHMARK(BM_50NotasCom100ItensMontadasConvertidasEAssinadas)->Unit(benchmark::kMillisecond);

// The large batch: the memory above what the process held before it, at the batch's peak, for
// each character of the signed XML (and the process's whole peak, the database's cache in it).
void BM_50NotasCom990ItensMemoriaPorCaractere(benchmark::State& state)
{
    Bancada& b = bancada();
    qsizetype caracteres = 0;
    double antes = 0, pico = 0;
    for (auto _ : state) {
        bench::EsquecePico();
        antes = bench::ResidenteEmMB();
        caracteres = MontaConverteEAssina(b, kPrimeiraGrande);
        pico = bench::PicoEmMB();
    }
    state.counters["caracteres"] = static_cast<double>(caracteres);
    state.counters["pico_mb"] = pico;
    state.counters["pico_acima_mb"] = pico - antes;
    state.counters["bytes_por_caractere"] = (pico - antes) * 1024 * 1024 / static_cast<double>(caracteres);
}
BENCHMARK(BM_50NotasCom990ItensMemoriaPorCaractere)->Unit(benchmark::kMillisecond)->Iterations(1);

// The assembly alone, to tell it from the kit's conversion and signature.
void BM_50NotasCom100ItensSoMontadas(benchmark::State& state)
{
    bancada();
    const edoc::ContextoTX2NFeKit contexto;
    for (auto _ : state)
        for (int i = 1; i <= kNotas; ++i) {
            edoc::TNFe nota;
            nota.id_nota = 20000 + i;
            edoc::gerarTX2NFe(nota, contexto);
            benchmark::DoNotOptimize(nota.NFe);
        }
}
BENCHMARK(BM_50NotasCom100ItensSoMontadas)->Unit(benchmark::kMillisecond);

void BM_Recibo50ProtocolosAplicado(benchmark::State& state)
{
    Bancada& b = bancada();
    QString protocolos;
    for (int i = 1; i <= kNotas; ++i)
        protocolos += QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>%1</chNFe>"
                                     "<dhRecbto>2026-10-05T09:10:04-03:00</dhRecbto><nProt>1352600000%2</nProt><digVal>AAAA"
                                     "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                                     "</protNFe>")
                          .arg(ChaveDaNota(i))
                          .arg(i, 5, 10, QLatin1Char('0'));
    const QString recibo = QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                                          "</tpAmb><verAplic>SP</verAplic><nRec>351000000000077</nRec><cStat>104</cStat>"
                                          "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-10-05T09:10:05-03:00"
                                          "</dhRecbto>") +
                           protocolos + QStringLiteral("</retConsReciNFe>");
    edoc::EnvioNFeKit envio(b.nfe, [](const QString&, const QColor&) {}, [](const QString&) {});
    int autorizadas = 0;
    for (auto _ : state) {
        autorizadas = 0;
        edoc_kit::TRetornoRecibo resultado;
        edoc_kit::LeRetornoEnvioNFe(recibo, kNotas, resultado);
        for (int i = 0; i < kNotas; ++i) {
            edoc::RetornoKit r = edoc::interpretarRetornoNFe(20001 + i, resultado.protNFe[static_cast<size_t>(i)],
                                                             QStringLiteral("Normal"));
            envio.atualizarSituacaoNFe(r, true);
            autorizadas += r.situacao == QLatin1String("A") ? 1 : 0;
        }
    }
    if (autorizadas != kNotas)
        state.SkipWithError("not every note was authorised");
    state.counters["notas"] = autorizadas;
}
BENCHMARK(BM_Recibo50ProtocolosAplicado)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
