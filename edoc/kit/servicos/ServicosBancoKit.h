// The database side of the kit-mode manager's services: the registration of an authorised
// NF-e or CT-e cancellation, the retained ICMS-ST units given back when invoicing is undone,
// the small lookups the send, cancel, print and selection flows consult and the screen's
// private temporary folder.
#pragma once

#include "edoc/frame/auxiliares/RotinasManager.h"  // Registra_Log_Retorno, the log table writer
#include "platform/values/DateTime.h"

#include <QString>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// What the cancellation dialog handed over for the run (dadosCancelamento) and the dialog's
// flag of several notes read with the scanner (their receipt and destination come from each
// selected row then).
struct DadosCancelamentoBanco {
    QString justificativa, motivo;
    int reimprime = 0, id_recepcao_produto = 0, sequencial_pedido_destino = 0;
    bool vVariosDocumentosComLeitor = false;
};

// The database side of an NF-e cancellation the authority accepted
// (torka_nfe.pkg_nota_fiscal.cancelar_nfe): a blank justification takes the note's stored one,
// else "Erro na Digitação da Nota Fiscal", and is kept in `dados` for the run's next notes.
// `linha` is the selected note's row (id_recepcao_produto, sequencial_pedido_destino). A
// refusal is raised with its message translated. Runs in the caller's transaction.
void cancelarNFeBanco(DadosCancelamentoBanco& dados, int IdNotaFiscal, const DateTime& DataCancelamento,
                      db::Dataset* linha = nullptr);
// The same for a CT-e (torka_fis.pkg_cte.cancelar_cte with the date as text and 'C').
void cancelarCTeBanco(DadosCancelamentoBanco& dados, int IdCTe, const QString& DataCancelamento);
// With the kit screen's cancellation data: U_eDoc_Nativo.h.

// The retained ICMS-ST units the outgoing invoice used, given back to the other invoices'
// control rows of the same entry items. Neither commits when the caller's transaction is
// open (the undo of invoicing runs them in its own): a rolled-back undo restores nothing.
void restaurarIcmsStRetido(const QString& SequencialNotaSaida);
void excluirIcmsStRetido(double SequencialNotaSaida);

// Lookups.
QString modeloDocumentoNota(double IdNota);       // "55" without a model or a note
QString modeloDocumentoCupom(double IdCupom);     // on the point-of-sale connection; empty when none
double tipoDocumentoNota(double IdNota);          // 0 when the note does not exist
int enviaGrupoCredPresumido(double CodigoEmpresa);  // 0 when not set
bool ctePossuiTitulosRecebidos(double IdCTe);
bool semTitulosEmAberto();                        // the titles of the outgoing invoices of key 9
int categoriaSemValidadeFiscal(int IdNotaFiscal);  // 0 when not set
// The company and model ("58" when empty) of an MDF-e; false when it does not exist.
bool empresaModeloMDFe(double& CodigoEmpresa, QString& Modelo, double IdMDFe);

// The user's own temporary folder of the e-document files, ending in "/": the kit's
// (edoc_kit::PastaTemporariaKit: one folder per user, 0700, not a link, never another user's),
// where the DANFE, the XML and the printer setting are written. Raises when it cannot be had.
QString GetNomeDiretorioTemp();
// Puts the folder elsewhere (a test's own, made 0700; empty: back to the user's).
void DefinePastaTemporariaKit(const QString& pasta);

} // namespace torka::edoc
