#include "platform/edoc_kit/danfe/QuadrosImpressao.h"

#include "platform/edoc_kit/danfe/Code128.h"
#include "platform/edoc_kit/danfe/ImagemQrCode.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

namespace torka::edoc_kit {

namespace {
namespace quadros_impressao {

report::Memo* memo(report::Band& b, const QString& nome, double l, double t, double w, double h, report::Alignment a,
                   double tamanho, bool negrito)
{
    auto* m = b.Add<report::Memo>(nome, l, t, w, h);
    m->Font.Size = tamanho;
    m->Font.Bold = negrito;
    m->TextAlignment = a;
    return m;
}

} // namespace quadros_impressao
} // namespace

void DesenhaQuadros(report::Band& b, std::span<const QuadroImpressao> quadros, const QHash<QString, QString>& textos,
                    const QString& chave)
{
    using namespace quadros_impressao;
    for (const QuadroImpressao& q : quadros) {
        const QString nome = QString::fromUtf16(q.nome);
        if (!q.rotulo) {
            memo(b, nome, q.left, q.top, q.width, q.height, q.alinhamento, q.tamanho, q.negrito)->Lines = textos.value(nome);
            continue;
        }
        auto* moldura = b.Add<report::Shape>(nome + QStringLiteral("Moldura"), q.left, q.top, q.width, q.height);
        moldura->Kind = report::ShapeKind::Rectangle;
        moldura->PenWidth = 0.25;
        if (nome == u"CodigoBarras") {
            auto* barras = b.Add<report::BarCode>(nome, q.left + 4, q.top + 2, q.width - 8, q.height - 4);
            barras->Code = chave;
            barras->Picture = [](const QString& codigo) { return Code128C(codigo); };
            continue;
        }
        if (nome == u"QrCode") {
            const double lado = std::min(q.width, q.height) - 2;
            auto* qr = b.Add<report::BarCode>(nome, q.left + (q.width - lado) / 2, q.top + (q.height - lado) / 2, lado, lado);
            qr->Code = textos.value(nome);
            qr->Picture = [](const QString& texto) { return ImagemQrCode(texto); };
            continue;
        }
        memo(b, nome + QStringLiteral("Rotulo"), q.left + 1, q.top + 0.3, q.width - 2, 3, report::Alignment::Left, 5, false)
            ->Lines = QString::fromUtf16(q.rotulo);
        memo(b, nome, q.left + 1, q.top + 3.5, q.width - 2, q.height - 4, q.alinhamento, q.tamanho, q.negrito)->Lines =
            textos.value(nome);
    }
}

} // namespace torka::edoc_kit
