// TF_AprovacaoTituloPagar ("Aprovação Financeiro"): the worklist in which the database user
// visas, approves, refuses or redirects the payable titles, bank debit movements, collection
// instructions and title occurrences awaiting approval (ListaAprovacao.h), one list per
// approval situation, refreshed every 300 s keeping the focused item. The focused row sets the
// buttons (RegrasLinhaFocada.h); the actions run on every selected row (AprovacaoAcoes.h) after
// the password is typed again; the rows they skip are listed. The user's rights are read again
// at each refresh, so a right taken away stops the next action.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/payables/approvals/AprovacaoAcoes.h"
#include "finance/payables/approvals/ListaAprovacao.h"
#include "finance/payables/approvals/ListaAprovacaoTotais.h"
#include "finance/payables/approvals/RegrasLinhaFocada.h"
#include "platform/db/DataSource.h"
#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"
#include "platform/ui/Timer.h"

#include <functional>
#include <vector>

class QRadioButton;

namespace torka::ui {
class CxGrid;
class CxGridDBTableView;
class DBLookupComboBox;
class DBMemo;
class DBText;
class DateEdit;
class GroupBox;
class Label;
class NumEdit;
}

namespace torka::payables {

class TF_AprovacaoTituloPagar : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagar(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagar() override;

    void FormShow(QObject* sender);
    // The refresh: parameters, list, focused key kept, cost lines, buttons.
    void SpeedButton1Click(QObject* sender);
    void TestaAdrockRadio();
    // The focused-row rules (also after every load).
    void AplicaRegrasLinhaFocada();
    void b_vistarClick(QObject* sender);
    void b_AprovarClick(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void b_redirecionarClick(QObject* sender);
    void b_selecionaClick(QObject* sender);
    void B_FornecedorClick(QObject* sender);
    void ndtFornecedorExit(QObject* sender);
    void AdrockDateTimeEdit2Exit(QObject* sender);
    void AdrockDateTimeEdit1Exit(QObject* sender);

    // The list shown by the radio buttons.
    ListaSituacao ListaEscolhida() const;
    // The selected rows in the order the user selected them.
    std::vector<ItemAprovacao> ItensSelecionados() const;
    const EstadoBotoes& Botoes() const { return botoes_; }

    // The password typed again (TF_Login_Confirmacao); a test may answer instead.
    std::function<bool()> ConfirmaSenha;
    // The user chosen for a redirection from the candidates' SELECT (TF_PesquisaGlobal5), empty when cancelled.
    std::function<QString(const QString& sql)> EscolheUsuario;

    db::Query Q_Empresa, Q_Permissao, Q_Parametros, Q_Custo_Titulo_Pagar, Q_Aprovar;
    // The list, read a page at a time as the grid shows it.
    db::PagedQuery Q_Titulo;
    db::DataSource DS_Empresa{&Q_Empresa};
    db::DataSource DS_Titulo{&Q_Titulo};
    db::DataSource DS_Custo_Titulo_Pagar{&Q_Custo_Titulo_Pagar};

    ui::DBLookupComboBox* DBLookupComboBox1;
    QRadioButton* AdrockRadioButton1;
    QRadioButton* AdrockRadioButton2;
    QRadioButton* AdrockRadioButton3;
    QRadioButton* AdrockRadioButton4;
    ui::DateEdit* AdrockDateTimeEdit2;
    ui::DateEdit* AdrockDateTimeEdit1;
    ui::Label* Label2;
    ui::NumEdit* ndtFornecedor;
    ui::SpeedButton* B_Fornecedor;
    ui::Label* lblFornecedor;
    ui::SpeedButton* b_vistar;
    ui::SpeedButton* b_Aprovar;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* b_redirecionar;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* b_OrdemCompra;
    ui::SpeedButton* b_Nota;
    ui::SpeedButton* btnDetalhes;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* b_seleciona;
    ui::SpeedButton* SpeedButton4;
    ui::CxGrid* cxGrid1;
    ui::CxGridDBTableView* cxGridDBTableView1;
    ui::CxGrid* cxGrid2;
    ui::CxGridDBTableView* cxGridDBTableView2;
    ui::DBMemo* DBMemo1;
    ui::Label* lblRedirecionado;
    ui::DBText* DBText1;
    ui::PopupMenu* PopupMenu1;
    ui::Timer Timer1;

    bool vAbrindoQuery = false;

private:
    void CriaGrades();
    void CriaMenu();
    void ReabreCustos();
    void AbreParametros();
    void AbrePermissao();
    // Runs an action with the timer stopped after the password was confirmed; false when cancelled.
    bool Confirmado();
    void MostraIgnorados(const std::vector<ItemIgnorado>& ignorados) const;
    void ExecutaSobreSelecionados(AcaoAprovacao acao, const QString& semSelecao);
    ui::MenuItem* Menu(const char* nome) const;
    // The tool bar's and the menu's drill-downs of the focused row.
    void LigaVistas();
    EstadoBotoes botoes_;
    // The footer's totals of the list shown.
    TotaisListaAprovacao totais_;
};

inline TF_AprovacaoTituloPagar* F_AprovacaoTituloPagar = nullptr;

} // namespace torka::payables
