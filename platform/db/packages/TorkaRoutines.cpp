// The TORKA schema's stand-alone routines: SET_NLS_PARAMETERS, PERMISSAO_EMPRESA, SO_NUMERO and
// EXTENSO (an amount in words).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Extenso.h"

#include <string>

namespace torka::db::oracle {

void registerTorkaRoutines(PackageRegistry& r)
{
    r.define("TORKA.SET_NLS_PARAMETERS", [](OracleSession& s, std::vector<SqlValue>&) {
        s.nls = NlsSettings{};
        return SqlValue::null();
    }, "sets the session's Brazilian NLS settings (dd/mm/yyyy dates, decimal comma)");
    r.define("TORKA.PERMISSAO_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "PERMISSAO_EMPRESA");
        if (args[0].isNull())
            return SqlValue::of(0LL);
        return SqlValue::of(companyRow(s, args[0].number(), nullptr) ? 1LL : 0LL);
    }, "1 when the session's user may work in the company, else 0");
    r.define("TORKA.EXTENSO", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "EXTENSO");
        const SqlValue& valor = args[0];
        Currency amount;
        switch (valor.type) {
        case SqlValue::Null:
            return SqlValue::null();
        case SqlValue::Integer:
            amount = Currency::fromInt(valor.integer);
            break;
        case SqlValue::Real:
            amount = Currency::fromDouble(valor.real);
            break;
        default:
            try {
                amount = Currency::fromString(QString::fromStdString(valor.text).trimmed());
            } catch (const torka::Exception&) {
                throw OracleError(1722, "invalid number");
            }
        }
        return SqlValue::of(ValorPorExtenso(amount).toStdString());
    }, "the amount in words, in reais and centavos (\"mil reais e cinquenta centavos\")");
    r.define("TORKA.SO_NUMERO", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "SO_NUMERO");
        std::string digitos;
        for (const char c : args[0].toText())
            if (c >= '0' && c <= '9')
                digitos += c;
        return SqlValue::of(std::move(digitos));
    }, "the digits of a text, in order (null when it has none)");
}

} // namespace torka::db::oracle
