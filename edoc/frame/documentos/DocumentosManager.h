// The business documents of the managers' selected notes: "Documentos" (boletos of the
// registration service, or duplicatas, boletos, voucher, pending stubs and pallet voucher; on
// the CT-e and MDF-e pages the CT-e document dialog) on the server manager and the kit screen
// alike, "Comprovantes" (delivery receipts and the stub list) and the small rules they share.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace torka::db {
class Dataset;
class Query;
}
namespace torka::report {
class Report;
}

namespace torka::edoc {

class TF_eDoc;

// What "Documentos" needs of the screen it serves.
struct TelaDocumentos {
    // Handed to the duplicata routines of the registry.
    QWidget* tela = nullptr;
    // The screen's buttons off while the documents print, on again however the run ends.
    std::function<void(bool habilitar)> habilitarBotoes;
    // The CT-e or MDF-e page is shown.
    std::function<bool()> paginaTransporte;
    std::function<db::Query*()> selecionarNFe, selecionarCTe;
    // The print check of the selection (its warning shown); false stops the button. The
    // voucher and pallet voucher are those of the row the check leaves current.
    std::function<bool(db::Dataset& selecao)> selecaoAutorizada;
    // A return note ("DE") gets its documents only when its company issues boletos for
    // returns (the server manager's rule; the kit screen takes every note).
    bool devolucoesPorEmpresa = false;
};

// Where the reports go; the defaults show TF_Preview around one report or print it.
struct SaidasDocumentos {
    std::function<void(report::Report& relatorio)> visualiza;
    std::function<void(report::Report& relatorio)> imprime;
    // The CT-e document dialog over key 16, whose freight letters and fuelling orders are those
    // of the screen's CT-e selection, then the entry notes of the letters.
    std::function<void(const TelaDocumentos& tela)> documentosCTe;
    // The boletos of keys 7 and 9 shown (company, return note 0/1).
    std::function<void(double empresa, int notaDevolucao)> boletos;
    std::function<bool()> contasBoletoHomologadas;
    std::function<QString()> tipoRemessaBoleto;
    std::function<void()> incluirBoletosPlugBoleto;
};
// The previews, prints, boleto screen and CT-e document dialog; the boleto steps are the
// screen's own.
SaidasDocumentos SaidasComuns();
SaidasDocumentos SaidasPadrao(TF_eDoc& gerenciador);

// "Documentos" of the screen's selection.
void DocumentosDaSelecao(const TelaDocumentos& tela, const SaidasDocumentos& saidas);
TelaDocumentos TelaDocumentosDe(TF_eDoc& gerenciador);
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
