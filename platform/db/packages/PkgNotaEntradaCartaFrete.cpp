// TORKA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE (CT-e): the purchase invoice of the CT-e's
// freight letter, in typing, from the subcontracted carrier for the letter's subcontracting
// total. A letter gets one invoice however many times it is asked for, by one user or by two
// at once: the invoice is written by one statement only while the letter has none.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

SqlValue gerarNotaEntrada(OracleSession& s, double cte)
{
    EngineStatement q = cachedStatement(
        s, "SELECT cf.id_cte_carta_frete, c.codigo_empresa, c.numero_documento FROM torka_fis__cte_carta_frete cf "
           "JOIN torka_fis__cte c ON c.id_cte = cf.id_cte WHERE cf.id_cte = ?1 ORDER BY cf.id_cte_carta_frete LIMIT 1");
    q.bind(1, cte);
    if (!q.step())
        throw OracleError(20001, "O CT-e " + numberValue(cte).toText() + " não possui carta frete.");
    const double carta = q.real(0);
    const double empresa = q.isNull(1) ? 0 : q.real(1);
    const std::string numero = q.isNull(2) ? numberValue(cte).toText() : numberValue(q.real(2)).toText();
    q = EngineStatement();
    if (s.checked && !companyRow(s, empresa, nullptr))
        throw OracleError(20001, "O CT-e " + numero + " é da empresa " + numberValue(empresa).toText() +
                                     ", não liberada para o usuário " + s.user + ".");
    cachedStatement(
        s, "INSERT INTO torka_mat__nota_entrada (sequencial_nota_entrada, codigo_empresa, situacao, codigo_fornecedor, "
           "valor_total, nota_entrada, serie, especie, data_emissao, data_entrada, sequencial_carta_frete) "
           "SELECT ora_nextval('torka_mat__sq_nota_entrada'), c.codigo_empresa, 'D', e.codigo_entidade, "
           "COALESCE(cf.total_subcontratacao, 0), c.numero_documento, c.serie, 'CF', ?2, ?2, cf.id_cte_carta_frete "
           "FROM torka_fis__cte_carta_frete cf JOIN torka_fis__cte c ON c.id_cte = cf.id_cte "
           "LEFT JOIN torka_fis__cte_viagem v ON v.id_cte = c.id_cte "
           "LEFT JOIN torka_ven__entidade e ON e.id_entidade = v.subcontratado_id_entidade "
           "WHERE cf.id_cte_carta_frete = ?1 "
           "AND NOT EXISTS (SELECT 1 FROM torka_mat__nota_entrada n WHERE n.sequencial_carta_frete = ?1) LIMIT 1")
        .bind(1, carta)
        .bind(2, s.sysdate())
        .run();
    return SqlValue::null();
}

} // namespace

void registerPkgNotaEntradaCartaFrete(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "GERAR_NOTA_ENTRADA_CARTA_FRETE");
        return gerarNotaEntrada(s, a[0].number());
    }, "the purchase invoice of a CT-e's freight letter, once per letter (CT-e)");
}

} // namespace torka::db::oracle
