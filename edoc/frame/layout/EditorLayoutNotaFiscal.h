// The designer road of the invoice print layouts (the record editor's "Abrir arquivo"): the
// layout of TORKA_FIS.LAYOUT_NOTA_FISCAL named by its description is opened in the Gerador de
// Relatórios over the pipelines invoice printing uses, and saved back into its LAYOUT.
#pragma once

#include "platform/report/StoredLayout.h"

#include <QString>

class QWidget;

namespace torka::edoc {

// The pipelines the stored invoice layouts read.
inline const QString PipelineNotaFiscal = QStringLiteral("RBpp_NotaFiscal");
inline const QString PipelineItemNota = QStringLiteral("RBpp_ItemNota");
inline const QString PipelineComprovanteRetencao = QStringLiteral("RBpp_Imprime_Comprovante_Retencao");

// Opens the designer on the layout whose DESCRICAO is descricao (an empty LAYOUT: a new
// layout of that name) with dados as its preview data, shown modally; a save writes LAYOUT of
// that row alone and commits. An empty description is refused with its message before
// anything opens; a layout drawn by another engine is refused with the reader's message.
// False when the designer did not open.
bool AbreGeradorLayoutNotaFiscal(const QString& descricao, const report::NamedPipelines& dados, QWidget* owner = nullptr);

} // namespace torka::edoc
