#include "core/reports/GradeDaTela.h"

#include "platform/db/Dataset.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

namespace torka::reports {

namespace {

report::Alignment Alinhamento(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return report::Alignment::Right;
    if (a & Qt::AlignHCenter)
        return report::Alignment::Center;
    return report::Alignment::Left;
}

bool Numerico(const db::Field* campo)
{
    if (!campo)
        return false;
    const db::FieldType tipo = campo->DataType();
    return tipo == db::FieldType::Integer || tipo == db::FieldType::Float || tipo == db::FieldType::Currency;
}

// The model's columns in the order the view shows them (the user may have moved them).
std::vector<int> OrdemNaTela(const QTableView& vista, int colunas)
{
    std::vector<int> ordem;
    const QHeaderView* cabecalho = vista.horizontalHeader();
    for (int visual = 0; visual < colunas; ++visual) {
        const int logica = cabecalho ? cabecalho->logicalIndex(visual) : visual;
        ordem.push_back(logica < 0 ? visual : logica);
    }
    return ordem;
}

// The width the column shows; a hidden column keeps the one it was given.
double LarguraNaTela(const QTableView& vista, int coluna, int dada)
{
    const int naTela = vista.isColumnHidden(coluna) ? 0 : vista.columnWidth(coluna);
    if (naTela > 0)
        return naTela;
    return dada > 0 ? dada : 64;
}

// The title's alignment as the view's header gives it (left when it gives none).
report::Alignment AlinhamentoTitulo(const QTableView& vista, int coluna)
{
    const QVariant a = vista.model() ? vista.model()->headerData(coluna, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    return a.isValid() ? Alinhamento(Qt::Alignment(a.toInt())) : report::Alignment::Left;
}

} // namespace

db::Dataset* GradeDaTela::DataSet() const
{
    db::DataSource* fonte = grade_ ? grade_->DataSource() : vista_->DataSource();
    return fonte ? fonte->DataSet() : nullptr;
}

std::vector<ColunaGrade> GradeDaTela::Colunas() const
{
    std::vector<ColunaGrade> colunas;
    db::Dataset* dados = DataSet();
    const auto campoDe = [&](const QString& nome) { return dados ? dados->FindField(nome) : nullptr; };
    const auto titulo = [&](const QString& legenda, const QString& nome) {
        if (!legenda.isEmpty())
            return legenda;
        db::Field* f = campoDe(nome);
        return f ? f->DisplayLabel() : nome;
    };
    if (grade_) {
        auto& grade = const_cast<ui::DBGrid&>(*grade_);
        for (const int i : OrdemNaTela(grade, grade.ColumnCount())) {
            const ui::GridColumn& c = grade.Column(i);
            ColunaGrade coluna;
            coluna.Campo = c.FieldName;
            coluna.Titulo = titulo(c.Caption, c.FieldName);
            coluna.Largura = LarguraNaTela(grade, i, c.Width);
            // A column without an alignment of its own shows numbers right, the rest left.
            coluna.Alinhamento = c.Alignment ? Alinhamento(c.Alignment)
                                             : (Numerico(campoDe(c.FieldName)) ? report::Alignment::Right : report::Alignment::Left);
            coluna.AlinhamentoTitulo = AlinhamentoTitulo(grade, i);
            coluna.Visivel = c.Visible;
            colunas.push_back(coluna);
        }
    } else {
        for (const int i : OrdemNaTela(*vista_, vista_->ColumnCount())) {
            const ui::CxGridColumn* c = vista_->Columns(i);
            ColunaGrade coluna;
            coluna.Campo = c->FieldName();
            coluna.Titulo = titulo(c->Caption(), c->FieldName());
            coluna.Largura = LarguraNaTela(*vista_, i, c->Width());
            coluna.Alinhamento = Numerico(campoDe(c->FieldName())) ? report::Alignment::Right : report::Alignment::Left;
            coluna.AlinhamentoTitulo = AlinhamentoTitulo(*vista_, i);
            coluna.Visivel = c->Visible();
            colunas.push_back(coluna);
        }
    }
    return colunas;
}

} // namespace torka::reports
