// The statements of the complementary boleto screen: the origin title as the screen shows it,
// the title generated from it with its display texts, and the four searches.
#pragma once

#include <QString>

namespace torka::boletos::complementar::consultas {

QString TituloOrigem();            // sequencial
QString TituloReceberGerado();     // sequencial_titulo_receber
// The searches; with empresaLocal, restricted to the accounts or ledger accounts of the
// company :EMPRESA and its branches.
QString PesquisaEmpenho(bool planoUnificado);   // WORDSEARCH (EMPRESA)
QString PesquisaEspecieCobranca();              // WORDSEARCH
QString PesquisaBanco();                        // WORDSEARCH
QString PesquisaContaCorrente(bool empresaLocal);  // BANCO, WORDSEARCH (EMPRESA)
// The accounts of a bank with a typed number (COUNT), the one account's key and name.
QString ContasDoNumero(bool empresaLocal);      // BANCO, NUMERO_CONTA (EMPRESA)
// The bank's default account (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME_CONTA).
QString ContaDefaultBanco(bool empresaLocal);   // BANCO (EMPRESA)
// The commitment with its switches; with the unified chart, only a ledger account without
// child accounts of the company and its branches.
QString Empenho(bool planoUnificado);           // CODIGO_EMPENHO (EMPRESA)

} // namespace torka::boletos::complementar::consultas
