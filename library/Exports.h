// The exported functions of libtorka.so, as the host calls them.
//
// Every export is a plain C function with at most three pointer-sized
// arguments and no result. None of them catches an exception: both sides are
// built with the same C++ toolchain, so whatever the routine behind an export
// raises reaches the host unchanged (the exports are deliberately not noexcept).
//
// Argument kinds:
//   SendingFormRef   address of the host's variable holding its payment-sending form
//   PasswordForm     the host's password form itself
//   ReturnFormRef    address of the host's variable holding its return form
//   Titulos          the host's dataset of receivable titles
//   Impressora       the host's text-printer object
//   DuplicataFormRef address of the host's variable holding its duplicata-printing form
//   Modal            a Boolean in the low byte of a pointer-sized word
//   ignored          accepted and not looked at
#pragma once

#include <cstdint>

#if defined(TORKA_BUILDING_LIBRARY)
#define TORKA_EXPORT __attribute__((visibility("default")))
#else
#define TORKA_EXPORT
#endif

extern "C" {

// Lifecycle.
TORKA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3);
TORKA_EXPORT void LibExit();

// Payment remittance files (SendingFormRef, PasswordForm).
TORKA_EXPORT void ex_gera_pagamento_eletronico_brasil(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_citibank(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradesco(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradesco_v2(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_hsbc(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_itau(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_real(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_santander(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_safra(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_unibanco(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_cnab240(void* sendingFormRef, void* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(void* sendingFormRef, void* passwordForm);

// Bank return files (ReturnFormRef).
TORKA_EXPORT void ex_processar_retorno_bradesco(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_bradescocnab240(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_cnab240(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_brasil(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_hsbc(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_itau(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_real(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_unibanco(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_santander(void* returnFormRef);
TORKA_EXPORT void ex_processar_retorno_safra(void* returnFormRef);

// Boletos (Titulos, Impressora) and duplicatas (DuplicataFormRef).
TORKA_EXPORT void ex_impressao_boleto_lerimbo(void* titulos, void* impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(void* titulos, void* impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* titulos, void* impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(void* titulos, void* impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_real(void* titulos, void* impressora);
TORKA_EXPORT void ex_impressao_duplicata_grandvelle(void* duplicataFormRef);
TORKA_EXPORT void ex_impressao_duplicata_ostrevina(void* duplicataFormRef);

// Screens (ignored, Modal). Each creates its screen into its global variable
// and shows it through MostraFormulario (torka::ExportaTela, core/U_Biblioteca.h):
//   void ex_aprovacaotitulopagar(void*, std::intptr_t modal)
//   { torka::ExportaTela(torka::F_AprovacaoTituloPagar, TorkaModalFlag(modal)); }
// The export is defined with its screen, in a file Exports_<group>.cpp here.
TORKA_EXPORT void ex_aprovacaotitulopagar(void* ignored, std::intptr_t modal);
TORKA_EXPORT void ex_impressao_cheque_morvial(void* ignored, std::intptr_t modal);

} // extern "C"

// The Modal flag: a Boolean is one byte, the rest of the word is not looked at.
inline bool TorkaModalFlag(std::intptr_t word) { return (word & 0xFF) != 0; }

// The function types the host resolves with dlsym.
using TorkaDBSyncFunction = void (*)(void*, void*, void*);
using TorkaLibExitFunction = void (*)();
using TorkaOneArgFunction = void (*)(void*);
using TorkaTwoArgFunction = void (*)(void*, void*);
using TorkaScreenFunction = void (*)(void*, std::intptr_t);
