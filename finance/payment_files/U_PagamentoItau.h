// What the two units of the Itaú SISPAG writer share: the kind of a batch, the
// context of one item, and the tax segments (O, N with their segment B) that
// U_PagamentoItauTributos writes for U_PagamentoItau.
#pragma once

#include "finance/file_layouts/RecordWriter.h"
#include "finance/payment_files/PaymentItem.h"
#include "finance/payment_files/PaymentRun.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace torka::payments::itau {

// The kind of a batch: which segments its items get and which form its trailer takes.
enum class BatchKind { A, Pix, PixQrCode, Boleto, O, N, None };
BatchKind kindOf(const QString& batchModality);

struct ItemContext {
    const PaymentItem& item;
    const ItemAmounts& amounts;
    QDate paymentDate;
    QString batchModality;
    long long lote = 1;
};

// Positions 1-13 of a detail segment: bank, batch, record type and the
// segment's own sequence number in the batch, raised before it is set.
void detailStart(layouts::RecordWriter& w, const ItemContext& c, int& sequence);

// The sums a tax batch's trailer carries.
struct TaxSums {
    Currency principal;        // the items' nominal values
    Currency charges;          // the items' charges (segment N)
    Currency ipvaDeductions;   // the deductions of vehicle tax items (modality 25)
    Currency paid;             // the amounts paid
    QString lastForm;          // the form of the last segment N ("01" ... "08")
};

// The segments of a tax item (O, or N and its segment B).
std::vector<QByteArray> taxSegments(const ItemContext& c, int& sequence, TaxSums& sums);
// The trailer of a batch of kind O or N.
QByteArray taxTrailer(BatchKind kind, long long lote, long long records, const TaxSums& sums);
// The problems of a tax item that no field can carry, with the bank's words.
QStringList taxProblems(const PaymentItem& item, const ItemAmounts& amounts, const QString& modality);

} // namespace torka::payments::itau
