// TORKA_FIN.PKG_FINANCEIRO: VENCIMENTO_PRORROGADO moves a due date that falls on a
// Saturday, a Sunday or a holiday of the company (TORKA_FIN.FERIADO, a row without
// company holds for all) to the next working day.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QDate>

namespace torka::db::oracle {

namespace {

bool feriado(OracleSession& s, const SqlValue& empresa, const QDate& dia)
{
    EngineStatement st(s.db, "SELECT 1 FROM torka_fin__feriado WHERE substr(data, 1, 10) = ?1 "
                             "AND (codigo_empresa IS NULL OR codigo_empresa = ?2) LIMIT 1");
    st.bind(1, dia.toString(QStringLiteral("yyyy-MM-dd")));
    if (empresa.isNull())
        st.bind(2, nullptr);
    else
        st.bind(2, empresa.number());
    return st.step();
}

} // namespace

void registerPkgFinanceiro(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "VENCIMENTO_PRORROGADO");
        if (args[1].isNull())
            return SqlValue::null();
        const std::string texto = args[1].toText();
        QDate dia = QDate::fromString(QString::fromStdString(texto).left(10), QStringLiteral("yyyy-MM-dd"));
        if (!dia.isValid())
            throw OracleError(1858, "ORA-01858: a non-numeric character was found where a numeric was expected");
        // A year of holidays in a row is no calendar: stop there rather than loop.
        for (int passos = 0; passos < 366; ++passos) {
            if (dia.dayOfWeek() < 6 && !feriado(s, args[0], dia))
                break;
            dia = dia.addDays(1);
        }
        return SqlValue::of(dia.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
    }, "the due date moved to the company's next working day (weekends and TORKA_FIN.FERIADO)");
}

} // namespace torka::db::oracle
