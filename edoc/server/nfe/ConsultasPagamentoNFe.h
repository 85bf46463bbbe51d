// The statements of the payment steps around an NF-e send and resolve, over the notes under
// TORKA.CLAUSULA_IN key 1 (the selection).
#pragma once

#include <QString>

namespace torka::edoc::consultas_pagamento {

QString NotasSelecionadas();         // the selected notes as they are now
QString VendasCartao();              // :todas (0: authorised notes only)
QString HistoricoTransacaoCartao();  // :pedido
QString SupplierPayClientes();       // :filtrarAutorizada
QString SupplierNotaCancelamento();  // :id_nota_fiscal
QString ChamadaSupplierPay(const char* rotina);  // :p_id_nota_fiscal
// The step's row of a note: taken while free; its state; done; given back.
QString ReservaPasso();              // :id_nota, :passo
QString SituacaoPasso();             // :id_nota, :passo
QString ConcluiPasso();              // :id_nota, :passo
QString LiberaPasso();               // :id_nota, :passo
// The boleto data of the open 'CO' titles of the selected notes, by note and title.
QString ParametrosPlugBoleto();      // :OPCAO_VALOR, :DATA_BASE
QString TipoRemessaConta();          // :conta
QString SolicitaPlugBoleto();        // titles of key 12
QString DocumentosFinanceiros();     // notes of key 7
QString ContasBoleto();              // notes of key 7
QString DevolucaoEntradaBoleto();    // :empresa

} // namespace torka::edoc::consultas_pagamento
