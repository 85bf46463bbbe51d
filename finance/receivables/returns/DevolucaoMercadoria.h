// The merchandise return being processed, as the host's return screen holds it: the kind
// and extent chosen, the weight-loss box, the company, the returned order and invoice, the
// work list of returned items with its totals, the representative's commission composition,
// the company's return instructions, the returned load's vehicle data, and what the
// assistant writes back (the return's id, whether the wizard was concluded, whether it is
// running). The screen itself lives in the host; the library only reads and writes this.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace torka::receivables::returns {

// The return kinds, as item indexes of the return screen's kind list.
enum TipoDevolucao : int {
    kDevolucao = 0,
    kRefaturamento = 1,
    kInstrucoes = 2,
    kBonificacao = 3,
    kRetornoBonificacao = 4,
    kDevolucaoRejeitada = 5,
    kClassificacao = 6,
    kDevolucaoTituloPagar = 7,
    kDevolucaoAbatimentoOutraVenda = 8,
};

enum ExtensaoDevolucao : int { kParcial = 0, kIntegral = 1 };

// One row of the work list of returned items (TORKA_VEN.TEMP_ITEM_PEDIDO on the screen).
struct ItemDevolvido {
    double sequencialProduto = 0;
    double desconto = 0;
    double quantidade = 0;
    QString tipoUnidadeMedida;  // "U" units, "P" kilos
    double quantidadeCaixas = 0;
    double valorUnitario = 0;
    QString unidadeMedidaFaturamento;
    double quantidadeFaturamento = 0;
    double valorUnitarioFaturamento = 0;
    double valorUnitarioTabela = 0;
};

// The totals every row of the work list carries.
struct TotaisDevolucao {
    double totalDesconto = 0;
    double totalGeral = 0;
    double totalDesconto2 = 0;
    double totalValorIcmsSt = 0;
    double descontoSobrepreco = 0;
};

// The company's instruction codes for returns (TORKA_FIN.PARAMETROS); 0 = not set.
struct ParametrosDevolucao {
    double codigoInstrucaoParcial = 0;
    double codigoInstrucaoIntegral = 0;
    double instrucaoParcialDeposito = 0;
    double instrucaoIntegralDeposito = 0;
    double classificacaoSemEnvio = 0;
    double classificacaoComEnvio = 0;
    double devolucaoOutraVendaComEnvio = 0;
    double devolucaoOutraVendaSemEnvio = 0;
    double codigoBonificacao = 0;
};

struct DevolucaoMercadoria {
    int tipo = kDevolucao;              // AdrockRadioGroup1
    int extensao = kParcial;            // AdrockRadioGroup2
    bool quebraPeso = false;            // CheckBox1
    double empresa = 0;                 // DBLookupComboBox1
    std::vector<ItemDevolvido> itens;   // Q_WorkItemPedido
    TotaisDevolucao totais;
    QString composicao;                 // Q_Representante.COMPOSICAO
    ParametrosDevolucao parametros;     // Q_Parametros
    double pedidoDevolvido = 0;
    double notaDevolvida = 0;
    double pedidoAgrupado = 0;          // 1: the order belongs to a grouped distribution
    double clienteRetorno = 0;
    double clienteDevolucao = 0;
    double valorDevolucao = 0;
    QString placaVeiculo;
    QString numeroLacre;
    double sequencialTransportadora = 0;

    // Written by the assistant.
    double idDevolucaoPedido = 0;
    bool devolucaoConcluida = false;
    int assistenteAtivo = 0;

    // BotaoRetiraItem: takes the current (first) item out of the work list; the host's
    // screen undoes its own reservation of the item there.
    std::function<void()> retiraItem;

    bool integral() const { return extensao == kIntegral; }
    bool agrupado() const { return pedidoAgrupado == 1; }
};

} // namespace torka::receivables::returns
