// The settled receipts of receivable titles ("Títulos Liquidados"): the list of a
// period, one row per settlement (a single-title receipt, a bank movement, a
// post-dated cheque or a conversion), the titles of a row, and what undoes a
// settlement: its cancellation, taking one title out of a bank movement, and the
// change of a receipt's ledger accounts. Each runs as one unit and undoes exactly
// what its settlement wrote; the user's right (CANCELAR_LIQUIDACAO) is checked here,
// whatever the screen enabled.
#pragma once

#include "finance/receivables/receipts/Recebimento.h"

#include <QString>
#include <functional>
#include <optional>

namespace torka::receivables::receipts {

// The list: :DATA_INICIAL and :DATA_FINAL (the period), :EMPRESA (0 = any), :LOCAL
// (0 = any), :TIPO_BAIXA (0 = all); columns DATA, ESPECIE, DOCUMENTO, VALOR,
// SEQUENCIAL_RECEBIMENTO_FATURA, TITULO, MOVIMENTO_BANCARIO, CHEQUE_PRE,
// DESCRICAO_HISTORICO, CODIGO_TIPO_BAIXA; ordered by DATA.
extern const char* const kSqlLiquidacoes;

enum class TipoLiquidacao { Fatura, Movimento, Cheque, Conversao };

// The kind of a list row by its keys; empty for a row without any.
std::optional<TipoLiquidacao> TipoDaLinha(double fatura, double titulo, double movimento, double cheque);

// The titles a settlement received: SEQUENCIAL_TITULO_RECEBER, CODIGO_ESPECIE,
// NUMERO_TITULO, CODIGO_CLIENTE, DESCRICAO, VALOR_BRUTO, ACRESCIMOS, DESCONTOS,
// VALOR_LIQUIDO and the receipt's key as CHAVE_RECEBIMENTO; parameter :CHAVE.
QString SqlTitulosDaLiquidacao(TipoLiquidacao tipo);

// The user's right to cancel settlements.
bool PermiteCancelar();

// Asks the user (the question's text); false stops the action.
using Pergunta = std::function<bool(const QString& texto)>;

// Cancels a whole settlement after "Deseja Realmente Cancelar a Baixa ?": its receipt
// rows and its movement, its cheques and their links, or its conversion with the new
// titles it created (refused when one of them has a receipt of its own); the titles
// it settled are open again. Each receipt row removed is kept in the titles' history of
// cancelled write-offs (CANCELAMENTO_BAIXA_RECEBER). False when the user said no.
bool CancelaLiquidacao(TipoLiquidacao tipo, double chave, const Pergunta& pergunta, const PassoDeTeste& passo = {});

// Takes one title out of a bank movement after asking: its receipt row goes, the
// title keeps its other receipts, the movement keeps the sum of the others or goes
// with the last; the receipt removed is kept as a cancelled write-off. False when the
// user said no.
bool RetiraTituloDoMovimento(double movimento, double titulo, const Pergunta& pergunta);

// One receipt row as a work row (amounts, accounts, date, the title's number and
// company), by the key of the receipt table of the kind; empty when it is gone.
std::optional<LinhaRecebimento> LeRecebimento(TipoLiquidacao tipo, double chaveRecebimento);

// Changes the four ledger accounts of one receipt row (the key of the receipt table
// of the kind: RECEBIMENTO_FATURA, RECEBIMENTO_TITULO by id, RECEBIMENTO_TITULO_CHEQUE).
void AlteraContasRecebimento(TipoLiquidacao tipo, double chaveRecebimento, const std::optional<double> (&contas)[4]);

} // namespace torka::receivables::receipts
