// The payment-file writers the exports reach. Each takes the address of the
// host's variable that holds its sending screen and the host's password
// screen, runs the payment-file run (PaymentRun.h) with its layout, and lets
// every exception reach the caller.
#pragma once

#include "platform/host_forms/PaymentScreens.h"

#include <QDate>

namespace torka::payments {

void GeraPagamentoEletronicoBrasil(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoCitiBank(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoBradesco(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoBradescoV2(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoHSBC(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoItau(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoReal(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoSantander(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoSafra(SendingScreen** sendingRef, PasswordScreen* password);
// FEBRABAN CNAB 240: the generic layout of any bank, and Bradesco Multipag.
void GeraPagamentoEletronicoCNAB240(SendingScreen** sendingRef, PasswordScreen* password);
void GeraPagamentoEletronicoBradescoCNAB240(SendingScreen** sendingRef, PasswordScreen* password);
// Unibanco, 320 positions.
void GeraPagamentoEletronicoUnibanco(SendingScreen** sendingRef, PasswordScreen* password);

// The FEBRABAN due-date factor of a boleto: days from 07/10/1997 up to
// 21/02/2025 (9999 on that day), then 1000 plus the days from 22/02/2025.
int fatorVencimento(const QDate& dueDate);

} // namespace torka::payments
