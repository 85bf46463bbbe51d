// The workers' routines: TORKA.VALIDA_PIS checks a PIS/PASEP number (eleven digits, the last
// the modulo-11 check digit of the first ten with the weights 3 2 9 8 7 6 5 4 3 2, where a
// remainder giving 10 or 11 makes the digit 0; marks between the digits are ignored, a number
// of one repeated digit is refused), and TORKA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL gives the
// level of a cost object's classification (its parts between dots; 0 for none).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cctype>

namespace torka::db::oracle {

namespace {

bool PisValido(const std::string& texto)
{
    std::string digitos;
    for (char c : texto) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digitos += c;
        else if (c != '.' && c != '-' && c != ' ' && c != '/')
            return false;
    }
    if (digitos.size() != 11 || digitos.find_first_not_of(digitos[0]) == std::string::npos)
        return false;
    static const int pesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += (digitos[i] - '0') * pesos[i];
    int dv = 11 - soma % 11;
    if (dv >= 10)
        dv = 0;
    return dv == digitos[10] - '0';
}

} // namespace

void registerPkgFuncionario(PackageRegistry& r)
{
    r.define("TORKA.VALIDA_PIS", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "VALIDA_PIS");
        return SqlValue::of(PisValido(args[0].toText()) ? 1LL : 0LL);
    }, "1 when the PIS/PASEP number has its check digit, else 0");
    r.define("TORKA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "NIVEL");
        const std::string c = args[0].toText();
        if (c.empty())
            return SqlValue::of(0LL);
        long long nivel = 1;
        for (char ch : c)
            nivel += ch == '.';
        return SqlValue::of(nivel);
    }, "the level of a cost object's classification (its parts between dots)");
}

} // namespace torka::db::oracle
