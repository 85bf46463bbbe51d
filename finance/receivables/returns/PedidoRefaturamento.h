// The re-billing order of a merchandise return without widgets: the order header (a
// TORKA_VEN.PEDIDO row) with its defaults and its save checks, the look-ups of its codes,
// the returned items copied into the order and linked to the return, the composition of a
// product, the price checks of each item against the price table, and the end of the editor:
// the load list of a saved order, or the clean-up of an abandoned one.
//
// Every statement commits by itself (no transaction spans the editor); what an abandoned
// order wrote is removed by Fecha: its items, its links to the return, its occurrence and
// the order itself. A refused check raises ETituloRecusado with the system's message.
#pragma once

#include "finance/receivables/returns/DevolucaoMercadoria.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace torka::receivables::returns {

// A check the user answered No to: the action stops without a message.
class EPedidoInterrompido : public Exception {
public:
    EPedidoInterrompido() : Exception(QString()) {}
};

struct CabecalhoPedido {
    double sequencialPedido = 0;
    QString numeroPedido;
    double codigoEmpresa = 0;
    QDate dataEmissao;
    QDate dataChegada;
    QDate dataEntrega;
    double sequencialCategoriaPedido = 0;
    double codigoCliente = 0;          // also the client's entity code
    double codigoRepresentante = 0;
    double codigoEntidadeRepresentante = 0;
    double numeroTabela = 0;
    double sequencialTabelaPreco = 0;
    QString codigoCondicaoPagamento;
    double sequencialCondicaoPagamento = 0;
    double idEspecieCobranca = 0;
    double sequencialRegiaoVenda = 0;
    double codigoEquipeVenda = 0;
    double idEquipeVenda = 0;
    QString descricaoEquipeVenda;
    double idSecaoComercial = 0;
    double descontoPromocional = 0, descontoConcedido = 0, descontoDuplicata = 0, descontoEspecial = 0;
    QString pedidoCliente;
    QString observacao, observacaoNota;
    QString usuarioDigitacao;
    QString formaPedido;
    QString situacao = QStringLiteral("A");
    QString mercado = QStringLiteral("I");
    double ordemCarregamento = 0;
    // Shown beside their codes.
    QString razaoSocial;                // the company
    QString regiaoVenda;                // the sales region
    QString nomeFantasiaRepresentante;  // the agent
    QString descricaoSecaoComercial;
    QString descricaoTabelaPreco;
    QString descricaoCategoria;
    QString descricaoCondicaoPagamento;
    QString descricaoEspecieCobranca;
};

// The discounts an order may carry, by its agent's flags and its client's: the tab
// "Descontos" shows when any may; each field shows when its own may.
struct DescontosPermitidos {
    bool promocional = false;  // DESCONTO_PROMOCIONAL, "Desconto Promocional"
    bool financeiro = false;   // DESCONTO_DUPLICATA, "Desconto Financeiro" (the agent's granted discount)
    bool especial = false;     // DESCONTO_ESPECIAL, "Desconto Especial" (agent and client both allow it)
    bool aba() const { return promocional || financeiro || especial; }
};

struct ItemPedido {
    double sequencialItemPedido = 0;
    double sequencialProduto = 0;
    double quantidade = 0;
    double valorUnitario = 0;
    double valorUnitarioTabela = 0;
    QString tipoUnidadeMedida;  // "U" or "P" as stored
    double pesoMinimoNegociado = 0;
    double valorUnitarioMinimo = 0;
    QString unidadeMedidaFaturamento;
    double quantidadeFaturamento = 0;
    double valorUnitarioFaturamento = 0;
    QString codigoProduto;
    double pesoLiquido = 0;
};

// Arredonda(2, x): to cents, a half to the even neighbour.
double Arredonda(int casas, double valor);
// The order's row total: quantity x net weight x unit value for "U" items, quantity x unit
// value otherwise, to cents. The grid and the weight query both weigh by the net weight.
double ValorTotalItem(const ItemPedido& item);

// The sequence of a company's orders: TORKA_VEN.PARAMETROS.SQ_PEDIDO when it is one of the
// order sequences of TORKA_VEN (TORKA_VEN.SQ_PEDIDO or TORKA_VEN.SQ_PEDIDO_<suffix>), else
// TORKA_VEN.SQ_PEDIDO.
QString SequenciaPedido(double empresa);

