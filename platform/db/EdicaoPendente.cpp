// The pre-update hook is part of the engine's interface only with this set.
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK
#endif
#include <sqlite3.h>

#include "platform/db/EdicaoPendente.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/TablePrivileges.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace torka::db {

namespace {

// The edit open on each connection.
std::map<const db::Database*, EdicaoPendente*>& Abertas()
{
    static std::map<const db::Database*, EdicaoPendente*> abertas;
    return abertas;
}

// One engine statement, finalized when it goes.
class Instrucao {
public:
    Instrucao(sqlite3* db, const std::string& texto)
    {
        if (sqlite3_prepare_v2(db, texto.c_str(), static_cast<int>(texto.size()), &st_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }
    ~Instrucao() { sqlite3_finalize(st_); }
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* operator*() const { return st_; }
    int passo() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }

private:
    sqlite3_stmt* st_ = nullptr;
};

std::string Aspas(const std::string& nome) { return '"' + nome + '"'; }

bool Numerico(int tipo) { return tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT; }

// Whether two engine values are the same value (the storage rules keep one class per kind).
bool Iguais(sqlite3_value* a, sqlite3_value* b)
{
    const int ta = sqlite3_value_type(a);
    const int tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return ta == tb;
    if (Numerico(ta) && Numerico(tb)) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
            return sqlite3_value_int64(a) == sqlite3_value_int64(b);
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    }
    if (ta != tb)
        return false;
    const void* da = ta == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
    const int na = sqlite3_value_bytes(a);
    const void* db = tb == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
    const int nb = sqlite3_value_bytes(b);
    return na == nb && (na == 0 || std::memcmp(da, db, static_cast<size_t>(na)) == 0);
}

// "torka_ven__entidade" as the user knows it: "TORKA_VEN.ENTIDADE".
QString NomeDaTabela(const std::string& tabela)
{
    return QString::fromStdString(tabela).replace(QStringLiteral("__"), QStringLiteral(".")).toUpper();
}

} // namespace

void EdicaoPendente::LiberaValor::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

EdicaoPendente::EdicaoPendente(const QString& nomeDaBase) : nome_(nomeDaBase) {}

db::Database& EdicaoPendente::base() const { return db::Database::ByName(nome_); }

EdicaoPendente::~EdicaoPendente()
{
    try {
        Descarta();
    } catch (...) {
        // The connection went away first: nothing is left to roll back.
    }
    fecha();
}

EdicaoPendente* EdicaoPendente::DaBase(db::Database& base)
{
    const auto i = Abertas().find(&base);
    return i == Abertas().end() ? nullptr : i->second;
}

sqlite3* EdicaoPendente::handle() const { return base().session().handle(); }

QString EdicaoPendente::MensagemConflito(const QString& tabelas)
{
    return QStringLiteral("Este registro foi alterado por outra estação de trabalho depois de aberto aqui (%1).\r"
                          "Nada foi gravado: saia sem gravar e abra o registro de novo para ver os dados atuais.")
        .arg(tabelas);
}

QString EdicaoPendente::Conflito() const
{
    QStringList nomes;
    for (const std::string& t : conflitos_)
        nomes << NomeDaTabela(t);
    if (falhaAoAnotar_)
        nomes << QStringLiteral("?");
    return nomes.join(QStringLiteral(", "));
}

void EdicaoPendente::Abre()
{
    if (aberta_)
        return;
    if (EdicaoPendente* outra = DaBase(base()); outra && outra != this)
        throw db::DatabaseError(QStringLiteral("Já existe uma edição aberta nesta conexão"));
    if (base().InTransaction())
        throw db::DatabaseError(QStringLiteral("Já existe uma transação ativa"));
    mudancas_.clear();
    conflitos_.clear();
    sequencias_.clear();
    falhaAoAnotar_ = false;
    aberta_ = true;
    Abertas()[&base()] = this;
    try {
        Retoma();
    } catch (...) {
        fecha();
        throw;
    }
    escuta(true);
}

