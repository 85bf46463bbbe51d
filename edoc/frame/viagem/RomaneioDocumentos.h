// What the managers' load page prints and exports of its marked invoices, the same on the
// server manager and the kit screen: the commitment term of their loads, printed from the
// document template of the company's sales parameters without its screen, and the load list
// to a spreadsheet file.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace torka::db {
class Dataset;
class Query;
}
namespace torka::ui {
class DBGrid;
}

namespace torka::edoc {

// The template printer without its screen: the template and its text parameters.
using ImprimeModelo = std::function<void(double idDocumento, const QHash<QString, QString>& parametros)>;
// TF_ImprimeDocumento's ImprimeDocumentoSemTela.
void ImprimeModeloSemTela(double idDocumento, const QHash<QString, QString>& parametros);

// The distinct loads (SEQUENCIAL_ROMANEIO) of the invoices, in order; key 1 of
// TORKA.CLAUSULA_IN holds the invoices afterwards.
QStringList CargasDasNotas(const QList<double>& notas);

// The term of the loads of the marked invoices (their ID_NOTA_FISCAL) from the template
// idDocumentoTermo (null: the warning that the sales parameters lack it, and nothing else).
// The template gets one parameter, SEQUENCIAL_ROMANEIO, the loads joined with CR LF; no load,
// no print.
void ImprimeTermoCompromisso(const QList<double>& notasMarcadas, const QVariant& idDocumentoTermo,
                             const std::function<void(const QString& aviso)>& avisa, const ImprimeModelo& imprime);

// "Termo Compromisso" of a load page: the template of the sales parameters (opened for the
// company by abreParametros when closed) and the rows of the load list marked (SEL 1).
void btnTermoCompromissoClick(db::Dataset& romaneio, db::Query& parametrosVendas, const std::function<void()>& abreParametros,
                              const std::function<void(const QString& aviso)>& avisa, const ImprimeModelo& imprime);

// "Exportar para Excel" of the load page: the grid's rows to the spreadsheet file the user
// chooses, when the list has any.
void btnExportaRomaneioExcelClick(db::Dataset& romaneio, ui::DBGrid* grade);

} // namespace torka::edoc
