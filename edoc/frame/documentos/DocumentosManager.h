// The server-mode manager's business documents of the selected notes: "Documentos" (boletos of
// the registration service, or duplicatas, boletos, voucher, pending stubs and pallet voucher;
// on the CT-e and MDF-e pages the CT-e document dialog), "Comprovantes" (delivery receipts and
// the stub list) and the small rules they share.
#pragma once

#include <QString>

#include <functional>

namespace torka::report {
class Report;
}

namespace torka::edoc {

class TF_eDoc;

// Where the reports go; the defaults show TF_Preview around one report or print it.
struct SaidasDocumentos {
    std::function<void(report::Report& relatorio)> visualiza;
    std::function<void(report::Report& relatorio)> imprime;
    // The CT-e document dialog over key 16, then the entry notes of the freight letters.
    std::function<void(TF_eDoc& gerenciador)> documentosCTe;
    // The boletos of keys 7 and 9 shown (company, return note 0/1).
    std::function<void(double empresa, int notaDevolucao)> boletos;
    std::function<bool()> contasBoletoHomologadas;
    std::function<QString()> tipoRemessaBoleto;
    std::function<void()> incluirBoletosPlugBoleto;
};
SaidasDocumentos SaidasPadrao(TF_eDoc& gerenciador);

void btnDocumentosClick(TF_eDoc& gerenciador, const SaidasDocumentos& saidas);
void btnComprovanteClick(TF_eDoc& gerenciador, const SaidasDocumentos& saidas);
void imprimeComprovante(int linhas, bool visualiza, const SaidasDocumentos& saidas);
// The stub list of the notes of the manager's Q_NFeSelecionada (key 13).
void imprimeRelacaoCanhotos(TF_eDoc& gerenciador, bool visualiza, const SaidasDocumentos& saidas);

// True when no receivable title still open is related to an output note of key 9.
bool titulosReceberBaixados();
// gera_doc_sem_validade_fiscal of the order category of the note's output note (0 when none).
int geraDocSemValidadeFiscal(double idNotaFiscal);

void LigaDocumentos(TF_eDoc& gerenciador);

} // namespace torka::edoc
