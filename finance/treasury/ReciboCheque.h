// The receipts of the cheque printing screen (TF_Recibo_Cheque): one A4 detail per marked
// cheque for the payee to sign, with the gross value, additions, discounts and net of the
// titles it paid, the amount in words, the titles and the payee's address. The movements come
// through TORKA.CLAUSULA_IN under kChaveReciboCheques; a cheque without paid titles gets a
// receipt of its own value and payee.
#pragma once

#include "platform/values/DateTime.h"

#include <QList>
#include <QString>

namespace torka::report {
class Report;
class DataPipeline;
struct PrintRequest;
}

namespace torka::treasury {

inline constexpr int kChaveReciboCheques = 62;

// The receipts' statement: :EMPRESA (the company), :SEQUENCIAL_CONTA_CORRENTE (the account),
// :CHAVE (the IN-list key of the movements) and :OBRIGATORIO_BANCO (1: only titles with a
// paying bank).
extern const char* const kSqlReciboCheque;

// "PROMISSÃO, 05 de MARÇO de 2024": the city and month in capitals.
QString LinhaDataRecibo(const QString& cidade, DateTime data);

// Lays the receipt out over its rows.
void MontaReciboCheque(report::Report& relatorio, report::DataPipeline& dados);

// The receipts of the movements of the account: shown in the preview, printed through the
// request, or written into the PDF file when one is named. An empty list makes an empty report.
void ImprimeReciboCheques(const QList<double>& movimentos, double conta, const report::PrintRequest* impressao = nullptr,
                          const QString& arquivoPdf = {});

} // namespace torka::treasury
