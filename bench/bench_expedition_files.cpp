// The expedition file of an invoice in its client's layout: 5,000 item rows the scanners read,
// 20 fields of the layout (texts, weights, dates, times and constants), read from the embedded
// database and written as a fixed-width ("F") and as a delimited ("P") file. Goal: under 300 ms.
#include "edoc/server/faturamento/ArquivoExpedicao.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace torka;

namespace {

constexpr int kItens = 5000;

// The layout's 20 fields: each offered column of the data view, with four of them twice.
const std::vector<edoc::expedicao::CampoLayout>& Campos()
{
    static const std::vector<edoc::expedicao::CampoLayout> campos = {
        {"NUMERO_NOTA", "Nota", "XXXXXXXXXX"},         {"NUMERO_PEDIDO", "Pedido", "XXXXXXXXXX"},
        {"CODIGO_PRODUTO", "Produto", "XXXXXXXXXX"},   {"DESCRICAO_PRODUTO", "Descrição", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {"CODIGO_BARRAS", "Barras", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {"LOTE", "Lote", "XXXXXXXXXX"},                {"QUANTIDADE", "Quantidade", "99999"},
        {"PESO_LIQUIDO", "Peso Líquido", "9999,999"},  {"PESO_BRUTO", "Peso Bruto", "9999,999"},
        {"DATA_PRODUCAO", "Produção", "yyyymmdd"},     {"DATA_VALIDADE", "Validade", "dd/mm/yyyy"},
        {"HORA_LEITURA", "Leitura", "HH24:MI"},        {"TEXTO_FIXO_1", "Texto Fixo 1", "FRIGORIFICO"},
        {"TEXTO_FIXO_2", "Texto Fixo 2", "SIF 1234"},  {"ZEROS", "Zeros", "0000"},
        {"CODIGO_PRODUTO", "Produto", "XXXXXXXXXXXXXXX"}, {"PESO_LIQUIDO", "Peso", "999999,99"},
        {"DATA_PRODUCAO", "Data", "dd/mm/yyyy"},       {"LOTE", "Lote", "XXXXXXXXXXXXXXXXXXXX"},
        {"QUANTIDADE", "Caixas", "9999999999"}};
    return campos;
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("BEGIN");
        for (int i = 1; i <= kItens; ++i)
            dono->exec(("INSERT INTO torka_ven__expedicao_leitura_item (id_expedicao_leitura_item, id_nota_fiscal, numero_nota, "
                        "numero_pedido, codigo_produto, descricao_produto, codigo_barras, lote, quantidade, peso_liquido, "
                        "peso_bruto, data_producao, data_validade, hora_leitura) VALUES (" +
                        std::to_string(i) + ", 7001, '123', '4512', 'P" + std::to_string(i % 97) +
                        "', 'PICANHA MATURADA EMBALADA A VACUO', '(01)17891234567895(3102)" + std::to_string(100000 + i) +
                        "', 'L" + std::to_string(i % 13) + "', " + std::to_string(1 + i % 4) + ", " +
                        std::to_string(10 + (i % 500) / 100.0) + ", " + std::to_string(11 + (i % 500) / 100.0) +
                        ", '2026-12-18 00:00:00', '2027-03-18 00:00:00', '2026-12-19 08:30:00')")
                           .c_str());
        dono->exec("COMMIT");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
    }
};

void EscreveArquivo(benchmark::State& state, const char* tipo)
{
    static Bancada b;
    edoc::expedicao::ArquivoExpedicao expedicao;
    expedicao.exibirLog = [&state](const QString& texto, const QColor&) { state.SkipWithError(qPrintable(texto)); };
    QString sql = QStringLiteral("SELECT");
    for (size_t k = 0; k < Campos().size(); ++k)
        sql += (k ? QStringLiteral(", V.") : QStringLiteral(" V.")) + Campos()[k].campo + QStringLiteral(" AS C") + QString::number(k + 1);
    sql += QStringLiteral(" FROM TORKA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V WHERE V.ID_NOTA_FISCAL = 7001");
    const QString saida = b.dir.filePath(QStringLiteral("EXPEDICAO_NF123"));
    for (auto _ : state) {
        db::Query dados;
        dados.SQL().SetText(sql);
        dados.Open();
        expedicao.escreverArquivoLayout(dados, QString::fromLatin1(tipo), Campos(), saida);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(saida).size());
    state.SetItemsProcessed(state.iterations() * kItens);
}

void BM_ArquivoDeLarguraFixa(benchmark::State& state) { EscreveArquivo(state, "F"); }
void BM_ArquivoDelimitado(benchmark::State& state) { EscreveArquivo(state, "P"); }
BENCHMARK(BM_ArquivoDeLarguraFixa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoDelimitado)->Unit(benchmark::kMillisecond);

} // namespace
