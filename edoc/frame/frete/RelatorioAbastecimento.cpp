/*
 * Builds the fuelling order report, with one detail band for each row of the pipeline. The items
 * get fixed places once, here; what changes while printing is left to the band's BeforePrint,
 * which switches the dividing line and loads the logo. The report keeps a pointer to the pipeline,
 * so the pipeline must outlive it.
 */
#include "edoc/frame/frete/RelatorioAbastecimento.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::frete {

using namespace report;

namespace {

// Taken from each side: 148.5 - 2 * 6 leaves 136.5 mm of height, and two bands of 68 use 136 of
// them.
constexpr double kMargemOrdem = 6;
constexpr double kOrdem = 68;  // two orders in the 136.5 mm a sheet prints

} // namespace

std::unique_ptr<Report> MontaRelatorioAbastecimento(DataPipeline& ordens, std::function<std::unique_ptr<QImage>()> logotipo)
{
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("ppRViagemAbastecimento");
    r->Title = QStringLiteral("Ordem de Abastecimento");
    r->Page.Paper = PaperSize::Custom;
    r->Page.CustomWidth = 210;
    r->Page.CustomHeight = 148.5;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = kMargemOrdem;
    r->PrintIfEmpty = false;
    r->Data = &ordens;
    Band* b = r->AddBand(BandKind::Detail, QStringLiteral("ppDetailBand12"), kOrdem);
    // The width between the margins, 210 - 12 = 198 mm.
    const double largura = 210 - 2 * kMargemOrdem;

    Image* logo = b->Add<Image>(QStringLiteral("ppLogoEmpresa"), 0, 0, 30, 16);
    logo->Stretch = true;
    // Places a field by its column name. The height is fixed at 4.5 mm, so lines closer together
    // than that would overlap.
    const auto campo = [b](const char* nome, double x, double y, double w, double fonte = 8, bool negrito = false) {
        DataText* t = b->AddFixedField(QString::fromLatin1(nome), x, y, w, 4.5, fonte, negrito);
        return t;
    };
    const auto rotulo = [b](const QString& nome, double x, double y, double w, const QString& texto, double fonte = 7,
                            bool negrito = true) { return b->AddFixedLabel(nome, x, y, w, 4.5, texto, fonte, negrito); };
    campo("EMITENTE_RAZAO_SOCIAL", 32, 0, 110, 9, true);
    campo("EMITENTE_CNPJ", 32, 5, 55);
    campo("EMITENTE_IE", 90, 5, 55);
    campo("EMITENTE_ENDERECO", 32, 10, 110);
    campo("EMITENTE_FONE", 32, 15, 60);
    rotulo(QStringLiteral("ppLblTitulo"), 145, 0, 53, QStringLiteral("ORDEM DE ABASTECIMENTO"), 9);
    rotulo(QStringLiteral("ppLblNumero"), 145, 5, 10, QStringLiteral("Nº"));
    campo("CODIGO_ORDEM_ABASTECIMENTO", 155, 5, 40, 10, true);
    rotulo(QStringLiteral("ppLblFornecedor"), 0, 22, 24, QStringLiteral("Posto:"));
    campo("FORNECEDOR_NOME", 24, 22, 100);
    campo("FORNECEDOR_CIDADE", 126, 22, 50);
    campo("FORNECEDOR_UF", 178, 22, 10);
    rotulo(QStringLiteral("ppLblPlaca"), 0, 28, 24, QStringLiteral("Placa:"));
    campo("PLACA", 24, 28, 30);
    campo("MOTORISTA", 60, 28, 90);
    campo("MOTORISTA_CPF", 152, 28, 44);
    rotulo(QStringLiteral("ppLblQuantidade"), 0, 34, 24, QStringLiteral("Quantidade:"));
    campo("QUANTIDADE", 24, 34, 60, 9, true);
    rotulo(QStringLiteral("ppLblCombustivel"), 90, 34, 24, QStringLiteral("Combustível:"));
    campo("COMBUSTIVEL", 114, 34, 80, 9, true);
    rotulo(QStringLiteral("ppLblGestor"), 0, 40, 24, QStringLiteral("Autorizado por:"));
    campo("GESTOR", 24, 40, 90);
    rotulo(QStringLiteral("ppLblData"), 120, 40, 24, QStringLiteral("Emissão:"));
    DataText* data = campo("DATA_IMPRESSAO", 144, 40, 40);
    data->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    rotulo(QStringLiteral("ppLblAssinatura"), 0, 54, largura,
           QStringLiteral("Assinatura do Posto ______________________________     Assinatura do Motorista ______________________________"),
           7, false);
    // Drawn at 66 mm, inside the 68 mm of the band and so above the next order.
    Shape* linha = b->Add<Shape>(QStringLiteral("ppLinhaDivisoria"), 0, kOrdem - 2, largura, 0);
    linha->Kind = ShapeKind::HorizontalLine;
    linha->Pen = LineStyle::Dot;
    linha->PenWidth = 0.2;

    DataPipeline* dados = &ordens;
    // Captured by copy, since this function has returned by the time the handler runs; the copied
    // pointers refer to items of the band and to the caller's pipeline.
    b->BeforePrint = [=](Band&, bool&) {
        const int i = dados->FieldIndex(QStringLiteral("PAG_PAR_IMPAR"));
        // On for the first, third and fifth order, below which another may follow; without the
        // column the line stays off.
        linha->Enabled = i >= 0 && dados->Value(i).AsInteger() == 1;
        // A Tag of 1 means the logo was already asked for. It is set before the attempt, so a logo
        // that fails or is missing is not fetched again for the next order.
        if (!logo->Enabled || logo->Tag != 0)
            return;
        logo->Tag = 1;
        // An Exception here costs only the picture; the order prints without it.
        try {
            std::unique_ptr<QImage> imagem = logotipo ? logotipo() : nullptr;
            if (imagem && !imagem->isNull())
                logo->SetPicture(*imagem);
        } catch (const Exception&) {
        }
    };
    return r;
}

} // namespace torka::edoc::frete
