// The approval worklist's drill-downs as data: the queries of its own small views (the dates of
// a title's creation, visa and approval; the cancellations of visas and approvals of an item;
// the origin titles of a converted title) and which key of an item the cancellation history
// binds. Every view reads only.
#pragma once

#include <QString>
#include <array>

namespace torka::payables::views {

// Q_Detalhe (:SEQUENCIAL): creation, visa and approval of a payable title, "DD/MM/YYYY HH24:MI".
extern const char* const kSqlDetalheAprovacao;
// Q_Ocorrencia (:SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_INSTRUCAO_RECEBER,
// :SEQUENCIAL_MOVIMENTO_BANCARIO, :ID_HISTORICO_OCORRENCIA).
extern const char* const kSqlHistoricoCancelamentoAprovacao;
// Q_TItulos (:sequencial_titulo_pagar): the origin titles of the conversions that made the title.
extern const char* const kSqlTitulosConvertido;

// The four keys of Q_Ocorrencia, in the order above, for a worklist row of the kind ("T", "I",
// "M", "O") and key: the row's own kind gets the key, the other three 0.
struct ChavesHistoricoCancelamento {
    static constexpr std::array<const char*, 4> Parametros = {"SEQUENCIAL_TITULO_PAGAR", "SEQUENCIAL_INSTRUCAO_RECEBER",
                                                              "SEQUENCIAL_MOVIMENTO_BANCARIO", "ID_HISTORICO_OCORRENCIA"};
    std::array<double, 4> Valores{};
};
ChavesHistoricoCancelamento ChavesDoItem(const QString& tipo, double chave);

} // namespace torka::payables::views
