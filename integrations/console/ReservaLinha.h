// What the integrations that send to an outside service share so that nothing goes out twice:
// a database connection of their own, whose statements commit by themselves apart from any
// transaction of the caller's connection, and the claim of one run on one row.
//
// The claim lives in two columns of the row: who holds it (station, process and run) and since
// when. It is taken by one statement that only one run can win (the claim empty, or not renewed
// for the minutes given), renewed before each send and given up when the object goes. A run
// killed half-way leaves its claim; the next run takes it over once it is that old.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace torka::integrations {

// A database of its own under the alias, reaching the main connection's database: logged in
// with the installation's login of the integrations (Banco/UsuarioIntegracao and
// SenhaIntegracao) when it sets one, else with the main connection's connection data (never a
// password the host session did not hand over); the set-up run after it connects; "Não foi
// possível conectar ao banco de dados." without a main connection.
std::unique_ptr<db::Database> ConexaoPropria(const QString& alias, std::function<void(db::Database&)> preparo);

// Where a claim is kept: the table, its key column and the two claim columns (names fixed by
// the code that claims, never taken from outside).
struct ColunasReserva {
    const char* tabela;
    const char* chave;
    const char* dono;
    const char* momento;
};

class ReservaLinha {
public:
    // The claim on the row whose key is `chave`. `conexao` opens the claim's own connection
    // when it is first needed (none: ConexaoPropria with the role and NLS set-up).
    ReservaLinha(ColunasReserva colunas, double chave, double minutos,
                 std::function<std::unique_ptr<db::Database>()> conexao = {});
    ~ReservaLinha();
    ReservaLinha(const ReservaLinha&) = delete;
    ReservaLinha& operator=(const ReservaLinha&) = delete;

    // Whether this run now holds the row (its claim was free or stale).
    bool Toma();
    // The claim renewed before a send; false when another run has taken it over.
    bool Renova();
    // The caller made the row with this claim in it (a statement of Executa).
    void Assume() { tomada_ = true; }
    bool Tomada() const { return tomada_; }
    const QString& Dono() const { return dono_; }

    // A statement on the claim's connection with :chave, :dono and the values given bound; the
    // rows it changed.
    int Executa(const QString& sql, std::initializer_list<std::pair<const char*, double>> valores = {});
    db::Database& Conexao();

private:
    ColunasReserva colunas_;
    double chave_, minutos_;
    QString dono_;
    bool tomada_ = false;
    std::function<std::unique_ptr<db::Database>()> abre_;
    std::unique_ptr<db::Database> base_;
};

} // namespace torka::integrations
