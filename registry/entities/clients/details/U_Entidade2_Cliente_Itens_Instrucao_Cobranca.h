// TF_Entidade2_Cliente_Itens_Instrucao_Cobranca ("Itens das Instruções de Cobrança"): one
// collection instruction of the client, edited on the client's list (InstrucoesCliente) through
// the record editor's NovoRegistro and AlteraRegistro. The instruction is typed or searched
// with F3; leaving the instruction fills its
// description and enables the complement unless the instruction's complement type is "V"; the
// save writes inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class InstrucoesCliente;

class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner, InstrucoesCliente& instrucoes);

    // The instruction tab's actions: add and change the current row.
    void Adiciona();
    void Modifica();
    void dbeInstrucaoExit(QObject* sender);

    InstrucoesCliente& instrucoes;
    ui::DBEdit* dbeInstrucao;
    ui::DBEdit* dbeComplemento;
    ui::SpeedButton* sbPesquisaInstrucao;

protected:
    // This editor's own question for a pending change on closing.
    QString PerguntaGravar() const override { return QStringLiteral("Deseja gravar os dados?"); }
};

} // namespace torka::registry
