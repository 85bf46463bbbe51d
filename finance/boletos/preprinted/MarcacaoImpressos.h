// The database marks of the pre-printed prints, written once the print was sent: a
// boleto's bank number and state "I", a duplicata's state from "G" to "I". All marks of
// one print are one unit of work: a transaction of their own, or a savepoint inside the
// host's open transaction (which the host commits), so a mark never commits other work.
#pragma once

#include <QString>
#include <vector>

namespace torka::boletos::preimpresso {

struct BoletoNumerado {
    double Titulo = 0;
    double NumeroBanco = 0;
};

void MarcaBoletosImpressos(const std::vector<BoletoNumerado>& boletos);
void MarcaDuplicatasImpressas(const std::vector<double>& titulos);

} // namespace torka::boletos::preimpresso
