// The export of the authorised XML or the DANFE of the NF-e listed under key 25 of
// TORKA.CLAUSULA_IN: into a folder (zipped when there are several) or merged into one PDF that
// is opened for viewing. Every file is named from the access key's 44 digits only.
#pragma once

#include <QString>

namespace torka::edoc {

constexpr int kChaveClausulaDocumentos = 25;

// Exportar: into Pasta (true) or merged and opened (false, a DANFE). TipoArquivo 0 is XML, any
// other value the DANFE (only 0 and 1 end with the success message). ArquivoModelo empty: the
// kit's "Danfe\retrato.rtm". From Quantidade 2 on the files are written to CaminhoTemporario()
// and zipped into Pasta as "ArquivosCompactados - XML.zip" / "... - Danfe.zip" (when
// Exportar). An empty list writes nothing and says nothing; a note without stored XML, or
// whose key is not 44 digits, stops the export with an error naming it (the files before it
// stay written, a zip keeps them). Database and kit errors reach the caller.
void ExportaDocumentos(bool Exportar, int TipoArquivo, int CodigoEmpresa, const QString& ArquivoModelo,
                       const QString& Pasta, int Quantidade);

// The user's private temporary folder (mode 0700, made on first use), with its final "/";
// empty when it cannot be made.
QString CaminhoTemporario();

} // namespace torka::edoc
