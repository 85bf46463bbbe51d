// TF_AprovacaoTituloPagarDetalhe ("Detalhes da Devolução"): the sales order behind a
// receivable title, read only: the header (order, invoices, agent, title), and the tabs
// "Instruções" (the title's collection instructions), "Itens Devolvidos" (the order's returned
// items with the commission taken back) and "Conta Corrente" (the agent's current account of
// the order with its totals). "&Título Receber" opens the receivable title read only;
// "&Pedido" the re-billing order editor in consultation. In history mode (titulo_historico,
// a merchandise return's history) the title and order are given by the caller and "&Pedido"
// is off. Nothing here writes.
#pragma once

#include "core/forms/C_Consult_Form.h"
#include "finance/receivables/returns/DetalhesDevolucao.h"

#include <functional>

namespace torka::ui {
class DBGrid;
class DBText;
class MenuItem;
class PageControl;
class TabSheet;
}

namespace torka::receivables::returns {

class PedidoRefaturamento;

class TF_AprovacaoTituloPagarDetalhe : public forms::TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    // Normal mode: the details of the title (the worklist row's receivable title).
    void AbreTitulo(double tituloReceber);
    // History mode: the title and the order given by the return's order screen.
    void AbreHistorico(double tituloReceber, double sequencialPedido);

    DetalhesDevolucao Detalhes;
    bool titulo_historico = false;
    // "&Título Receber" in normal mode (the worklist's ChamaTelaTituloReceber); without it, and
    // in history mode, the title is opened read only by this screen.
    std::function<void()> ChamaTelaTituloReceber;
    // "&Pedido": the re-billing order editor over the order, in consultation, modal, as the
    // opener gives it (MostraPedidoEmConsulta of the order screen); without it nothing opens.
    std::function<void(QWidget* dono, PedidoRefaturamento& pedido)> MostraPedido;

    ui::DBText* DBText_Pedido = nullptr;
    ui::DBText* DBText_NotaFiscal = nullptr;
    ui::DBText* DBText_Agente = nullptr;
    ui::DBText* DBText_Titulo = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabInstrucoes = nullptr;
    ui::TabSheet* TabItensDevolvidos = nullptr;
    ui::TabSheet* TabContaCorrente = nullptr;
    ui::DBGrid* DBGrid_Instrucao = nullptr;
    ui::DBGrid* DBGrid_Comissao = nullptr;
    ui::DBGrid* DBGrid_ContaCorrente = nullptr;
    ui::MenuItem* TituloReceber1 = nullptr;
    ui::MenuItem* Pedido1 = nullptr;

    void FormShow(QObject* sender);
    void b_detalheClick();
    void b_imprimeClick();
};

} // namespace torka::receivables::returns