// The agents that are members of the database user's sales teams (of the team with code
// :EQUIPE, 0 any), with the user bound as :USUARIO: the FROM and WHERE of a statement over
// TORKA_FIN.REPRESENTANTE R.
QString AgentesDasEquipesDoUsuario();

class PedidoRefaturamento {
public:
    using Pergunta = std::function<bool(const QString& texto)>;

    explicit PedidoRefaturamento(DevolucaoMercadoria& devolucao);

    // The editor's switches read at show (company parameters, configuration, the user's rights).
    QString vFiltro_digitacao_pedido;     // "E" by sales team, "R" by region
    int vFiltroCategoriaVenda = 0;
    int especie_pagamento_cliente = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int VisualizarPedidos = 0;
    bool TabelaPrecoHabilitada = true;   // B_TabelaPreco enabled
    double sequencial_linha = 0;
    bool efetivado = false;
    QString ObservacaoRomaneio;          // Memo1, " Obs. Romaneio "

    CabecalhoPedido cabecalho;

    // The database user's own agent (his employee's entity), read at show:
    // vRepresentanteDigitando, vCodigoRepresentanteConectado and vTipoRepresentante.
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;

    // Reads the switches (FormShow).
    void CarregaParametros();
    // Reads the connected agent (FormShow). By sales team a new order is his.
    void ConectaAgente();
    // The agent may be typed or searched: not by sales team for a connected agent, unless
    // his kind is "S" or "G".
    bool AgenteEditavel() const;
    // A new header with the defaults of a re-billing order; its key is taken now.
    void NovoCabecalho();
    // An existing order read back (the approval details open one read-only).
    bool AbreCabecalho(double sequencialPedido);
    bool Gravado() const { return gravado_; }

    // The header's look-ups, as their edits are left.
    // DBEdit2: the company of the order, which must exist and be one the user may see
    // ("Empresa não cadastrada ou não permitida para o usuário!"); it brings its name and
    // whether its price tables are its own. A written order keeps its company.
    void Empresa(double codigo);
    bool EmpresaEditavel() const { return !gravado_; }
    // DBEdit7: the region's name. Unless the user sees every order, the region must be one of
    // his; false (the name cleared, no message) when it is not.
    bool RegiaoVenda(double codigo);
    // DBEdit1: the agent. By sales team he must be a member of one of the user's teams (of
    // the header's team when one is typed), else a warning; by region his name is looked up.
    // Then the agent's default order form and the discounts.
    void Agente(double codigo);
    // DBEdit9: a section of the client brings its description and its price table; another
    // changes nothing (the header check refuses it).
    void SecaoComercial(double secao);
    // The descriptions shown beside the category, price table, payment condition and species
    // codes of the header (empty for a code that names nothing).
    void Descricoes();
    // Visualiza_Descontos: what the agent and the client allow; a discount not allowed is
    // set to 0, so the order never carries one the screen does not show.
    DescontosPermitidos Descontos();

    // The save checks of the header, in order; pergunta answers the same-day question.
    void ConfereCabecalho(const Pergunta& pergunta);
    // Checks and writes the header (insert the first time, update afterwards); the order's
    // occurrence is written with its first insert; its key goes under CLAUSULA_IN key 0.
    void GravaCabecalho(const Pergunta& pergunta);

    // b_adiciona: saves the header, links the order to the return (once) and copies the
    // returned products the order lacks. Returns the number of items inserted.
    int AdicionaItens(const Pergunta& pergunta);
    // b_Composicao: replaces the item by its product's components, each with the component's
    // quantity for one unit times the item's quantity.
    void Composicao(double sequencialItemPedido);
    std::vector<ItemPedido> Itens() const;
    // The item post: unit code, price table membership, the price function's checks, and the
    // table unit value; the item is written when it passes.
    void GravaItem(ItemPedido item);
    void ExcluiItem(double sequencialItemPedido);
    double ValorTotalPedido() const;
    double PesoTotalPedido() const;

    // B_Grava: the order is confirmed; the close then makes the load list.
    void Grava(const Pergunta& pergunta);
    // FormClose: true when the editor may close. An order without items, or with an unpriced
    // item when the user gives it up, is removed with everything it wrote.
    bool Fecha(const Pergunta& pergunta);

private:
    void insereItem(const ItemDevolvido& origem, double produto, double quantidade, const QString& tipo, bool copia);
    void confereLimiteItens();
    void removePedido(bool itens);
    void geraRomaneio();

    DevolucaoMercadoria& devolucao_;
    bool gravado_ = false;
    bool ligado_ = false;
};

} // namespace torka::receivables::returns
