// The bar-code types of a bank and their field maps (TORKA_FIN.TIPO_CODBAR and
// TORKA_FIN.CONFIG_BOLETO): the column-name check against the data dictionary,
// the save of a type with the one-default-per-bank rule, the copy of a type with
// its map to another bank, and the cutting of a bar code or digitable line by a map.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <utility>
#include <vector>

namespace torka::treasury {

// Whether the data dictionary lists the name (as typed: upper case) as a column of
// TORKA_FIN.TITULO_PAGAR_MODALIDADE.
bool NomeCampoValido(const QString& databaseName, const QString& nomeCampo);

// Saves a type: inserts it when it has no row yet, else updates it. A default type
// ("Padrão") is refused with "Operação não permitida! Já existe um Tipo de Codigo de
// Barras Padrão para este Banco." when another type of the bank is the default; the
// check and the write are one write transaction, so two workstations never both pass.
void GravaTipoCodBar(const QString& databaseName, double idTipo, double banco, const QString& descricao, bool padrao);

// Copies a type and its field rows to a bank (the same one too): the new type takes
// the description, not the default mark. An unknown destination raises
// "Banco Destino informado (n) não encontrado !\rInforme um Banco válido!"; a database
// error rolls back and raises "Problemas ao Copiar Tipo. Processo Cancelado!\r\r" and
// its text. Returns the new type's id (0 when the origin type does not exist).
double CopiaTipoCodBar(const QString& databaseName, double idTipoOrigem, double bancoDestino);

// Whether the type has field-map rows; their deletion inside the caller's transaction.
bool TemCamposTipoCodBar(const Variant& idTipo);
void ExcluiCamposTipoCodBar(const Variant& idTipo);
// Whether another type of the bank than idTipo is its default.
bool OutroPadraoNoBanco(const Variant& banco, const Variant& idTipo);
// Inside a save's transaction, after the type was written: more than one default of the bank
// raises "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este
// Banco.", so two workstations saving at once never both keep theirs.
void ConfereUmPadraoPorBanco(const Variant& banco);
// The next bar-code row number of a type's map: 1 + the highest ORDEM of its
// TIPO 0 rows or of the numbers handed out before, each handed out once
// (recorded on the type in a write of its own). A type not saved raises.
int ProximaOrdemCodigoBarra(const Variant& idTipo);

// One column of the payment modality and the value the map gives it.
struct CampoCortado {
    QString NomeCampo;
    Variant Valor;
};
// Cuts a code by the map of a type (tipo 0 bar code, 1 digitable line) in ORDEM
// order. A code shorter than the last position the map uses is refused before
// anything is cut; every column name is checked against the data dictionary here,
// where it is used ("Nome de Campo Inválido!"). VALOR_DOCUMENTO takes the piece as
// cents; a column named twice receives the pieces one after the other (a number
// written with "0.##" before the next piece).
std::vector<CampoCortado> CortaCodigo(const QString& databaseName, double idTipo, int tipo, const QString& codigo);

} // namespace torka::treasury
