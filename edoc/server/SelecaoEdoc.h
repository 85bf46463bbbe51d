// What the manager screen does with the documents the user marked, as routines over its list
// queries: the marks (select all, clear all, invert, the first N only), handing the marked
// documents to SQL through TORKA.CLAUSULA_IN, the invoicing-date control, and the user's
// printing preference (TORKA.USUARIO_PREFERENCIAS).
#pragma once

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

enum class Marcacao { Todos, Nenhum, Inverter };

// Walks the rows in their order and sets SEL (1 or 0) or flips it; with limite >= 0 only the
// first limite rows are selected and the others cleared. The dataset's controls are disabled
// meanwhile; the current row is restored to the first.
void MarcaLinhas(db::Dataset& q, Marcacao marcacao, int limite = -1);

// Clears the key and inserts campoId of every row whose SEL is 1; the number of those rows
// whose campoReentrega reads "Sim" (0 without that column).
int InsereSelecionados(db::Dataset& q, const QString& campoId, int chave, const QString& campoReentrega = QString());
// The same for a list the user is ticking: a pending edit is posted first, and the rows are read
// where the dataset holds them, so its current record stays (no scroll event runs) and the view
// keeps its place. The number of rows inserted.
int InsereMarcadosSemMover(db::Dataset& q, const QString& campoId, int chave);

// The refusal of the invoicing-date control for a note's exit date, or nullopt when the date
// is open and equal to the note's: the date must have a control row of the company that is
// neither prepared ("P") nor closed ("F"). dataFaturamento is "dd/mm/yyyy".
std::optional<QString> validarDataFaturamento(const QString& dataFaturamento, const DateTime& dataSaida, int empresa);

// The user's entity (TORKA_RH.FUNCIONARIO whose upper-cased username is the trimmed database
// user); Null when none.
Variant EntidadeDoUsuario();
// The company's server printers: the setting split at ";", each part trimmed, empty ones out.
QStringList ImpressorasEdoc(const QString& impressorasEdoc);

struct PreferenciaImpressao {
    bool existe = false;
    double id = 0;
    bool utilizaImpressaoEdoc = false;
    QString impressora;
};
PreferenciaImpressao carregarPreferenciasUsuario(const Variant& entidade);
// Writes the preference (a new row takes its key from TORKA.SQ_USUARIO_PREFERENCIAS); a ticked
// box keeps the printer given (or the stored one when empty), a clear box stores 0 and no
// printer.
void gravarPreferenciasUsuario(PreferenciaImpressao& p, const Variant& entidade, bool marcado, const QString& impressora);

// The first 100 characters of the state's description.
QString descricaoSituacao(const QString& situacao);
// TIPO_DOCUMENTO of the note (1 exit); Null when it does not exist.
Variant tipoDocumentoNFe(double id_nota_fiscal);
// Marks the note printed (state "A"); a failure raises "Problemas ao setar a situação da Nota
// para Impressa! \r" + the error's message.
void setarNFeImpressa(double id_nota_fiscal);

} // namespace torka::edoc
