#include "core/label_transfer/DevolucaoEtiquetas.h"

#include "core/label_transfer/U_ExportacaoProdutosExpedidos.h"
#include "platform/ui/NumEdit.h"

#include <memory>

namespace torka::integrations {

namespace {

// F_ExportacaoProdutosExpedidos names the call's screen while it lives.
class InstanciaGlobal {
public:
    explicit InstanciaGlobal(TF_ExportacaoProdutosExpedidos* tela) : antes_(F_ExportacaoProdutosExpedidos)
    {
        F_ExportacaoProdutosExpedidos = tela;
    }
    ~InstanciaGlobal() { F_ExportacaoProdutosExpedidos = antes_; }
    InstanciaGlobal(const InstanciaGlobal&) = delete;
    InstanciaGlobal& operator=(const InstanciaGlobal&) = delete;

private:
    TF_ExportacaoProdutosExpedidos* antes_;
};

} // namespace

void ExportacaoProdutosDevolucao(QWidget* dono, double origem, double destino, bool todas)
{
    auto tela = std::make_unique<TF_ExportacaoProdutosExpedidos>(dono);
    const InstanciaGlobal instancia(tela.get());
    tela->executandoDevolucao = true;
    tela->nedtPedOrigem->SetValue(origem);
    tela->nedtPedDestino->SetValue(destino);
    if (!todas) {
        tela->ShowModal();
        return;
    }
    tela->nedtPedOrigemExit();
    tela->nedtPedDestinoExit();
    tela->Show();
    tela->Hide();
    // Both lists with every item's boxes, so that ">>" has the whole origin to move.
    tela->Edt_ItemOrigem->SetValue(0);
    tela->Edt_ItemOrigemExit();
    tela->Edt_ItemDestino->SetValue(0);
    tela->Edt_ItemDestinoExit();
    tela->btnOrigemDestinoTodosClick();
}

} // namespace torka::integrations
