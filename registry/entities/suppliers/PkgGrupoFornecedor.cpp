#include "registry/entities/suppliers/PkgGrupoFornecedor.h"

#include "platform/db/packages/PackageSupport.h"

namespace torka::registry {

namespace {

using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

constexpr const char* kRotina = "TORKA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR";

SqlValue Incluir(OracleSession& s, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 3, "INCLUIR");
    db::oracle::cachedStatement(
        s, "INSERT INTO torka_mat__grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) SELECT ?2, "
           "g.codigo_familia, g.codigo_grupo FROM torka_mat__grupo g WHERE (?1 = 0 OR g.codigo_familia = ?1) AND (?3 = 0 OR "
           "g.codigo_grupo = ?3) AND COALESCE(g.ativo, 1) = 1 AND NOT EXISTS (SELECT 1 FROM torka_mat__grupo_fornecedor gf "
           "WHERE gf.codigo_fornecedor = ?2 AND gf.codigo_familia = g.codigo_familia AND gf.codigo_grupo = g.codigo_grupo)")
        .bindAll(a[0].number(), a[1].number(), a[2].number())
        .run();
    return SqlValue::null();
}

} // namespace

void DefinePkgGrupoFornecedor()
{
    PackageRegistry::instance().define(kRotina, Incluir, "links a supplier to the active groups it is not linked to yet");
}

void RemovePkgGrupoFornecedor() { PackageRegistry::instance().undefine(kRotina); }

} // namespace torka::registry