void EdicaoPendente::somenteLeitura(bool sim)
{
    if (sim == somenteLeitura_)
        return;
    // The pragma expires the connection's statements: a list still reading is read to its end first.
    db::EngineSession& sessao = base().session();
    sessao.finishCursors();
    sessao.exec(sim ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
    somenteLeitura_ = sim;
}

void EdicaoPendente::Retoma()
{
    if (!aberta_ || retomada_ || ocupada_)
        return;
    ocupada_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{ocupada_};
    somenteLeitura(false);
    db::EngineSession& sessao = base().session();
    // The mark's table is made outside the transaction: a table made inside one that is
    // then rolled back makes the engine drop and read again every schema of the connection.
    try {
        if (!base().InTransaction())
            sessao.exec("CREATE TEMP TABLE IF NOT EXISTS torka_edicao_marca (x INTEGER)");
        base().StartTransaction();
    } catch (...) {
        somenteLeitura(true);
        throw;
    }
    // The mark that tells, should someone else end the transaction, whether it was committed:
    // it goes in before the savepoint, so only a commit of the whole transaction keeps it.
    sessao.exec("CREATE TEMP TABLE IF NOT EXISTS torka_edicao_marca (x INTEGER); DELETE FROM temp.torka_edicao_marca; "
                "INSERT INTO temp.torka_edicao_marca VALUES (" +
                std::to_string(++ciclo_) + "); SAVEPOINT torka_edicao_pendente");
    reproduzindo_ = true;
    conflitos_.clear();
    linhasNovas_.clear();
    {
        // Played back with the rights they were made with: every change of the note passed the
        // session's own checks (or a package's) when it was first written.
        std::optional<db::oracle::DefinerRights> direitos;
        if (db::oracle::OracleSession* oracle = db::oracle::OracleDialect::stateOf(sessao))
            direitos.emplace(*oracle);
        for (Mudanca& m : mudancas_)
            if (!reproduz(m))
                conflitos_.insert(m.tabela);
    }
    reproduzindo_ = false;
    sqlite3_preupdate_hook(handle(), &EdicaoPendente::AoMudar, this);
    rastreia(true);
    retomada_ = true;
}

void EdicaoPendente::rastreia(bool sim)
{
    pontos_.clear();
    sqlite3_trace_v2(handle(), sim ? SQLITE_TRACE_STMT : 0, sim ? &EdicaoPendente::AoRastrear : nullptr, sim ? this : nullptr);
}

int EdicaoPendente::AoRastrear(unsigned tipo, void* contexto, void*, void* texto)
{
    if (tipo != SQLITE_TRACE_STMT || !texto)
        return 0;
    auto* self = static_cast<EdicaoPendente*>(contexto);
    std::string_view sql(static_cast<const char*>(texto));
    while (!sql.empty() && (sql.front() == ' ' || sql.front() == '\n' || sql.front() == '\t'))
        sql.remove_prefix(1);
    const auto nome = [&sql](std::string_view comando) -> std::string {
        if (sql.size() <= comando.size() || sqlite3_strnicmp(sql.data(), comando.data(), static_cast<int>(comando.size())) != 0)
            return {};
        std::string_view resto = sql.substr(comando.size());
        const size_t fim = resto.find_first_of(" ;\n\t");
        return std::string(resto.substr(0, fim));
    };
    try {
        if (std::string aberto = nome("SAVEPOINT "); aberto.rfind("torka_sp", 0) == 0) {
            self->pontos_.emplace_back(std::move(aberto), self->mudancas_.size());
        } else if (std::string desfeito = nome("ROLLBACK TO "); !desfeito.empty()) {
            // What the engine undoes goes from the note too; the savepoints opened after it go.
            for (size_t i = 0; i < self->pontos_.size(); ++i)
                if (self->pontos_[i].first == desfeito) {
                    if (self->mudancas_.size() > self->pontos_[i].second)
                        self->mudancas_.resize(self->pontos_[i].second);
                    self->pontos_.resize(i + 1);
                    break;
                }
        } else if (std::string liberado = nome("RELEASE "); !liberado.empty()) {
            // Releasing one releases every savepoint opened after it too.
            for (size_t i = 0; i < self->pontos_.size(); ++i)
                if (self->pontos_[i].first == liberado) {
                    self->pontos_.resize(i);
                    break;
                }
        }
    } catch (...) {
        self->falhaAoAnotar_ = true;
    }
    return 0;
}

bool EdicaoPendente::transacaoTerminouGravada()
{
    Instrucao marca(handle(), "SELECT COUNT(*) FROM temp.torka_edicao_marca WHERE x = " + std::to_string(ciclo_));
    return marca && marca.passo() == SQLITE_ROW && sqlite3_column_int(*marca, 0) > 0;
}

// "torka_ven__sq_item" as the SQL names it: "TORKA_VEN.SQ_ITEM".
static QString NomeDaSequencia(const std::string& guardado)
{
    return QString::fromStdString(guardado).replace(QStringLiteral("__"), QStringLiteral(".")).toUpper();
}

void EdicaoPendente::Suspende()
{
    if (!retomada_ || ocupada_ || (!pontos_.empty() && base().InTransaction()))
        return;
    ocupada_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{ocupada_};
    sqlite3_preupdate_hook(handle(), nullptr, nullptr);
    rastreia(false);
    retomada_ = false;
    const std::map<std::string, long long> numeros = std::exchange(sequencias_, {});
    if (!base().InTransaction()) {
        // Another piece of code ended the transaction: what it committed is no longer pending.
        if (transacaoTerminouGravada())
            mudancas_.clear();
        somenteLeitura(true);
        return;
    }
    db::EngineSession& sessao = base().session();
    if (numeros.empty()) {
        base().Rollback();
        somenteLeitura(true);
        return;
    }
    try {
        sessao.exec("ROLLBACK TO torka_edicao_pendente; RELEASE torka_edicao_pendente");
        // The numbers drawn stay drawn, still under the write lock: each goes out once,
        // whatever becomes of the edit.
        for (const auto& [nome, alvo] : numeros) {
            db::Query proximo(nome_);
            proximo.SQL().SetText(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(NomeDaSequencia(nome)));
            long long anterior = 0;
            for (int vez = 0; vez < 1000; ++vez) {
                proximo.Close();
                proximo.Open();
                const long long v = proximo.Fields(0).AsLargeInt();
                if (v == alvo || (vez > 0 && std::llabs(v - alvo) >= std::llabs(anterior - alvo)))
                    break;
                anterior = v;
            }
            proximo.Close();
        }
        base().Commit();
    } catch (...) {
        base().Rollback();
        somenteLeitura(true);
        throw;
    }
    somenteLeitura(true);
}

bool EdicaoPendente::Grava()
{
    if (!aberta_)
        return true;
    Retoma();
    if (!conflitos_.empty() || falhaAoAnotar_)
        return false;
    sqlite3_preupdate_hook(handle(), nullptr, nullptr);
    rastreia(false);
    retomada_ = false;
    try {
        base().Commit();
    } catch (...) {
        try {
            base().Rollback();
        } catch (...) {
            // The failed commit took the transaction with it.
        }
        fecha();
        throw;
    }
    fecha();
    return true;
}

void EdicaoPendente::Descarta()
{
    if (!aberta_)
        return;
    db::Database* d = db::Database::Find(nome_);
    if (!d || !d->Connected()) {
        fecha();
        return;
    }
    sqlite3_preupdate_hook(handle(), nullptr, nullptr);
    rastreia(false);
    const bool emTransacao = retomada_ && base().InTransaction();
    retomada_ = false;
    fecha();
    if (emTransacao)
        base().Rollback();
}

void EdicaoPendente::Gravada()
{
    if (aberta_)
        fecha();
}

void EdicaoPendente::fecha()
{
    const bool estava = aberta_;
    aberta_ = false;
    retomada_ = false;
    mudancas_.clear();
    conflitos_.clear();
    sequencias_.clear();
    linhasNovas_.clear();
    falhaAoAnotar_ = false;
    escuta(false);
    for (auto i = Abertas().begin(); i != Abertas().end();)
        i = i->second == this ? Abertas().erase(i) : std::next(i);
    db::Database* d = db::Database::Find(nome_);
    if (estava && d && d->Connected()) {
        sqlite3_preupdate_hook(handle(), nullptr, nullptr);
        rastreia(false);
        somenteLeitura(false);
    }
}

void EdicaoPendente::escuta(bool sim)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    if (sim) {
        app->installEventFilter(this);
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread()))
            aguardar_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                try {
                    Suspende();
                } catch (...) {
                    // Left as it is: the next event plays the edit back.
                }
            });
    } else {
        app->removeEventFilter(this);
        QObject::disconnect(aguardar_);
    }
}

