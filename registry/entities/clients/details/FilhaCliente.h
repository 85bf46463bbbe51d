// One child table of a client as its editor keeps it: the list query with cached updates and
// its own insert, update and delete statements keyed on the row's key, the defaults of a new
// row (key from the table's sequence, the parent's code) and the writes at once on the entity
// editor's connection inside its transaction, each one savepoint (see GravaNaTransacao). The
// tables themselves are described once, in TabelasFilhas.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

#include <functional>

namespace torka::registry {

class CadastroEntidade;

// A child table: the query's name, the table, its key and the key's sequence, the columns an
// insert writes (key and parent included) and an update writes, the list statement (one
// parameter, the parent's column), the parent column. A quoted column ("DEFAULT") keeps its
// quotes in the statements; its parameter and field go without them. With todasAntigas the
// update and the delete match the row on every written column's old value, so a row changed
// in the database meanwhile is not overwritten.
struct DescricaoFilha {
    const char* nome;
    const char* tabela;
    const char* chave;
    const char* sequencia;
    const char* colunas;
    const char* alteradas;
    const char* selecao;
    const char* pai = "CODIGO_CLIENTE";
    bool todasAntigas = false;
};

class FilhaCliente {
public:
    FilhaCliente(CadastroEntidade& entidade, const DescricaoFilha& descricao);
    FilhaCliente(const FilhaCliente&) = delete;
    FilhaCliente& operator=(const FilhaCliente&) = delete;

    // (Re)opens the rows of the parent (a client code, or the entity for its properties).
    void Abre(double pai);
    // Appends a new row (its defaults set).
    void Novo();
    // Posts the pending change and writes it at once; a refused check (EAbort) or a refused
    // write leaves the row in editing with its values and nothing written.
    void Grava();
    // Grava for a row the caller made itself: a refused write drops the row again.
    void GravaOuDescarta();
    // Deletes the current row and writes the deletion at once.
    void Exclui();
    // "Deseja excluir registro?" (or the list's own question); Yes deletes the current row at once.
    // False when there was no row or the answer was No.
    bool ExcluiPerguntando(const QString& pergunta = QString());
    // Saves the row, asks for a file (*.txt, *.pdf, *.doc, *.xls) and runs atualizacao with the
    // file's bytes (:ARQUIVO), its name without folder (:NOME) and the row's key (:CHAVE) inside
    // the entity editor's transaction; the row goes back to editing with the name in campoNome.
    // A cancelled dialog writes nothing and keeps the stored name.
    void AnexaArquivo(const QString& atualizacao, const char* campoNome);
    // Reads the name and the bytes of the current row's file (leitura, by :CHAVE), writes them into
    // the private folder under the name made a plain file name and hands the file to the
    // platform's open. False when the row has no file.
    bool AbreArquivoGuardado(const QString& leitura) const;
    double Pai() const { return pai_; }
    bool EmEdicao() const;

    // More defaults of a new row, after the key and the parent's code.
    std::function<void(db::Dataset&)> aoNovo;

    CadastroEntidade& entidade;
    const DescricaoFilha& descricao;
    db::Query q;
    db::DataSource ds{&q};
    db::UpdateSQL upd;

private:
    double pai_ = 0;
};

// The field helpers the child-table rules share.
namespace campos {
inline db::Field& Campo(db::Dataset& q, const char* campo) { return q.FieldByName(QLatin1String(campo)); }
inline bool Vazio(const db::Dataset& q, const char* campo)
{
    return q.FieldByName(QLatin1String(campo)).AsString().trimmed().isEmpty();
}
inline bool EmEdicao(const db::Dataset& q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}
// The field destino := coluna of tabela for the row's field codigo (looked up by chave, with the
// filter); Null when the code is blank or has no row.
void DescricaoDoCodigo(db::Dataset& q, const char* destino, const char* tabela, const char* coluna, const char* chave,
                       const char* codigo, const QString& filtro = {});
} // namespace campos

// The insert, update and delete statements of a description.
QString InsercaoDe(const DescricaoFilha& d);
QString AlteracaoDe(const DescricaoFilha& d);
QString ExclusaoDe(const DescricaoFilha& d);

} // namespace torka::registry
