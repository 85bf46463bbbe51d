// The statements of the payables list's dataset Q_TituloPagar: the list query with its named
// optional blocks, and the insert, update and delete statements of TORKA_FIN.TITULO_PAGAR
// built from one table of the title's columns.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::payables {

// The list query as designed: every block off (AtivaBlocoSQL switches them).
QString SqlTituloPagar();

// Every optional block name of the list query.
QStringList BlocosTituloPagar();

// The statements of the update object.
QString InsertTituloPagar();
QString UpdateTituloPagar();
QString DeleteTituloPagar();

// The columns the update statement writes (the insert's less those written only once).
QStringList ColunasAlteradas();
// The columns the insert statement writes.
QStringList ColunasInseridas();

} // namespace torka::payables
