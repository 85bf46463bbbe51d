// TF_Movimento_Bancario_Novo ("Movimento de Contas"): the movements of one current
// account on one day with the account's six balance figures, the entry to the
// movement editor and to the manual transfer. The movement query is the one the
// editor works on; the balance panel's labels show the balance query's row.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "finance/treasury/SaldosConta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::ui {
class CheckBox;
class DBLookupComboBox;
class DateEdit;
class Edit;
class Label;
}

class Ui_TF_Movimento_Bancario_Novo;

namespace torka::treasury {

class TF_Movimento_Bancario_Detalhe_Novo;

class TF_Movimento_Bancario_Novo : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Movimento_Bancario_Novo(QWidget* owner = nullptr);
    ~TF_Movimento_Bancario_Novo() override;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa{&Q_Empresa};
    db::Query Q_Movimento_Bancario;
    db::DataSource DS_Movimento_Bancario{&Q_Movimento_Bancario};
    db::UpdateSQL Up_Movimento_Bancario;
    db::Query Q_Saldo;
    db::DataSource DS_Saldo{&Q_Saldo};
    db::Query Q_VerificaPermissao;

    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::Edit* Edit2 = nullptr;
    ui::SpeedButton* b_Conta = nullptr;
    ui::Label* L_NomeConta = nullptr;
    ui::Label* L_Banco = nullptr;
    ui::Label* L_Agencia = nullptr;
    ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    ui::CheckBox* ckbxDemonstrativos = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_transferencia = nullptr;
    ui::SpeedButton* b_executa = nullptr;

    // The movement editor, created with the list and freed with it.
    TF_Movimento_Bancario_Detalhe_Novo* Detalhe = nullptr;

    // The chosen account (0: none), its company and the number as typed.
    double Conta() const { return conta_; }
    double Empresa() const;
    // The company the editor's checks use: the one chosen on the list, else the movement's.
    Variant EmpresaDoMovimento() const;
    // "&Novo" and "&Altera": the editor over the movement query, then the balances.
    void B_NovoClick();
    void B_AlteraClick();
    // Refreshes the movements and the balances of the account and day.
    void b_executaClick();
    // Leaving the account number: looks the account up in the chosen company.
    void Edit2Exit();
    // The account search (F3): the company's active accounts, only those with the
    // number when it was found in more than one agency.
    void b_ContaClick(const QString& numeroRepetido = {});
    // Chooses an account by its key (the search's result): shows it and refreshes.
    void EscolheConta(double conta);
    // Leaving the day: a day other than the last one used refreshes.
    void DataExit();
    void B_ExcluiClick();
    // Opens the manual transfer for the chosen account and day, then refreshes.
    void b_transferenciaClick();
    // The change and delete buttons by the current movement.
    void AplicaRegraBotoes();
    // The balance figures on display.
    SaldosConta Saldos() { return LeSaldoConta(Q_Saldo); }
    void AbreSaldo();

private:
    void LimpaConta();
    void MostraConta();
    bool PermiteAlterarTransferencia();
    Ui_TF_Movimento_Bancario_Novo* tela_;
    double conta_ = 0;
    double contaAntes_ = 0;
    bool procuraConta_ = false;
    Variant ultimoDia_;
};

// The approval worklist's road: a hidden list opened for one movement and the editor
// shown over it read only. False when the movement does not exist.
bool ConsultaMovimentoBancario(QWidget* owner, double sequencialMovimento);

} // namespace torka::treasury
