// The kit screen's paper after invoicing: the delivery receipts of 50 notes of 100 items each
// (13 lines a page, eight pages a note, 400 pages) laid out from the embedded database (goal:
// under 1 s), and 50 invoices on a stored pre-printed layout, each read from its blob, filled
// with its header and items and written to PDF (goal: under 2 s).
#include "AplicacaoGrafica.h"
#include "core/U_TORKA.h"
#include "edoc/frame/documentos/ComprovanteEntrega.h"
#include "edoc/frame/layout/DadosNotaFormulario.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/StoredLayout.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace torka;

namespace {

constexpr int kNotas = 50;
constexpr int kItensComprovante = 100;
constexpr int kItensFormulario = 10;

// Notes 8001.. of company 1, each of its own order of category 10; the receipts' notes have
// 100 items, the invoices in typing 10.
struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    explicit Bancada(int itens, const char* situacao)
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("BEGIN");
        dono->exec("INSERT INTO torka_ven__categoria_pedido (sequencial_categoria_pedido, descricao, id_layout_nota_fiscal) "
                   "VALUES (10, 'VENDA', 1)");
        for (int n = 1; n <= kNotas; ++n) {
            const std::string nota = std::to_string(8000 + n);
            dono->exec(("INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, "
                        "razao_social, cnpj_cpf_destinatario, valor_total) VALUES (" + nota + ", " + std::to_string(n) + ", '1', '" +
                        situacao + "', 1, 'CLIENTE " + std::to_string(n) + "', '11222333000181', 1500)")
                           .c_str());
            dono->exec(("INSERT INTO torka_ven__pedido (sequencial_pedido, sequencial_categoria_pedido) VALUES (" +
                        std::to_string(n) + ", 10)")
                           .c_str());
            dono->exec(("INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, id_nota_fiscal) "
                        "VALUES (" + nota + ", 1, " + std::to_string(n) + ", " + nota + ")")
                           .c_str());
            for (int i = 1; i <= itens; ++i)
                dono->exec(("INSERT INTO torka_nfe__item_nota_fiscal (id_item_nota, id_nota_fiscal, ordem, codigo_produto, descricao, "
                            "unidade, quantidade, valor_total, aliquota_icms, base_icms, valor_icms) VALUES (" +
                            std::to_string(n * 1000 + i) + ", " + nota + ", " + std::to_string(i) + ", 'P" + std::to_string(i) +
                            "', 'PICANHA MATURADA " + std::to_string(i) + "', 'KG', 1.5, 15, 10, 15, 1.5)")
                               .c_str());
        }
        dono->exec("COMMIT");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
    }
};

void BM_Comprovantes50Notas100Itens(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_kit_paper");
    Bancada b(kItensComprovante, "A");
    LimpaClausulaIn(1);
    for (int n = 1; n <= kNotas; ++n)
        InsereClausulaIn(1, Variant(8000 + n));
    int paginas = 0;
    for (auto _ : state) {
        LimpaClausulaIn(13);
        db::Query quebra;
        quebra.SQL().SetText(edoc::SqlComprovanteQuebra());
        quebra.ParamByName(QStringLiteral("linhas")).SetAsFloat(13);
        quebra.Open();
        edoc::RelatorioComprovante r = edoc::MontaRelatorioComprovante(quebra);
        paginas = r.relatorio->Prepare().PageCount();
    }
    state.counters["paginas"] = paginas;
    if (paginas != kNotas * 8)
        state.SkipWithError("the receipts did not come out on eight pages a note");
}
BENCHMARK(BM_Comprovantes50Notas100Itens)->Unit(benchmark::kMillisecond);

report::StoredBox Campo(const QString& nome, double esquerda, double topo, const QString& pipeline, const QString& campo)
{
    report::StoredBox b;
    b.Kind = report::StoredBoxKind::Field;
    b.Name = nome;
    b.Left = esquerda;
    b.Top = topo;
    b.Width = 40;
    b.Height = 5;
    b.Pipeline = pipeline;
    b.Field = campo;
    return b;
}

// A pre-printed invoice form of 18 by 18 cm: the header's number, category and client, one
// line an item.
QByteArray LayoutVenda()
{
    report::StoredLayout l;
    l.Name = QStringLiteral("LAYOUT VENDA");
    l.Page.Paper = report::PaperSize::Custom;
    l.Page.CustomWidth = l.Page.CustomHeight = 180;
    l.Pipeline = QStringLiteral("RBpp_ItemNota");
    const QString nota = QStringLiteral("RBpp_NotaFiscal");
    const QString item = QStringLiteral("RBpp_ItemNota");
    report::StoredBand titulo{QStringLiteral("cabecalho"), report::BandKind::Title, 20};
    titulo.Boxes.push_back(Campo(QStringLiteral("txtNumero"), 0, 0, nota, QStringLiteral("numero_documento")));
    titulo.Boxes.push_back(Campo(QStringLiteral("txtCategoria"), 50, 0, nota, QStringLiteral("desc_categoria")));
    titulo.Boxes.push_back(Campo(QStringLiteral("txtCliente"), 0, 8, nota, QStringLiteral("razao_social")));
    report::StoredBand linha{QStringLiteral("itens"), report::BandKind::Detail, 6};
    linha.Boxes.push_back(Campo(QStringLiteral("txtDescricao"), 0, 0, item, QStringLiteral("descricao")));
    linha.Boxes.push_back(Campo(QStringLiteral("txtQuantidade"), 60, 0, item, QStringLiteral("quantidade")));
    linha.Boxes.push_back(Campo(QStringLiteral("txtTotal"), 100, 0, item, QStringLiteral("valor_total")));
    l.Bands.push_back(titulo);
    l.Bands.push_back(linha);
    return report::WriteStoredLayout(l);
}

void BM_Notas50LayoutPdf(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_kit_paper");
    Bancada b(kItensFormulario, "D");
    const QByteArray blob = LayoutVenda();
    const QString pdf = b.dir.filePath(QStringLiteral("nota.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        paginas = 0;
        edoc::DadosNotaFormulario dados;
        for (int n = 1; n <= kNotas; ++n) {
            const report::StoredLayout layout = report::ReadStoredLayout(blob, QStringLiteral("LAYOUT VENDA"));
            report::Report r;
            report::BuildStoredLayout(layout, r, dados.criarPipelines(8000 + n));
            const report::PreparedReport pronto = r.Prepare();
            report::WritePdf(pronto, pdf);
            paginas += pronto.PageCount();
        }
        dados.removerPipelines();
    }
    state.counters["paginas"] = paginas;
    if (paginas != kNotas)
        state.SkipWithError("the invoices did not come out on one form each");
}
BENCHMARK(BM_Notas50LayoutPdf)->Unit(benchmark::kMillisecond);

} // namespace
