// The RPS of a service invoice (NFS-e) as TX2 lines, in the standard layout of the e-document
// server or in the itemised layout of the one municipality that wants its instalments and
// services as blocks of their own; the printer line and the e-mail lines the server acts on
// after authorisation; the note's stored TX2.
//
// The layout, the municipal names the server's resolve and discard expect and the company's
// municipal registration are company settings (TORKA_NFE.PARAMETROS_NFSE).
#pragma once

#include "edoc/server/SelecaoEdoc.h"

#include <QString>
#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The company's NFS-e settings; all empty without a row.
struct ConfiguracaoNFSe {
    QString inscricaoMunicipal;
    QString municipioEspecial;  // upper case; empty: no company uses the itemised layout
    QString cidadeResolve, cidadeDescarte;
    // Whether a company of that city writes the itemised layout (city compared in upper case).
    bool leiauteMunicipal(const QString& cidadeEmpresa) const;
};
ConfiguracaoNFSe LeConfiguracaoNFSe(int codigoEmpresa);

// The printer a document's TX2 names: the preference's printer when the user prints e-documents
// (utiliza_impressao_edoc 1) and the name is not blank; empty otherwise (no printer line).
QString impressoraTX2(const PreferenciaImpressao& preferencia);
// "IMPRESSORA=" + the printer, when there is one.
void incluirImpressoraTX2(QStringList& linhas, const QString& impressora);

// The 'FA' addresses of the note's recipient and of its carrier's entity, each list joined by
// "," (an address that is not one address on one line is left out), and the note's number.
struct EmailsDestinatario {
    QString destinatario, transportadora, numero;
};
EmailsDestinatario buscarEmailsDestinatario(double idNota);
// The e-mail lines of an NF-e ("AnexaPDF=1") and of an NFS-e (";" between addresses, no
// attachment line); nothing when neither list has an address.
void montarEmailNFe(double idNota, QStringList& linhas);
void montarEmailNFSe(double idNota, QStringList& linhas);

// The recipient of a selection row: NOME_DEST (else DESTINATARIO) and ID_ENTIDADE_DEST, else
// the note's entity.
struct Destinatario {
    QString nome;
    double entidade = 0;
};
Destinatario destinatarioDaLinha(db::Dataset& linha, double idNota);

// The print data of the RPS from the note's receivable titles; empty without titles.
QString dadosImpressaoNFSe(double idNota);

// The RPS lines of the note ("INCLUIRRPS" ... in the layout of the company's city), stored as
// the note's ARQUIVO_TX2 (a failed store is ignored).
QStringList gerarNFSe(double idNota, const QString& cidadeEmpresa, const ConfiguracaoNFSe& configuracao,
                      const QString& impressora);
// ARQUIVO_TX2 of the note := the lines; a failure is ignored.
void gravarTX2NotaFiscal(double idNota, const QStringList& linhas);

} // namespace torka::edoc
