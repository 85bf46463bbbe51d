// The routines behind the routine exports, with the signatures the exports
// call them by. Each export passes its arguments unchanged and in the same
// order; the routine returns nothing and whatever it raises reaches the host.
//
// The host's objects are interfaces the host provides; the subsystem that
// reads them defines their members. Here they are only named.
#pragma once

namespace torka {

// Host objects handed through the exports.
class TF_Enviar_Pagamento_Banco;        // the host's payment-sending form
class TF_Enviar_Pagamento_Banco_Senha;  // the host's password form (CNPJ/CPF checks, totals)
class TF_Processar_Retorno;             // the host's return form
class TF_Impressao_Duplicata;           // the host's duplicata-printing form
class TRDprint;                         // the host's text printer
namespace db {
class Dataset;  // the host's dataset of receivable titles
}

// Payment remittance files: (address of the sending-form variable, password form).
using PaymentFileRoutine = void (*)(TF_Enviar_Pagamento_Banco** sendingFormRef,
                                    TF_Enviar_Pagamento_Banco_Senha* passwordForm);
void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
// Generic CNAB 240: bank code, layout version and density from the bank registry.
void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
// Bradesco Multipag CNAB 240, PIX payments included.
void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

// Bank return files: (address of the return-form variable). Each closes, reopens
// and empties the form's return query and fills it with one row per payment;
// a remittance file is refused with
// "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!".
using ReturnFileRoutine = void (*)(TF_Processar_Retorno** returnFormRef);
void ProcessarRetornoBradesco(TF_Processar_Retorno**);
void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno**);
void ProcessarRetornoCNAB240(TF_Processar_Retorno**);
void ProcessarRetornoBrasil(TF_Processar_Retorno**);
void ProcessarRetornoHSBC(TF_Processar_Retorno**);
void ProcessarRetornoItau(TF_Processar_Retorno**);
void ProcessarRetornoReal(TF_Processar_Retorno**);
void ProcessarRetornoUnibanco(TF_Processar_Retorno**);
void ProcessarRetornoSantander(TF_Processar_Retorno**);
void ProcessarRetornoSafra(TF_Processar_Retorno**);

// Pre-printed boletos: (the host's title dataset, the host's text printer), both
// by reference. One boleto per title; each title gets the next bank number,
// counting up from the first row's numero_primeiro_boleto, and the state "I".
using BoletoRoutine = void (*)(db::Dataset* titulos, TRDprint* impressora);
void ImpressaoBoletoLerimbo(db::Dataset*, TRDprint*);
void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Dataset*, TRDprint*);
void ImprimeBoletosNotaSaidaBradesco(db::Dataset*, TRDprint*);
void ImprimeBoletosNotaSaidaCredinosp(db::Dataset*, TRDprint*);
void ImprimeBoletosNotaSaidaReal(db::Dataset*, TRDprint*);

// Duplicatas: (address of the duplicata-form variable). Grandvelle prints the
// invoices under TORKA.CLAUSULA_IN key 0 through "Dup.txt"; Ostrevina the
// receivable titles under key 2 through the form's text printer, asking once
// for the permanence-commission rate. Both move situacao_duplicata "G" to "I".
using DuplicataRoutine = void (*)(TF_Impressao_Duplicata** duplicataFormRef);
void ImpressaoDuplicataGrandvelle(TF_Impressao_Duplicata**);
void ImpressaoDuplicataOstrevina(TF_Impressao_Duplicata**);

} // namespace torka
