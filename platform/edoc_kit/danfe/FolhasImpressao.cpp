#include "platform/edoc_kit/danfe/FolhasImpressao.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

#include <QImage>
#include <QLoggingCategory>

#include <algorithm>

namespace torka::edoc_kit {

namespace {
namespace folhas_impressao {

Q_LOGGING_CATEGORY(lcFolhas, "torka.edoc_kit.impressos", QtInfoMsg)

double alturaDe(std::span<const QuadroImpressao> quadros)
{
    double h = 0;
    for (const QuadroImpressao& q : quadros)
        h = std::max(h, q.top + q.height);
    return h;
}

report::Shape* linha(report::Band& b, const QString& nome, report::ShapeKind tipo, double l, double t, double w, double h)
{
    auto* s = b.Add<report::Shape>(nome, l, t, w, h);
    s->Kind = tipo;
    s->PenWidth = 0.25;
    return s;
}

} // namespace folhas_impressao
} // namespace

void NumeraFolhas(report::Report& r, const QString& banda, const QString& marca, const QString& prefixo)
{
    report::Band* b = r.FindBand(banda);
    report::Item* m = b->Find(marca);
    auto* folha = b->Add<report::SystemDataItem>(marca, m->Left, m->Top, m->Width, m->Height);
    folha->Data = report::SystemData::PageCount;
    folha->Font = m->Font;
    folha->TextAlignment = m->TextAlignment;
    folha->AutoSize = false;
    b->Remove(m);
    b->BeforePrint = [folha, prefixo](report::Band& banda, bool&) {
        folha->Text = prefixo + QString::number(banda.Owner().PageNumber()) + u'/';
    };
}

DanfeMontado MontaEmFolhas(const ImpressoEmFolhas& p, const QHash<QString, QString>& textos, const QString& chave,
                           const QStringList& linhas, const QString& logotipo)
{
    using namespace folhas_impressao;
    DanfeMontado m;
    m.relatorio = std::make_unique<report::Report>();
    report::Report& r = *m.relatorio;
    r.Name = p.nome;
    r.Title = p.nome.toUpper() + u' ' + chave;
    r.Units = report::Unit::Millimeters;
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 7;
    const double largura = r.BandWidth();

    report::Band* cab = r.AddBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), alturaDe(p.cabecalho) + 1);
    DesenhaQuadros(*cab, p.cabecalho, textos, chave);
    NumeraFolhas(r, QStringLiteral("Cabecalho"), QStringLiteral("Folha"), QString());
    QImage logo;
    if (!logotipo.isEmpty() && !logo.load(logotipo))
        qCInfo(lcFolhas).noquote() << QStringLiteral("%1: o logotipo \"%2\" não pôde ser lido; impresso sem ele.").arg(p.nome.toUpper(), logotipo);
    if (!logo.isNull()) {
        // The logo takes the issuer box's left; its text moves right.
        auto* emitente = cab->Find<report::Memo>(QStringLiteral("Emitente"));
        auto* img = cab->Add<report::Image>(QStringLiteral("Logotipo"), emitente->Left, emitente->Top + 0.5, 20, 20);
        img->SetPicture(logo);
        img->Stretch = true;
        emitente->Left += 22;
        emitente->Width -= 22;
    }

    report::Band* corpo = r.AddBand(report::BandKind::Title, QStringLiteral("Corpo"), alturaDe(p.corpo));
    DesenhaQuadros(*corpo, p.corpo, textos, chave);

    // The list: its caption framed on every sheet, its lines between the frame's sides.
    report::Band* titulo = r.AddBand(report::BandKind::ColumnHeader, QStringLiteral("TituloLista"), 4.5);
    linha(*titulo, QStringLiteral("TituloListaTopo"), report::ShapeKind::HorizontalLine, 0, 0, largura, 0);
    linha(*titulo, QStringLiteral("TituloListaEsquerda"), report::ShapeKind::VerticalLine, 0, 0, 0, 4.5);
    linha(*titulo, QStringLiteral("TituloListaDireita"), report::ShapeKind::VerticalLine, largura, 0, 0, 4.5);
    auto* rotulo = titulo->Add<report::Memo>(QStringLiteral("TituloListaRotulo"), 1, 0.3, largura - 2, 3.5);
    rotulo->Font.Size = 5;
    rotulo->Lines = QString::fromUtf16(p.tituloLista);
    report::Band* item = r.AddBand(report::BandKind::Detail, QStringLiteral("Linha"), 3.5);
    linha(*item, QStringLiteral("LinhaEsquerda"), report::ShapeKind::VerticalLine, 0, 0, 0, 3.5);
    linha(*item, QStringLiteral("LinhaDireita"), report::ShapeKind::VerticalLine, largura, 0, 0, 3.5);
    auto* texto = item->Add<report::Memo>(QStringLiteral("Linha"), 1, 0, largura - 2, 3.5);
    texto->Font.Size = 7;
    texto->FieldName = QStringLiteral("Linha");
    m.dados = std::make_unique<report::RecordPipeline>(QStringList{QStringLiteral("Linha")});
    for (const QString& l : linhas)
        m.dados->AddRecord({Variant(l)});
    r.Data = m.dados.get();

    report::Band* rodape = r.AddBand(report::BandKind::Summary, QStringLiteral("Rodape"), alturaDe(p.rodape));
    DesenhaQuadros(*rodape, p.rodape, textos, chave);
    return m;
}

} // namespace torka::edoc_kit
