// The auxiliary e-document screens: a taxpayer registry query answered from the one-day cache
// (nothing may reach the server), the EPEC contingency list of 1,000 notes from the show to
// the first paint, and a note's correction-letter list of 50 letters opened and painted
// (offscreen unless there is a display).
#include "edoc/frame/auxiliares/CadastroSefaz.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronica.h"
#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"

#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedDialogs.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace torka;

namespace {

constexpr int kNotasEpec = 1000;
constexpr int kCartas = 50;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'DEMO', '12345678000195', 'SP')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, edoc_host, edoc_porta) VALUES (1, 'M', "
                   "'127.0.0.1', 1)");
        dono->exec("INSERT INTO torka__cache_cadastro (cnpj, uf, xml, data) VALUES ('98765432000198', 'SP', '<retConsCad>"
                   "<infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><infCad><IE>1</IE>"
                   "<cSit>1</cSit><xNome>CLIENTE</xNome><ender><xLgr>RUA</xLgr><xMun>CIDADE</xMun><CEP>19010080</CEP></ender>"
                   "</infCad></infCons></retConsCad>', datetime('now', 'localtime'))");
        const std::string n = std::to_string(kNotasEpec);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, razao_social, valor_total) SELECT 10000 + i, i, '1', 'P', 1, 4, 'CLIENTE ' || i, i * 10.5 "
                   "FROM n");
        dono->exec("INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, chave_acesso, tipo_documento) VALUES (500, 500, '1', 'A', 1, 1, "
                   "'35241212345678000195550010000012341123456781', 1)");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kCartas) +
                   ") INSERT INTO torka_nfe__nota_fiscal_cce (id_nota_fiscal_cce, id_nota_fiscal, sequencial_evento, "
                   "texto_correcao, numero_protocolo) SELECT i, 500, i, 'Correcao numero ' || i, '1352400000' || i FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
    }
};

Bancada& bancada()
{
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_CadastroDoCache(benchmark::State& state)
{
    bancada();
    edoc::RoteiroCadastro roteiro;
    int pedidos = 0;
    roteiro.transporte = [&pedidos](const net::HttpRequest&) {
        ++pedidos;
        return net::HttpResponse{};
    };
    QString situacao;
    for (auto _ : state)
        situacao = edoc::consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("SP"), roteiro).SituacaoRetorno;
    if (pedidos != 0 || situacao != QLatin1String("111"))
        state.SkipWithError("the cache did not answer");
}
BENCHMARK(BM_CadastroDoCache)->Unit(benchmark::kMillisecond);

void BM_ListaEPECCom1000Notas(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    int linhas = 0;
    for (auto _ : state) {
        edoc::TF_eDocContingenciaEPEC tela;
        dialogs.ExpectModal(QStringLiteral("F_eDocContingenciaEPEC"), [&](ui::Form& form) {
            form.repaint();
            linhas = tela.Q_Nota.RecordCount();
            form.Close();
        });
        tela.ShowModal();
    }
    if (linhas != kNotasEpec)
        state.SkipWithError("the list holds another number of notes");
    state.counters["notas"] = linhas;
}
BENCHMARK(BM_ListaEPECCom1000Notas)->Unit(benchmark::kMillisecond);

void BM_CartasCorrecaoCom50Cartas(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    short qtde = 0;
    for (auto _ : state) {
        edoc::TF_CartaCorrecaoEletronica tela;
        dialogs.ExpectModal(QStringLiteral("F_CartaCorrecaoEletronica"), [&](ui::Form& form) {
            form.repaint();
            form.Close();
        });
        tela.gerenciarCCE(500, qtde);
    }
    if (qtde != kCartas)
        state.SkipWithError("the list holds another number of letters");
    state.counters["cartas"] = qtde;
}
BENCHMARK(BM_CartasCorrecaoCom50Cartas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
