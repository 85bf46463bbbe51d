// TF_Banco ("Banco"): the bank registry's list, ordered by the bank number. It owns the bank
// query the bank editor and the dialogs under it edit through F_Banco's DS_Banco, so only
// one bank list exists at a time.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::treasury {

class TF_Banco_Detalhe;

class TF_Banco : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* owner = nullptr);
    ~TF_Banco() override;

    db::Query Q_Banco;
    db::DataSource DS_Banco{&Q_Banco};
    db::UpdateSQL Up_Banco;
    ui::DBGrid* DBGrid1 = nullptr;
    TF_Banco_Detalhe* Detalhe = nullptr;  // owned by the list

    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
};

// The one bank list, while it exists.
inline TF_Banco* F_Banco = nullptr;

// Shows the bank list modally (the modality screen's "Cadastrar Bancos").
void MostraCadastroBancos(QWidget* owner);

} // namespace torka::treasury
