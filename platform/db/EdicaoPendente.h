// The pending edit of a form that must write all of its sub-editors' changes at OK, or none of
// them at Cancel, without holding the database's write lock while its user thinks.
//
// While the edit is open, the form and its sub-editors write as they always did, on their one
// connection, inside a transaction; every row they insert, change or delete is also noted in
// memory (table, row, values before and after). When the program is about to wait for its user
// (the event loop has nothing left to do), the transaction is rolled back and the connection is
// left read-only: the file is free for every other workstation, and the pending changes live only
// in the note. At the next event the transaction is opened again and the note played back first,
// so the form goes on seeing and writing its own pending rows. Grava plays it back one last time
// and commits; Descarta drops it. A killed process leaves nothing behind.
//
// Playing back checks what was first read: a row changed or deleted here must still hold, in the
// columns changed, the values it held when this form wrote it; a row inserted here must not clash
// with one another workstation inserted meanwhile. A change that no longer fits is left out and
// reported (Conflito), and Grava refuses: nothing of the form's is written over another
// workstation's change, and nothing is lost without the user being told.
//
// Sequence numbers drawn while the edit is open are kept as drawn (the sequence's row is written
// on its own before the file is let go), so a number is handed out once, as an Oracle sequence.
//
// Without a running event loop (a job, a test that drives the form by its calls) the transaction
// simply stays open until Grava or Descarta; so it does through a wait that comes while a
// savepoint of the code is open (a question asked in the middle of a save), until it closes.
#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace torka::db {
class Database;
}

namespace torka::db {

class EdicaoPendente : public QObject {
public:
    // nomeDaBase: the connection's alias ("Data_Base").
    explicit EdicaoPendente(const QString& nomeDaBase);
    // Drops an edit still open.
    ~EdicaoPendente() override;
    EdicaoPendente(const EdicaoPendente&) = delete;
    EdicaoPendente& operator=(const EdicaoPendente&) = delete;

    // The edit open on the connection, by any form (nullptr when none).
    static EdicaoPendente* DaBase(db::Database& base);

    // Opens the edit (its transaction). Raises a DatabaseError when the connection already has a
    // transaction of someone else's, or an edit of another form.
    void Abre();
    bool Aberta() const { return aberta_; }
    // Inside the open edit, makes sure its transaction is open and played back (before a write).
    void Retoma();
    // Rolls the transaction back, keeping the note; the connection stays read-only until Retoma.
    void Suspende();
    // Whether any row is pending.
    bool Pendente() const { return !mudancas_.empty(); }
    // The tables whose pending changes no longer fit what another workstation wrote (empty when
    // every change fits).
    QString Conflito() const;

    // Commits every pending change and closes the edit. Returns false, with the edit left open
    // and pending, when a change no longer fits (Conflito); a failing commit raises its error
    // with the edit closed and its changes dropped.
    bool Grava();
    // Drops every pending change and closes the edit.
    void Descarta();
    // The form's own save committed the open transaction, the pending changes played back into
    // it with its own rows: the edit ends with nothing pending.
    void Gravada();

    // "Este registro foi alterado por outra estação de trabalho ..." for the tables of Conflito.
    static QString MensagemConflito(const QString& tabelas);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct LiberaValor {
        void operator()(sqlite3_value* v) const;
    };
    using Valor = std::unique_ptr<sqlite3_value, LiberaValor>;
    struct Mudanca {
        int operacao = 0;
        std::string tabela;
        long long linhaAntes = 0;
        long long linhaDepois = 0;
        std::vector<Valor> antes;
        std::vector<Valor> depois;
    };
    struct Tabela {
        std::vector<std::string> colunas;
        bool chaveELinha = false;  // INTEGER PRIMARY KEY: the row number is the key itself
    };

    static int AoRastrear(unsigned tipo, void* contexto, void* instrucao, void* texto);
    void rastreia(bool sim);
    static void AoMudar(void* contexto, sqlite3* db, int operacao, const char* base, const char* tabela,
                        long long linha1, long long linha2);
    void anota(sqlite3* db, int operacao, const char* tabela, long long linha1, long long linha2);
    const Tabela& tabela(const std::string& nome);
    bool reproduz(Mudanca& m);
    long long linha(const std::string& tabela, long long original) const;
    void somenteLeitura(bool sim);
    void escuta(bool sim);
    void fecha();
    bool transacaoTerminouGravada();
    sqlite3* handle() const;

    db::Database& base() const;
    QString nome_;
    bool aberta_ = false;
    bool retomada_ = false;
    bool ocupada_ = false;
    bool reproduzindo_ = false;
    bool falhaAoAnotar_ = false;
    bool somenteLeitura_ = false;
    std::vector<Mudanca> mudancas_;
    std::map<std::string, long long> sequencias_;  // drawn in this round: the last number
    long long ciclo_ = 0;
    std::map<std::string, Tabela> tabelas_;
    std::map<std::pair<std::string, long long>, long long> linhasNovas_;
    std::set<std::string> conflitos_;
    // The savepoints of the session's own code open inside the transaction, innermost last, each
    // with the size of the note when it was taken (undoing to it undoes the note's tail too): while
    // one is open the transaction cannot be let go (its savepoint would be lost).
    std::vector<std::pair<std::string, size_t>> pontos_;
    QMetaObject::Connection aguardar_;
};

} // namespace torka::db
