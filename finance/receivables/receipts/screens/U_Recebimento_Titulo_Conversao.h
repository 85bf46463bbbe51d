// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento"): the conversion of the
// settlement's titles (one client) into new titles: "Origem" the titles with their gross
// total, "Destino" the new titles with theirs, each new title starting with what is still
// uncovered. "&OK" has ConversaoTitulos write the new titles, the conversion and the
// origin receipts as one unit when the totals match; "&Cancela" leaves nothing written.
// The notes are printed from the settled list once the conversion is written.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"

#include <memory>

namespace torka::ui {
class Label;
class DBGrid;
class SpeedButton;
}

class Ui_TF_Recebimento_Titulo_Conversao;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Conversao : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    ui::Label* lbCliente = nullptr;
    ui::Label* DBText1 = nullptr;       // origin total
    ui::Label* lbTotalTitulo = nullptr;  // new titles' total
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;

    db::Query Q_Recebimento_Titulo;
    db::DataSource DS_Recebimento_Titulo;
    db::MemoryDataset Q_Titulo_Destino;  // what the grid shows of the new titles held
    db::DataSource DS_Titulo_Destino;

    ConversaoTitulos& Conversao() { return *conversao_; }
    double ChaveConversao = 0;  // the conversion written by the last confirmation

    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_exclui_origemClick();
    void B_OKClick();

private:
    void mostra();
    void edita(std::optional<size_t> indice);

    Ui_TF_Recebimento_Titulo_Conversao* tela_;
    std::unique_ptr<ConversaoTitulos> conversao_;
};

} // namespace torka::receivables::receipts
