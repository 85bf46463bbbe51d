// The CT-e road of the kit-mode manager: the checks before a send or a resolve, the synchronous
// send of each selected CT-e through the CT-e component (TX2 to XML, signature, send) in the
// grid's display order, the reading of the authority's reply into the CT-e's state, protocol
// and XML, the consult and resolve of CT-e left in processing, and the component's mode.
//
// A CT-e enters a send by one claim ("D" to "P" only while still "D", committed at once), so
// two stations sending at once send it once, and a run cut off after its claim leaves it "P"
// for Resolve.
#pragma once

#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/kit/cte/TX2CTeKit.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/RetornoNFe.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdCTe.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::kit {

// What the road asks of the CT-e component; ComponenteDoKit gives the screen's spdCTe.
struct ComponenteCTe {
    std::function<QString(const QString& tx2)> GerarXMLporTX2;
    std::function<QString(QString& xml)> AssinarCT;
    std::function<QString(const QString& xml)> EnviarCTSincrono;
    std::function<QString(const QString& chave)> ConsultarCT;
    std::function<QString()> DiretorioXmlTomadorServico;
};
ComponenteCTe ComponenteDoKit(edoc_kit::TspdCTe& cte);

// The send ("E") or resolve ("R") check of the selection (columns ID_CTE, NUMERO_DOCUMENTO): closed
// CT-e in "D" to send, in "P" to resolve, as the database holds them; with cargaComCTe (a load
// whose notes have CT-e) every NF-e of a CT-e's trip order authorised before a send; FS-DA
// needs a reason.
bool verificaSelecaoEnvioCTe(db::Dataset& selecao, const QString& Operacao, const TFormaEmissao& modo, bool cargaComCTe,
                             const AvisoSelecao& aviso);

// The authority's reply read by the kit's readers: the kit's interpretarRetornoDocumento
// (RetornoNFeKit.h), with the mode's name kept (the reply's, else the mode sent in).
TRetornoManager interpretarRetornoCTe(double id_cte, const edoc_kit::TRetornoManager& entrada, const QString& modo);
using InterpretacaoCTe = std::function<TRetornoManager(double, const edoc_kit::TRetornoManager&, const QString&)>;

class EnvioCTeKit {
public:
    EnvioCTeKit(ComponenteCTe componente, LogCTe log);

    // The screen's current CT-e mode and contingency reason, read at each CT-e.
    std::function<TFormaEmissao()> formaEmissao = [] { return TFormaEmissao{}; };
    InterpretacaoCTe interpretarRetorno = interpretarRetornoCTe;
    CsrtCTe csrt = csrtDoCTe;
    // Called with a step's name where a run may be stopped in tests ("cte-reservado" after a
    // claim, "cte-enviado" after the component answered).
    std::function<void(const char* ponto)> pontoDeTeste;

    // Each CT-e of the selection (ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO) whose number is in
    // ordemGrade, in that order (the grid's display order; a number the grid does not show is
    // not sent). A CT-e failing the pre-send checks or already claimed elsewhere is skipped; a
    // failure of the component or an exception reply ends the run (raised); a failure after the
    // reply was read is logged red and the run goes on. Returns the last CT-e's result.
    TRetornoManager enviarLoteCTe(db::Dataset& selecao, const QStringList& ordemGrade);
    TRetornoManager consultarCTe(const QString& chave, double id_cte);
    // Consults the CT-e; one registered in EPEC that the authority does not hold yet (mode 2, in
    // processing, its signed CT-e stored) is transmitted as it was signed to the authorisation
    // service, its key and emission type 4 kept: authorised or denied, its state and file are
    // written; refused, it stays in processing with the reason logged. A reply of another CT-e or
    // without a state is a failure logged with its reason.
    TRetornoManager resolverCTe(double id_cte, const QString& chave);
    // Resolve of every selected CT-e (the selection checked by the caller); only in mode Normal.
    void resolverLoteCTe(db::Dataset& selecao, const AvisoSelecao& aviso);
    void atualizarSituacaoCTe(const TRetornoManager& r, bool Resolvendo);
    void exibirRetornoCTe(const TRetornoManager& r);
    // arquivo_cte := the text when it is not empty; "Problemas ao setar o XML no CTe!\r" + error.
    void gravarXMLCTe(const QStringList& xml, double id_cte);

private:
    void ponto(const char* nome);
    // The signed CT-e of an EPEC CT-e still to be transmitted; none for any other CT-e.
    std::optional<QString> epecPorRegularizar(double id_cte, const QString& chave);
    TRetornoManager regularizarEpecCTe(double id_cte, const QString& chave, const QString& xml);

    ComponenteCTe componente_;
    LogCTe log_;
};

// The component's mode of a name of the CT-e mode list ("NORMAL", "FS-DA", "SVC-SP", "SVC-RS",
// "EPEC", "NFF", compared upper-cased); nullopt for any other name, which leaves the mode.
std::optional<edoc_kit::TModoOperacao> ModoOperacaoCTe(const QString& nome);

} // namespace torka::edoc::kit
