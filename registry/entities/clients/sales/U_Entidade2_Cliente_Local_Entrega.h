// TF_Entidade2_Cliente_Local_Entrega ("Local de entrega"): the record editor of a client's
// delivery place, on the client's delivery-place query (LocaisEntregaCliente). Its own work
// is the address from the postal code (EnderecoLocalEntrega) and the billing document's label
// and mask by the entity's legal form; saving, deleting and the question on closing are the
// base editor's, inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/clients/sales/EnderecoLocalEntrega.h"

#include <memory>

namespace torka::ui {
class DBEdit;
class Label;
class SpeedButton;
}

namespace torka::registry {
class CadastroEntidade;
class LocaisEntregaCliente;
namespace postal {
class TF_CEP;
}
}

namespace torka::registry::sales {

class TF_Entidade2_Cliente_Local_Entrega : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // The client's places and its entity; cep is the postal-code screen (none: the entity
    // editor's shared F_CEP, else a private one).
    TF_Entidade2_Cliente_Local_Entrega(QWidget* owner, LocaisEntregaCliente& locais, CadastroEntidade& entidade,
                                       postal::TF_CEP* cep = nullptr);
    ~TF_Entidade2_Cliente_Local_Entrega() override;

    // Street and district: typed (window colour) or not (menu colour); city and state stay off.
    void HabilitaCamposEndereco(bool Habilitar);
    void FormShow(QObject* sender);
    // Leaving the CEP; a refusal keeps the cursor there.
    void dbeCEPExit(QObject* sender);
    void sbPesquisaCEPClick(QObject* sender);

    // The client's TIPO_PESSOA (the client form's record).
    QString TipoPessoaCliente;
    ConfiguracaoEndereco Configuracao;

    ui::DBEdit* dbeCEP;
    ui::SpeedButton* sbPesquisaCEP;
    ui::DBEdit* dbeEndereco;
    ui::DBEdit* dbeNumero;
    ui::DBEdit* dbeBairro;
    ui::DBEdit* dbeCidade;
    ui::DBEdit* dbeUF;
    ui::DBEdit* dbeCNPJ;
    ui::Label* lblCNPJ;
    ui::Label* lblInscricao;

private:
    bool estrangeiro() const;
    void aplica(const SaidaCep& s);
    void habilita(ui::DBEdit* e, bool habilitar);

    LocaisEntregaCliente& locais_;
    CadastroEntidade& entidade_;
    std::unique_ptr<postal::TF_CEP> cepProprio_;
    postal::TF_CEP* cep_;
};

} // namespace torka::registry::sales
