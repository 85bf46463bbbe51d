/*
 * Builds the query that reads a note's observation text from both the output and the entry note
 * tables, reopens the caller's query with it for the first selected row, and hands that open query
 * to the editing screen.
 */
#include "edoc/frame/documentos/ObservacoesNota.h"

#include "edoc/frame/auxiliares/U_eDocObservacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::edoc {

QString SqlObservacoesNota()
{
    return QStringLiteral("SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES, NS.ID_NOTA_FISCAL FROM TORKA_MAT.NOTA_SAIDA NS "
                          "WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL "
                          "UNION ALL SELECT 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES, NE.ID_NOTA_FISCAL "
                          "FROM TORKA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
}

void AbreEditorObservacoes(QWidget* dono, IImplementsEdoc* tela, const QString& situacao, db::Query& observacoes)
{
    EditaObservacoes(dono, tela, observacoes, situacao);
}

void ObservacoesDaNota(QWidget* dono, IImplementsEdoc* tela, db::Dataset& selecao, db::Query& observacoes)
{
    // The selection is put on its first row once and not moved again here, so the note id bound to
    // the query and the SITUACAO given to the editor come from the same document.
    selecao.First();
    const Variant nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
    observacoes.Close();
    observacoes.SQL().SetText(SqlObservacoesNota());
    observacoes.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetValue(nota);
    observacoes.Open();
    AbreEditorObservacoes(dono, tela, selecao.FieldByName(QStringLiteral("SITUACAO")).AsString(), observacoes);
}

} // namespace torka::edoc
