// TORKA_VEN.PKG_SUPPLIER_PAY: the Supplier Pay financing of an invoiced note (client of credit
// analysis form 2). The scheme's own service is reached from the database; here each call is
// kept in TORKA_VEN.SUPPLIER_PAY_CHAMADA (operation, note, user, database time), the
// pre-authorisation is refused for a note whose order has no Supplier Pay transaction, and the
// cancellation stamps SUPPLIER_PAY_DATA_CANCELADA on the note.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

// The note's order transaction ("" without one); raises for a missing note.
std::string transacaoDaNota(OracleSession& s, double nota)
{
    EngineStatement q = cachedStatement(
        s, "SELECT COALESCE(p.supplier_codigo_transacao, '') FROM torka_nfe__nota_fiscal n "
           "LEFT JOIN torka_mat__nota_saida ns ON ns.id_nota_fiscal = n.id_nota_fiscal "
           "LEFT JOIN torka_ven__pedido p ON p.sequencial_pedido = ns.sequencial_pedido WHERE n.id_nota_fiscal = ?1");
    q.bind(1, nota);
    if (!q.step())
        throw OracleError(20001, "Supplier Pay: nota fiscal " + numberValue(nota).toText() + " não encontrada.");
    return q.isNull(0) ? std::string() : q.text(0);
}

void registraChamada(OracleSession& s, const char* operacao, double nota)
{
    cachedStatement(s, "INSERT INTO torka_ven__supplier_pay_chamada (id_supplier_pay_chamada, operacao, id_nota_fiscal, "
                       "usuario, data) VALUES (ora_nextval('torka_ven__sq_supplier_pay_chamada'), ?1, ?2, ?3, ?4)")
        .bindAll(std::string(operacao), nota, s.user, s.sysdate())
        .run();
}

void define(PackageRegistry& r, const char* rotina, const char* descricao)
{
    r.define(std::string("TORKA_VEN.PKG_SUPPLIER_PAY.") + rotina,
             [rotina](OracleSession& s, std::vector<SqlValue>& a) {
                 requireArgs(a, 1, rotina);
                 const double nota = a[0].number();
                 const std::string transacao = transacaoDaNota(s, nota);
                 if (std::string_view(rotina) == "REVALIDARPREAUTORIZACAO" && transacao.empty())
                     throw OracleError(20001, "Supplier Pay: o pedido da nota fiscal " + numberValue(nota).toText() +
                                                  " não tem pré-autorização.");
                 registraChamada(s, rotina, nota);
                 if (std::string_view(rotina) == "CANCELARFATURAMENTO")
                     cachedStatement(s, "UPDATE torka_nfe__nota_fiscal SET supplier_pay_data_cancelada = ?2 "
                                        "WHERE id_nota_fiscal = ?1")
                         .bindAll(nota, s.sysdate())
                         .run();
                 return SqlValue::null();
             },
             descricao);
}

} // namespace

void registerPkgSupplierPay(PackageRegistry& r)
{
    define(r, "REVALIDARPREAUTORIZACAO", "revalidates the Supplier Pay pre-authorisation of a note's order (note)");
    define(r, "ENVIARFATURAMENTO", "sends a note's invoicing to Supplier Pay (note)");
    define(r, "SOLICITARBOLETOS", "asks Supplier Pay for the boletos of a note (note)");
    define(r, "CANCELARFATURAMENTO", "tells Supplier Pay a note was cancelled (note)");
}

} // namespace torka::db::oracle
