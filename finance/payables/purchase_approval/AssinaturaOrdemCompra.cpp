/*
 * Runs the approval procedures for an order or for one material of an order, passing the decision
 * as a number. AssinaOrdem then reads the order again to report its new state, while DecideItem
 * returns nothing, so its caller must reread the items to see the effect.
 */
#include "finance/payables/purchase_approval/AssinaturaOrdemCompra.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace torka::payables::compras {

QString AssinaOrdem(db::Database& database, double ano, double numero, double empresa, Decisao decisao,
                    const QString& usuario)
{
    {
        db::Query p(database.DatabaseName());
        // The COMMIT ends the session's whole transaction: other pending changes of that session
        // are saved too, and a later rollback cannot undo the signature.
        p.SQL().SetText(QStringLiteral(" BEGIN TORKA_MAT.APROVA_ORDEM_COMPRA(:ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA, "
                                       ":USUARIO, :FLAG, :EMPRESA); COMMIT; END; "));
        p.ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetAsFloat(ano);
        p.ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetAsFloat(numero);
        p.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
        // The enum's values are the procedure's flag, 1 to approve and 0 to refuse, so they must
        // not be renumbered.
        p.ParamByName(QStringLiteral("FLAG")).SetAsInteger(static_cast<int>(decisao));
        p.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
        p.ExecSQL();
    }
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #1478*/ APROVADO FROM TORKA_MAT.ORDEM_COMPRA "
                                   "WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"));
    q.ParamByName(QStringLiteral("ANO")).SetAsFloat(ano);
    q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero);
    q.Open();
    // A missing order and an APROVADO still empty give the same empty result.
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

// An item is addressed by its material, and this block commits on its own as well, so deciding
// several materials in a row is not one transaction.
void DecideItem(db::Database& database, double ano, double numero, double material, Decisao decisao,
                const QString& usuario)
{
    db::Query p(database.DatabaseName());
    p.SQL().SetText(QStringLiteral(" BEGIN TORKA_MAT.APROVA_ITEM_COMPRA(:ANO_ORDEM, :NUMERO_ORDEM, :CODIGO_MATERIAL, "
                                   ":USUARIO, :FLAG); COMMIT; END; "));
    p.ParamByName(QStringLiteral("ANO_ORDEM")).SetAsFloat(ano);
    p.ParamByName(QStringLiteral("NUMERO_ORDEM")).SetAsFloat(numero);
    p.ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetAsFloat(material);
    p.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    p.ParamByName(QStringLiteral("FLAG")).SetAsInteger(static_cast<int>(decisao));
    p.ExecSQL();
}

} // namespace torka::payables::compras
