// TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia ("Detalhes Ocorrência"): one credit-bureau
// occurrence of the client, edited on the client's list (OcorrenciasCliente) through the record
// editor's NovoRegistro and AlteraRegistro. The motive is chosen only for "SCPC Boa Vista"; the
// history of a Sefaz occurrence is read-only; "&Anexar Arquivo" (while the occurrence has no
// file) saves the row and stores a file in it. Every write runs inside the entity editor's
// transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBComboBox;
class DBMemo;
class DBRadioGroup;
class SpeedButton;
}

namespace torka::registry {

class OcorrenciasCliente;

class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner, OcorrenciasCliente& ocorrencias);

    // The occurrence tab's actions: add and change the current row.
    void Adiciona();
    void Modifica();
    // The controls as the row stands: the file button, the motive, the history.
    void AtualizaControles();
    void B_AnexarArquivoClick(QObject* sender);

    OcorrenciasCliente& ocorrencias;
    ui::DBRadioGroup* dbrgTipoConsulta;
    ui::DBComboBox* dbcbMotivo;
    ui::DBMemo* dbmHistorico;
    ui::SpeedButton* B_AnexarArquivo;

private:
    void carregaMotivos();
};

} // namespace torka::registry
