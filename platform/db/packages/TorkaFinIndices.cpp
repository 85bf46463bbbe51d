// TORKA_FIN.VALOR_INDICE: the quotation of a currency index on a day;
// TORKA_FIN.VALOR_TITULO_LUCRO_PERDA: a receivable's profit-and-loss value at a day.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <optional>
#include <string>

namespace torka::db::oracle {

namespace {

// The day's quotation; a day without one (a weekend, a holiday) takes the last one
// before it. None when the index has none up to the day.
std::optional<double> cotacao(OracleSession& s, double indice, const std::string& dia)
{
    EngineStatement st = cachedStatement(s, "SELECT valor FROM torka_fin__movimento_indice "
                                            "WHERE codigo_indice = ?1 AND substr(data, 1, 10) <= substr(?2, 1, 10) "
                                            "AND valor IS NOT NULL ORDER BY data DESC LIMIT 1");
    st.bindAll(indice, dia);
    if (!st.step())
        return std::nullopt;
    return st.real(0);
}

// The profit-and-loss value of a title is its open value in the profit-and-loss index,
// fixed at the due date's quotation (the editor's "Lucros e Perdas"). At another day the
// same open amount is worth that day's quotation: value × quotation(day) / quotation(due
// date). It is read from the stored value, so a settled title keeps its valuation. A title
// without a profit-and-loss index, or an index without both quotations, keeps the stored
// value as it is.
SqlValue valorTituloLucroPerda(OracleSession& s, const SqlValue& titulo, const SqlValue& dia)
{
    EngineStatement t = cachedStatement(s, "SELECT valor_lucro_perda, codigo_indice_lucro_perda, data_vencimento "
                                           "FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1");
    t.bind(1, titulo.number());
    if (!t.step())
        throw OracleError(1403, "ORA-01403: no data found");
    const double valor = t.isNull(0) ? 0.0 : t.real(0);
    if (t.isNull(1) || t.isNull(2) || dia.isNull())
        return numberValue(round2(valor));
    const double indice = t.real(1);
    const std::optional<double> naBase = cotacao(s, indice, t.text(2));
    const std::optional<double> noDia = cotacao(s, indice, dia.toText());
    if (!naBase || !noDia || *naBase == 0)
        return numberValue(round2(valor));
    return numberValue(round2(valor * *noDia / *naBase));
}

} // namespace

void registerTorkaFinIndices(PackageRegistry& r)
{
    r.define("TORKA_FIN.VALOR_INDICE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "VALOR_INDICE");
        if (args[0].isNull() || args[1].isNull())
            return SqlValue::null();
        const std::optional<double> v = cotacao(s, args[0].number(), args[1].toText());
        return v ? numberValue(*v) : SqlValue::null();
    }, "the quotation of a currency index on a day (index, day): the day's, or the last one before it; null when none");
    r.define("TORKA_FIN.VALOR_TITULO_LUCRO_PERDA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "VALOR_TITULO_LUCRO_PERDA");
        if (args[0].isNull())
            return SqlValue::null();
        return valorTituloLucroPerda(s, args[0], args[1]);
    }, "a receivable's profit-and-loss value at a day (title, day): its stored value at the day's quotation of its "
       "profit-and-loss index instead of the due date's");
}

} // namespace torka::db::oracle
