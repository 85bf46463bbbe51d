// TORKA_FIS.PKG_CONTA_CONTABIL: the chart of accounts. POSSUI_FILHOS tells whether a
// ledger account has accounts below it (only the last level takes entries).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

long long createAnalyticAccount(OracleSession& s, double empresa, double sintetica, const std::string& nome)
{
    EngineStatement pai(s.db,
                        "SELECT codigo_conta_contabil, conta, classificacao, tipo_classificacao FROM torka_fis__conta_contabil "
                        "WHERE conta = ?1 AND codigo_empresa = ?2 AND COALESCE(ativa, 1) <> 0 ORDER BY codigo_conta_contabil LIMIT 1");
    pai.bind(1, sintetica);
    pai.bind(2, empresa);
    if (!pai.step())
        throw OracleError(20002, "Conta sintética " + SqlValue::of(sintetica).toText() + " não cadastrada.");
    const long long idPai = pai.integer(0);
    const long long contaPai = pai.integer(1);
    const std::string classificacao = pai.isNull(2) ? std::string() : pai.text(2);
    const std::string tipo = pai.isNull(3) ? std::string() : pai.text(3);
    EngineStatement filhos(s.db, "SELECT COUNT(*) FROM torka_fis__conta_contabil WHERE codigo_conta_contabil_pai = ?1");
    filhos.bind(1, idPai);
    filhos.step();
    const long long ordem = filhos.integer(0) + 1;
    EngineStatement chave(s.db, "SELECT ora_nextval('torka_fis__sq_conta_contabil')");
    chave.step();
    const long long id = chave.integer(0);
    EngineStatement cria(s.db,
                         "INSERT INTO torka_fis__conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, "
                         "codigo_conta_contabil_pai, ativa, classificacao, tipo_classificacao) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7)");
    cria.bind(1, id);
    cria.bind(2, empresa);
    cria.bind(3, contaPai * 1000 + ordem);
    cria.bind(4, nome);
    cria.bind(5, idPai);
    cria.bind(6, classificacao + "." + std::to_string(ordem));
    cria.bind(7, tipo);
    cria.run();
    return id;
}

void registerPkgContaContabil(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "POSSUI_FILHOS");
        if (args[0].isNull())
            return SqlValue::of(0LL);
        EngineStatement st(s.db, "SELECT 1 FROM torka_fis__conta_contabil WHERE codigo_conta_contabil_pai = ?1 LIMIT 1");
        st.bind(1, args[0].number());
        return SqlValue::of(st.step() ? 1LL : 0LL);
    }, "1 when the ledger account has accounts below it in the chart, else 0");
}

} // namespace torka::db::oracle
