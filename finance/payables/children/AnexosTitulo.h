// The attachments of the payable title the editor shows: the dataset Q_TituloPagarAnexos
// (cached updates, UPD_TituloPagarAnexos, without the content), the row's defaults and checks,
// the content stored as a blob together with its row, and the opening of an attachment: read
// whole over a second session on the same database, written to the temporary folder under a
// cleaned name, and handed to the desktop, asking first for types the desktop would run.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace torka::payables {

class TituloPagarDataset;

// Every blank, '"', '%', '*', ',', '.', '/', ':', '<', '>', '?', '\' and '|' becomes '_'.
QString LimpaNomeArquivo(const QString& nome);
// The file name an attachment is written under: the name without its extension cleaned, then
// its extension (the dot and letters and digits only). Never a folder part, never empty.
QString NomeSeguroDoAnexo(const QString& nomeGuardado);
// Whether the desktop would run the file rather than show it (scripts, executables, installers).
bool TipoExecutavel(const QString& nome);

// The stored name and whole content of an attachment, read over the second connection
// "Data_Anexos" (a session of its own on the main connection's database, connected only for
// the read).
struct ConteudoAnexo {
    bool encontrado = false;
    QString nome;
    QByteArray bytes;
};
ConteudoAnexo LeAnexo(double id);
// Writes an attachment to the attachments' folder under its cleaned name and hands it to the
// desktop, asking first for a runnable type; the path, or empty when nothing was opened (the
// user declined, or writing or opening failed, which is said).
QString GravaEAbreAnexo(const ConteudoAnexo& anexo);

class AnexosTitulo {
public:
    explicit AnexosTitulo(TituloPagarDataset& titulos);
    AnexosTitulo(const AnexosTitulo&) = delete;
    AnexosTitulo& operator=(const AnexosTitulo&) = delete;

    db::Query Q_TituloPagarAnexos;
    db::UpdateSQL UPD_TituloPagarAnexos;
    db::DataSource DS_TituloPagarAnexos;

    void Reabre();
    // The full path of the file the attachment dialog picked for the row being stored; its
    // content is stored with the row and the path is emptied.
    QString arquivoAnexado;

    // Writes the attachment to the temporary folder and opens it; the path written, or empty
    // when nothing was opened (the user declined, or writing or opening failed, which is said).
    QString AbreAnexo(double id);
    // The folder attachments are written to (the temporary folder's "VALDERON/"), created.
    static QString PastaAnexos();

private:
    db::Query& Titulo() const;
    void DepoisDeInserir();
    void AntesDeGravar();
    void DepoisDeGravar();

    TituloPagarDataset& titulos_;
};

} // namespace torka::payables
