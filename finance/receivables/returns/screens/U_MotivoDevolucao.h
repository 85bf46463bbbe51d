// TF_MotivoDevolucao ("Motivo Devolução"): the list of the return reasons, active or inactive
// as chosen in rdgAtivos, over MotivosDevolucao's cached-update query. New, change and delete
// go through the one editor TF_MotivoDevolucaoDetalhe that the list owns; when the editor
// closes the list is read again with the chosen ATIVO and the grid takes the focus.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "finance/receivables/returns/MotivosDevolucao.h"

namespace torka::ui {
class DBGrid;
class RadioGroup;
}

namespace torka::receivables::returns {

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* owner = nullptr);
    ~TF_MotivoDevolucao() override;

    MotivosDevolucao Motivos;
    ui::RadioGroup* rdgAtivos = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    TF_MotivoDevolucaoDetalhe* Detalhe = nullptr;  // owned by the list

    // The ATIVO value of the chosen radio item (1 "Ativo", 0 "Inativo").
    int AtivoEscolhido() const;
    void FormShow(QObject* sender);
    void rdgAtivosClick();
    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();

private:
    void releLista();
};

// The one reason list, while it exists.
inline TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

// Shows the reason list modally and releases it (the assistant's reason step).
void MostraMotivosDevolucao(QWidget* owner);

} // namespace torka::receivables::returns
