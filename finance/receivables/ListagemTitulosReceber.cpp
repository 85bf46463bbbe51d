/*
 * Lays out the printed list of receivable titles on an empty report: bands first, then fixed
 * captions and rules, then the header values, and finally the columns. One table drives the column
 * part, so a column's heading, its detail field and its optional total share the same field name,
 * left edge and width. The rows come from the pipeline passed in, and the code here runs no query
 * and prints nothing. Items are placed by band, so the bands have to exist before anything is
 * added to them.
 */
#include "finance/receivables/ListagemTitulosReceber.h"

#include "core/reports/CaixasRelatorio.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportCalc.h"
#include "platform/report/ReportItems.h"

namespace torka::receivables {

namespace {

// One printed column. Each left equals the previous left plus width (129 + 20 = 149 for the
// received amount), and the last ends at 169 + 21 = 190, the full printable width, so widening one
// column means shifting those after it and narrowing another.
struct ColunaListagem {
    const char* titulo;
    const char* campo;
    double left, width;
    // Never null, because its first character is read to tell amounts from other columns; an empty
    // string means no display format.
    const char* formato;
    bool soma;
};

// mm on an A4 page with 10 mm margins.
const ColunaListagem kColunasListagem[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8, "", false},
    {"Chave", "CHAVE", 8, 14, "", false},
    {"Esp.", "CODIGO_ESPECIE", 22, 9, "", false},
    {"Número", "NUMERO_TITULO", 31, 20, "", false},
    {"Favorecido", "DESCRICAO_TITULO", 51, 44, "", false},
    {"Emissão", "DATA_EMISSAO", 95, 17, "dd/mm/yyyy", false},
    {"Vencimento", "DATA_VENCIMENTO", 112, 17, "dd/mm/yyyy", false},
    {"Vr. Original", "VALOR", 129, 20, ",0.00", true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 149, 20, ",0.00", true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 169, 21, ",0.00", true},
};

} // namespace

// The report keeps the address of dados, so the pipeline must outlive every use of r.
void MontaListagemTitulosReceber(report::Report& r, report::DataPipeline& dados, const CabecalhoListagem& c)
{
    r.Name = QStringLiteral("ppRelatorio");
    r.Page.Paper = report::PaperSize::A4;
    r.Data = &dados;
    r.AddBand(report::BandKind::Title, QStringLiteral("Titulo"), 24);
    // The column heads go under the title on the first page and at the top of the others.
    report::Band* cabecalho = r.AddBand(report::BandKind::ColumnHeader, QStringLiteral("Cabecalho"), 7);
    report::Band* detalhe = r.AddBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 5);
    report::Band* total = r.AddBand(report::BandKind::Summary, QStringLiteral("Total"), 8);
    r.AddBand(report::BandKind::PageFooter, QStringLiteral("Rodape"), 8);
    using reports::TipoCaixa;
    // The first value of each row names the band created above; renaming a band means changing it
    // here and in the FindBand calls too.
    reports::ConstroiCaixas(r, {
        {"Titulo", TipoCaixa::Rotulo, "lblTitulo", 0, 1, 190, 8, "Listagem de Títulos a Receber", 14, report::Alignment::Center},
        {"Titulo", TipoCaixa::Rotulo, "lblEmpresa", 0, 11, 16, 5, "Empresa:", 9},
        {"Titulo", TipoCaixa::Linha, "linTitulo", 0, 23, 190, 0.3},
        {"Total", TipoCaixa::Linha, "linTotal", 0, 0.5, 190, 0.3},
        {"Total", TipoCaixa::Rotulo, "lblTotal", 95, 2, 30, 5, "Total", 9},
        {"Rodape", TipoCaixa::Rotulo, "lblEmissao", 0, 1, 16, 5, "Emissão:", 8},
        {"Rodape", TipoCaixa::DataHora, "dtEmissao", 16, 1, 40, 5, "", 8},
        {"Rodape", TipoCaixa::Rotulo, "lblPagina", 150, 1, 16, 5, "Página:", 8},
        {"Rodape", TipoCaixa::NumeroPagina, "nrPagina", 166, 1, 20, 5, "", 8},
    });
    report::Band* titulo = r.FindBand(QStringLiteral("Titulo"));
    auto* empresa = titulo->Add<report::Label>(QStringLiteral("lblNomeEmpresa"), 17, 11, 120, 5);
    empresa->Caption = c.empresa;
    empresa->Font.Size = 9;
    // The unmarked box holds two spaces, not one, to come closer to the width of the X in a
    // proportional font.
    const auto caixa = [](bool marcada, const char* texto) {
        return QString::fromUtf8(marcada ? "[X] " : "[  ] ") + QString::fromUtf8(texto);
    };
    auto* situacoes = titulo->Add<report::Label>(QStringLiteral("lblSituacoes"), 0, 17, 120, 5);
    situacoes->Caption = caixa(c.abertos, "Abertos") + QStringLiteral("   ") + caixa(c.liquidados, "Liquidados") + QStringLiteral("   ") +
                         caixa(c.vencidos, "Vencidos");
    situacoes->Font.Size = 8;
    auto* usuario = r.FindBand(QStringLiteral("Rodape"))->Add<report::Label>(QStringLiteral("lblUsuario"), 60, 1, 60, 5);
    usuario->Caption = c.usuario;
    usuario->Font.Size = 8;
    for (const ColunaListagem& col : kColunasListagem) {
        const QString campo = QString::fromUtf8(col.campo);
        // A leading comma marks an amount: ",0.00" gives right alignment, while "dd/mm/yyyy" and
        // "" stay at the default.
        const bool numero = *col.formato == ',';
        auto* t = cabecalho->Add<report::Label>(QStringLiteral("lbl") + campo, col.left, 1, col.width, 5);
        t->Caption = QString::fromUtf8(col.titulo);
        t->Font.Bold = true;
        t->Font.Size = 8;
        if (numero)
            t->TextAlignment = report::Alignment::Right;
        auto* d = detalhe->Add<report::DataText>(QStringLiteral("txt") + campo, col.left, 0, col.width, 5);
        d->FieldName = campo;
        d->DisplayFormat = QString::fromUtf8(col.formato);
        // Keeps the box at the column width whatever the text length, which also holds the right
        // edge of the amounts in line.
        d->AutoSize = false;
        d->Font.Size = 8;
        if (numero)
            d->TextAlignment = report::Alignment::Right;
        // The total sits exactly under its column; the first one starts at 129, clear of the
        // "Total" caption that ends at 125.
        if (col.soma) {
            auto* s = total->Add<report::DBCalc>(QStringLiteral("sum") + campo, col.left, 2, col.width, 5);
            s->FieldName = campo;
            s->DisplayFormat = QString::fromUtf8(col.formato);
            s->Font.Size = 8;
            s->Font.Bold = true;
            s->TextAlignment = report::Alignment::Right;
        }
    }
}

} // namespace torka::receivables
