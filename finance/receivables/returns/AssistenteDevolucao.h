// The merchandise-return assistant's pages without widgets: the current page, the caption,
// enabled and visible state of every button, the return letter, and the page handlers that
// record the return and its items through TORKA_VEN.PKG_DEVOLUCAO_PEDIDO, open the other
// screens in order (through TelasDevolucao), link the payable to the return, and conclude
// or cancel.
//
// Page 0 records the return and all its items in one transaction: a failure leaves
// nothing of it (the failure is shown, and the retry records it whole), a recorded return
// is never recorded again, and the package refuses a second return of the same order. The
// cancellation says what stays recorded in the database (the return, its instructions and
// settlements, the re-billing order, the payable), as each later screen commits its own
// work and the assistant cannot take it back; it then empties the return screen's work
// list and reports the wizard as not concluded.
#pragma once

#include "finance/receivables/returns/DevolucaoMercadoria.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace torka::db {
class Query;
}

namespace torka::receivables::returns {

class PedidoRefaturamento;

// How the instruction screen is opened for the return.
struct AberturaInstrucoes {
    double pedido = 0;                // :SEQUENCIAL_PEDIDO of the title list
    double instrucao = 0;             // preset Edit_Instrucao (0: none)
    QString descricaoInstrucao;       // its Lb_Instrucao
    QStringList desabilitados;        // controls of the screen turned off
    const DevolucaoMercadoria* devolucao = nullptr;  // the return being processed
};

// The screens the assistant opens; each is created with the assistant as owner, shown
// modally and released, also when it fails.
class TelasDevolucao {
public:
    virtual ~TelasDevolucao() = default;
    // TF_Instrucao_Titulo in return mode; answers the instructions written.
    virtual int Instrucoes(const AberturaInstrucoes& abertura) = 0;
    // TF_Recebimento_Titulo in return mode; answers the titles settled.
    virtual int Recebimento(bool integral, double cliente) = 0;
    // TF_DevolucaoDigitacaoPedido on a new header (NovoCabecalho already run).
    virtual void DigitacaoPedido(PedidoRefaturamento& pedido) = 0;
    // TF_ExportacaoProdutosExpedidos: todas = transfer every box at once.
    virtual void ExportacaoProdutosExpedidos(double origem, double destino, bool todas) = 0;
    // TF_DevolucaoExportacaoProdutosManual.
    virtual void ExportacaoManual() = 0;
    // TF_Titulo_Receber_Novo with a new title of the return.
    virtual void TituloReceber() = 0;
    // TF_Titulo_Pagar and its editor with the return's company, client and value; the saved
    // payable's key, 0 when nothing was saved.
    virtual double TituloPagar(double empresa, double cliente, double valor) = 0;
    // TF_MotivoDevolucao.
    virtual void Motivos() = 0;
};

struct BotaoAssistente {
    QString caption;
    bool enabled = true;
    bool visible = true;
};

class AssistenteDevolucao {
public:
    AssistenteDevolucao(DevolucaoMercadoria& devolucao, TelasDevolucao& telas);
    ~AssistenteDevolucao();

    // Fields of the assistant.
    QString tipo_devolucao;
    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    double pedido = 0;
    bool titulo_devolucao = false;
    double gerou_titulo = 0;
    int v_controla_numeracao_pedido = 0;

    int Pagina() const { return pagina_; }
    bool Fechado() const { return fechado_; }
    const BotaoAssistente& Botao(const QString& nome) const;
    QString Motivo() const { return motivoDescricao_; }
    // What stays recorded in the database, one line each.
    const QStringList& Gravado() const { return gravado_; }

    // A test's hook into page 0's transaction, called after the return ("devolucao") and
    // after each item ("item"): a test raises there or stops the process. Empty in the product.
    std::function<void(const char* passo)> passoDeTeste;

    void Mostra();

    // Page 6.
    void MotivoSaida(double codigo);  // leaving CurrencyEdit1
    // The statements of the reason search (SpeedButton17) and of page 10's order search
    // (SpeedButton38): orders of the returning client and of the returned order's agent with
    // an open title, the same condition the order's exit checks. Code or order first.
    void PreparaPesquisaMotivo(db::Query& q) const;
    void PreparaPesquisaPedidoAbatimento(db::Query& q) const;
    void AvancarMotivo();            // SpeedButton14
    void ManutencaoMotivos();        // SpeedButton21
    // Page 10.
    void PedidoAbatimentoSaida(double pedido);  // leaving CurrencyEdit2
    void AvancarAbatimento();                   // SpeedButton39
    void VoltarAbatimento();                    // SpeedButton40
    // Page 0.
    void AtualizaPedidoDevolvido();  // B_GerarPedido
    void AvancarPagina0();           // SpeedButton2
    void VoltarPagina0();            // SpeedButton1: back to the reason (or the deduction order)
    // Instructions (B_Instrucao, SpeedButton4, SpeedButton33) and page 2's SpeedButton6.
    void Instrucao();
    void InstrucaoIntegral();
    void UltimoPagina1();    // SpeedButton3
    void ConcluirPagina5();  // SpeedButton8
    void Concluir();         // pages 3, 7 and 9
    void VoltarInstrucao();  // "&Voltar" of pages 1, 5 and 9
    void AvancarPagina2();
    void VoltarPagina2();
    void VoltarPagina3();
    void BaixaTitulo();      // page 3
    // Page 4.
    void GerarPedido();
    void AvancarPagina4();
    void VoltarPagina4();
    // Page 8.
    void ExportacaoProdutos();  // SpeedButton22
    void ExportacaoManual();    // b_ExpManual
    void AvancarPagina8();
    void VoltarPagina8();
    // Page 11: escolha 0 "Instrução", 1 "Título a Pagar".
    void AvancarPagina11(int escolha);
    void VoltarPagina11();
    // Page 7.
    void TituloReceber();
    void VoltarPagina7();
    // The payable of page 9 (SpeedButton37).
    void TituloPagarPagina9();

    // "&Cancelar": asks (pages other than 6) and ends the wizard unconcluded.
    void Cancelar();
    // The question the cancellation asks.
    QString PerguntaCancelamento() const;

private:
    BotaoAssistente& b(const char* nome);
    void vaiPara(int pagina);
    void conclui();
    void registraDevolucao();
    bool tituloPagar();
    void registraInstrucoes(int quantas);
    QString letra() const;
    double pedidoDasInstrucoes() const;
    double pedidoAgrupado() const;

    DevolucaoMercadoria& dev_;
    TelasDevolucao& telas_;
    std::map<QString, BotaoAssistente> botoes_;
    int pagina_ = 6;
    bool fechado_ = false;
    double motivo_ = 0;
    QString motivoDescricao_;
    QStringList gravado_;
    PedidoRefaturamento* pedido_ = nullptr;
};

} // namespace torka::receivables::returns
