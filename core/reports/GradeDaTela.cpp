#include "core/forms/GradeDaTela.h"

#include "platform/db/Dataset.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

namespace torka::forms {

namespace {
report::Alignment Alinhamento(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return report::Alignment::Right;
    if (a & Qt::AlignHCenter)
        return report::Alignment::Center;
    return report::Alignment::Left;
}
}

db::Dataset* GradeDaTela::DataSet() const
{
    db::DataSource* fonte = grade_ ? grade_->DataSource() : vista_->DataSource();
    return fonte ? fonte->DataSet() : nullptr;
}

std::vector<reports::ColunaGrade> GradeDaTela::Colunas() const
{
    std::vector<reports::ColunaGrade> colunas;
    db::Dataset* dados = DataSet();
    const auto titulo = [&](const QString& legenda, const QString& campo) {
        if (!legenda.isEmpty())
            return legenda;
        db::Field* f = dados ? dados->FindField(campo) : nullptr;
        return f ? f->DisplayLabel() : campo;
    };
    if (grade_) {
        auto& grade = const_cast<ui::DBGrid&>(*grade_);
        for (int i = 0; i < grade.ColumnCount(); ++i) {
            const ui::GridColumn& c = grade.Column(i);
            reports::ColunaGrade coluna;
            coluna.Campo = c.FieldName;
            coluna.Titulo = titulo(c.Caption, c.FieldName);
            coluna.Largura = c.Width > 0 ? c.Width : grade.columnWidth(i);
            coluna.Alinhamento = Alinhamento(c.Alignment);
            coluna.Visivel = c.Visible;
            colunas.push_back(coluna);
        }
    } else {
        for (int i = 0; i < vista_->ColumnCount(); ++i) {
            const ui::CxGridColumn* c = vista_->Columns(i);
            reports::ColunaGrade coluna;
            coluna.Campo = c->FieldName();
            coluna.Titulo = titulo(c->Caption(), c->FieldName());
            coluna.Largura = c->Width();
            coluna.Visivel = c->Visible();
            colunas.push_back(coluna);
        }
    }
    return colunas;
}

} // namespace torka::forms
