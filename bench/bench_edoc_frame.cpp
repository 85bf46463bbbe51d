// The e-document manager: the field lines of a 500-item NF-e written as TX2 (the item block of
// each row of the item query, 40 columns and the key), and the romaneio page of a load with
// 1,000 notes from the entry to the first paint of the shown screen (offscreen unless there
// is a display).
#include "edoc/server/TX2.h"
#include "edoc/server/U_eDoc.h"

#include "core/FuncoesSql.h"
#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedDialogs.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace torka;

namespace {

// Times the writing of item rows as TX2 lines and the opening of the load screen, both over one
// database that bancada() builds on its first call. The same thousand notes serve both: the first
// 500 stand for items in the query kept in sqlItens, and all of them belong to load 500. Each
// benchmark compares its last count with the expected one, so a time measured over incomplete data
// is reported as an error.
constexpr int kItens = 500;
constexpr int kNotas = 1000;
constexpr int kColunas = 40;
// Columns 3, 10, 17, 24, 31 and 38. It has to be counted again if kColunas or the rule in Bancada
// changes, since the expected number of lines rests on it.
constexpr int kNulas = 6;  // the columns c with c % 7 == 3

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    QString sqlItens;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'DEMO', '12345678000195', 'SP')");
        dono->exec("INSERT INTO torka_ven__parametros (codigo_empresa, utiliza_nfe) VALUES (1, 0)");
        dono->exec("INSERT INTO torka_ven__romaneio (sequencial_romaneio, codigo_empresa) VALUES (500, 1)");
        const std::string n = std::to_string(kNotas);
        // The recursive query counts from 1 to kNotas, so one statement writes all the notes: i =
        // 1 gives id 10001 with number 1. The next insert uses the same ids to join each note to
        // load 500.
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                   "forma_emissao, razao_social) SELECT 10000 + i, i, '1', 'P', 1, 1, 'CLIENTE ' || i FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                   ") INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, data_saida, "
                   "sequencial_romaneio, id_nota_fiscal) SELECT 10000 + i, 1, i, '2026-10-05', 500, 10000 + i FROM n");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
        // The item query: 40 tag columns of texts, numbers and nulls over 500 rows, the key last.
        QStringList colunas;
        // The null test comes first, so columns 10, 24 and 38 are null although they are even. Of
        // the others, even ones are texts and odd ones numbers: in row 2, column 1 gives 2 * 1.25
        // = 2.5.
        for (int c = 0; c < kColunas; ++c)
            colunas << (c % 7 == 3   ? QStringLiteral("NULL campo%1_I%1").arg(c)
                        : c % 2 == 0 ? QStringLiteral("'Produto ' || N.NUMERO_DOCUMENTO || ' parte %1' campo%1_I%1").arg(c)
                                     : QStringLiteral("N.NUMERO_DOCUMENTO * %1.25 campo%1_I%1").arg(c));
        sqlItens = QStringLiteral("SELECT %1, N.ID_NOTA_FISCAL CHAVE FROM TORKA_NFE.NOTA_FISCAL N "
                                  "WHERE N.NUMERO_DOCUMENTO <= %2 ORDER BY N.NUMERO_DOCUMENTO")
                       .arg(colunas.join(QStringLiteral(", ")))
                       .arg(kItens);
    }
};

Bancada& bancada()
{
    // Must precede the application's creation, because Qt reads this variable when the application
    // object is built. A platform or display already set is respected.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static Bancada* b = new Bancada;  // left to the end of the process
    return *b;
}

void BM_TX2DeNFeCom500Itens(benchmark::State& state)
{
    db::Query itens;
    itens.SQL().SetText(bancada().sqlItens);
    // Opened once, outside the loop; each pass only goes back to the first row, so running the
    // query anew is not part of the time.
    itens.Open();
    qsizetype linhas = 0;
    for (auto _ : state) {
        QStringList tx2;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            tx2.append(QStringLiteral("INCLUIRITEM"));
            edoc::adicionarTagsTX2(tx2, itens);
            tx2.append(QStringLiteral("SALVARITEM"));
        }
        linhas = tx2.size();
        benchmark::DoNotOptimize(tx2);
    }
    // Per item 40 - 6 = 34 field lines plus the two marks, so 500 * 36 = 18,000. Nulls and the
    // CHAVE column are expected to add no line.
    if (linhas != kItens * (kColunas - kNulas + 2))
        state.SkipWithError("another number of lines");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_TX2DeNFeCom500Itens)->Unit(benchmark::kMillisecond);

void BM_RomaneioCom1000Notas(benchmark::State& state)
{
    // Called for its effect: the application and the database have to exist before the screen is
    // constructed.
    bancada();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope escopo(dialogs);
    edoc::TF_eDoc tela;
    int linhas = 0;
    for (auto _ : state) {
        InsereClausulaIn(14, Variant(500));
        // Registered before gerenciarRomaneio, because the screen is shown inside that call. The
        // repaint draws at once instead of queuing a paint, so the drawing falls within the time,
        // and Close lets the call return.
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            form.repaint();
            linhas = tela.Q_Romaneio.RecordCount();
            form.Close();
        });
        tela.gerenciarRomaneio();
    }
    if (linhas != kNotas)
        state.SkipWithError("the list holds another number of notes");
    state.counters["notas"] = linhas;
}
BENCHMARK(BM_RomaneioCom1000Notas)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so a program can link only one source that has this line.
BENCHMARK_MAIN();
