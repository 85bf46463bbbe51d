// TF_EntidadePecuaristaDocumentos ("Documentos Pecuarista"): edits the rancher editor's current
// document (its controls bound to the document list): the description, the type and the result
// chosen from their lists, the validity and the certificate's issue date, and the PDF file,
// whose bytes are stored in the document as soon as it is chosen. Saving is the base editor's,
// inside the entity's transaction; the list's own checks refuse the post with their message.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace torka::registry {

class FilhosPecuarista;

class TF_EntidadePecuaristaDocumentos : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_EntidadePecuaristaDocumentos(QWidget* owner, FilhosPecuarista& filhos);
    ~TF_EntidadePecuaristaDocumentos() override;

    // The file button: a PDF chosen is stored in the document (the row posted first).
    void btnArquivoClick(QObject* sender);

    // The document types (code and "code-description") and results of the traceability service.
    db::Query Q_Tipo;
    db::DataSource dsTipo{&Q_Tipo};
    db::Query Q_Resultado;
    db::DataSource dsResultado{&Q_Resultado};
    // The PDF chosen (an open dialog for "Arquivos pdf (*.pdf)|*.pdf" by default; empty: none).
    std::function<QString()> escolheArquivo;

private:
    FilhosPecuarista& filhos_;
};

inline TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos = nullptr;

} // namespace torka::registry
