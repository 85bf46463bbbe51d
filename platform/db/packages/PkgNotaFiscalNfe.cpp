// TORKA_NFE.PKG_NOTA_FISCAL: what the server-mode e-document manager asks the database to do
// to an NF-e beyond its plain columns: a denied note (DENEGAR_NFE_FACADE) and the note's
// emission mode with the reason of a contingency (SETARFORMAEMISSAO), and the carrier rule
// checked before a send (VALIDAREGRATRANSPORTADORA).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

// The note's company, checked against the user's rights; raises for a missing note.
void exigeNota(OracleSession& s, double nota)
{
    EngineStatement q = cachedStatement(s, "SELECT codigo_empresa FROM torka_nfe__nota_fiscal WHERE id_nota_fiscal = ?1");
    q.bind(1, nota);
    if (!q.step())
        throw OracleError(20001, "NF-e " + numberValue(nota).toText() + " não encontrada.");
    const double empresa = q.real(0);
    q = EngineStatement();
    if (s.checked && !companyRow(s, empresa, nullptr))
        throw OracleError(20001, "A NF-e " + numberValue(nota).toText() + " é da empresa " + numberValue(empresa).toText() +
                                     ", não liberada para o usuário " + s.user + ".");
}

} // namespace

void registerPkgNotaFiscalNfe(PackageRegistry& r)
{
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "DENEGAR_NFE_FACADE");
        exigeNota(s, a[0].number());
        cachedStatement(s, "UPDATE torka_nfe__nota_fiscal SET situacao = 'G' WHERE id_nota_fiscal = ?1").bind(1, a[0].number()).run();
        return SqlValue::null();
    }, "an NF-e denied by the authority (note): state 'G'");
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "VALIDAREGRATRANSPORTADORA");
        exigeNota(s, a[0].number());
        return SqlValue::null();
    }, "the carrier rule of an NF-e before it is sent (note): here only that the note exists and may be read");
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "SETARFORMAEMISSAO");
        exigeNota(s, a[0].number());
        cachedStatement(s, "UPDATE torka_nfe__nota_fiscal SET forma_emissao = ?2, justificativa_contingencia = ?3 "
                           "WHERE id_nota_fiscal = ?1")
            .bindAll(a[0].number(), a[1].number(), a[2].toText())
            .run();
        return SqlValue::null();
    }, "an NF-e's emission mode (note, mode code, contingency reason)");
}

} // namespace torka::db::oracle
