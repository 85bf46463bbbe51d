// The exported functions of libtorka.so: the only way the host reaches the
// library. Every file that defines an export includes this header, so the
// compiler checks each definition against its declaration here; the host and
// the tests resolve the exports with dlsym and call them through the types
// below, never through a prototype of their own.
//
// An export is a plain C function with at most three pointer-sized arguments
// and no result. None of them catches an exception: both sides are built with
// the same C++ toolchain, so whatever the routine behind an export raises
// reaches the host unchanged (the exports are deliberately not noexcept).
//
// What crosses is what the signatures say: pointers to objects the host owns,
// whose interface is a header both sides include (the platform's engine
// session, library/ReturnForm.h). No standard-library object is handed over.
//
// library/ExportCatalog.h lists every export the host knows of, those this
// build does not define included; an export is declared here when it is built.
#pragma once

#if defined(TORKA_BUILDING_LIBRARY)
#define TORKA_EXPORT __attribute__((visibility("default")))
#else
#define TORKA_EXPORT
#endif

class QString;

namespace torka::db {
class EngineSession;
}
namespace torka::library {
class ReturnForm;
class CollectionRequest;
class DevolucaoForm;
class RoteirizacaoForm;
}
namespace torka::library {
struct BoletoGerado;
}
namespace torka::db {
class Dataset;
}
namespace torka::boletos::preimpresso {
class TRDprint;
class FormImpressaoDuplicata;
}
namespace torka::payments {
class SendingScreen;
class PasswordScreen;
}

