// The payment receipts of the payables list's "&Recibo" (TF_Titulo_Pagar_DataPagamento): a
// document the creditor signs to declare he received the amounts paid on the selected titles
// (TORKA.CLAUSULA_IN key 0), one per creditor, or per title in layout A. The configuration's
// IMPRIME_RECIBO_PAGAR chooses the layout; C and D cover the payments of one date.
//
// Rules of this system beyond the bare layouts:
// - the amount in figures and the amount in words of a receipt are always the same amount
//   (the paid amount in B, E and F; the day's paid total in C and D; the value in A);
// - fine, late interest and discounts are computed for the receipt's date (the chosen payment
//   date, else the title's settlement date, else today) by the title's own rules: the fine and
//   the daily interest after the original due date, the discount up to its last day (fixed or
//   percent) or else the daily discount of the days early, and the abatement;
// - layout C lists the first four payments of the day and the first four observations (its
//   amount is still the day's whole total); layout D lists every payment;
// - a reversal takes its payment back: the paid amount adds the reversed payment once and
//   subtracts it once for the movement the reversal generated.
#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace torka::db {
class Dataset;
class Query;
}
namespace torka::report {
class Report;
class DataPipeline;
class Band;
class Image;
}

namespace torka::payables::views {

enum class LayoutRecibo { A, B, C, D, E, F };

// IMPRIME_RECIBO_PAGAR: "LAYOUT_B" ... "LAYOUT_F"; any other value (none included) is A.
LayoutRecibo LayoutDaConfiguracao(const QString& valor);
// Layouts C and D ask for the payment date.
bool PedeData(LayoutRecibo layout);

extern const char* const kSqlEmpresaReport;  // :CODIGO_EMPRESA
extern const char* const kSqlFirma;          // :CODIGO_EMPRESA
extern const char* const kSqlRecibo;         // :data, :somente_pagos_na_data
extern const char* const kSqlPagamento;      // :codigo_fornecedor
extern const char* const kSqlHistoricoPagamento;  // :Data, :CODIGO_FORNECEDOR
extern const char* const kSqlFormaPagamento;      // :codigo_fornecedor
extern const char* const kSqlReciboLayoutA;
extern const char* const kSqlUltimoPagamento;     // :SEQUENCIAL_TITULO_PAGAR

// The date bound to :data: the dialog's date from 01/01/1970 to today plus 3650 days, else none.
std::optional<QDate> DataDoRecibo(const QDate& dialogo, const QDate& hoje);

// One payment of the date (Q_HistoricoPagamento's row).
struct PagamentoDoDia {
    bool Fatura = false;
    double Titulo = 0;
    QString NumeroTitulo;
    QDate DataPagamento, DataBaixa;
    Currency Valor;
    int TipoBaixa = 0;
    QString DescricaoTipo, Documento, NomeBanco, Cifra, Observacao;
    int Banco = 0;
    int QtdBaixas = 0;     // payments of the title by the settlement-kind rule, on any date
    int QtdNoDia = 0;      // payments of the title on the date
};

// Reads Q_HistoricoPagamento for the creditor and the date.
std::vector<PagamentoDoDia> LePagamentosDoDia(db::Query& historico, double credor, const QDate& data);
// "Título No. " + number + ": ".
QString RotuloTitulo(const PagamentoDoDia& p);
// The settlement kind, the document (not for kind 29), the bank, and the value when the title
// has more than one payment on the date (always for invoice payments).
QString DescricaoPagamento(const PagamentoDoDia& p);
// "referente ao pagamento parcial/total/final do(s):" by the first payment, empty without one.
QString TextoReferente(const std::vector<PagamentoDoDia>& pagamentos);
Currency TotalDoDia(const std::vector<PagamentoDoDia>& pagamentos);
// The payments' descriptions, one a line: the first limite of them, every one with -1.
QString DescricoesPagamento(const std::vector<PagamentoDoDia>& pagamentos, int limite = -1);
// The observations: a title's label the first time it comes up in a run, a blank line when it
// repeats, then the observation; the first limite observations, every one with -1.
QString ObservacoesPagamento(const std::vector<PagamentoDoDia>& pagamentos, int limite = -1);
// "(" + the amount in words + ")".
QString ValorEmPalavras(Currency valor);
// Layout F's closing by the receipt row's BAIXA_LIQUIDADA.
QString TextoQuitacao(bool liquidada);

// The queries a receipt reads while it is laid out, on the main connection.
struct DadosRecibo {
    db::Query* Empresa = nullptr;
    db::Query* Firma = nullptr;
    db::Query* Recibo = nullptr;       // Q_Recibo or, for A, Q_Recibo_layoutA
    db::Query* Pagamento = nullptr;
    db::Query* Historico = nullptr;
    db::Query* FormaPagamento = nullptr;
    report::DataPipeline* Linhas = nullptr;       // over Recibo
    report::DataPipeline* LinhasForma = nullptr;  // over FormaPagamento (layout F)
    QDate Data;                                   // the payment date of C and D
};

// The company's logo on a report band (the session's company, RetornaLogotipoEmpresa); a
// company without one, or a logo that cannot be read, leaves the image empty.
report::Image* LogotipoEmpresa(report::Band* banda, const QString& nome, double x, double y, double w, double h);

// Lays the layout out over the receipt rows.
void MontaRecibo(LayoutRecibo layout, report::Report& relatorio, DadosRecibo& dados);

// What "&Recibo" ended with: the message shown and no report, or the report shown.
struct ResultadoRecibo {
    QString Mensagem;  // empty when the receipt was shown
    bool Aviso = false;
};

// The list's "&Recibo" from step 2 on: the selection into key 0, the company queries, the
// payment date of C and D (asked through perguntaData, which gets the latest payment date and
// answers the chosen one or nothing), the first creditor's paid amount, the report. mostra
// receives the laid-out report (the preview, or a test).
ResultadoRecibo ImprimeRecibo(LayoutRecibo layout, const std::vector<double>& titulos, double tituloAtual,
                              const QString& numeroAtual, int empresa,
                              const std::function<std::optional<QDate>(const QDate&)>& perguntaData,
                              const std::function<void(report::Report&)>& mostra);

} // namespace torka::payables::views
