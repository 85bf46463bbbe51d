// Field runs that every FEBRABAN CNAB 240 record table of the generic and
// the Bradesco Multipag writers opens with (inside the tables' source files
// only: they expand to layouts::Field initialisers).
#pragma once

#include "finance/file_layouts/FieldTable.h"

// Positions 1-14 of every detail record: bank, batch, type 3, sequence, segment.
#define TORKA_FEBRABAN_DETALHE(segment)                                        \
    value("codigo_banco", 1, 3, N),                                            \
    value("numero_lote", 4, 4, N),                                             \
    constant("3", 8, 1, N),                                                    \
    value("sequencial_registro", 9, 5, N),                                     \
    constant(segment, 14, 1, A)

// Positions 1-132 of segment N: the payment and the taxpayer. The tax's own
// data follow from 133 (the modality, in the FEBRABAN forms 16 to 18).
#define TORKA_FEBRABAN_SEGMENTO_N                                              \
    TORKA_FEBRABAN_DETALHE("N"), constant("0", 15, 1, N), constant("00", 16, 2, N),\
    value("seu_numero", 18, 20, A), filler(38, 20),                            \
    value("nome_contribuinte", 58, 30, A, Upper | CutRight),                   \
    value("data_pagamento", 88, 8, N), value("valor_pagamento", 96, 15, N),    \
    value("codigo_receita_tributo", 111, 6, A, CutRight),                      \
    value("tipo_contribuinte", 117, 2, N, CutRight),                           \
    value("id_contribuinte", 119, 14, N, Digits | CutRight)

