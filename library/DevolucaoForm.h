// The host's merchandise-return screen (TF_DevolucaoMercadoria) as the library's return
// assistant reaches it: the kind, extent and weight-loss box the clerk chose, the company,
// the returned order with its invoice and clients, the work list of returned items with the
// totals every row carries, and what the assistant writes back (the return's id, whether it
// was concluded, whether it is running). The host owns the screen and passes its address.
//
// Like ReturnForm.h it holds pure virtual members only, as host and library are two builds
// that both include it; what crosses is Qt's text and the platform's Variant.
#pragma once

#include <QString>

namespace torka {
class Variant;
}

namespace torka::library {

class DevolucaoForm {
public:
    // AdrockRadioGroup1: the return kind, 0 "Devolução" ... 8 "Devolução com Abatimento Outra Venda".
    virtual int TipoDevolucao() const = 0;
    // AdrockRadioGroup2: 0 "Parcial", 1 "Integral".
    virtual int ExtensaoDevolucao() const = 0;
    // CheckBox1: "Quebra de Peso".
    virtual bool QuebraPeso() const = 0;
    // DBLookupComboBox1's key: the company of the return.
    virtual double Empresa() const = 0;
    virtual double PedidoDevolvido() const = 0;
    virtual double NotaDevolvida() const = 0;
    virtual double PedidoAgrupado() const = 0;
    virtual double ClienteRetorno() const = 0;
    virtual double ClienteDevolucao() const = 0;
    virtual double ValorDevolucao() const = 0;
    // Q_Representante.COMPOSICAO: the composition of the agent's commission type.
    virtual QString Composicao() const = 0;
    // Q_WorkItemPedido: the rows of the work list and a column of a row by its name
    // (SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, QUANTIDADE_CAIXAS,
    // VALOR_UNITARIO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO,
    // VALOR_UNITARIO_FATURAMENTO, VALOR_UNITARIO_TABELA and the totals TOTAL_DESCONTO,
    // TOTAL_GERAL, TOTAL_DESCONTO_2, TOTAL_VALOR_ICMS_ST, DESCONTO_SOBREPRECO); Null for a
    // column the screen does not have.
    virtual int ItensDevolvidos() const = 0;
    virtual Variant ItemDevolvido(int linha, const QString& coluna) const = 0;
    // BotaoRetiraItem: takes the first row out of the work list.
    virtual void RetiraItem() = 0;
    // Written by the assistant.
    virtual void SetIdDevolucaoPedido(double id) = 0;
    virtual void SetDevolucaoConcluida(bool concluida) = 0;
    virtual void SetAssistenteAtivo(int ativo) = 0;

protected:
    ~DevolucaoForm() = default;
};

} // namespace torka::library
