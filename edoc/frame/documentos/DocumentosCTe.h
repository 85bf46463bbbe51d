// The transport documents of the CT-e a manager selected (TORKA.CLAUSULA_IN key 16): the
// service contract of a subcontracted trip ("CO") and the carrier's declaration ("DE"), both
// users' templates filled per CT-e; the freight letter ("CA") and the trip's fuelling ("AB"),
// which the manager prints. A template's statements read their CT-e from key 17; a detail
// statement takes its parameters from its master's current row.
#pragma once

#include "edoc/frame/modelos/ModelosDocumento.h"
#include "platform/db/DataSource.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace torka::edoc {

// One row of the list: a kind of document of one CT-e.
struct DocumentoCTe {
    double idModelo = 0;
    QString tipo;           // "CO", "DE", "CA", "AB"
    QString nomeArquivo;    // the template's file name, "-" and the CT-e id
    QByteArray modelo;
    QString tipoDocumento;  // the template's TIPO ("R" a report layout)
    double idCte = 0;
    QString situacao;
    int formaEmissao = 0;
    QString numeroDocumento;
};

// The list statement (ppQ_Reports) over the CT-e of key 16, ordered by CT-e and kind.
extern const QString kSqlDocumentosCTe;
std::vector<DocumentoCTe> DocumentosDosCTe();

// The warning of the first CT-e of normal emission (FORMA_EMISSAO 1) not authorised; a CT-e
// of a contingency form passes.
std::optional<QString> CTeNaoAutorizado(const std::vector<DocumentoCTe>& documentos);

// The statements of a template opened for the CT-e of key 17: "RBspd_" + NOME, each with its
// data source; a detail statement is linked to its master's source, so it is
// opened again whenever the master moves.
struct ConsultasCTe {
    struct Consulta {
        ConsultaModelo definicao;
        std::unique_ptr<db::Query> query;
        std::unique_ptr<db::DataSource> fonte;
    };
    std::vector<Consulta> consultas;
    db::Query* query(const QString& nome) const;
    ConsultasCTe() = default;
    ConsultasCTe(ConsultasCTe&&) noexcept = default;
    ConsultasCTe& operator=(ConsultasCTe&&) noexcept = default;
    ~ConsultasCTe();  // the links to the masters undone first
};
ConsultasCTe AbreConsultasCTe(const ModeloDocumento& modelo);

// The files of an office template for one CT-e: one document per record of each top-level
// statement, named as the template's file with "-", the CT-e id and the record's number before
// the extension; a template without a top-level statement opens no document.
QStringList GeraDocumentosCTe(const ModeloDocumento& modelo, double idCte, const QString& pasta);

// A report template over the pipelines "RBpp_" + NOME of its linked statements; the layout is
// the one stored in the template's row (found by the template's id).
struct RelatorioCTe {
    ConsultasCTe consultas;
    std::vector<std::unique_ptr<report::DatasetPipeline>> pipelines;
    std::unique_ptr<report::Report> relatorio;
    RelatorioCTe();
    ~RelatorioCTe();
    RelatorioCTe(RelatorioCTe&&) noexcept;
};
RelatorioCTe MontaRelatorioCTe(const ModeloDocumento& modelo);

} // namespace torka::edoc
