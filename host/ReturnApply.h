// What the host's return screen does with the rows a bank's reader listed
// (`Q_Retorno`): "Processa Retorno" settles the payable titles the bank paid
// and marks their payment items returned ("O"); "Cancelar Títulos" marks the
// items the bank rejected ("R"), so their titles leave the batch and can be
// paid in another one. A scheduling confirmation (a row with `AGENDAMENTO` 1,
// or a file of scheduling confirmations) settles nothing: its payment is
// confirmed by a later return. Each run is one transaction on the host's
// database, and only an item not returned yet is marked, so running a return
// twice, or on two workstations at once, settles each title once.
#pragma once

#include <QString>

namespace torka::db {
class Database;
class Dataset;
}

namespace torka::host {

struct ReturnApplied {
    int items = 0;      // payment items marked
    int settled = 0;    // titles settled
    int scheduled = 0;  // scheduling confirmations left for a later return
};

// Whether the list has a row that each button acts on.
bool HasPaidRows(db::Dataset& rows, int modoRetorno);
bool HasRejectedRows(db::Dataset& rows);

ReturnApplied ApplyPaidRows(db::Database& database, db::Dataset& rows, int modoRetorno);
ReturnApplied ApplyRejectedRows(db::Database& database, db::Dataset& rows);

} // namespace torka::host
