// The payment-file exports of libtorka.so. Each takes the address of the
// host's variable that refers to its sending screen (a
// torka::payments::SendingScreen*) and the host's password screen (a
// torka::payments::PasswordScreen*), runs the bank's writer and returns when
// the run has ended; nothing is caught, errors and the silent abort of a
// cancelled run reach the host.
#include "library/Exports.h"

#include "finance/payment_files/PaymentGenerators.h"

#define TORKA_PAYMENT_EXPORT(name, routine)                                                  \
    extern "C" TORKA_EXPORT void name(torka::payments::SendingScreen** sendingFormRef,      \
                                      torka::payments::PasswordScreen* passwordForm)        \
    {                                                                                       \
        torka::payments::routine(sendingFormRef, passwordForm);                             \
    }

TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_brasil, GeraPagamentoEletronicoBrasil)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_citibank, GeraPagamentoEletronicoCitiBank)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_bradesco, GeraPagamentoEletronicoBradesco)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_bradesco_v2, GeraPagamentoEletronicoBradescoV2)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_hsbc, GeraPagamentoEletronicoHSBC)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_itau, GeraPagamentoEletronicoItau)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_real, GeraPagamentoEletronicoReal)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_santander, GeraPagamentoEletronicoSantander)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_safra, GeraPagamentoEletronicoSafra)
// FEBRABAN CNAB 240.
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_cnab240, GeraPagamentoEletronicoCNAB240)
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_bradescocnab240, GeraPagamentoEletronicoBradescoCNAB240)
// Unibanco, 320 positions.
TORKA_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_unibanco, GeraPagamentoEletronicoUnibanco)
