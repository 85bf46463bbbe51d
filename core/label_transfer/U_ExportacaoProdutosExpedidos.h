// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): the label transfer
// between two orders. The origin order (left) and the destination order (right), each found
// here or in the master database, an item filter each (0: all items) and their box lists;
// ">" and "<" move the boxes selected, ">>" and "<<" all of them. The NF-e cancellation
// dialogs call SetarPedidoOrigemDestino (boxes of the cancelled order to its replacement,
// automatically unless the order has composite or similar products) and
// DesfazerTransferenciaPedidoOrigemDestino (the boxes back, without showing the screen); the
// merchandise return sets executandoDevolucao. The move itself is TransferirCaixas of
// TransferenciaEtiquetas.h.
#pragma once

#include "core/forms/C_Form.h"
#include "core/label_transfer/TransferenciaEtiquetas.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::ui {
class DBGrid;
class Label;
class NumEdit;
class Panel;
class SpeedButton;
}

namespace torka::integrations {

class TF_ExportacaoProdutosExpedidos : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);

    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoDestino = 0;
    double nSeqItemPedidoOrigem = 0;
    double nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    db::Query Q_Origem{QStringLiteral("Data_Base")};
    db::Query Q_Destino{QStringLiteral("Data_Base")};
    db::DataSource DS_Origem{&Q_Origem};
    db::DataSource DS_Destino{&Q_Destino};

    ui::Panel* pnlOrigem = nullptr;
    ui::Panel* pnlDestino = nullptr;
    ui::Panel* pnlBotoes = nullptr;
    ui::NumEdit* nedtPedOrigem = nullptr;
    ui::NumEdit* nedtPedDestino = nullptr;
    ui::NumEdit* Edt_ItemOrigem = nullptr;
    ui::NumEdit* Edt_ItemDestino = nullptr;
    ui::SpeedButton* btnPesqPedOrigem = nullptr;
    ui::SpeedButton* btnPesqPedDestino = nullptr;
    ui::SpeedButton* btnPesqItemOrigem = nullptr;
    ui::SpeedButton* btnPesqItemDestino = nullptr;
    ui::Label* lblClienteOrigem = nullptr;
    ui::Label* lblClienteDestino = nullptr;
    ui::Label* Lb_ItemOrigem = nullptr;
    ui::Label* Lb_ItemDestino = nullptr;
    ui::DBGrid* grdOrigem = nullptr;
    ui::DBGrid* grdDestino = nullptr;
    ui::SpeedButton* btnOrigemDestino = nullptr;
    ui::SpeedButton* btnOrigemDestinoTodos = nullptr;
    ui::SpeedButton* btnDestinoOrigem = nullptr;
    ui::SpeedButton* btnDestinoOrigemTodos = nullptr;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(QObject* sender);
    void FormClose(QObject* sender);
    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void btnPesqPedOrigemClick();
    void btnPesqPedDestinoClick();
    void btnPesqItemOrigemClick();
    void btnPesqItemDestinoClick();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();
    void AtualizarBotoes();

private:
    // One move from the grid of the source list to the other order (see TransferirCaixas).
    void TransferirCaixas(db::Query& origem, ui::DBGrid& grade, double pedidoOrigem, double pedidoDestino,
                          double itemDestino, const QString& tipoOrigem, const QString& tipoDestino, bool todos);
    void abreLista(db::Query& lista, double pedido, double codigoProduto, const QString& tipo);
    void escolheItem(bool origem);
    void mover(bool paraDestino, bool todos);
    double valor(const ui::NumEdit* campo) const;
    void focaSeVisivel(QWidget* campo);
    // The error box of a check, the focus back to the field, and the silent abort.
    [[noreturn]] void recusa(const QString& texto, QWidget* foco = nullptr);
    QString pesquisa(const QString& sql);
};

// The instance the callers create and this screen's own code reaches.
extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;

} // namespace torka::integrations
