// TF_DevolucaoDigitacaoPedido ("Digitação Pedido"): the re-billing order of a merchandise
// return keyed over PedidoRefaturamento. The header codes are typed or searched (F3 or their
// buttons, with bound values only), each left code showing its name (company, region, agent,
// section, team), and written into the order's header before each save; the tab "Descontos"
// shows the discounts the agent and the client allow; "&Adiciona" copies the returned items,
// "&Composição" replaces the current item by its components, B_Grava confirms the order, and
// the close ends it through PedidoRefaturamento::Fecha (the load list of a confirmed order,
// or the clean-up of an abandoned one). The panel "Situação do Cliente" shows the client's
// credit, read again at show and when the client is typed. In consultation (Consulta, the
// return details' "&Pedido") every control but Sair is off and the close ends nothing: an
// existing order is only looked at. With Historico_Pedido (an order shown from its history)
// "&Devolução" shows the return details of the order and its first title in history mode.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/receivables/returns/CreditoCliente.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"

class QTableWidget;
class QPlainTextEdit;

namespace torka::ui {
class CheckBox;
class DateEdit;
class Edit;
class Label;
class NumEdit;
class Panel;
class SpeedButton;
class TabSheet;
}

namespace torka::receivables::returns {

class TF_DevolucaoDigitacaoPedido : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_DevolucaoDigitacaoPedido(QWidget* owner, PedidoRefaturamento& pedido);

    PedidoRefaturamento& Pedido;

    ui::NumEdit* DBEdit2 = nullptr;      // company, editable until the order is written
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Label* LbEmpresa = nullptr;      // RAZAO_SOCIAL
    ui::Label* DBText13 = nullptr;       // order number
    ui::Label* DBText15 = nullptr;       // issue date
    ui::CheckBox* CheckBox1 = nullptr;   // "Data Entrega": the order has a delivery date
    ui::DateEdit* AdrockDBDateTimeEdit1 = nullptr;
    ui::NumEdit* DBEdit1 = nullptr;      // agent
    ui::SpeedButton* b_representante = nullptr;
    ui::Label* LbRepresentante = nullptr;
    ui::NumEdit* DBEdit4 = nullptr;      // client
    ui::SpeedButton* b_Cliente = nullptr;
    ui::NumEdit* DBEdit3 = nullptr;      // category
    ui::SpeedButton* B_Categoria = nullptr;
    ui::Panel* Panel_RegiaoVenda = nullptr;  // shown unless orders are typed by sales team
    ui::NumEdit* DBEdit7 = nullptr;      // sales region
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::Label* LbRegiaoVenda = nullptr;  // REGIAO_VENDA
    ui::Panel* Panel_EquipeVenda = nullptr;  // shown when orders are typed by sales team
    ui::NumEdit* dbEquipeVenda = nullptr;    // sales team code
    ui::SpeedButton* b_EquipeVenda = nullptr;
    ui::Label* LbEquipeVenda = nullptr;
    ui::Panel* Panel_Secao = nullptr;    // shown when the client has commercial sections
    ui::NumEdit* DBEdit9 = nullptr;      // commercial section
    ui::SpeedButton* b_secao = nullptr;
    ui::Label* LbSecao = nullptr;        // DESCRICAO_SECAO_COMERCIAL
    ui::NumEdit* DBEdit5 = nullptr;      // price table number
    // Beside the category, price table, payment condition and species codes.
    ui::Label* LbCategoria = nullptr;
    ui::Label* LbTabelaPreco = nullptr;
    ui::Label* LbCondicaoPagamento = nullptr;
    ui::Label* LbEspeciePagamento = nullptr;
    ui::SpeedButton* B_TabelaPreco = nullptr;
    ui::Edit* DBEdit6 = nullptr;         // payment condition code
    ui::SpeedButton* B_CondicaoPagamento = nullptr;
    ui::NumEdit* DBEdit11 = nullptr;     // payment species
    ui::SpeedButton* B_EspeciePagamento = nullptr;
    QPlainTextEdit* Memo1 = nullptr;     // " Obs. Romaneio ", tab "&Observações"
    // Tab "Descontos": the percentages the agent and the client allow (Visualiza_Descontos).
    ui::TabSheet* TabSheet_Descontos = nullptr;
    ui::NumEdit* AdrockDBSpinEdit1 = nullptr;  // DESCONTO_PROMOCIONAL
    ui::NumEdit* AdrockDBSpinEdit2 = nullptr;  // DESCONTO_ESPECIAL
    ui::NumEdit* AdrockDBSpinEdit3 = nullptr;  // DESCONTO_DUPLICATA, "Desconto Financeiro"
    QTableWidget* DBGrid1 = nullptr;     // the order's items
    ui::SpeedButton* b_adiciona = nullptr;
    ui::SpeedButton* b_Composicao = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::Label* LbTotal = nullptr;
    ui::Label* LbPeso = nullptr;
    ui::SpeedButton* b_devolucao = nullptr;
    CreditoCliente Credito;           // Q_Credito_Cliente
    bool Consulta = false;
    bool Historico_Pedido = false;

    // Consultation: every control off but B_Sair; the close neither confirms nor removes.
    void HabilitaConsulta();
    void AbreCreditoCliente();

    void FormShow(QObject* sender);
    void b_adicionaClick();
    void b_ComposicaoClick();
    void B_GravaClick();
    void B_TabelaPrecoClick();
    void B_CondicaoPagamentoClick();
    void b_representanteClick();
    void b_ClienteClick();
    void B_CategoriaClick();
    void B_EspeciePagamentoClick();
    void SpeedButton2Click();
    void b_EquipeVendaClick();
    void b_secaoClick();
    void dbEquipeVendaExit();
    // Ticked: the delivery date is typed; unticked: it is cleared and turned off.
    void CheckBox1Click();
    void DBEdit9Exit();
    void SpeedButton1Click();
    // The exits of the company, region and agent: their look-ups and checks.
    void DBEdit2Exit();
    void DBEdit7Exit();
    void DBEdit1Exit();
    // Shows the discounts the agent and the client allow, the others set to 0.
    void Visualiza_Descontos();
    // Panel_Secao follows whether the client has commercial sections.
    void MostraSecao();
    // The descriptions beside the category, price table, condition and species codes typed.
    void mostraDescricoes();
    void b_devolucaoClick();

private:
    void leCabecalho();
    void mostraCabecalho();
    void mostraItens();
    static bool pergunta(const QString& texto);
    ui::Label* rotuloPromocional_ = nullptr;
    ui::Label* rotuloEspecial_ = nullptr;
    ui::Label* rotuloFinanceiro_ = nullptr;
};

// The re-billing order editor over the order, in consultation, modal: what the return details'
// "&Pedido" opens.
void MostraPedidoEmConsulta(QWidget* dono, PedidoRefaturamento& pedido);

} // namespace torka::receivables::returns
