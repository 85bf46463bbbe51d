// TORKA_FIN.PKG_TITULO_RECEBER: the receivables package.
#include "platform/db/packages/DatabasePackages.h"

#include <string>

namespace torka::db::oracle {

void registerPkgTituloReceber(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 // company, title, installment, separator, format: the title, the separator and the installment.
                 if (args.size() < 4)
                     throw OracleError(6553, "PLS-306: wrong number or types of arguments in call to 'FORMATANUMEROTITULORECEBER'");
                 std::string parcela = args[2].toText();
                 return SqlValue::of(args[1].toText() + args[3].toText() + parcela);
             },
             "a receivable's title number as printed: the title, the separator and the installment");
}

} // namespace torka::db::oracle
