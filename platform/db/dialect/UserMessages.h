// The Oracle stand-in's messages as a clerk reads them: the engine answers in Oracle's words
// ("ORA-02289: sequence does not exist"), which the programs read by their codes; what a
// screen, the host's log or its error output shows is in Portuguese, the code kept. The
// stand-in's own refusals of a statement it cannot run ("KEEP/WITHIN GROUP aggregates are
// not supported near 'KEEP'") read as the unsupported SQL feature they are.
#pragma once

#include <QString>

namespace torka::db::oracle {

// The text with each engine message of the table, anywhere in it (after an "ORA-nnnnn: "
// code or bare, as a screen quotes it), replaced by its Portuguese text. The application's
// own errors (ORA-20000 to ORA-20999) and texts the table does not know stay as they are.
QString MessageInPortuguese(const QString& text);

} // namespace torka::db::oracle
