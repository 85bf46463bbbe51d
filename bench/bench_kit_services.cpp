// The kit-mode manager's services: a switch to the load tab of a load with 1,000 notes and its
// repaint (its buttons, label, parameters and emission modes), and the boleto registration of
// the load's 200 titles prepared (numbers checked, titles, observation and PDF request read),
// the registration service answering at once. Offscreen unless there is a display.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/FuncoesSql.h"
#include "core/U_TORKA.h"
#include "edoc/kit/servicos/FaturamentoKit.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/ScriptedDialogs.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace torka;

namespace {

constexpr int kNotas = 1000;
constexpr int kTitulos = 200;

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
        const std::string n = std::to_string(kNotas), t = std::to_string(kTitulos);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, razao_social) SELECT 10000 + i, i, '1', 'A', 1, 1, 'CLIENTE ' || i FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, data_saida, "
                   "sequencial_romaneio, id_nota_fiscal, nota_saida, codigo_cliente) SELECT 10000 + i, 1, i, '2026-10-05', 500, "
                   "10000 + i, i, 900 FROM n");
        // One numbered boleto title of account 40 (registered at the service) for each of the first 200 notes.
        dono->exec("INSERT INTO torka_fin__cliente (codigo_cliente, razao_social) VALUES (900, 'CLIENTE')");
        dono->exec("INSERT INTO torka_fin__especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (21, 'BOLETO', 'CO')");
        dono->exec("INSERT INTO torka_fin__conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, numero_conta, "
                   "digito_conta, id_conta_plugboleto) VALUES (40, 1, 341, '12345', '6', 'PB-40')");
        dono->exec("INSERT INTO torka_fin__parametros_cobranca (sequencial_conta_corrente, id_especie_cobranca, "
                   "tipo_cobranca_conta) VALUES (40, 21, 'P')");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + t +
                   ") INSERT INTO torka_fin__titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
                   "numero_titulo, parcela, valor, codigo_banco, sequencial_conta_corrente, id_especie_cobranca, "
                   "numero_titulo_banco) SELECT 80000 + i, 1, 900, 'NF' || i, 1, 100, 341, 40, 21, CAST(i AS TEXT) FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + t +
                   ") INSERT INTO torka_fin__relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
                   "SELECT 80000 + i, 10000 + i FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
        edoc::DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        edoc::DefinePastaTemporariaKit(dir.filePath(QStringLiteral("tmp")));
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

void BM_TrocaParaAbaRomaneioCom1000Notas(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    auto tela = Tela();
    InsereClausulaIn(14, Variant(500));
    int linhas = 0;
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        ui::PageControl* pc = tela->tela->PageControl1;
        pc->setTabVisible(pc->indexOf(tela->tela->TabSheetNFe), true);
        for (auto _ : state) {
            pc->setCurrentWidget(tela->tela->TabSheetNFe);
            pc->setCurrentWidget(tela->tela->TabSheetRomaneio);
            form.repaint();
        }
        linhas = tela->Q_Romaneio.RecordCount();
        form.Close();
    });
    tela->gerenciarRomaneio();
    if (linhas != kNotas)
        state.SkipWithError("the list holds another number of notes");
    state.counters["notas"] = linhas;
}
BENCHMARK(BM_TrocaParaAbaRomaneioCom1000Notas)->Unit(benchmark::kMillisecond);

void BM_RegistroDe200BoletosPreparado(benchmark::State& state)
{
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    auto tela = Tela();
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [](ui::Form& form) { form.Close(); });
    tela->gerenciarRomaneio();
    tela->Q_Romaneio.Cancel();
    edoc::FaturamentoKit& f = *tela->faturamentoKit;
    int registrados = 0, pedidos = 0;
    f.servicos.incluirBoletosPlugBoleto = [&](db::Dataset& titulos, db::Dataset&) { registrados = titulos.RecordCount(); };
    f.servicos.solicitarPdfPlugBoleto = [&](db::Dataset& titulos) { pedidos = titulos.RecordCount(); };
    f.imprimirBoletos = [](double, const QList<double>&) { return true; };
    f.aguardar = {};
    for (auto _ : state)
        f.registrarBoletosPlugBoleto();
    if (registrados != kTitulos || pedidos != kTitulos)
        state.SkipWithError("another number of titles registered");
    state.counters["titulos"] = registrados;
}
BENCHMARK(BM_RegistroDe200BoletosPreparado)->Unit(benchmark::kMillisecond);

} // namespace
