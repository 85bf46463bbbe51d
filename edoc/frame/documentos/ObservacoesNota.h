// The observation editor of the managers' selected documents, the same on the server manager
// and the kit screen: the note's text as output note ('ns', OBSERVACOES_CORPO) or entry note
// ('ne', OBSERVACOES_ADICIONAIS) of the first selected note, or another document's text the
// screen reads, edited in TF_eDocObservacao.
#pragma once

#include <QString>

class QWidget;

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

class IImplementsEdoc;

// Q_Observacoes of a note (:ID_NOTA_FISCAL): TIPO, OBSERVACOES, ID_NOTA_FISCAL.
QString SqlObservacoesNota();

// The editor over the open observation query (its row's TIPO), for a document in the state
// situacao, owned by dono and told the screen; shown modally and released.
void AbreEditorObservacoes(QWidget* dono, IImplementsEdoc* tela, const QString& situacao, db::Query& observacoes);

// The first note of a selection already checked: observacoes reopened for it, then its editor.
void ObservacoesDaNota(QWidget* dono, IImplementsEdoc* tela, db::Dataset& selecao, db::Query& observacoes);

} // namespace torka::edoc
