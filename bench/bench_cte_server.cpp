// The CT-e of the server-mode manager on the embedded database: 50 CT-e of 20 NF-e documents
// each assembled as TX2 from their tag queries (each copy stored), the network aside; and the
// trip page of 50 trips of 10 CT-e, a new screen from its construction through the entry to the
// first paint of the shown page, the e-document server answered in process from its recorded
// replies (offscreen unless there is a display).
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cte/TX2CTe.h"

#include "core/FuncoesSql.h"
#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedDialogs.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace cte_server {

constexpr int kCTe = 50;
constexpr int kDocumentos = 20;
constexpr int kViagens = 50;
constexpr int kCTePorViagem = 10;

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

// Trips 1..50 of ten CT-e each (CT-e 1001..1500, closed, in typing, insured), as the caller
// lists them under key 14.
void SemeiaViagens(db::EngineSession& dono)
{
    const std::string ctes = "WITH RECURSIVE " + Serie("n", "i", kViagens * kCTePorViagem) + " ";
    dono.exec(ctes +
              "INSERT INTO torka_fis__cte (id_cte, codigo_empresa, numero_documento, serie, especie, situacao, fechado, cnpj, "
              "valor_total) SELECT 1000 + i, 1, 1000 + i, '1', 'CTe', 'D', 1, '12345678000195', 2500.75 FROM n");
    dono.exec(ctes + "INSERT INTO torka_fis__cte_viagem (id_cte_viagem, sequencial_viagem, id_cte) SELECT 1000 + i, (i - 1) / " +
              std::to_string(kCTePorViagem) + " + 1, 1000 + i FROM n");
    // Each registered at its insurer, as the lists show.
    dono.exec(ctes + "INSERT INTO torka_fis__cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel_seguro, "
                     "situacao_averbacao, numero_averbacao) SELECT 1000 + i, 1000 + i, 1, 4, 'A', '06003001' || (1000 + i) FROM n");
}

QByteArray Gravado(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/manager/")) + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no recorded reply %s", nome);
    return f.readAll();
}

// The e-document server's recorded replies to what the trip page asks as it opens.
net::HttpResponse Servidor(const net::HttpRequest& r)
{
    static const QByteArray vencimento = Gravado("vencimento_certificado.txt"), modo = Gravado("modo_normal.txt"),
                            status = Gravado("cte_status.txt");
    const QUrl url(r.url);
    net::HttpResponse resposta;
    resposta.status = 200;
    if (url.query().contains(QLatin1String("GETVENCIMENTOCERTIFICADO")))
        resposta.body = vencimento;
    else if (url.path().endsWith(QLatin1String("/status")))
        resposta.body = status;
    else
        resposta.body = modo;
    return resposta;
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("segredos.chave")));
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
                   "'12.345.678/0001-95', 'SP')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec(("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, edoc_host, edoc_porta, edoc_grupo, "
                    "edoc_usuario, edoc_senha, edoc_delimitador, edoc_host_http_permitido) VALUES (1, 'M', '127.0.0.1', 1, "
                    "'grupo1', 'usuario1', '" +
                    system::SelaSegredo(QStringLiteral("s3cr3t"), QStringLiteral("EDOC_SENHA")).toStdString() + "', '|', '127.0.0.1')")
                       .c_str());
        dono->exec("INSERT INTO torka_ven__parametros (codigo_empresa, utiliza_nfe) VALUES (1, 1)");
        SemeiaCTe(*dono);
        SemeiaViagens(*dono);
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

void BM_PaginaViagemCom500CTe(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    int linhas = 0;
    bool semControle = false;
    for (auto _ : state) {
        LimpaClausulaIn(14);
        for (int v = 1; v <= kViagens; ++v)
            InsereClausulaIn(14, Variant(v));
        // A new screen each time, as the factory gives the caller.
        edoc::TF_eDoc tela(nullptr, Servidor);
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            form.repaint();
            semControle = tela.FSemControle;
            form.Close();
        });
        tela.gerenciarViagem();
        state.PauseTiming();
        // Counted aside: the shown page reads only the rows it paints.
        linhas = tela.Q_Viagem.Active() ? tela.Q_Viagem.RecordCount() : 0;
        state.ResumeTiming();
    }
    if (linhas != kViagens * kCTePorViagem)
        state.SkipWithError("the trip list holds another number of CT-e");
    else if (semControle || !dialogs.Failures().isEmpty())
        state.SkipWithError("the screen did not reach the server's replies");
    state.counters["cte"] = linhas;
}
BENCHMARK(BM_PaginaViagemCom500CTe)->Unit(benchmark::kMillisecond);

} // namespace cte_server

BENCHMARK_MAIN();
