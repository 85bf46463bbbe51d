/*
 * Sets up a read-only grid with the code, description and percentage of each payment form. The
 * constructor gives Q_Pagamento its text and ties the grid to it through DS_Pagamento, but binds
 * no parameters and opens nothing, so the grid has no rows until the creator of the form opens the
 * query.
 */
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Pagamento.h"

#include "ui_U_Aprovar_Compra_Detalhes_Pagamento.h"

#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "platform/ui/DBGrid.h"

namespace torka::payables::compras {

TF_Aprovar_Compra_Detalhes_Pagamento::TF_Aprovar_Compra_Detalhes_Pagamento(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Aprovar_Compra_Detalhes_Pagamento"));
    // A local is enough: setupUi makes the widgets children of this form, which owns them, and
    // just the grid's pointer is kept.
    Ui_TF_Aprovar_Compra_Detalhes_Pagamento tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Formas Pagamento"));
    resize(460, 260);
    DBGrid1 = tela.DBGrid1;
    Q_Pagamento.Name = QStringLiteral("Q_Pagamento");
    Q_Pagamento.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Pagamento.SQL().SetText(TextoPagamentos());
    Q_Pagamento.AfterOpen = [](db::Dataset& d) {
        // The mask can be set once the query is open, and the test on f lets a result without this
        // column pass.
        if (db::Field* f = d.FindField(QStringLiteral("PERCENTUAL_PAGAMENTO")))
            f->SetDisplayFormat(QStringLiteral(",0.00 %"));
    };
    DBGrid1->SetDataSource(&DS_Pagamento);
    DBGrid1->SetReadOnly(true);
    std::vector<ui::GridColumn> colunas(3);
    colunas[0].FieldName = QStringLiteral("CODIGO_FORMA_PAGAMENTO");
    colunas[0].Caption = QStringLiteral("Forma Pagamento");
    colunas[0].Width = 100;
    colunas[1].FieldName = QStringLiteral("DESCRICAO");
    colunas[1].Caption = QStringLiteral("Descrição");
    colunas[1].Width = 220;
    colunas[2].FieldName = QStringLiteral("PERCENTUAL_PAGAMENTO");
    colunas[2].Caption = QStringLiteral("Percentual");
    colunas[2].Width = 90;
    DBGrid1->SetColumns(std::move(colunas));
}

} // namespace torka::payables::compras

#include "moc_U_Aprovar_Compra_Detalhes_Pagamento.cpp"
