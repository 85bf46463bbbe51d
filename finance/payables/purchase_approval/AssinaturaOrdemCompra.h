// The signatures of the purchase-order approval: TORKA_MAT.APROVA_ORDEM_COMPRA for a whole
// order and TORKA_MAT.APROVA_ITEM_COMPRA for an order's items of a material, each in its own
// block with its own COMMIT, every value bound. The procedures sign for the session's user and
// refuse (ORA-20001 with the reason, raised here as DatabaseError) an order outside the user's
// limits or company, already decided, or already signed by the user.
#pragma once

#include <QString>

namespace torka::db {
class Database;
}

namespace torka::payables::compras {

enum class Decisao { NaoAprovar = 0, Aprovar = 1 };

// Signs or refuses the order; answers its APROVADO afterwards ("S" once fully signed, "N"
// refused, empty while signatures are missing).
QString AssinaOrdem(db::Database& database, double ano, double numero, double empresa, Decisao decisao,
                    const QString& usuario);

// Approves or refuses the order's items of the material.
void DecideItem(db::Database& database, double ano, double numero, double material, Decisao decisao,
                const QString& usuario);

} // namespace torka::payables::compras
