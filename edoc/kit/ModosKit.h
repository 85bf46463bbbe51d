// The emission modes of the kit-mode manager: the mode lists per document kind (the issuer's
// state decides which contingency server is offered), the mode code of a list entry, the
// contingency reasons, the component mode of a mode name, the service-status queries that
// always put the component's mode back, and the note's stored emission mode.
#pragma once

#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/ServicosSefaz.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace torka::edoc {

enum class TipoModos { NFe, CTe };

// One mode of a kind: its name in the list, its code, the component's mode it sets.
struct ModoKit {
    const char* descricao;
    int codigo;
    edoc_kit::TModoOperacao modo;
};
std::span<const ModoKit> TabelaModos(TipoModos tipo);

// The issuer states each contingency server serves, as the list is tested.
enum class ServidorSvc { NFeSvcAn, NFeSvcRs, CTeSvcSp, CTeSvcRs, CTeQualquer };
const QString& EstadosSvc(ServidorSvc servidor);
// The state is in the server's list (an empty state is in none).
bool EstadoNoSvc(ServidorSvc servidor, const QString& uf);

// A kind's list and the caption the contingency server's status label takes (empty: left).
struct ListaModos {
    QStringList modos;
    QString rotuloScan;
};
ListaModos ModosNFe(const QString& uf);
ListaModos ModosCTe(const QString& uf);
ListaModos ModosNFCe();
// The name the disabled FS-DA entry shows.
QString ModoDesabilitado(const QString& modo);

// The code of a list text: NF-e any unknown text is Normal; CT-e an unknown text (or no entry
// chosen, texto null) gives nullopt, which leaves the caller's record as it was.
TFormaEmissao FormaEmissaoNFe(const QString& texto);
std::optional<TFormaEmissao> FormaEmissaoCTe(const QString& texto);

// The reasons of the company's ";"-separated text: trimmed, blank pieces left out, in order.
QStringList MotivosContingencia(const QString& motivos);

// The NF-e component's mode of a mode name (case ignored); nullopt leaves the mode as it is.
std::optional<edoc_kit::TModoOperacao> ModoComponenteNFe(const QString& modo);
// The information shown after the NF-e component's mode changed.
QString AvisoModoKit(edoc_kit::TModoOperacao modo, const QString& nome);

// What the two status labels show.
struct StatusServico {
    QString sefaz, scan;
};
// The label of one answer: "Serviço em operação" for cStat 107, else the reply's reason.
QString TextoStatus(const QString& xml);
inline const QString kStatusNaoVerificado = QStringLiteral("Não foi possível verificar o status do serviço");

// The status queries: `consulta` asks the component's service status in the mode `modo`
// holds at that moment (the component's ModoOperacao). The mode is put back before they
// return; a failed query only changes its label.
using ConsultaStatus = std::function<QString()>;
StatusServico ConsultaStatusNFe(edoc_kit::TModoOperacao& modo, const QString& uf, const ConsultaStatus& consulta);
StatusServico ConsultaStatusCTe(edoc_kit::TModoOperacao& modo, const QString& uf, const ConsultaStatus& consulta);
StatusServico ConsultaStatusMDFe(edoc_kit::TModoOperacao& modo, const ConsultaStatus& consulta);
QString ConsultaStatusNFCe(const ConsultaStatus& consulta);

// Stores the note's emission mode and contingency reason (torka_nfe.pkg_nota_fiscal.setarformaemissao),
// committed; a failure raises "Problemas ao setar a forma de Emissão para Contingência! " + the
// database's text.
void GravaFormaEmissao(int IdNota, int Codigo, const QString& motivo);
using edoc_kit::ChaveNaForma;
// Rebuilds the note's stored key for mode Codigo and sets or clears its contingency moment.
void RefazChaveNaForma(int IdNota, int Codigo);

// The EPEC strip's text for the count.
QString TextoPendentesEpec(int quantidade);

} // namespace torka::edoc
