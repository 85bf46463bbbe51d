// The catalogue of the library's exported functions: name, argument kind and
// group, for every export the host knows of (library/Exports.h declares those
// this build defines). The host walks it to find which exports the loaded library has
// (dlsym) and to build its menu; a test walks it to check the library's table.
#pragma once

#include <array>
#include <string_view>

namespace torka::library {

enum class ExportKind {
    DBSync,       // ignored, database handle, ignored
    LibExit,      // no arguments
    PaymentFile,  // SendingFormRef, PasswordForm
    ReturnFile,   // ReturnFormRef
    Boleto,       // Titulos, Impressora
    Duplicata,    // DuplicataFormRef
    Screen,       // ignored, Modal
    Collection,   // CollectionRequest: the host's collection-file job, no menu
    BoletoPdf,    // TituloJson, ArquivoPdf, BoletoGerado
    BoletoRun,    // CollectionRequest: the boleto run of titles by key
    Devolucao,    // DevolucaoForm: the host's merchandise-return screen
    Monitoramento,  // company, load: the trip-monitoring screen of a load
    Roteirizacao,   // RoteirizacaoForm: the host's routing-integration screen
};

struct ExportEntry {
    std::string_view name;
    ExportKind kind;
    std::string_view caption;  // the host's menu text
    int bank = 0;              // return files: the bank's FEBRABAN code (0: any bank)
};

// Every payment-file export is this prefix and its writer's name ("brasil", "cnab240"...).
inline constexpr std::string_view kPaymentExportPrefix = "ex_gera_pagamento_eletronico_";

inline constexpr std::array<ExportEntry, 48> kExports{{
    {"DBSync", ExportKind::DBSync, "Sincronizar sessão"},
    {"LibExit", ExportKind::LibExit, "Liberar biblioteca"},
    {"ex_gera_pagamento_eletronico_brasil", ExportKind::PaymentFile, "Banco do Brasil"},
    {"ex_gera_pagamento_eletronico_citibank", ExportKind::PaymentFile, "Citibank"},
    {"ex_gera_pagamento_eletronico_bradesco", ExportKind::PaymentFile, "Bradesco"},
    {"ex_gera_pagamento_eletronico_bradesco_v2", ExportKind::PaymentFile, "Bradesco (versão 2)"},
    {"ex_gera_pagamento_eletronico_hsbc", ExportKind::PaymentFile, "HSBC"},
    {"ex_gera_pagamento_eletronico_itau", ExportKind::PaymentFile, "Itaú"},
    {"ex_gera_pagamento_eletronico_real", ExportKind::PaymentFile, "Real"},
    {"ex_gera_pagamento_eletronico_santander", ExportKind::PaymentFile, "Santander"},
    {"ex_gera_pagamento_eletronico_safra", ExportKind::PaymentFile, "Safra"},
    {"ex_gera_pagamento_eletronico_unibanco", ExportKind::PaymentFile, "Unibanco"},
    {"ex_gera_pagamento_eletronico_cnab240", ExportKind::PaymentFile, "CNAB 240"},
    {"ex_gera_pagamento_eletronico_bradescocnab240", ExportKind::PaymentFile, "Bradesco CNAB 240"},
    {"ex_processar_retorno_bradesco", ExportKind::ReturnFile, "Bradesco", 237},
    {"ex_processar_retorno_bradescocnab240", ExportKind::ReturnFile, "Bradesco CNAB 240", 237},
    {"ex_processar_retorno_cnab240", ExportKind::ReturnFile, "CNAB 240", 0},
    {"ex_processar_retorno_brasil", ExportKind::ReturnFile, "Banco do Brasil", 1},
    {"ex_processar_retorno_hsbc", ExportKind::ReturnFile, "HSBC", 399},
    {"ex_processar_retorno_itau", ExportKind::ReturnFile, "Itaú", 341},
    {"ex_processar_retorno_real", ExportKind::ReturnFile, "Real", 356},
    {"ex_processar_retorno_unibanco", ExportKind::ReturnFile, "Unibanco", 409},
    {"ex_processar_retorno_santander", ExportKind::ReturnFile, "Santander", 33},
    {"ex_processar_retorno_safra", ExportKind::ReturnFile, "Safra", 422},
    {"ex_impressao_boleto_lerimbo", ExportKind::Boleto, "Boletos Lerimbo"},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", ExportKind::Boleto, "Boletos Banco do Brasil"},
    {"ex_imprime_boletos_nota_saida_bradesco", ExportKind::Boleto, "Boletos Bradesco"},
    {"ex_imprime_boletos_nota_saida_credinosp", ExportKind::Boleto, "Boletos Credinosp"},
    {"ex_imprime_boletos_nota_saida_real", ExportKind::Boleto, "Boletos Real"},
    {"ex_impressao_duplicata_grandvelle", ExportKind::Duplicata, "Duplicatas Grandvelle"},
    {"ex_impressao_duplicata_ostrevina", ExportKind::Duplicata, "Duplicatas Ostrevina"},
    {"ex_aprovacaotitulopagar", ExportKind::Screen, "Aprovação Financeiro"},
    {"ex_impressao_cheque_morvial", ExportKind::Screen, "Impressão dos Cheques"},
    {"torka_cobranca_remessa", ExportKind::Collection, "Remessa de cobrança"},
    {"torka_cobranca_retorno", ExportKind::Collection, "Retorno de cobrança"},
    {"ex_gera_boleto_pdf", ExportKind::BoletoPdf, "Boleto em PDF"},
    {"torka_boletos_gerar", ExportKind::BoletoRun, "Gerar boletos dos títulos"},
    {"torka_titulos_pagar", ExportKind::Screen, "Títulos a Pagar"},
    {"torka_titulos_receber", ExportKind::Screen, "Títulos a Receber"},
    {"torka_movimento_bancario", ExportKind::Screen, "Movimento de Contas"},
    {"torka_cadastro_bancos", ExportKind::Screen, "Cadastro de Bancos"},
    {"torka_recebimento_titulos", ExportKind::Screen, "Liquidação de Títulos"},
    {"torka_instrucoes_cobranca", ExportKind::Screen, "Instruções de Cobrança"},
    {"torka_entidades", ExportKind::Screen, "Entidades"},
    {"torka_notas_entrada", ExportKind::Screen, "Notas de Entrada"},
    {"torka_devolucao_mercadoria", ExportKind::Devolucao, "Devolução de Mercadoria"},
    {"torka_monitoramento_viagem", ExportKind::Monitoramento, "Monitoramento de Viagem"},
    {"torka_roteirizacao_ravex", ExportKind::Roteirizacao, "Integração Pedidos Roteirização"},
}};

} // namespace torka::library