extern "C" {

// Lifecycle. DBSync: the host's engine session as the second argument, the
// first and the third accepted and ignored; called once after loading and
// before any other export (and may be called again). LibExit: before unloading.
TORKA_EXPORT void DBSync(void* ignored1, torka::db::EngineSession* databaseHandle, void* ignored3);
TORKA_EXPORT void LibExit();

// Bank return files (ReturnFormRef: the address of the host's variable that
// holds its return form). Each runs its bank's reader on the file of the form
// and fills the form's list; the form is left with an empty list when the file
// cannot be read, and the error reaches the host.
TORKA_EXPORT void ex_processar_retorno_bradesco(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_bradescocnab240(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_cnab240(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_brasil(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_hsbc(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_itau(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_real(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_unibanco(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_santander(torka::library::ReturnForm** returnFormRef);
TORKA_EXPORT void ex_processar_retorno_safra(torka::library::ReturnForm** returnFormRef);

// Payment remittance files: the address of the host's variable that holds its
// sending screen, and its password screen (platform/host_forms/PaymentScreens.h).
// Each runs its bank's writer on the batch of the sending screen; a cancelled
// run ends with the silent abort, which reaches the host.
TORKA_EXPORT void ex_gera_pagamento_eletronico_brasil(torka::payments::SendingScreen** sendingFormRef,
                                                      torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_citibank(torka::payments::SendingScreen** sendingFormRef,
                                                        torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradesco(torka::payments::SendingScreen** sendingFormRef,
                                                        torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradesco_v2(torka::payments::SendingScreen** sendingFormRef,
                                                           torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_hsbc(torka::payments::SendingScreen** sendingFormRef,
                                                    torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_itau(torka::payments::SendingScreen** sendingFormRef,
                                                    torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_real(torka::payments::SendingScreen** sendingFormRef,
                                                    torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_santander(torka::payments::SendingScreen** sendingFormRef,
                                                         torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_safra(torka::payments::SendingScreen** sendingFormRef,
                                                     torka::payments::PasswordScreen* passwordForm);
// FEBRABAN CNAB 240: the generic layout of the paying bank, and Bradesco Multipag.
TORKA_EXPORT void ex_gera_pagamento_eletronico_cnab240(torka::payments::SendingScreen** sendingFormRef,
                                                       torka::payments::PasswordScreen* passwordForm);
TORKA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(torka::payments::SendingScreen** sendingFormRef,
                                                               torka::payments::PasswordScreen* passwordForm);
// Unibanco, 320 positions.
TORKA_EXPORT void ex_gera_pagamento_eletronico_unibanco(torka::payments::SendingScreen** sendingFormRef,
                                                        torka::payments::PasswordScreen* passwordForm);

// Boleto collection files, the host's display-free road (library/CollectionRequest.h):
// a remittance written from titles in their JSON form, a return read and listed.
// A refused title or file raises.
TORKA_EXPORT void torka_cobranca_remessa(torka::library::CollectionRequest* request);
// The remittance of stored titles: arguments BANCO TITULOS PASTA [...] with TITULOS the keys
// of billed titles, comma-separated.
TORKA_EXPORT void torka_cobranca_remessa_titulos(torka::library::CollectionRequest* request);
TORKA_EXPORT void torka_cobranca_retorno(torka::library::CollectionRequest* request);
// Boleto run: GerarBoleto for the titles by key (arguments TITULOS PASTA), the merged PDF
// written into the folder; the lines of each title and the file (CollectionRequest.h).
TORKA_EXPORT void torka_boletos_gerar(torka::library::CollectionRequest* request);
// Boleto slip: the title as a JSON object of its property paths, the PDF file to write, and
// the host's object that receives the bar code and the digitable line.
TORKA_EXPORT void ex_gera_boleto_pdf(const QString* tituloJson, const QString* arquivoPdf,
                                     torka::library::BoletoGerado* gerado);
// Pre-printed boletos: the host's data set of titles (one row per title, in print order,
// numero_primeiro_boleto on the first) and its text printer; each title gets its page, and
// its bank number and state "I" once the print was confirmed and sent.
TORKA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(torka::db::Dataset* Titulos,
                                                               torka::boletos::preimpresso::TRDprint* Impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(torka::db::Dataset* Titulos,
                                                        torka::boletos::preimpresso::TRDprint* Impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(torka::db::Dataset* Titulos,
                                                         torka::boletos::preimpresso::TRDprint* Impressora);
TORKA_EXPORT void ex_imprime_boletos_nota_saida_real(torka::db::Dataset* Titulos,
                                                    torka::boletos::preimpresso::TRDprint* Impressora);
TORKA_EXPORT void ex_impressao_boleto_lerimbo(torka::db::Dataset* Titulos,
                                             torka::boletos::preimpresso::TRDprint* Impressora);
// Duplicatas: the address of the host's variable that holds its duplicata-printing form.
TORKA_EXPORT void ex_impressao_duplicata_grandvelle(torka::boletos::preimpresso::FormImpressaoDuplicata** Form);
TORKA_EXPORT void ex_impressao_duplicata_ostrevina(torka::boletos::preimpresso::FormImpressaoDuplicata** Form);
// The same prints under the names an e-document manager's configuration gives them
// ("imprime_duplicata"), found by that name at run time (DuplicataPorNome.h), not by the host:
// the address of the screen's duplicata parts.
TORKA_EXPORT void EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE(torka::boletos::preimpresso::FormImpressaoDuplicata** Form);
TORKA_EXPORT void EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA(torka::boletos::preimpresso::FormImpressaoDuplicata** Form);
TORKA_EXPORT void EX_IMPRESSAO_DUPLICATA_GRANDVELLE(torka::boletos::preimpresso::FormImpressaoDuplicata** Form);
// Payable titles: the payables list with its editor, shown modally when modal is set (the host's
// menu), otherwise shown and left open; the first argument is accepted and ignored.
TORKA_EXPORT void torka_titulos_pagar(void* ignored, bool modal);
// Receivable titles: the receivables list with its editor, the same way.
TORKA_EXPORT void torka_titulos_receber(void* ignored, bool modal);
// Bank movements: the movements list of an account and day with its editor and the manual
// transfer, shown modally when modal is set (the host's menu), otherwise shown and left open.
TORKA_EXPORT void torka_movimento_bancario(void* ignored, bool modal);
// The bank registry (banks, their statement histories, cheque positions and bar-code types),
// the same way.
TORKA_EXPORT void torka_cadastro_bancos(void* ignored, bool modal);
// The entity registry: the entity list with its editor, the same way.
TORKA_EXPORT void torka_entidades(void* ignored, bool modal);
// The purchase invoices: the purchase-invoice list with its editor and e-document manager,
// the same way.
TORKA_EXPORT void torka_notas_entrada(void* ignored, bool modal);
// The users' document templates, the same way.
TORKA_EXPORT void torka_modelos_documento(void* ignored, bool modal);
// The stored invoice layouts with their designer, the same way.
TORKA_EXPORT void torka_layouts_nota_fiscal(void* ignored, bool modal);
// The manual receipt of receivable titles, the same way.
TORKA_EXPORT void torka_recebimento_titulos(void* ignored, bool modal);
// The collection instructions of receivable titles in standard mode, the same way.
TORKA_EXPORT void torka_instrucoes_cobranca(void* ignored, bool modal);
// The merchandise-return assistant over the host's return screen: shown modally; reads the
// return from the screen and writes back the return's id and whether it was concluded.
TORKA_EXPORT void torka_devolucao_mercadoria(torka::library::DevolucaoForm* devolucao);
// The rural-property editor of a rancher's property, the rancher and the property asked for
// (the first argument and modal are ignored: the editor is always modal).
TORKA_EXPORT void torka_propriedade_rural(void* ignored, bool modal);
// The trip-monitoring screen of a load of the company, shown modally and freed when it closes.
TORKA_EXPORT void torka_monitoramento_viagem(int codigoEmpresa, double sequencialRomaneio);
// One hidden Ravex button of the trip-monitoring form, pressed for the host's routing screen
// with the screen's values; the form is not shown and its pane goes back to the screen.
TORKA_EXPORT void torka_roteirizacao_ravex(torka::library::RoteirizacaoForm* tela);

// Screens: the first argument is accepted and ignored; modal true shows the screen modally
// after the clock check and frees it when it closes, false shows it and returns at once.
TORKA_EXPORT void ex_aprovacaotitulopagar(void* ignored, bool modal);
TORKA_EXPORT void ex_impressao_cheque_morvial(void* ignored, bool modal);

} // extern "C"

namespace torka::library {

// The types the host casts a dlsym result to, taken from the declarations.
using DBSyncExport = decltype(&DBSync);
using LibExitExport = decltype(&LibExit);
using ReturnFileExport = decltype(&ex_processar_retorno_cnab240);
using PaymentFileExport = decltype(&ex_gera_pagamento_eletronico_brasil);
using CollectionExport = decltype(&torka_cobranca_remessa);
using BoletoPdfExport = decltype(&ex_gera_boleto_pdf);
using BoletoRunExport = decltype(&torka_boletos_gerar);
using ScreenExport = decltype(&ex_aprovacaotitulopagar);
using PreprintedBoletoExport = decltype(&ex_imprime_boletos_nota_saida_banco_do_brasil);
using DuplicataExport = decltype(&ex_impressao_duplicata_grandvelle);
using TitulosPagarExport = decltype(&torka_titulos_pagar);
using TitulosReceberExport = decltype(&torka_titulos_receber);
using MovimentoBancarioExport = decltype(&torka_movimento_bancario);
using CadastroBancosExport = decltype(&torka_cadastro_bancos);
using EntidadesExport = decltype(&torka_entidades);
using NotasEntradaExport = decltype(&torka_notas_entrada);
using ModelosDocumentoExport = decltype(&torka_modelos_documento);
using LayoutsNotaFiscalExport = decltype(&torka_layouts_nota_fiscal);
using RecebimentoTitulosExport = decltype(&torka_recebimento_titulos);
using InstrucoesCobrancaExport = decltype(&torka_instrucoes_cobranca);
using DevolucaoMercadoriaExport = decltype(&torka_devolucao_mercadoria);
using MonitoramentoViagemExport = decltype(&torka_monitoramento_viagem);
using PropriedadeRuralExport = decltype(&torka_propriedade_rural);
using RoteirizacaoRavexExport = decltype(&torka_roteirizacao_ravex);

} // namespace torka::library
