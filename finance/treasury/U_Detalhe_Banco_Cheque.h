// The seven cheque-position dialogs of the bank editor's "Cheque" tab: each edits the line
// and column where one field of the cheque prints (the year also its digits, the good-for
// date also its leading text) directly in the bank row the editor is inserting or editing,
// through the bank list's DS_Banco, which the editor gives. The family differs only by the row of kCamposCheque.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::ui {
class DBEdit;
class DBLookupComboBox;
class DBSpinEdit;
class Label;
}

namespace torka::treasury {

enum class CampoCheque { Valor, Extenso1, Extenso2, Nominal, Data, Ano, Vencimento };

class TF_Detalhe_Banco_Cheque : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque(CampoCheque campo, db::DataSource& fonteBancos, QWidget* owner);

    ui::DBSpinEdit* edLinha = nullptr;
    ui::DBSpinEdit* edColuna = nullptr;
    ui::DBLookupComboBox* cbAnoCasas = nullptr;  // the year only
    ui::DBEdit* edDescricao = nullptr;           // the good-for date only
    db::Query Q_AnoCasas;                        // "4 - AAAA" and "2 - AA"
    db::DataSource DS_AnoCasas{&Q_AnoCasas};

    CampoCheque Campo() const { return campo_; }
    // "&Sair": the value still being typed goes into the bank row, then the dialog closes.
    void B_SairClick();

private:
    CampoCheque campo_;
};

#define TORKA_DIALOGO_CHEQUE(Classe, Campo)                                                                     \
    class Classe : public TF_Detalhe_Banco_Cheque {                                                              \
    public:                                                                                                      \
        explicit Classe(db::DataSource& fonteBancos, QWidget* owner = nullptr)                                   \
            : TF_Detalhe_Banco_Cheque(CampoCheque::Campo, fonteBancos, owner) {}                                 \
    };
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Valores, Valor)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Extenso, Extenso1)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Extenso2, Extenso2)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Nominal, Nominal)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Data, Data)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Ano, Ano)
TORKA_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Vencimento, Vencimento)
#undef TORKA_DIALOGO_CHEQUE

// The dialog of a field over the bank list's DS_Banco, owned by owner.
TF_Detalhe_Banco_Cheque* NovoDialogoCheque(CampoCheque campo, db::DataSource& fonteBancos, QWidget* owner);

} // namespace torka::treasury
