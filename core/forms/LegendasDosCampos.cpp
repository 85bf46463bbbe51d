#include "core/forms/LegendasDosCampos.h"

#include "core/reports/GradeDaTela.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace torka::forms {

namespace {

// A title as one line, without the accelerator marks of a caption.
QString UmaLinha(QString texto)
{
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto.simplified();
}

} // namespace

TitulosPorCampo TitulosDasColunas(const ui::DBGrid* grid, const ui::CxGridDBTableView* view)
{
    TitulosPorCampo titulos;
    std::vector<reports::ColunaGrade> colunas;
    if (grid)
        colunas = reports::GradeDaTela(*grid).Colunas();
    else if (view)
        colunas = reports::GradeDaTela(*view).Colunas();
    for (const reports::ColunaGrade& coluna : colunas) {
        const QString campo = coluna.Campo.trimmed().toUpper();
        const QString titulo = UmaLinha(coluna.Titulo);
        if (!campo.isEmpty() && !titulo.isEmpty() && !titulos.contains(campo))
            titulos.insert(campo, titulo);
    }
    return titulos;
}

std::vector<LegendaDeCampo> LegendasDosCampos(const db::Dataset& lista, const TitulosPorCampo& titulos)
{
    std::vector<LegendaDeCampo> legendas;
    QHash<QString, int> vezes;
    for (int i = 0; i < lista.FieldCount(); ++i) {
        const db::Field& campo = lista.Fields(i);
        QString legenda = titulos.value(campo.FieldName().toUpper());
        if (legenda.isEmpty())
            legenda = UmaLinha(campo.DisplayLabel());
        if (legenda.isEmpty())
            legenda = campo.FieldName();
        legendas.push_back({campo.FieldName(), legenda});
        ++vezes[legenda.toUpper()];
    }
    for (LegendaDeCampo& l : legendas)
        if (vezes.value(l.legenda.toUpper()) > 1 && l.legenda.compare(l.campo, Qt::CaseInsensitive) != 0)
            l.legenda += QStringLiteral(" (%1)").arg(l.campo);
    return legendas;
}

} // namespace torka::forms
