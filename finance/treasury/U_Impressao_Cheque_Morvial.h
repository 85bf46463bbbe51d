// TF_Impressao_Cheque_Morvial ("Impressão dos Cheques"): the paying account is chosen by
// bank, agency and account; its unnumbered cheques are gathered in the session's work list,
// payees corrected, and the list printed from the first cheque number given: fronts, back
// sides and copy vouchers on the text printer. The rules are ImpressaoCheque's; this form
// only reads the inputs, asks the questions and refreshes the list.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/treasury/U_Impressao_Cheque_Modifica_Morvial.h"
#include "finance/treasury/ImpressaoCheque.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>
#include <memory>

namespace torka::ui {
class DBEdit;
class DBGrid;
class Edit;
class SpinEdit;
}

class Ui_TF_Impressao_Cheque_Morvial;

namespace torka::treasury {

class TF_Impressao_Cheque_Morvial : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Morvial(QWidget* owner = nullptr);
    ~TF_Impressao_Cheque_Morvial() override;

    ui::SpinEdit* AdrockSpinEdit1 = nullptr;  // "Banco"
    ui::Edit* Edit1 = nullptr;                // "Agência"
    ui::Edit* AdrockSpinEdit2 = nullptr;      // "Conta" (the number as the account holds it)
    ui::Edit* Edit2 = nullptr;
    ui::Edit* Edit3 = nullptr;
    ui::Edit* Edit4 = nullptr;
    ui::SpinEdit* AdrockSpinEdit3 = nullptr;  // "Inicial"
    ui::SpinEdit* AdrockSpinEdit4 = nullptr;  // "Final"
    ui::Edit* DBEdit1 = nullptr;              // "Valor Total"
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_conta = nullptr;       // searches the bank
    ui::SpeedButton* SpeedButton3 = nullptr;  // searches the agency
    ui::SpeedButton* SpeedButton4 = nullptr;  // searches the account
    ui::SpeedButton* b_executa = nullptr;
    ui::SpeedButton* b_adiciona = nullptr;
    ui::SpeedButton* b_modifica = nullptr;
    ui::SpeedButton* b_exclui = nullptr;
    ui::SpeedButton* B_Print = nullptr;
    ui::SpeedButton* b_verso = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;  // "Cóp&ia "
    ui::SpeedButton* b_relacao = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;  // "Reci&bo"
    ui::SpeedButton* B_selecionar = nullptr;

    db::Query TB_Work_Cheque;
    db::UpdateSQL Up_Work_Cheque;
    db::DataSource DS_Work_Cheque{&TB_Work_Cheque};
    TF_Impressao_Cheque_Modifica_Morvial* Modifica = nullptr;

    double seq_conta = 0;
    QString clausula_in_movimento;

    // The printer of each printout: the print set-up dialog chooses the queue or file
    // (SaidaImpressoraCheque), unless a test sets another.
    std::function<std::unique_ptr<SaidaCheque>()> NovaSaida;
    // The queue chosen last on this screen: the next printout's dialog starts on it.
    QString FilaCheques;
    // The first copy number ("Informe o número da cópia cheque..."); false: cancelled.
    std::function<bool(int& copia)> PerguntaCopia;

    void AdrockSpinEdit1Exit();
    void Edit1Exit();
    void AdrockSpinEdit2Exit();
    // The searches: a chosen value goes into its input and that input's exit runs.
    void b_contaClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executaClick();
    // "Adicionar Cheques", modal; the list follows each cheque added.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_PrintClick();
    void b_versoClick();
    void SpeedButton1Click();
    void B_selecionarClick();
    // The list of issued cheques of the last print run.
    void b_relacaoClick();
    // The cheques "&Relação" lists (and clausula_in_movimento their keys).
    QList<double> MovimentosDaRelacao();
    // The receipts of the marked cheques ("Impressão de Recibos", modal).
    void SpeedButton2Click();
    // The movements of the rows marked in the list.
    QList<double> MovimentosMarcados() const;
    // Enabled exactly when the list has rows.
    void AtualizaBotoes();
    void AbreLista();

private:
    QList<double> MovimentosDaLista() const;
    bool Pergunta(const QString& texto);
    void Erro(const QString& texto, QWidget* foco);
    Ui_TF_Impressao_Cheque_Morvial* tela_;
};

extern TF_Impressao_Cheque_Morvial* F_Impressao_Cheque_Morvial;

} // namespace torka::treasury
