// The names of a currency as an amount in words prints them, and whether it has cents.
#pragma once

#include <QString>

namespace torka {

struct NomeMoeda {
    QString singular;  // "dólar estadounidense", "US dollar"
    QString plural;    // "dólares estadounidenses", "US dollars"
    // A currency without cents (the guaraní) is written in whole units.
    bool temCentavos = true;
};

} // namespace torka
