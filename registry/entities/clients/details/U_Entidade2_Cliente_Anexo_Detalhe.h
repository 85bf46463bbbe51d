// TF_Entidade2_Cliente_Anexo_Detalhe ("Detalhe Anexo"): one attachment of the client, its
// comment and its file, edited on the client's attachment list (AnexosCliente) through the
// record editor's NovoRegistro and AlteraRegistro. "&Anexar Arquivo" saves the row first, then
// stores the chosen file's bytes and name (a cancelled dialog keeps the stored name); every
// write runs inside the entity editor's transaction. Closing re-reads the list.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::ui {
class SpeedButton;
}

namespace torka::registry {

class AnexosCliente;

class TF_Entidade2_Cliente_Anexo_Detalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner, AnexosCliente& anexos);

    // The attachment tab's actions: add and change the current row, each followed by the
    // list read again on the same row.
    void Adiciona();
    void Modifica();
    void B_AnexarArquivoClick(QObject* sender);

    AnexosCliente& anexos;
    ui::SpeedButton* B_AnexarArquivo;

private:
    void releLista();
};

} // namespace torka::registry
