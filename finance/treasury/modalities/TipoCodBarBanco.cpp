#include "finance/treasury/modalities/TipoCodBarBanco.h"

#include "platform/db/Query.h"

namespace torka::modalidades {

double TipoCodBarPadrao(double banco, const QString& databaseName)
{
    db::Query q;
    q.SetDatabaseName(databaseName);
    q.SQL().SetText(QStringLiteral("SELECT ID_TIPO_CODBAR FROM TORKA_FIN.TIPO_CODBAR "
                                   "WHERE CODIGO_BANCO = :BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR"));
    q.ParamByName(QStringLiteral("BANCO")).SetAsInteger(static_cast<int>(banco));
    q.Open();
    return q.Eof() ? 0 : q.Fields(0).AsFloat();
}

} // namespace torka::modalidades
