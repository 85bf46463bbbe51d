// The four actions of the financial approval worklist on the rows the user
// selected: visa, approval, refusal (through TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO,
// which signs for the session's own user) and redirection (a plain update).
//
// Every selected row is judged by itself: the package refuses a row whose user
// right, situation, creator, visa or closed accounting period forbids the act,
// and the redirection re-reads each row's situation; such a row is skipped and
// listed with its reason while the others go on. The run is one transaction with a
// savepoint per row, committed once at its end: a run cut short (the process
// killed, an error that ends the transaction) leaves none of its rows signed, and
// a competing run on the same rows waits for it and then finds them signed. The
// user's own rows are skipped by visa and approval without calling the package
// (nobody visas or approves what they created, nor approves what they visaed).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace torka::db {
class Database;
}

namespace torka::payables {

// One selected row of the worklist, as its grid holds it.
struct ItemAprovacao {
    QString Tipo;          // "T" title, "M" bank movement, "I" instruction, "O" occurrence
    double Chave = 0;
    QString Criacao;       // the creator
    QString UsuarioVisto;  // the user of its visa record
};

enum class AcaoAprovacao { Vistar, Aprovar, NaoAprovar };

struct ItemIgnorado {
    ItemAprovacao Item;
    QString Motivo;
};

struct ResultadoAprovacao {
    int Feitos = 0;
    std::vector<ItemIgnorado> Ignorados;
    // "Itens não processados:" and one line per skipped row; empty when none was.
    QString Resumo() const;
};

// The procedure of a kind and act ("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR_MOVIMENTO");
// empty for an unknown kind.
QString ProcedimentoAprovacao(const QString& tipo, AcaoAprovacao acao);

// Runs the act on each row in the given (selection) order; usuario is the session's
// database user, compared trimmed with each row's creator and visa user. In a
// transaction the caller holds open, the rows are savepoints of it and the commit
// is the caller's. aposItem, when given, is called after each row, done or skipped.
ResultadoAprovacao ExecutaAprovacao(db::Database& database, AcaoAprovacao acao,
                                    const std::vector<ItemAprovacao>& itens, const QString& usuario,
                                    const std::function<void(const ItemAprovacao&)>& aposItem = {});

// The approval modes ("V", "A") of the users a row may be redirected to, from the
// user's own mode and the row's situation; empty when the row may not be redirected.
QStringList ModosCandidatosRedirecionamento(const QString& modoUsuario, const QString& situacao);

// The users every selected row may be redirected to: the modes allowed for all of
// them (each row's situation read again from the database), rows that may not be
// redirected at all left out and listed. Candidates never include the user.
struct CandidatosRedirecionamento {
    QStringList Modos;               // empty: nobody may take the rows
    std::vector<ItemAprovacao> Itens;  // the rows that may be redirected
    std::vector<ItemIgnorado> Ignorados;
    // The candidate list for the search dialog: NOME "Nome", USERNAME "Username".
    QString Sql() const;
};
CandidatosRedirecionamento CandidatosParaRedirecionar(db::Database& database, const QString& modoUsuario,
                                                      const std::vector<ItemAprovacao>& itens);

// The situation of an item as stored now ("" when the item is gone).
QString SituacaoAtual(db::Database& database, const QString& tipo, double chave);

// Redirects the rows to a user: USUARIO_REDIRECIONAMENTO and DATA_REDIRECIONAMENTO of
// each item, the user name bound as text. The target must be a user allowed to
// approve payments; each row's situation is read again (approved and refused rows
// are skipped and listed).
ResultadoAprovacao Redireciona(db::Database& database, const std::vector<ItemAprovacao>& itens,
                               const QString& usuarioDestino, const QStringList& modosPermitidos);

} // namespace torka::payables
