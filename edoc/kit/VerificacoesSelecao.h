// The checks each action of the kit-mode manager runs on the selection before it touches
// anything. A check walks the selection's dataset (from its current row unless it says
// otherwise), shows its refusal through `aviso` and answers false; true lets the action go on.
#pragma once

#include <QString>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

enum class TipoAviso { Atencao, Informacao };
using AvisoSelecao = std::function<void(const QString& texto, TipoAviso tipo)>;

// Which side of the screen is shown, for the undo-invoicing texts.
enum class LadoSelecao { NFe, CTe, MDFe };

// XML export: every row authorised or cancelled ("A..." or "C...").
bool verificaSelecaoExportaXml(db::Dataset& query, const AvisoSelecao& aviso);
bool verificaSelecaoExportaXMLCTe(db::Dataset& query, const AvisoSelecao& aviso);
// E-mail resend: the same rule; nothing is checked when sending right after authorisation.
bool verificaSelecaoReenviarEmail(db::Dataset& query, bool pEnviandoAposAutorizacao, const AvisoSelecao& aviso);
bool verificaSelecaoReenviarEmailCTe(db::Dataset& query, bool pEnviandoAposAutorizacao, const AvisoSelecao& aviso);
// Documents and certificates: authorised, or typed/processing in a contingency mode.
bool verificaSelecaoAutorizada(db::Dataset& query, const AvisoSelecao& aviso);
// Observations (from the first row): notes in typing, or a cancelled one among them.
bool verificaSelecaoObservacoes(db::Dataset& query, const AvisoSelecao& aviso);

// What the NF-e cancellation check reads of the screen.
struct FatosCancelamento {
    int codigoFormaEmissao = 1;  // the NF-e mode chosen on the screen
    bool abateApurado = false;   // V_ValidaSigSifApuracaoFechamentoAbate
    bool guiaRecolhimento = false;  // V_ExistGuiaRecolhimento
};
// NF-e cancellation; `tipoNota` becomes "1" when an outgoing note is among those counted,
// else "0". A note with a return occurrence is told and left out.
bool verificaSelecaoCancelamento(db::Dataset& query, const FatosCancelamento& fatos, QString& tipoNota,
                                 const AvisoSelecao& aviso);
// CT-e cancellation; `tipoNota` is set to "0".
bool verificaSelecaoCancelamentoCTe(db::Dataset& query, int codigoFormaEmissaoNFe, QString& tipoNota,
                                    const AvisoSelecao& aviso);
// Undo invoicing (from the first row): documents in typing, or invoiced orders, CT-e imported
// from another issuer and re-deliveries, whatever their state.
bool verificaSelecaoFaturamento(db::Dataset& query, LadoSelecao lado, const AvisoSelecao& aviso);

// Send ("E", at most 50 notes in "D") or resolve ("R", notes in "P") of the notes under key 1
// of TORKA.CLAUSULA_IN, whose query is `selecionadas`; a contingency send needs a reason.
bool verificaSelecaoEnvio(db::Dataset& selecionadas, const QString& Operacao, int codigoFormaEmissao,
                          const QString& motivoContingencia, const AvisoSelecao& aviso);
inline constexpr int kLimiteEnvioNFe = 50;

} // namespace torka::edoc
