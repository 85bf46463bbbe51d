// The CT-e conference copy (DacteConferencia for CT-e issued by the system, ppRCT for manual
// ones): a DACTE laid out by the manager itself for a CT-e the authority has not authorised,
// so the office can check it. The CT-e are those under TORKA.CLAUSULA_IN key 5 (manual: key
// 25); each starts a sheet, and each sheet's label counts the sheets of its own CT-e ("1/1"
// for a CT-e of one sheet, whatever the CT-e before it printed).
#pragma once

#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "platform/db/Query.h"

#include <QString>

#include <memory>

namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::edoc {

// Q_DacteConferencia (:manual 0 reads key 5, 1 key 25), one row per CT-e by id.
QString SqlDacteConferencia();
// Q_DocDacte (:ID_CTE): the documents carried, in row order.
QString SqlDocDacte();
// Q_ServicoDacte (:ID_CTE): the service components, then the line "TARIFA".
QString SqlServicoDacte();
// "#,0.00" on the amounts of the conference CT-e (Q_DacteConferenciaAfterOpen).
void FormataDacteConferencia(db::Dataset& q);

// The document line (ppDetailBand6): a document without an NF-e key shows its description and
// the issuer's document; one with a key shows the key line.
struct LinhaDocumentoDacte {
    bool descricao = false;  // ppDBDocumentoDescricao and ppDBcpfEmitente
    bool chave = false;      // ppDBChave
};
LinhaDocumentoDacte RegraLinhaDocumentoDacte(const QString& chaveNFe);

class ConferenciaCTe {
public:
    explicit ConferenciaCTe(bool manual);
    ~ConferenciaCTe();
    ConferenciaCTe(const ConferenciaCTe&) = delete;
    ConferenciaCTe& operator=(const ConferenciaCTe&) = delete;

    // Opens the CT-e of the key; false when there is none.
    bool abre();
    // The report laid out once, its sheets numbered per CT-e, ready for the screen or printer.
    report::Report& prepara();

    db::Query Q_DacteConferencia, Q_DocDacte, Q_ServicoDacte;

private:
    void monta();
    bool manual_;
    std::unique_ptr<report::Report> relatorio_;
    std::unique_ptr<report::DataPipeline> ppDacte_, ppDocumentos_, ppServicos_, ppUmaLinha_;
};

// The conference copies of the key's CT-e on the screen or the printer; nothing when the key
// lists none.
void ImprimeConferenciaCTe(bool manual, bool naTela, const SaidaConferencia& saida);

} // namespace torka::edoc
