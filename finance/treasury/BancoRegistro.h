// The bank registry (TORKA_FIN.BANCO) as its screens keep it: the list's statements,
// the defaults of a new bank and the rule of the first remittance number, the lock of a
// bank whose boleto settings were homologated, the name looked up by number, the
// statement-history translation rows with their history checks, and the financial
// products linked to a bank. Every value is bound as a parameter.
#pragma once

#include "finance/treasury/ClassificacaoMovimento.h"
#include "platform/values/Variant.h"

#include <QString>

namespace torka::db {
class Dataset;
}

namespace torka::treasury {

// The bank list's statements: every column of the bank with its default account's number and
// name; the update object writes the columns this registry keeps (the boleto and collection
// settings are read only here).
extern const char* const kSqlBanco;
QString SqlInsereBanco();
QString SqlAlteraBanco();
extern const char* const kSqlExcluiBanco;

// A new bank row: "CNAB 240", first remittance 1, year of four digits, "BOM PARA " as the
// post-dated text, numbering "B" and document "T", every cheque position and size 0.
void PreencheNovoBanco(db::Dataset& banco);
// Before a bank is posted: a first remittance number below 1 or empty becomes 1.
void AjustaRemessaInicial(db::Dataset& banco);

// Whether boleto settings of the bank were homologated: for an account of an agency of
// the bank, or for an account whose correspondent account is of the bank.
bool BancoHomologado(const Variant& banco);

// The name and page stored for a bank number (both Null when it is not registered).
struct BancoCadastrado {
    Variant Nome, HomePage;
};
BancoCadastrado LeBancoCadastrado(const Variant& banco);

// A history code of a statement-history row: it must exist and its kind must be of the
// type ("C" credit, "D" debit). The refusal carries "Histórico Bancário Inexistente." or
// "Histórico Bancário não é do tipo 'Crédito'." ('Débito'); otherwise the description.
struct HistoricoExtrato {
    Conferencia Recusa;
    QString Descricao;
};
HistoricoExtrato ConfereHistoricoExtrato(const Variant& codigo, QChar tipo);
// The statement histories of a bank (:BANCO) with both descriptions, and the statements
// of their update object.
extern const char* const kSqlHistoricoExtrato;
extern const char* const kSqlInsereHistoricoExtrato;
extern const char* const kSqlAlteraHistoricoExtrato;
extern const char* const kSqlExcluiHistoricoExtrato;

// The financial products of a bank, those not yet linked to it (for the search), and the
// link and its removal, written at once.
extern const char* const kSqlProdutosBanco;
extern const char* const kSqlProdutosNaoVinculados;
void VinculaProduto(const Variant& banco, const Variant& produto);
void DesvinculaProduto(const Variant& idVinculo);

} // namespace torka::treasury
