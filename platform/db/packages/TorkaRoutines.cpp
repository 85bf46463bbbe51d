// The TORKA schema's stand-alone routines: SET_NLS_PARAMETERS, PERMISSAO_EMPRESA, SO_NUMERO and
// EXTENSO (an amount in words); the product schema's amounts in words in Spanish and English.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Extenso.h"
#include "platform/values/ExtensoEspanhol.h"
#include "platform/values/ExtensoIngles.h"

#include <string>

namespace torka::db::oracle {

namespace {

// A number argument as money: an integer, a real or a text in the session's form.
Currency amountArg(const SqlValue& valor)
{
    switch (valor.type) {
    case SqlValue::Integer:
        return Currency::fromInt(valor.integer);
    case SqlValue::Real:
        return Currency::fromDouble(valor.real);
    default:
        try {
            return Currency::fromString(QString::fromStdString(valor.text).trimmed());
        } catch (const torka::Exception&) {
            throw OracleError(1722, "invalid number");
        }
    }
}

struct NomesIndice {
    NomeMoeda espanhol;
    NomeMoeda ingles;
};

// The currency index's names in words (TORKA_PRO.MOEDA_EXTENSO); an index without a row, or
// none, has no names and keeps the cents.
NomesIndice nomesIndice(OracleSession& s, const SqlValue& indice)
{
    NomesIndice nomes;
    if (indice.isNull())
        return nomes;
    EngineStatement st = cachedStatement(s, "SELECT singular_espanhol, plural_espanhol, singular_ingles, plural_ingles, "
                                            "tem_centavos FROM torka_pro__moeda_extenso WHERE codigo_indice = ?1");
    st.bindAll(indice.number());
    if (!st.step())
        return nomes;
    const auto texto = [&st](int i) { return st.isNull(i) ? QString() : QString::fromStdString(st.text(i)); };
    const bool centavos = st.isNull(4) || st.integer(4) != 0;
    nomes.espanhol = NomeMoeda{texto(0), texto(1), centavos};
    nomes.ingles = NomeMoeda{texto(2), texto(3), centavos};
    return nomes;
}

} // namespace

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
        if (args[0].isNull())
            return SqlValue::null();
        return SqlValue::of(ValorPorExtenso(amountArg(args[0])).toStdString());
    }, "the amount in words, in reais and centavos (\"mil reais e cinquenta centavos\")");
    r.define("TORKA_PRO.EXTENSO_ESPANHOL", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "EXTENSO_ESPANHOL");
        if (args[0].isNull())
            return SqlValue::null();
        const NomesIndice nomes = nomesIndice(s, args[1]);
        return SqlValue::of(ValorPorExtensoEspanhol(amountArg(args[0]), nomes.espanhol).toStdString());
    }, "the amount in words in Spanish in the currency index's names (\"mil dólares estadounidenses con 50/100\")");
    r.define("TORKA_PRO.EXTENSO_INGLES", [](OracleSession& s, std::vector<SqlValue>& args) {
        if (args.size() != 2)
            requireArgs(args, 1, "EXTENSO_INGLES");
        if (args[0].isNull())
            return SqlValue::null();
        const NomesIndice nomes = args.size() == 2 ? nomesIndice(s, args[1]) : NomesIndice{};
        return SqlValue::of(ValorPorExtensoIngles(amountArg(args[0]), nomes.ingles).toStdString());
    }, "the amount in words in English, in the currency index's names when one is given "
       "(\"one thousand US dollars and 50/100\")");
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
