// The host's merchandise-return screen: the clerk loads the returned order (its company,
// client, first outgoing invoice and items), types the quantity of each item that comes back
// (above zero and not above the order's; the returned value follows it) or takes out the
// items that do not come back,
// chooses the kind and extent of the return and the weight-loss box, and runs the library's
// return assistant on it. The work list `Q_WorkItemPedido` lives in memory; the assistant
// records the return itself. After the assistant the screen says whether the return was
// concluded (with its id) or cancelled; a cancelled assistant has emptied the work list.
#pragma once

#include "library/DevolucaoForm.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace torka::ui {
class CheckBox;
class DBGrid;
class Label;
class RadioGroup;
class SpeedButton;
}

namespace torka::host {

class TF_DevolucaoMercadoria : public ui::Form, public library::DevolucaoForm {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoria(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    // How the screen reaches the library's assistant; the host sets it to the loaded export.
    std::function<void(library::DevolucaoForm* devolucao)> RunExport;

    // Loads the order typed in edtPedido: "Pedido não encontrado!" when there is none.
    void b_CarregaPedidoClick();
    void BotaoRetiraItemClick();
    // Refuses a return without items ("Não há itens a devolver!"), then runs the assistant.
    void b_AssistenteClick();

    // What the assistant wrote back.
    double IdDevolucaoPedido = 0;
    bool DevolucaoConcluida = false;
    int AssistenteAtivo = 0;

    // Read by the const members of the return form, which move its current row.
    mutable db::MemoryDataset Q_WorkItemPedido;
    db::DataSource DS_WorkItemPedido;
    QLineEdit* edtPedido = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    ui::RadioGroup* AdrockRadioGroup1 = nullptr;
    ui::RadioGroup* AdrockRadioGroup2 = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;
    ui::DBGrid* grdItens = nullptr;
    ui::Label* lbCliente = nullptr;
    ui::Label* lbNota = nullptr;
    ui::Label* lbTotal = nullptr;
    ui::Label* lbSituacao = nullptr;
    ui::SpeedButton* b_CarregaPedido = nullptr;
    ui::SpeedButton* BotaoRetiraItem = nullptr;
    ui::SpeedButton* b_Assistente = nullptr;
    ui::SpeedButton* b_Fechar = nullptr;

    // DevolucaoForm.
    int TipoDevolucao() const override;
    int ExtensaoDevolucao() const override;
    bool QuebraPeso() const override;
    double Empresa() const override;
    double PedidoDevolvido() const override { return pedido_; }
    double NotaDevolvida() const override { return nota_; }
    double PedidoAgrupado() const override { return 0; }
    double ClienteRetorno() const override { return cliente_; }
    double ClienteDevolucao() const override { return cliente_; }
    double ValorDevolucao() const override;
    QString Composicao() const override { return composicao_; }
    int ItensDevolvidos() const override;
    Variant ItemDevolvido(int linha, const QString& coluna) const override;
    void RetiraItem() override;
    void SetIdDevolucaoPedido(double id) override { IdDevolucaoPedido = id; }
    void SetDevolucaoConcluida(bool concluida) override { DevolucaoConcluida = concluida; }
    void SetAssistenteAtivo(int ativo) override { AssistenteAtivo = ativo; }

private:
    void totaliza();
    // The typed quantity: above zero, not above the order's; the row's value follows it.
    void confereQuantidade();
    bool totalizando_ = false;

    double pedido_ = 0;
    double nota_ = 0;
    double cliente_ = 0;
    QString composicao_;
};

} // namespace torka::host
