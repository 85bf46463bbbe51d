// TORKA_FIN.PKG_REMESSA: the collection remittance package, as far as the boletos
// use it: the assignor code as the bank's files and slips write it.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerPkgRemessa(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "FORMATA_CODIGO_CEDENTE");
                 // Code and digit as one run of digits; Santander (33) and Caixa (104)
                 // write the code without its digit.
                 std::string codigo;
                 for (const char c : args[1].toText())
                     if (c >= '0' && c <= '9')
                         codigo += c;
                 const long long banco = static_cast<long long>(args[0].number());
                 if ((banco == 33 || banco == 104) && codigo.size() > 1)
                     codigo.pop_back();
                 return SqlValue::of(std::move(codigo));
             },
             "the assignor code of a bank (bank, code with digit) as its files write it: digits only");
}

} // namespace torka::db::oracle
