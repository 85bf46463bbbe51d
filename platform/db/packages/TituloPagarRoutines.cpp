// The stand-alone routines the payable titles read: the title's description and the
// supplier's current situation.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerTituloPagarRoutines(PackageRegistry& r)
{
    r.define("TORKA_FIN.DESCRICAO_TITULO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "DESCRICAO_TITULO");
        EngineStatement st(s.db, "SELECT CASE WHEN t.codigo_cliente IS NOT NULL THEN c.razao_social ELSE f.razao_social END "
                                 "FROM torka_fin__titulo_pagar t "
                                 "LEFT JOIN torka_mat__fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
                                 "LEFT JOIN torka_fin__cliente c ON c.codigo_cliente = t.codigo_cliente "
                                 "WHERE t.sequencial_titulo_pagar = ?1");
        st.bind(1, args[0].number());
        if (!st.step() || st.isNull(0))
            return SqlValue::null();
        return SqlValue::of(st.text(0));
    }, "a payable's description (title): the name of its creditor, the client when it has one, else the supplier");
    r.define("TORKA_FIN.F_TITULOS_PAGOS_CHEQUE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "F_TITULOS_PAGOS_CHEQUE");
        // The bank's number of the title when it has one (neither "." nor "-"), else its own.
        EngineStatement st(s.db, "SELECT TRIM(e.codigo_especie) || '-' || "
                                 "CASE WHEN TRIM(t.numero_titulo_banco) IS NULL OR TRIM(t.numero_titulo_banco) IN ('', '.', '-') "
                                 "THEN TRIM(t.numero_titulo) ELSE TRIM(t.numero_titulo_banco) END "
                                 "FROM torka_fin__pagamento_titulo p "
                                 "JOIN torka_fin__titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar "
                                 "JOIN torka_fin__especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo "
                                 "WHERE p.sequencial_movimento_bancario = ?1 ORDER BY p.sequencial_pagamento_titulo");
        st.bind(1, args[0].number());
        std::string texto;
        while (st.step()) {
            if (!texto.empty())
                texto += ", ";
            texto += st.text(0);
        }
        return texto.empty() ? SqlValue::null() : SqlValue::of(texto);
    }, "the titles a bank movement paid (movement), as 'SPECIES-NUMBER, ...': the title's bank number when it has one");
    r.define("TORKA_MAT.SITUACAO_FORNECEDOR", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "SITUACAO_FORNECEDOR");
        EngineStatement st(s.db, "SELECT situacao FROM torka_mat__fornecedor WHERE codigo_fornecedor = ?1");
        st.bind(1, args[0].number());
        if (!st.step() || st.isNull(0))
            return SqlValue::null();
        return SqlValue::of(st.text(0));
    }, "a supplier's current situation (supplier): 'A' active, 'I' inactive, 'B' blocked");
}

} // namespace torka::db::oracle
