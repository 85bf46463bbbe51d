// TF_Entidade2_Cliente_Informacao ("Cliente Informações"): one piece of information a supplier
// keeps about the client, edited on the client's list (InformacoesCliente) through the record
// editor's NovoRegistro and AlteraRegistro. Supplier and information type are typed (or
// searched with F3) only on a new row; leaving "Valor" fills its description and refuses a value
// outside a restricted type's list. The save writes inside the entity editor's transaction and
// the supplier list follows it.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class InformacoesCliente;

class TF_Entidade2_Cliente_Informacao : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Informacao(QWidget* owner, InformacoesCliente& informacoes);

    void Adiciona();
    void Modifica();
    void Grava() override;
    void FormShow(QObject* sender);

    InformacoesCliente& informacoes;
    ui::DBEdit* dbeFornecedor;
    ui::DBEdit* dbeTipoInformacao;
    ui::DBEdit* dbeValor;
    ui::SpeedButton* sbPesquisaFornecedor;
    ui::SpeedButton* sbPesquisaTipo;
    ui::SpeedButton* sbPesquisaValor;
};

} // namespace torka::registry
