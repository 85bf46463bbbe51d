// The two roundings of the item taxes, stated once.
//
// - Redonda(valor, casas): halves away from zero at the given places, as the
//   database's ROUND does with a bound number. The value is read at its 15
//   significant digits first (the decimal text a double holds faithfully), so
//   1.005 rounds to 1.01 and 0.125 to 0.13, as the database sees the figure.
// - RedondaValores(valor, casas): on the client, ties to the even neighbour
//   on the binary value: valor x 10^casas rounded to the nearest whole number
//   (halves to even) and divided by 10^casas; 0.125 gives 0.12, 0.375 gives 0.38.
// Neither allocates; a value that is not finite comes back unchanged.
#pragma once

namespace torka::purchasing::taxes {

double Redonda(double valor, int casas);
double RedondaValores(double valor, int casas);

} // namespace torka::purchasing::taxes
