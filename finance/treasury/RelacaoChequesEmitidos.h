// The list of issued cheques (TF_Rel_Cheque_Emitido, "Relação Cheques Emitidos"): the
// cheques of the last print run, one line per title each paid (a cheque without titles
// one line with its payee), grouped by supplier with its sum and the sum of the report.
// The movements come through TORKA.CLAUSULA_IN under kChaveRelacaoCheques.
#pragma once

#include <QList>
#include <QString>

namespace torka::report {
class DataPipeline;
}
namespace torka::reports {
class TF_Relatorio_Default;
}

namespace torka::treasury {

inline constexpr int kChaveRelacaoCheques = 61;

// The list's statement (:CHAVE, the IN-list key of the movements).
extern const char* const kSqlRelacaoChequesEmitidos;

// Lays the list out over its rows on the report base (the company's logo, the title and the
// bank's name in its header).
void MontaRelacaoChequesEmitidos(reports::TF_Relatorio_Default& base, report::DataPipeline& dados, const QString& nomeBanco);

// Puts the movements into the IN-list and shows the list in the preview, or writes it into
// the PDF file when one is named.
void ImprimeRelacaoChequesEmitidos(const QList<double>& movimentos, const QString& nomeBanco, const QString& arquivoPdf = {});

} // namespace torka::treasury
