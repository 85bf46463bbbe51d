// The statements of the receivable boleto dialog: the company's e-mail switch, the
// observation of the account or bank, the title's registration data, and the boleto data
// of an open title as the registration service is sent it.
#pragma once

#include <QString>

namespace torka::plugboleto::consultas {

QString ParametrosFinanceiro();   // TITULO_RECEBER
QString ObservacaoBanco();        // BANCO, SEQUENCIAL_CONTA_CORRENTE
QString SolicitaPlugBoleto();     // TITULO_RECEBER
QString ParametrosPlugBoleto();   // OPCAO_VALOR, DATA_BASE, TITULO_RECEBER
QString TipoRemessaTitulo();      // TITULO_RECEBER
QString VencimentoOriginal();     // TITULO_RECEBER
QString GeraNossoNumero();        // p_sequencial_titulo_receber

} // namespace torka::plugboleto::consultas
