// The kit-mode e-document manager: the romaneio page of a load with 1,000 notes from the entry
// to the first paint of the shown screen (the status queries answered by a scripted component;
// offscreen unless there is a display), and the selection of 50 marked notes handed to SQL and
// listed again.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/FuncoesSql.h"
#include "core/U_TORKA.h"
#include "edoc/server/SelecaoEdoc.h"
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

constexpr int kNotas = 1000;
constexpr int kMarcadas = 50;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'DEMO', '12345678000195', 'SP')");
        dono->exec("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, edoc_motivos_contingencia) "
                   "VALUES (1, 'N', 'Falha na internet')");
        dono->exec("INSERT INTO torka_ven__parametros (codigo_empresa, utiliza_nfe) VALUES (1, 1)");
        dono->exec("INSERT INTO torka_ven__romaneio (sequencial_romaneio, codigo_empresa) VALUES (500, 1)");
        const std::string n = std::to_string(kNotas);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, razao_social) SELECT 10000 + i, i, '1', 'D', 1, 1, 'CLIENTE ' || i FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, data_saida, "
                   "sequencial_romaneio, id_nota_fiscal) SELECT 10000 + i, 1, i, '2026-10-05', 500, 10000 + i FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
        edoc::DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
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

std::unique_ptr<edoc::TF_eDoc_Nativo> Tela()
{
    auto tela = std::make_unique<edoc::TF_eDoc_Nativo>();
    tela->spdNFe.UF = QStringLiteral("SP");
    tela->statusKit.nfe = [] {
        return QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>107</cStat>"
                              "<xMotivo>Servico em Operacao</xMotivo></retConsStatServ>");
    };
    return tela;
}

void BM_RomaneioCom1000NotasNoKit(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    auto tela = Tela();
    int linhas = 0;
    for (auto _ : state) {
        InsereClausulaIn(14, Variant(500));
        dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
            form.repaint();
            linhas = tela->Q_Romaneio.RecordCount();
            form.Close();
        });
        tela->gerenciarRomaneio();
    }
    if (linhas != kNotas)
        state.SkipWithError("the list holds another number of notes");
    state.counters["notas"] = linhas;
}
BENCHMARK(BM_RomaneioCom1000NotasNoKit)->Unit(benchmark::kMillisecond);

void BM_SelecaoDe50NotasMarcadas(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    auto tela = Tela();
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [](ui::Form& form) { form.Close(); });
    tela->gerenciarRomaneio();
    tela->Q_Romaneio.Cancel();
    edoc::MarcaLinhas(tela->Q_Romaneio, edoc::Marcacao::Todos, kMarcadas);
    int selecionadas = 0;
    for (auto _ : state)
        selecionadas = tela->selecionarNFe()->RecordCount();
    if (selecionadas != kMarcadas)
        state.SkipWithError("another number of selected notes");
    state.counters["notas"] = selecionadas;
}
BENCHMARK(BM_SelecaoDe50NotasMarcadas)->Unit(benchmark::kMillisecond);

} // namespace
