// TF_Entidade2_Cliente_Documento_Credito ("Cliente - Documento Crédito"): one document the
// client delivers for its credit analysis, on the client's documents (CreditoCliente's
// Q_Documentacao) through the record editor's NovoRegistro. The document type is typed or
// searched with F3 among those of the client's registration type it has not delivered; a type
// of another registration type is refused. A new document is due the type's delivery term
// after the database's date and time. There is no "&Novo".
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/values/Variant.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CreditoCliente;

class TF_Entidade2_Cliente_Documento_Credito : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // The client's code and registration type (ID_TIPO_CADASTRO of the client row).
    TF_Entidade2_Cliente_Documento_Credito(QWidget* owner, CreditoCliente& credito, const Variant& codigoCliente,
                                           const Variant& idTipoCadastro);

    void Adiciona();
    void Novo() override;
    void Grava() override;
    void dbeDocumentoExit(QObject* sender);

    CreditoCliente& credito;
    db::DataSource dsDocumentacao;
    ui::DBEdit* dbeDocumento;
    ui::SpeedButton* sbPesquisaDocumento;

private:
    Variant codigoCliente_;
    Variant idTipoCadastro_;
};

} // namespace torka::registry