bool EdicaoPendente::eventFilter(QObject*, QEvent*)
{
    if (aberta_ && !retomada_ && !ocupada_) {
        try {
            Retoma();
        } catch (...) {
            // The file stays read-only for this connection: a write fails with its error rather
            // than going out by itself.
        }
    }
    return false;
}

void EdicaoPendente::AoMudar(void* contexto, sqlite3* db, int operacao, const char* base, const char* tabela,
                             long long linha1, long long linha2)
{
    auto* self = static_cast<EdicaoPendente*>(contexto);
    if (self->reproduzindo_ || std::strcmp(base, "main") != 0 || sqlite3_preupdate_depth(db) > 0)
        return;  // a trigger's own writes come again when the statement is played back
    try {
        self->anota(db, operacao, tabela, linha1, linha2);
    } catch (...) {
        self->falhaAoAnotar_ = true;
    }
}

void EdicaoPendente::anota(sqlite3* db, int operacao, const char* tabela, long long linha1, long long linha2)
{
    if (std::strncmp(tabela, "sqlite_", 7) == 0)
        return;
    if (std::strcmp(tabela, "ora_sequences") == 0) {
        sqlite3_value* nome = nullptr;
        sqlite3_value* valor = nullptr;
        if (operacao == SQLITE_UPDATE && sqlite3_preupdate_new(db, 0, &nome) == SQLITE_OK && nome &&
            sqlite3_preupdate_new(db, 1, &valor) == SQLITE_OK && valor)
            sequencias_[reinterpret_cast<const char*>(sqlite3_value_text(nome))] = sqlite3_value_int64(valor);
        return;
    }
    Mudanca m;
    m.operacao = operacao;
    m.tabela = tabela;
    m.linhaAntes = linha1;
    m.linhaDepois = linha2;
    const int colunas = sqlite3_preupdate_count(db);
    for (int i = 0; i < colunas; ++i) {
        sqlite3_value* v = nullptr;
        if (operacao != SQLITE_INSERT) {
            if (sqlite3_preupdate_old(db, i, &v) != SQLITE_OK)
                throw std::runtime_error("preupdate");
            m.antes.emplace_back(sqlite3_value_dup(v));
        }
        if (operacao != SQLITE_DELETE) {
            if (sqlite3_preupdate_new(db, i, &v) != SQLITE_OK)
                throw std::runtime_error("preupdate");
            m.depois.emplace_back(sqlite3_value_dup(v));
        }
    }
    mudancas_.push_back(std::move(m));
}

