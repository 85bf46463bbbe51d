/*
 * Shows the recorded field changes of one purchase invoice in a grid. The constructor fixes the
 * statement, the columns and the handlers, while the query itself is opened in OnShow, bound to
 * the invoice number held by the form. The caller therefore has to set that number before showing
 * the screen.
 */
#include "purchasing/invoices/U_HistoricoAlteracaoNFEntrada.h"

#include "core/forms/C_EntryGrid2.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_HistoricoAlteracaoNFEntrada.h"

namespace torka::purchasing {

TF_HistoricoAlteracaoNFEntrada::TF_HistoricoAlteracaoNFEntrada(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_HistoricoAlteracaoNFEntrada>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_HistoricoAlteracaoNFEntrada"));
    SetCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    Q_Historico.Name = QStringLiteral("Q_Historico");
    // The outer select lets a title click append its own ordering.
    Q_Historico.SQL().SetText(QStringLiteral(
        "SELECT * FROM (SELECT DATA, USUARIO, NOME_TABELA, NOME_CAMPO, SUBSTR(VALOR_ANTERIOR, 1, 255) VALOR_ANTERIOR, "
        "SUBSTR(VALOR_NOVO, 1, 255) VALOR_NOVO FROM TORKA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY DATA, NOME_TABELA, NOME_CAMPO) "
        "/* Clausula ORDER BY */"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Historico"), &DS_Historico).Apply();
    // VALOR_ANTERIOR and VALOR_NOVO arrive cut to 255 characters by the SUBSTR in the statement,
    // so a longer value is shown in part.
    tela->DBGrid1->SetColumns({ui::GridColumn::Of("DATA", "Data", 120), ui::GridColumn::Of("USUARIO", "Usuário", 90),
                               ui::GridColumn::Of("NOME_TABELA", "Tabela", 110), ui::GridColumn::Of("NOME_CAMPO", "Campo", 110),
                               ui::GridColumn::Of("VALOR_ANTERIOR", "Valor Anterior", 150),
                               ui::GridColumn::Of("VALOR_NOVO", "Valor Novo", 150)});
    tela->DBGrid1->OnTitleClick = [this](QObject*, int coluna) { forms::OrdenaPorColuna(this, tela->DBGrid1, coluna); };
    OnShow = [this](QObject* s) {
        FormShow(s);
        // Closing first makes each show read again with the current number; a query left open
        // would keep the rows of the earlier invoice.
        Q_Historico.Close();
        Q_Historico.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(FSequencialNota);
        Q_Historico.Open();
    };
}

TF_HistoricoAlteracaoNFEntrada::~TF_HistoricoAlteracaoNFEntrada() = default;

} // namespace torka::purchasing

#include "moc_U_HistoricoAlteracaoNFEntrada.cpp"
