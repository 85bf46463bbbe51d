// Users' document templates as the database keeps them (TORKA.MODELO_DOCUMENTO with its
// statements and parameters) and the preparation of their data: the template a user's document
// group may use, its parameter rows, its statements run with the pane's values, and the
// documents filled per record.
//
// A template's statements are the users' own text: each must be one SELECT (or WITH) and runs
// inside a transaction (a savepoint of an open one) that is rolled back once its rows are
// read, its values always bound as parameters; any other statement is refused naming the
// template. The document group admits the current database user by equality of the name.
#pragma once

#include "edoc/frame/modelos/PreenchimentoModelo.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/values/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace torka::report {
class Report;
}

namespace torka::edoc {

struct ModeloDocumento {
    double id = 0;
    QString descricao, tipo, nomeArquivo;
    QByteArray modelo;
    bool relatorio() const { return tipo == QLatin1String("R"); }
};

struct ParametroModelo {
    QString nome, label, tipo, valorDefault;
    int tamanho = 0, ordem = 0;
    bool pesquisaDescricao = false, interno = false;
    double idConsulta = 0;
    // The pane's kinds, compared upper-cased: "CARACTER", "NUMÉRICO", "DATA", "LISTA DE VALORES".
    bool lista() const;
};

struct ConsultaModelo {
    double id = 0;
    QString nome, comando, nomeMaster;
    bool topo() const { return nomeMaster.isEmpty(); }
};

// The description of template id when a document group of the current database user holds
// it; nullopt otherwise.
std::optional<QString> DescricaoModeloDoUsuario(double id);
std::optional<ModeloDocumento> LeModelo(double id);
// Its parameter rows by ORDEM (the internal ones too when asked).
std::vector<ParametroModelo> ParametrosDoModelo(double id, bool comInternos);
// Its data statements (lookups left out), the top-level ones first.
std::vector<ConsultaModelo> ConsultasDoModelo(double id);

// Refuses (raises, naming the template) a statement that is not one SELECT or WITH.
void VerificaSomenteLeitura(const QString& comando, const QString& modelo);

// The pane's values by parameter name (letter case ignored): a text or number as its text, a
// date as a date, a list as its lines joined by line feeds.
using ValoresParametros = QHash<QString, Variant>;

// Writes the lines of every list parameter to TORKA.CLAUSULA_IN under its ORDEM, each key
// cleared first.
void AtribuiListas(const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores);

// Runs one statement of the template with the pane's values (a statement parameter the pane
// has no value for takes its row's VALOR_DEFAULT, except an internal one, which stays
// without value), all its rows read; the query is left open on its first row.
std::unique_ptr<db::Query> AbreConsulta(const ModeloDocumento& modelo, const ConsultaModelo& consulta,
                                        const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores);

// The records of a query as marker fields (name and value as text).
std::vector<CamposRegistro> RegistrosDe(db::Query& consulta);

// The file name of a template's file, reduced to its base name ("C:\x\termo.docx": "termo.docx").
QString NomeArquivoSeguro(const QString& nomeArquivo);

// Fills the office template with every record of each top-level statement, one document per
// record, written into pasta as the template's file name with the document's number (0 on)
// before its extension; a template without top-level statements is written once, unfilled.
// Returns the files in order.
QStringList GeraDocumentos(const ModeloDocumento& modelo, const std::vector<ConsultaModelo>& consultas,
                           const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores,
                           const QString& pasta);

// A report template made ready to print: its stored layout over the pipelines "RBpp_" + NOME
// of its statements' queries, which it keeps.
struct RelatorioModelo {
    std::vector<std::unique_ptr<db::Query>> consultas;
    std::vector<std::unique_ptr<report::DatasetPipeline>> pipelines;
    std::unique_ptr<report::Report> relatorio;
    RelatorioModelo();
    ~RelatorioModelo();
    RelatorioModelo(RelatorioModelo&&) noexcept;
};
RelatorioModelo MontaRelatorioModelo(const ModeloDocumento& modelo, const std::vector<ConsultaModelo>& consultas,
                                     const std::vector<ParametroModelo>& parametros, const ValoresParametros& valores);

} // namespace torka::edoc
