// The DANFC-e's layout on a roll of 80 mm: one band a row of the receipt, in the order of the
// authority's divisions (issuer, items, totals and payments, query by key, consumer, the
// note's identification and protocol, QR code, the issuer's message). A row whose text is
// empty is left out; a text longer than its row wraps and the row grows. The roll is cut as
// long as what was printed.
#include "platform/edoc_kit/danfe/Danfce.h"

#include "platform/edoc_kit/danfe/ImagemQrCode.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

#include <QLoggingCategory>

#include <algorithm>
#include <span>

namespace torka::edoc_kit {

namespace {
namespace leiaute_danfce {

Q_LOGGING_CATEGORY(lcDanfce, "torka.edoc_kit.danfce", QtInfoMsg)

using report::Alignment;
using report::BandKind;

constexpr double Largura = 80, Margem = 2, LarguraUtil = Largura - 2 * Margem;
constexpr Alignment E = Alignment::Left, C = Alignment::Center, D = Alignment::Right;

// A row: its text comes from the receipt's field of that name. With a caption the row holds
// the caption on the left and the text on the right (a total and its value); `traco` draws
// the dashed line that opens a division.
struct Linha {
    const char16_t* nome;
    BandKind tipo;
    const char16_t* rotulo;
    Alignment alinhamento;
    double tamanho;
    bool negrito;
    bool traco;
};

constexpr Linha Cabecalho[] = {
    {u"EmitenteNome", BandKind::Title, nullptr, C, 8, true, false},
    {u"EmitenteDocumento", BandKind::Title, nullptr, C, 7, false, false},
    {u"EmitenteEndereco", BandKind::Title, nullptr, C, 7, false, false},
    {u"Titulo", BandKind::Title, nullptr, C, 7, true, true},
};

constexpr Linha Rodape[] = {
    {u"QtdItens", BandKind::Summary, u"QTD. TOTAL DE ITENS", E, 7, false, true},
    {u"ValorTotal", BandKind::Summary, u"VALOR TOTAL R$", E, 7, false, false},
    {u"Desconto", BandKind::Summary, u"DESCONTO R$", E, 7, false, false},
    {u"Acrescimos", BandKind::Summary, u"ACRÉSCIMOS R$", E, 7, false, false},
    {u"ValorPagar", BandKind::Summary, u"VALOR A PAGAR R$", E, 7, true, false},
    {u"FormaPagamento", BandKind::Summary, u"FORMA DE PAGAMENTO", E, 7, true, false},
    {u"Pagamentos", BandKind::Summary, u"", E, 7, false, false},
    {u"Troco", BandKind::Summary, u"TROCO R$", E, 7, false, false},
    {u"Consulta", BandKind::Summary, nullptr, C, 7, true, true},
    {u"Chave", BandKind::Summary, nullptr, C, 7, false, false},
    {u"Consumidor", BandKind::Summary, nullptr, C, 7, true, true},
    {u"Identificacao", BandKind::Summary, nullptr, C, 7, true, true},
    {u"Protocolo", BandKind::Summary, nullptr, C, 7, false, false},
    {u"Contingencia", BandKind::Summary, nullptr, C, 8, true, false},
    {u"Homologacao", BandKind::Summary, nullptr, C, 7, true, false},
    {u"QrCode", BandKind::Summary, nullptr, C, 0, false, false},
    {u"InformacoesComplementares", BandKind::Summary, nullptr, E, 6, false, true},
};

struct Coluna {
    const char16_t* rotulo;
    double left, width;
    Alignment alinhamento;
};
// One column a field of ColunasItensDanfce(), in that order.
constexpr Coluna Colunas[] = {
    {u"CÓDIGO", 0, 11, E}, {u"DESCRIÇÃO", 11, 27, E}, {u"QTDE", 38, 10, D},
    {u"UN", 48, 6, C},     {u"VL UNIT", 54, 10, D},   {u"VL TOTAL", 64, 12, D},
};

// The QR code's side on paper: the authority asks at least 25 mm.
constexpr double LadoQrCode = 30;

double alturaLinha(double pontos) { return pontos * 25.4 / 72 * 1.25; }

report::Memo* texto(report::Band& banda, const QString& nome, double left, double width, const Linha& l)
{
    auto* m = banda.Add<report::Memo>(nome, left, 0.5, width, alturaLinha(l.tamanho));
    m->Font.Family = QStringLiteral("Arial");
    m->Font.Size = l.tamanho;
    m->Font.Bold = l.negrito;
    m->TextAlignment = l.alinhamento;
    m->Stretch = true;
    return m;
}

void linhas(report::Report& r, std::span<const Linha> lista, const DadosDanfce& d)
{
    for (const Linha& l : lista) {
        const QString nome = QString::fromUtf16(l.nome);
        const QString valor = d.campos.value(nome);
        if (nome == u"QrCode") {
            report::Band* b = r.AddBand(l.tipo, nome, LadoQrCode + 2);
            auto* qr = b->Add<report::BarCode>(nome, (LarguraUtil - LadoQrCode) / 2, 1, LadoQrCode, LadoQrCode);
            qr->Code = d.qrCode;
            qr->Picture = [](const QString& texto) { return ImagemQrCode(texto); };
            continue;
        }
        if (valor.isEmpty())
            continue;
        report::Band* b = r.AddBand(l.tipo, nome, alturaLinha(l.tamanho) + 1);
        if (l.traco) {
            auto* traco = b->Add<report::Shape>(nome + QStringLiteral("Traco"), 0, 0, LarguraUtil, 0);
            traco->Kind = report::ShapeKind::HorizontalLine;
            traco->Pen = report::LineStyle::Dot;
            traco->PenWidth = 0.2;
        }
        if (!l.rotulo) {
            texto(*b, nome, 0, LarguraUtil, l)->Lines = valor;
            continue;
        }
        const QString rotulo = nome == u"Pagamentos" ? d.formasPagamento.join(u'\n') : QString::fromUtf16(l.rotulo);
        texto(*b, nome + QStringLiteral("Rotulo"), 0, LarguraUtil * 0.65, l)->Lines = rotulo;
        Linha direita = l;
        direita.alinhamento = D;
        texto(*b, nome, LarguraUtil * 0.65, LarguraUtil * 0.35, direita)->Lines = valor;
    }
}

} // namespace leiaute_danfce
} // namespace

DanfeMontado MontaDanfce(const DadosDanfce& d, const QString& logotipo)
{
    // Qualified where the DANFE's layout, in the same unity batch, has tables of the same names.
    using namespace leiaute_danfce;
    DanfeMontado m;
    m.relatorio = std::make_unique<report::Report>();
    report::Report& r = *m.relatorio;
    r.Name = QStringLiteral("Danfce");
    r.Title = QStringLiteral("DANFC-e ") + d.chave;
    r.Units = report::Unit::Millimeters;
    r.Page.Paper = report::PaperSize::Custom;
    r.Page.CustomWidth = Largura;
    // Laid out on a roll long enough for any receipt, then cut where the print ends.
    r.Page.CustomHeight = 5000;
    r.Page.LeftMargin = r.Page.RightMargin = Margem;
    r.Page.TopMargin = r.Page.BottomMargin = 3;

    QImage logo;
    if (!logotipo.isEmpty() && !logo.load(logotipo))
        qCInfo(lcDanfce).noquote() << QStringLiteral("DANFC-e: o logotipo \"%1\" não pôde ser lido; impresso sem ele.").arg(logotipo);
    if (!logo.isNull()) {
        report::Band* b = r.AddBand(BandKind::Title, QStringLiteral("Logotipo"), 16);
        auto* img = b->Add<report::Image>(QStringLiteral("Logotipo"), (LarguraUtil - 30) / 2, 0.5, 30, 15);
        img->SetPicture(logo);
        img->Stretch = true;
    }
    linhas(r, leiaute_danfce::Cabecalho, d);

    const QStringList& campos = ColunasItensDanfce();
    report::Band* colunas = r.AddBand(BandKind::ColumnHeader, QStringLiteral("Colunas"), alturaLinha(6) + 1);
    report::Band* item = r.AddBand(BandKind::Detail, QStringLiteral("Item"), alturaLinha(6) + 0.5);
    for (size_t i = 0; i < std::size(leiaute_danfce::Colunas); ++i) {
        const leiaute_danfce::Coluna& c = leiaute_danfce::Colunas[i];
        const Linha cab{nullptr, BandKind::ColumnHeader, nullptr, c.alinhamento, 6, true, false};
        texto(*colunas, QStringLiteral("Coluna") + campos[qsizetype(i)], c.left, c.width, cab)->Lines = QString::fromUtf16(c.rotulo);
        const Linha linha{nullptr, BandKind::Detail, nullptr, c.alinhamento, 6, false, false};
        texto(*item, campos[qsizetype(i)], c.left, c.width, linha)->FieldName = campos[qsizetype(i)];
    }
    linhas(r, leiaute_danfce::Rodape, d);

    m.dados = std::make_unique<report::RecordPipeline>(campos);
    for (const auto& linha : d.itens)
        m.dados->AddRecord(std::vector<Variant>(linha.begin(), linha.end()));
    r.Data = m.dados.get();

    // The roll: its pages laid out once and cut below the last thing printed.
    auto paginas = std::make_shared<report::PreparedReport>(r.Prepare());
    for (report::PreparedPage& p : paginas->Pages) {
        double fim = 0;
        for (const report::PreparedItem& i : p.Items)
            fim = std::max(fim, i.Rect.bottom());
        p.Size.setHeight(std::min(p.Size.height(), fim + r.Page.BottomMargin));
    }
    r.FixedPages = std::move(paginas);
    return m;
}

} // namespace torka::edoc_kit
