// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): one post-dated
// cheque of a settlement: bank, agency, account and number typed or taken from its CMC-7
// line (typed into the code field or read by the serial cheque reader, the three check
// digits checked), species, due dates, bearer and value. "&OK" hands the cheque to its
// opener; nothing is written until the cheque screen confirms the settlement.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/receipts/Cmc7.h"
#include "finance/receivables/receipts/LeitorCmc7.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"

namespace torka::ui {
class Edit;
class DateEdit;
class Label;
class NumberEdit;
}

class Ui_TF_Recebimento_Titulo_Cheque_Detalhe;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Cheque_Detalhe : public forms::TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque_Detalhe(const ChequeRecebido& cheque, QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    ui::Edit* DBEdit1 = nullptr;   // bank
    ui::Edit* DBEdit7 = nullptr;   // agency
    ui::Edit* DBEdit2 = nullptr;   // account
    ui::Edit* DBEdit12 = nullptr;  // species
    ui::Edit* DBEdit3 = nullptr;   // cheque number
    ui::Edit* DBEdit4 = nullptr;   // CMC-7 line
    ui::DateEdit* DBDateEdit1 = nullptr;
    ui::DateEdit* DBDateEdit2 = nullptr;
    ui::Edit* DBEdit5 = nullptr;   // bearer
    ui::NumberEdit* DBEdit9 = nullptr;
    ui::Label* DBText1 = nullptr;  // bank name

    // The cheque as the fields hold it.
    ChequeRecebido Cheque() const;
    // A CMC-7 line read or typed: fills bank, agency, number, account and the line; a
    // wrong line shows its message and changes nothing.
    bool AplicaCmc7(const QString& pacote);
    // Takes the cheques the reader reads while this editor is open.
    void LigaLeitor(LeitorCmc7& leitor);
    void DBEdit1Exit();
    void DBEdit4Exit();
    // With the configuration's cheque reader in use (UTILIZA_LEITOR_CHEQUE 1): the bank,
    // agency, account and number come from the reader only; the station's reader row says
    // whether the line comes from the serial port (opened here) or is typed into the code
    // field. A port that does not open is reported and the line can still be typed.
    void ConfiguraLeitor();
    // The serial reader this editor opened itself; null when none.
    LeitorCmc7* Leitor() const { return leitor_; }
    // "Configurar": the port's settings dialog, then the port opened again.
    void B_PortaClick();
    // The connection light ComLed1: lit while the reader's port is open ("Leitor Ativado").
    bool LuzAcesa() const;
    void AtualizaLuz();

private:
    void criaLeitor();
    LeitorCmc7* leitor_ = nullptr;
    Ui_TF_Recebimento_Titulo_Cheque_Detalhe* tela_;
    ChequeRecebido cheque_;
};

} // namespace torka::receivables::receipts
