// The CT-e's TX2 group queries (the blocks after the main one), shared by the server road and
// the kit's. Each query's column aliases are the TX2 field names and its last column is a key
// that never becomes a line (the TX2 column writer of edoc/server/TX2.h). Every query takes
// "id_cte", the complement components "id_cte_complemento". The layout branches are chosen by
// the CT-e's versao_modal: "4.00", "3.00" or any other value (the oldest layout).
#pragma once

namespace torka::edoc::sql {

// Fiscal notes (models 1, 4, 55): mod_605 null for an NF-e, whose block is infNFe.
extern const char* const kTagsCTeInfNFe;
extern const char* const kTagsCTeInfOutros;
extern const char* const kTagsCTeCompPrest;
extern const char* const kTagsCTeCarga;
extern const char* const kTagsCTeSeguro;
// The issuer of the previous documents (first row) and their keys.
extern const char* const kCTeDocAnteriorEmissor;
extern const char* const kCTeDocAnterior;
extern const char* const kTagsCTeDocMultimodal;
extern const char* const kTagsCTeComplemento;
extern const char* const kTagsCTeComplementoCompPrest;
extern const char* const kTagsCTeValePedagio;
// Vehicles ordered by tpVeic_339 descending (then as registered); the builder keeps four.
extern const char* const kTagsCTeVeiculos;
extern const char* const kTagsCTeMotoristas;

} // namespace torka::edoc::sql
