// TF_Banco_Detalhe_Extrato_Bancario ("Banco Extrato Bancário"): one row of a bank's
// statement-history translation: the text the bank prints, how it is matched, and the
// system's credit and debit histories it stands for.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class DBRadioGroup;
class DBCheckBox;
}

namespace torka::db {
class DataSource;
class Query;
}

namespace torka::treasury {


class TF_Banco_Detalhe_Extrato_Bancario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // extrato: the bank editor's statement query (TF_Banco_Detalhe::Q_Extrato), edited through
    // fonteExtrato (DS_Extrato); bancos: the bank list's rows (TF_Banco::Q_Banco), whose current
    // bank a new row takes.
    TF_Banco_Detalhe_Extrato_Bancario(db::Query& extrato, db::DataSource& fonteExtrato, db::Query& bancos,
                                      QWidget* owner = nullptr);

    ui::DBRadioGroup* rdgFormaBuscaHist = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // statement text
    ui::DBEdit* DBEdit2 = nullptr;  // credit history
    ui::DBEdit* DBEdit3 = nullptr;  // debit history
    ui::DBCheckBox* DBCheckBox1 = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    ui::SpeedButton* b_bancoDeb = nullptr;

    void DBEdit2Exit();
    void DBEdit3Exit();
    void Novo() override;

private:
    void ConfereHistorico(ui::DBEdit* edit, const char* campoDescricao, QChar tipo);
    void Pesquisa(ui::DBEdit* edit, QChar tipo);
    db::Query& extrato_;
};

} // namespace torka::treasury
