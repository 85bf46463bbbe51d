// The selection checks of the manager's NF-e list that its operations share: each walks the
// selection (from its current row, or from the first for the observations) and either passes
// or shows its warning and aborts silently; nothing is changed.
#pragma once

#include <QString>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

using AvisoSelecao = std::function<void(const QString& texto)>;

// Only authorised or cancelled notes are exported.
void verificaSelecaoExportaXml(db::Dataset& selecao, const AvisoSelecao& aviso);
// Only authorised or cancelled notes have their e-mail sent again.
void verificaSelecaoReenviarEmail(db::Dataset& selecao, const AvisoSelecao& aviso);
// The same two rules for the CT-e of the CT-e and trip pages.
void verificaSelecaoExportaXMLCTe(db::Dataset& selecao, const AvisoSelecao& aviso);
void verificaSelecaoReenviarEmailCTe(db::Dataset& selecao, const AvisoSelecao& aviso);
// Only authorised notes, or notes issued in a contingency mode ("D" or "P" outside Normal), print.
void verificaSelecaoAutorizada(db::Dataset& selecao, const AvisoSelecao& aviso);
// Observations change on notes all in typing, or on a selection with a cancelled note.
void verificaSelecaoObservacoes(db::Dataset& selecao, const AvisoSelecao& aviso);

} // namespace torka::edoc
