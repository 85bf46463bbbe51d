#include "core/reports/MontaListagem.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <algorithm>
#include <cmath>

namespace torka::reports {

using namespace report;

namespace {

// The width a landscape A4 band gains over a portrait one, in the listing's pixels.
constexpr double GanhoPaisagem = 328;

bool Numerico(db::FieldType tipo)
{
    return tipo == db::FieldType::Integer || tipo == db::FieldType::Float || tipo == db::FieldType::Currency;
}

// A date, time or date-and-time of the field's kind as the listing prints it (every digit is as
// wide as another, so any value measures them all); empty for other kinds.
QString AmostraDeData(db::FieldType tipo)
{
    const DateTime amostra = DateTime::fromDate(2000, 12, 28) + 0.5;
    switch (tipo) {
    case db::FieldType::Date: return DateToStr(amostra);
    case db::FieldType::Time: return TimeToStr(amostra);
    case db::FieldType::DateTime: return DateTimeToStr(amostra);
    default: return {};
    }
}

// A column is at least as wide as its title and as its dates, so neither is cut at its box.
double LarguraDaColuna(const ColunaGrade& coluna, const Label& titulo, const DataText& valor, db::FieldType tipo, Unit unidade)
{
    double largura = std::max(coluna.Largura, std::ceil(TextWidth(titulo.Font, coluna.Titulo, unidade)));
    const QString data = AmostraDeData(tipo);
    if (!data.isEmpty())
        largura = std::max(largura, std::ceil(TextWidth(valor.Font, data, unidade)));
    return largura;
}

} // namespace

QString MensagemColunasOmitidas(const QStringList& titulos)
{
    return QStringLiteral("As colunas a seguir não cabem na largura da página e ficaram fora da listagem: %1.")
        .arg(titulos.join(QStringLiteral(", ")));
}

QStringList MontaListagem(const BandasListagem& bandas, const GradeListagem& grade, ColunasDaListagem quais,
                          AlinhamentoDaListagem alinhamento, std::unique_ptr<DatasetPipeline>& dados)
{
    db::Dataset* dataset = grade.DataSet();
    const std::vector<ColunaGrade> colunas = grade.Colunas();
    if (!dataset || colunas.empty())
        return {};
    Report& relatorio = *bandas.relatorio;
    dados = std::make_unique<DatasetPipeline>(*dataset);
    relatorio.Data = dados.get();

    QStringList omitidas;
    for (const ColunaGrade& coluna : colunas) {
        if (quais == ColunasDaListagem::Visiveis && !coluna.Visivel)
            continue;
        // A field missing from the dataset raises the dataset's error to the caller.
        const db::FieldType tipo = dataset->FieldByName(coluna.Campo).DataType();
        const bool numerico = Numerico(tipo);
        const Alignment porTipo = numerico ? Alignment::Right : Alignment::Left;
        const bool vazio = bandas.cabecalho->Items().empty();
        const double left = vazio ? 0 : bandas.cabecalho->RightmostEdge() + 10;

        auto* titulo = bandas.cabecalho->Add<Label>(QStringLiteral("Titulo_%1").arg(coluna.Campo), left, 2, coluna.Largura, 15);
        titulo->AutoSize = false;
        titulo->Caption = coluna.Titulo;
        titulo->Font.Bold = true;
        titulo->TextAlignment = alinhamento == AlinhamentoDaListagem::PorTipo ? porTipo : coluna.AlinhamentoTitulo;

        auto* valor = bandas.detalhe->Add<DataText>(QStringLiteral("Campo_%1").arg(coluna.Campo), left, 1, coluna.Largura, 14);
        valor->AutoSize = false;
        valor->FieldName = coluna.Campo;
        valor->TextAlignment = alinhamento == AlinhamentoDaListagem::PorTipo ? porTipo : coluna.Alinhamento;
        titulo->Width = valor->Width = LarguraDaColuna(coluna, *titulo, *valor, tipo, relatorio.Units);

        if (valor->Right() > relatorio.BandWidth() && relatorio.PageOrientation() == Orientation::Portrait) {
            relatorio.SetOrientation(Orientation::Landscape);
            for (Item* item : bandas.rodapeDeslocado)
                item->Left += GanhoPaisagem;
        }
        if (valor->Right() > relatorio.BandWidth()) {
            bandas.cabecalho->Remove(titulo);
            bandas.detalhe->Remove(valor);
            omitidas << coluna.Titulo;
        }
    }
    // Columns that fit on no page are not dropped silently.
    if (!omitidas.isEmpty())
        ui::MessageDlg(MensagemColunasOmitidas(omitidas), ui::MsgDlgType::Information, ui::mbOK);
    return omitidas;
}

} // namespace torka::reports
