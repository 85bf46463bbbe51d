// A boleto's or bill's bar code or digitable line cut into the modality row by the
// field map of the row's bar-code type (TipoCodBar's CortaCodigo). Before any column
// is emptied the entry is checked: only digits, the map's length, and the FEBRABAN
// check digits of its kind:
//   boleto bar code (44)       general digit, position 5, modulo 11
//   boleto line (47)           modulo 10 of each of the three fields, then the general
//                              digit of the bar code the line stands for
//   collection code (44, "8")  general digit, position 4, modulo 10 or 11 by the value
//                              identifier
//   collection line (48, "8")  each block's digit, then the general digit
// A refused entry leaves the row as it was.
#pragma once

#include "finance/treasury/modalities/LinhaModalidade.h"
#include "finance/treasury/modalities/Recusa.h"

namespace torka::modalidades {

// 0: "Código de Barra", 1: "Linha Digitável" (the TIPO of the field map).
enum class TipoLayout { CodigoBarra = 0, LinhaDigitavel = 1 };

// The check digits of the entry by its kind (see above); nullopt when they agree.
Resultado ConfereDigitosCodigo(const QString& entrada, TipoLayout tipo);

// The 44-digit bar code of a 47-digit boleto line.
QString CodigoDaLinhaBoleto(const QString& linha);

// SetarCodBarraBoleto: cuts the entry into the row by the map of the row's
// ID_TIPO_CODBAR. Nothing happens for an empty entry, an entry of exactly "!", a row
// without a bar-code type or a map without rows. Returns whether the row changed.
// A refusal (a short entry, a non-digit, a wrong check digit, an unknown column of
// the map) comes back without a change to the row.
struct ResultadoCorte {
    bool cortado = false;
    Resultado recusa;
};
ResultadoCorte SetarCodBarraBoleto(LinhaModalidade& linha, const QString& entrada, TipoLayout tipo,
                                   const QString& databaseName = QStringLiteral("Data_Base"));

} // namespace torka::modalidades
