// The entity list on 1,000,000 entities (copies of the demo's first one, each a client with its
// link row, named "ENTIDADE 0000001" ... and with a document of its own): a search by the start
// of a name, by a document and by a code, each read to its first page as the list shows it; and
// the entity editor's load of an entity with 50 phones and 50 e-mails. Each run is the screen's
// own code (offscreen unless there is a display).
#include "registry/entities/U_Entidade2.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace torka;

namespace {

constexpr int kEntidades = 1000000;
constexpr int kPrimeiraChave = 10001;
constexpr int kContatos = 50;

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    registry::TF_Entidade2* lista = nullptr;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        db::runSeedScripts(*dono, test::sourcePath(QStringLiteral("db/demo")));
        const std::string copias = std::to_string(kEntidades);
        const std::string base = std::to_string(kPrimeiraChave - 1);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + copias +
                   ") INSERT INTO torka_ven__entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, "
                   "cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, aprovacao, data_cadastro, usuario, "
                   "regime_especial, simples_nacional, nao_contribuinte_icms, parte_relacionada, documento_temporario, "
                   "ignorar_consulta_sefaz, ativa) SELECT " +
                   base + " + i, " + base +
                   " + i, 'ENTIDADE ' || printf('%07d', i), fantasia, tipo_entidade, printf('%014d', i), cep, endereco, "
                   "numero, bairro, cidade, uf, aprovacao, data_cadastro, usuario, 0, 0, 0, 0, 0, 0, 1 FROM n, "
                   "torka_ven__entidade t WHERE t.id_entidade = 700");
        dono->exec("INSERT INTO torka_ven__relacionamento_entidade (id_relacionamento_entidade, id_entidade, "
                   "id_tipo_entidade) SELECT id_entidade, id_entidade, 1 FROM torka_ven__entidade WHERE id_entidade >= " +
                   std::to_string(kPrimeiraChave));
        const std::string contatos = std::to_string(kContatos - 1);
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + contatos +
                   ") INSERT INTO torka_ven__telefone_entidade (id_telefone_entidade, id_entidade, tipo_telefone, ddi, "
                   "ddd, numero_telefone) SELECT 100000 + i, 700, 'CO', 55, 18, 32215000 + i FROM n");
        dono->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + contatos +
                   ") INSERT INTO torka_ven__entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
                   "SELECT 100000 + i, 700, 'CO', 'contato' || i || '@prudente.com.br' FROM n");
        dono->exec("ANALYZE");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        lista = ui::NewForm<registry::TF_Entidade2>();
        lista->FormShow(lista);
    }
};

Bancada& bancada()
{
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static Bancada* b = new Bancada;  // left to the end of the process, as a screen's dataset
    return *b;
}

// The rows a grid's first page shows, at most 40.
int PrimeiraPagina(db::Query& q)
{
    int linhas = 0;
    for (; !q.Eof() && linhas < 40; q.Next())
        ++linhas;
    return linhas;
}

// The search of the list: column (its position in the list of columns), operator and value.
void Pesquisa(benchmark::State& state, int coluna, int operador, const QString& valor, int esperadas)
{
    registry::TF_Entidade2& lista = *bancada().lista;
    lista.ComboBox1->setCurrentIndex(coluna);
    lista.ComboBox2->setCurrentIndex(operador);
    lista.Word_Search->SetText(valor);
    int linhas = 0;
    for (auto _ : state) {
        lista.B_PesquisaClick(lista.B_Pesquisa);
        linhas = PrimeiraPagina(lista.qryEntidades);
        benchmark::DoNotOptimize(linhas);
    }
    if (linhas != esperadas)
        state.SkipWithError("the search found another number of rows");
    state.counters["linhas"] = linhas;
}

// "nome" "Iniciado" with the name of one entity near the end of the table.
void BM_NomeIniciado(benchmark::State& state) { Pesquisa(state, 1, 1, QStringLiteral("ENTIDADE 0999990"), 1); }
BENCHMARK(BM_NomeIniciado)->Unit(benchmark::kMillisecond);

// "nome" "Iniciado" with a start that ten thousand names share: the first page of them.
void BM_NomeIniciadoMuitos(benchmark::State& state) { Pesquisa(state, 1, 1, QStringLiteral("ENTIDADE 09"), 40); }
BENCHMARK(BM_NomeIniciadoMuitos)->Unit(benchmark::kMillisecond);

// "cpf_cnpj" "=" one document.
void BM_Documento(benchmark::State& state) { Pesquisa(state, 13, 3, QStringLiteral("00000000876543"), 1); }
BENCHMARK(BM_Documento)->Unit(benchmark::kMillisecond);

// "codigo_entidade" "=" one code.
void BM_Codigo(benchmark::State& state)
{
    Pesquisa(state, 0, 3, QString::number(kPrimeiraChave + 765432), 1);
}
BENCHMARK(BM_Codigo)->Unit(benchmark::kMillisecond);

// The editor's load of the demo's first entity, with its 50 phones and 50 e-mails: the row,
// its roles and both grids read whole.
void BM_AbreEntidadeComContatos(benchmark::State& state)
{
    bancada();
    auto* editor = ui::NewForm<registry::TF_Entidade2_Detalhe>();
    int contatos = 0;
    for (auto _ : state) {
        editor->PreparaDetalhe(700, false);
        contatos = editor->contatos.Q_Telefones.RecordCount() + editor->contatos.Q_Email.RecordCount();
        benchmark::DoNotOptimize(contatos);
        editor->cadastro.Descarta();
    }
    if (contatos != 2 * kContatos)
        state.SkipWithError("the editor read another number of phones and e-mails");
    state.counters["contatos"] = contatos;
}
BENCHMARK(BM_AbreEntidadeComContatos)->Unit(benchmark::kMillisecond);

} // namespace
