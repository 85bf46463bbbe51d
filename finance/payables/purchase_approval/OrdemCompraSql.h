// The query texts of the purchase-order approval and its side views. Every value a
// screen gives them is a bound parameter; the request IN list of the history report is
// made of numbers read from the database (SEQUENCIAL_SOLICITACAO of the selected rows).
#pragma once

#include <QString>
#include <vector>

namespace torka::payables::compras {

// The orders awaiting signatures within the session user's limit (Q_Ordem_Compra), parameter
// CODIGO_EMPRESA (0: every permitted company); with the minimum, only those at or above the
// user's minimum value as well (Q_Ordem_Compra_Minimo).
QString TextoOrdensCompra(bool comMinimo);

// The items of an order (Q_Item_Compra): ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA.
QString TextoItensCompra();
// The item list's update: QUANTIDADE and VALOR_TOTAL of the item.
QString TextoAtualizaItemCompra();

// The requests of the focused item (Q_Solicitacao): MATERIAL, ANO, NUMERO (the process).
QString TextoSolicitacoesItem();

// The order's colour figures (Q_Cores): P_ANO_ORDEM, P_NUMERO_ORDEM.
QString TextoCoresOrdem();

// The permitted companies with 0 "<Todos>" (Q_Empresa).
QString TextoEmpresas();
// The company's materials parameters (Q_Parametros): CODIGO_EMPRESA.
QString TextoParametrosMateriais();
// The order's supplier as the registry shows it (Q_Consulta_Fornecedor): CODIGO_FORNECEDOR.
QString TextoConsultaFornecedor();

// The quotations of a process's material (Q_Proposta): ANO, NUMERO, MATERIAL.
QString TextoPropostas();
// The payment terms of an order (Q_Pagamento): ANO_ORDEM, NUMERO_ORDEM.
QString TextoPagamentos();
// The order's money figures after an item change: ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA.
QString TextoValoresOrdem();

// The purchase requests of the history screen (Q_Solicitacao): DATA_INICIAL, DATA_FINAL,
// MATERIAL (0: any), ANO_INICIAL, NUMERO_INICIAL, ANO_FINAL, NUMERO_FINAL, CODIGO_EMPRESA (0: any).
QString TextoSolicitacoesHistorico();
// The history report's base text (Q_Relatorio).
QString TextoRelatorioHistorico();
// The base text restricted to the given request numbers.
QString TextoRelatorioHistorico(const QString& base, const std::vector<long long>& sequenciais);
// Monthly issues of a material in a company's warehouses, newest first (Q_Mes): EMPRESA, MATERIAL.
QString TextoConsumoMensal();
// Minimum stock, lead time and current stock (Q_Dados): MATERIAL, EMPRESA.
QString TextoDadosMaterial();
// The three latest receipts of a material (Q_Ultima_Compra): MATERIAL.
QString TextoUltimasCompras();
// The four newest open requests and undelivered orders of a material (Q_Ultimo_Pedido): MATERIAL.
QString TextoUltimosPedidos();

} // namespace torka::payables::compras
