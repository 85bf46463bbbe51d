// LISTAGG: the group's texts joined by a separator, in the order of its WITHIN GROUP keys.
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace torka::db::oracle::functions {
namespace {

// One order key as SQLite orders values: NULL, then numbers, then texts (binary), then blobs.
struct Chave {
    int tipo = SQLITE_NULL;
    double numero = 0;
    std::string texto;
};

struct Linha {
    std::string valor;
    std::vector<Chave> chaves;
};

struct Grupo {
    std::string separador;
    std::string ordem;  // per key: 'A'/'D', then 'F'/'L' for the nulls
    std::vector<Linha> linhas;
};

int classe(int tipo)
{
    switch (tipo) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

// <0, 0, >0 for a before, equal to, after b, without direction or null placement.
int compara(const Chave& a, const Chave& b)
{
    const int ca = classe(a.tipo), cb = classe(b.tipo);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 1)
        return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    return a.texto.compare(b.texto);
}

Grupo** grupoDe(sqlite3_context* ctx, bool criar)
{
    return static_cast<Grupo**>(sqlite3_aggregate_context(ctx, criar ? static_cast<int>(sizeof(Grupo*)) : 0));
}

void passo(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (argc < 3)
            throw std::runtime_error("ORA-00909: invalid number of arguments (LISTAGG)");
        Grupo** g = grupoDe(ctx, true);
        if (!g) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        if (!*g) {
            *g = new Grupo;
            if (const unsigned char* s = sqlite3_value_text(argv[1]))
                (*g)->separador = reinterpret_cast<const char*>(s);
            if (const unsigned char* o = sqlite3_value_text(argv[2]))
                (*g)->ordem = reinterpret_cast<const char*>(o);
            if ((*g)->ordem.size() != 2 * static_cast<size_t>(argc - 3))
                throw std::runtime_error("LISTAGG: order keys do not match their directions");
        }
        // Oracle leaves out the NULL values.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return;
        Linha l;
        l.valor = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        for (int k = 3; k < argc; ++k) {
            Chave c;
            c.tipo = sqlite3_value_type(argv[k]);
            if (c.tipo == SQLITE_INTEGER || c.tipo == SQLITE_FLOAT)
                c.numero = sqlite3_value_double(argv[k]);
            else if (c.tipo != SQLITE_NULL)
                c.texto.assign(static_cast<const char*>(sqlite3_value_blob(argv[k])),
                               static_cast<size_t>(sqlite3_value_bytes(argv[k])));
            l.chaves.push_back(std::move(c));
        }
        (*g)->linhas.push_back(std::move(l));
    });
}

void final(sqlite3_context* ctx)
{
    Grupo** g = grupoDe(ctx, false);
    std::unique_ptr<Grupo> grupo(g ? *g : nullptr);
    if (g)
        *g = nullptr;
    if (!grupo || grupo->linhas.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const std::string& ordem = grupo->ordem;
        std::vector<size_t> indices(grupo->linhas.size());
        std::iota(indices.begin(), indices.end(), size_t{0});
        std::stable_sort(indices.begin(), indices.end(), [&](size_t x, size_t y) {
            const Linha& a = grupo->linhas[x];
            const Linha& b = grupo->linhas[y];
            for (size_t k = 0; k < a.chaves.size(); ++k) {
                const bool nulaA = a.chaves[k].tipo == SQLITE_NULL, nulaB = b.chaves[k].tipo == SQLITE_NULL;
                if (nulaA != nulaB)
                    return ordem[2 * k + 1] == 'F' ? nulaA : nulaB;
                const int c = compara(a.chaves[k], b.chaves[k]);
                if (c != 0)
                    return ordem[2 * k] == 'D' ? c > 0 : c < 0;
            }
            return false;
        });
        std::string texto;
        for (size_t i = 0; i < indices.size(); ++i) {
            if (i)
                texto += grupo->separador;
            texto += grupo->linhas[indices[i]].valor;
        }
        // Oracle refuses a result longer than a VARCHAR2.
        if (texto.size() > 4000)
            throw std::runtime_error("ORA-01489: result of string concatenation is too long");
        sqlite3_result_text(ctx, texto.data(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
    });
}

} // namespace

void registerListagg(sqlite3* db)
{
    sqlite3_create_function_v2(db, "ora_listagg", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, passo, final,
                               nullptr);
}

} // namespace torka::db::oracle::functions
