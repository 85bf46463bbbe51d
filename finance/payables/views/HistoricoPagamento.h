// The payment history of a payable title (Q_Baixa of the editor's history tab): one row per
// event, the union of the title's payments, its invoice settlements (done and awaiting
// approval), the payments a reversal took back and the reversals themselves, ordered by date
// and creation time; the liquidated totals per currency beside it (which rows show, with
// which captions) and the printed history (RB_Relatorio, "Histórico Pagamento").
//
// A reversed payment is listed twice: once as it was paid (through the reversed movement,
// ESTORNO 0) and once as the reversal (through the movement it generated, ESTORNO 1, drawn
// in red). Every query is read-only and bound to :SEQUENCIAL_TITULO_PAGAR.
#pragma once

#include "platform/values/Currency.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace torka::db {
class Database;
class Dataset;
class Query;
}
namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::payables::views {

// Q_Baixa. The first source carries "/*FILTRO*/" at the end of its conditions.
extern const char* const kSqlBaixa;
// The title's header for the print: company, number, supplier, due date, value, currency.
extern const char* const kSqlCabecalhoHistorico;

// Prepares (closes, sets the text and binds) Q_Baixa for the title.
void PreparaHistorico(db::Query& baixa, double titulo);

// The history's amounts as the totals read them.
struct PagamentoMoeda {
    long long Moeda = 0;   // the payment's currency (0: none given, read as the national one)
    Currency Valor;        // net value
    bool Fatura = false;   // an invoice settlement (its currency is the title's)
};

struct ConfiguracaoMoedas {
    long long MoedaNacional = 0;
    long long MoedaEstrangeira1 = 0;
    long long MoedaEstrangeira2 = 0;
    QString CifraNacional, CifraEstrangeira1;
    int ContaMoedaInternacional = 0;
};

// The liquidated totals beside the grid and which rows show them.
struct TotaisHistorico {
    Currency LiquidadoNacional, Liquidado1, Liquidado2;
    long long MoedaInternacional1 = 0, MoedaInternacional2 = 0;
    QString CifraInternacional1, CifraInternacional2;
    bool NacionalVisivel = true;
    bool Estrangeira1Visivel = false, Estrangeira2Visivel = false;
    QString LegendaNacional = QStringLiteral("Liquidado");
    QString LegendaEstrangeira1, LegendaEstrangeira2;
    // Appended to lbMoedaEstrangeira's caption, empty when nothing is.
    QString SufixoMoedaEstrangeira;
};

// The totals from the title's payments (in bank-movement order) and invoice settlements.
// The first and second international currencies are the distinct payment currencies other
// than the national one, in the order of the movements that paid them.
TotaisHistorico CalculaTotais(const std::vector<PagamentoMoeda>& pagamentos, long long moedaTitulo,
                              const ConfiguracaoMoedas& config, const QString& cifra1 = {},
                              const QString& cifra2 = {});

// Reads the configuration, the title's payments and settlements and computes the totals.
TotaisHistorico LeTotais(db::Database& base, double titulo);

// The text of a row of the print and the grid: a reversal in red, every other row in black.
QColor CorDaLinha(bool estorno);

// The history report over the open Q_Baixa and the title's header query; the liquidated lines
// follow the totals' visible rows (a hidden line leaves no gap).
void MontaRelatorioHistorico(report::Report& relatorio, report::DataPipeline& linhas, db::Dataset& baixa,
                             db::Dataset& cabecalho, const TotaisHistorico& totais);

// "Im&prime": "Não há Dados para Imprimir! " with no rows, else the report in the preview.
void ImprimeHistorico(db::Query& baixa, double titulo);

} // namespace torka::payables::views
