#include "purchasing/invoices/taxes/PkgItemEntrada.h"

#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include "platform/db/packages/PackageSupport.h"

namespace torka::purchasing::taxes {

namespace {

using db::oracle::OracleError;
using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

constexpr const char* FuncaoBase = "TORKA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA";
constexpr const char* FuncaoValor = "TORKA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA";

// An amount argument: the number bound, at the currency's four places.
Currency Moeda(const SqlValue& valor) { return Currency::fromDouble(valor.number()); }

SqlValue Base(OracleSession&, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 7, "CALCULA_BASE_DIF_ALIQUOTA");
    Currency base;
    if (Recusa recusa = CalculaBaseDifAliquota(a[0].toText(), Moeda(a[1]), a[2].number(), a[3].number(), a[4].number(),
                                               static_cast<int>(a[5].number()), Moeda(a[6]), base))
        throw OracleError(20001, MensagemRecusa(recusa).toStdString());
    return db::oracle::numberValue(base.toDouble());
}

SqlValue Valor(OracleSession&, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 6, "CALCULA_VALOR_DIF_ALIQUOTA");
    return db::oracle::numberValue(
        CalculaValorDifAliquota(a[0].toText(), Moeda(a[1]), Moeda(a[2]), a[3].number(), a[4].number(), a[5].number())
            .toDouble());
}

} // namespace

void DefinePkgItemEntrada()
{
    auto& registro = PackageRegistry::instance();
    registro.define(FuncaoBase, Base, "the rate differential's base of an entry item, single or double base");
    registro.define(FuncaoValor, Valor, "the rate differential's value of an entry item, single or double base");
}

void RemovePkgItemEntrada()
{
    auto& registro = PackageRegistry::instance();
    registro.undefine(FuncaoBase);
    registro.undefine(FuncaoValor);
}

} // namespace torka::purchasing::taxes