const EdicaoPendente::Tabela& EdicaoPendente::tabela(const std::string& nome)
{
    const auto i = tabelas_.find(nome);
    if (i != tabelas_.end())
        return i->second;
    Tabela t;
    Instrucao info(handle(), "PRAGMA main.table_info(" + Aspas(nome) + ")");
    int chaves = 0;
    bool chaveInteira = false;
    while (info && info.passo() == SQLITE_ROW) {
        t.colunas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*info, 1)));
        if (sqlite3_column_int(*info, 5) > 0) {
            ++chaves;
            const char* tipo = reinterpret_cast<const char*>(sqlite3_column_text(*info, 2));
            chaveInteira = tipo && sqlite3_stricmp(tipo, "INTEGER") == 0;
        }
    }
    t.chaveELinha = chaves == 1 && chaveInteira;
    return tabelas_.emplace(nome, std::move(t)).first->second;
}

long long EdicaoPendente::linha(const std::string& tabela, long long original) const
{
    const auto i = linhasNovas_.find({tabela, original});
    return i == linhasNovas_.end() ? original : i->second;
}

bool EdicaoPendente::reproduz(Mudanca& m)
{
    const Tabela& t = tabela(m.tabela);
    const size_t n = t.colunas.size();
    if (n == 0 || (m.operacao != SQLITE_INSERT && m.antes.size() != n) || (m.operacao != SQLITE_DELETE && m.depois.size() != n))
        return false;
    sqlite3* db = handle();
    const std::string nome = Aspas(m.tabela);
    // The row as it stands must hold, in the columns given, the values this edit first read.
    const auto confere = [&](long long r, const std::vector<size_t>& quais) {
        std::string sql = "SELECT ";
        for (size_t k = 0; k < quais.size(); ++k)
            sql += (k ? ", " : "") + Aspas(t.colunas[quais[k]]);
        if (quais.empty())
            sql += "1";
        Instrucao le(db, sql + " FROM " + nome + " WHERE rowid = ?1");
        if (!le)
            return false;
        sqlite3_bind_int64(*le, 1, r);
        if (le.passo() != SQLITE_ROW)
            return false;
        for (size_t k = 0; k < quais.size(); ++k)
            if (!Iguais(sqlite3_column_value(*le, static_cast<int>(k)), m.antes[quais[k]].get()))
                return false;
        return true;
    };
    switch (m.operacao) {
    case SQLITE_INSERT: {
        const auto insere = [&](bool comLinha) {
            std::string colunas, valores;
            int p = 1;
            if (comLinha) {
                colunas = "rowid";
                valores = "?1";
                p = 2;
            }
            for (size_t i = 0; i < n; ++i) {
                colunas += (colunas.empty() ? "" : ", ") + Aspas(t.colunas[i]);
                valores += (valores.empty() ? "?" : ", ?") + std::to_string(p + static_cast<int>(i));
            }
            Instrucao ins(db, "INSERT INTO " + nome + " (" + colunas + ") VALUES (" + valores + ")");
            if (!ins)
                return SQLITE_ERROR;
            if (comLinha)
                sqlite3_bind_int64(*ins, 1, m.linhaDepois);
            for (size_t i = 0; i < n; ++i)
                sqlite3_bind_value(*ins, p + static_cast<int>(i), m.depois[i].get());
            return ins.passo();
        };
        const long long original = m.linhaDepois;
        int rc = insere(!t.chaveELinha);
        if (rc != SQLITE_DONE && !t.chaveELinha && confere(original, {})) {
            // Another workstation's row took the row number meanwhile: the row goes in under a new one.
            rc = insere(false);
            if (rc == SQLITE_DONE) {
                const long long nova = sqlite3_last_insert_rowid(db);
                linhasNovas_[{m.tabela, original}] = nova;
                m.linhaAntes = m.linhaDepois = nova;
            }
        }
        if (rc != SQLITE_DONE) {
            linhasNovas_[{m.tabela, original}] = -1;  // what follows on this row cannot fit either
            return false;
        }
        return true;
    }
    case SQLITE_UPDATE: {
        const long long r = linha(m.tabela, m.linhaAntes);
        const bool mesmaLinha = m.linhaAntes == m.linhaDepois;
        std::vector<size_t> mudadas;
        for (size_t i = 0; i < n; ++i)
            if (!Iguais(m.antes[i].get(), m.depois[i].get()))
                mudadas.push_back(i);
        if (mudadas.empty() && mesmaLinha)
            return true;
        if (r < 0 || !confere(r, mudadas))
            return false;
        std::string sql = "UPDATE " + nome + " SET ";
        for (size_t k = 0; k < mudadas.size(); ++k)
            sql += (k ? ", " : "") + Aspas(t.colunas[mudadas[k]]) + " = ?" + std::to_string(k + 2);
        Instrucao upd(db, sql + " WHERE rowid = ?1");
        if (!upd)
            return false;
        sqlite3_bind_int64(*upd, 1, r);
        for (size_t k = 0; k < mudadas.size(); ++k)
            sqlite3_bind_value(*upd, static_cast<int>(k + 2), m.depois[mudadas[k]].get());
        if (upd.passo() != SQLITE_DONE)
            return false;
        m.linhaAntes = r;
        if (mesmaLinha)
            m.linhaDepois = r;
        return true;
    }
    case SQLITE_DELETE: {
        const long long r = linha(m.tabela, m.linhaAntes);
        std::vector<size_t> todas(n);
        for (size_t i = 0; i < n; ++i)
            todas[i] = i;
        if (r < 0 || !confere(r, todas))
            return false;
        Instrucao del(db, "DELETE FROM " + nome + " WHERE rowid = ?1");
        if (!del)
            return false;
        sqlite3_bind_int64(*del, 1, r);
        if (del.passo() != SQLITE_DONE)
            return false;
        m.linhaAntes = r;
        return true;
    }
    default:
        return false;
    }
}

} // namespace torka::db
