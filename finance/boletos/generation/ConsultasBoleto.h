// The statements of the boleto run: the title selection with its two optional blocks
// ("CRITERIO-00": the titles of TORKA.CLAUSULA_IN key 10; "CRITERIO-01": the titles
// of the invoices under key 9), the agency and observation of the account, the stored
// boletos and the e-mail data of a title.
#pragma once

#include <QString>
#include <vector>

namespace torka::boletos::geracao::consultas {

inline constexpr int ChaveTitulos = 10;
inline constexpr int ChaveNotas = 9;

QString SelecaoTitulos();        // parameters DATA_BASE, OPCAO_VALOR
// The invoice-bound selection of the e-document managers: the same columns over the titles
// that have an invoice, with the invoice's order and the title's representative, the bank
// required, the billing address chosen by its street alone, the client's document as
// typed, every rebate instruction, the installment without Sicoob's rule, the cedente's
// address of the billing company and the Daycoval columns of the account's collection
// parameters of the title's kind.
QString SelecaoNotas();          // parameters DATA_BASE, OPCAO_VALOR
// The fragments of the title selection the invoice-bound one replaces, in order.
struct DiferencaSelecao {
    QString Titulos, Notas;
};
const std::vector<DiferencaSelecao>& DiferencasSelecaoNotas();
// The rebate of the title aliased T: its numeric 'A' instructions the bank is sent, with
// the cancelling ones subtracted; the column DESCONTO_ABATIMENTO of a select list.
QString DescontoAbatimento();
QString AgenciaBoleto();         // SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE
QString ObservacaoBanco();       // BANCO, SEQUENCIAL_CONTA_CORRENTE
QString BoletoArmazenado();      // SEQUENCIAL_TITULO_RECEBER: newest first
QString TemBoletoArmazenado();   // SEQ_BOLETO
QString GravaBoleto();           // the row of TITULO_RECEBER_BOLETO
QString GravaLinhaDigitavel();   // LINHA_DIGITAVEL, SEQUENCIAL_TITULO_RECEBER
// The boleto of a credit-bureau item, on the item's row.
QString GravaBoletoItemSerasa(); // ID_SERASA_PEFIN_ITEM, NOME_ARQUIVO, BOLETO_IMPRESSO, LINHA_DIGITAVEL, LINHA_INSTRUCAO_1..8, LOCAL_PAGAMENTO
QString GeraNossoNumero();       // p_sequencial_titulo_receber
QString DadosEmail();            // SEQUENCIAL_TITULO_RECEBER
QString EmailsFinanceiros();     // id_entidade
QString NotaAutorizada();        // SEQUENCIAL_TITULO_RECEBER
QString ParametrosFinanceiro();  // CODIGO_EMPRESA
QString ParametrosVenda();       // codigo_empresa
QString DadosCedente();          // EMPRESA, METODO
QString ModoEmissaoUsuario();

} // namespace torka::boletos::geracao::consultas
