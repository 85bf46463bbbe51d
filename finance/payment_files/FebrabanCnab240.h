// The FEBRABAN CNAB 240 supplier-payment file as the generic writer and the
// Bradesco Multipag writer both write it: the records of the generic layout
// (tables in PaymentLayouts.h, namespace febraban), one builder per segment,
// and the walk over the payment's batches that numbers and counts them. A
// writer hands in what is its own (Variant): the bank code of positions 1-3,
// the header fields the bank fixes, the layout version of a batch and the
// records of one item.
#pragma once

#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentRun.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace torka::payments::febraban {

// The item in hand and where its records go.
struct Detail {
    const PaymentItem& item;
    QString bank;         // positions 1-3
    long long lote = 1;   // NUMERO_LOTE
    QString modalidade;   // the batch's modality
    QDate paymentDate;
    int* sequence;        // record sequence of the batch: each record takes the next number

    int next() const { return ++*sequence; }
    // "D" or "T" and the item's key: the item's own number in the file.
    QString ownNumber() const;
};

// Charges C and discount D of an item, and the nominal value of its boleto
// (VALOR_BRUTO - C + D). C: expenses, boleto fee, late interest and fine.
// D: the rebate; the title's discount while its discount date is on or after
// the payment date (a percentage of VALOR_BRUTO when TIPO_DESCONTO is "P");
// and the daily discount for the days from the payment date to the original
// due date, when that date is on or after the payment date. A transfer has
// neither.
struct Amounts {
    Currency charges;
    Currency discount;
    Currency nominal;
};
Amounts amountsOf(const PaymentItem& item, const QDate& paymentDate);

// The boleto's own 44-digit bar code from the parts its reading gave: bank,
// currency "9", general check digit, due factor, face value (VALOR_DOCUMENTO,
// as it stands, also when the boleto carries none) and free field.
QString boletoBarCode(const PaymentItem& item);

// Whether a title number's first ten characters, without their first "-" and
// then their first "/", read as a number (the same on every workstation).
bool numericTitle(const QString& numero);

// The builders of the generic segments (writing order of one item inside).
layouts::WrittenRecord segmentoA(const Detail& d);
layouts::WrittenRecord segmentoB(const Detail& d);
layouts::WrittenRecord segmentoJ(const Detail& d);
layouts::WrittenRecord segmentoJ52(const Detail& d);
layouts::WrittenRecord segmentoO(const Detail& d);
layouts::WrittenRecord segmentoW(const Detail& d);
// DARF (16), GPS (17) and DARF Simples (18); a zero gross revenue of a DARF
// Simples raises LayoutError (the share cannot be computed).
layouts::WrittenRecord segmentoN(const Detail& d);
// Positions 1-13 of every detail record: bank, batch and the next record number.
void detailStart(layouts::RecordWriter& w, const Detail& d);
// The payee's person kind, tax number, district, city, postal code and state
// of segment B (the address line is the writer's).
void setPayeeAddress(layouts::RecordWriter& w, const PaymentItem& item);
// Positions 128-225 of segment B: due date, value, rebate, discount, interest.
void setPayeeValues(layouts::RecordWriter& w, const Detail& d);
// Payer and payee of segment J-52 (positions 20-131).
void setJ52Parties(layouts::RecordWriter& w, const PaymentItem& item);
// Positions 18-132 of segment N: the payment and the taxpayer.
void setTaxpayer(layouts::RecordWriter& w, const Detail& d);

// Fills the company block (positions 18-102 of both headers but the bank name).
void setCompany(layouts::RecordWriter& w, const PaymentItem& parametro);

struct Variant {
    QString (*bank)(const PaymentRun& run);
    // Sets nome_banco, versao_leiaute and densidade of the file header.
    void (*fileHeader)(layouts::RecordWriter& w, const PaymentRun& run);
    // The batch's layout version; nothing for a modality the writer does not take.
    std::optional<QString> (*batchVersion)(const QString& modality, const PaymentRun& run);
    // Sets convenio and forma_pagamento of a batch header.
    void (*batchHeader)(layouts::RecordWriter& w, const PaymentRun& run, const QString& modality);
    // The records of one item; empty for a modality without detail records.
    std::vector<layouts::WrittenRecord> (*details)(const Detail& d);
};

// The problem of an item that the file could not carry, or nothing: a
// modality without detail records or layout version, no purpose code, a
// negative nominal value, or a value that does not fit its field (each named
// with the item's own number).
std::optional<QString> refusal(PaymentRun& run, const PaymentItem& item, const Variant& variant);

// The whole file: file header before the first batch, then per batch its
// header, the records of its items and its trailer, then the file trailer.
void writeFile(PaymentRun& run, const Variant& variant);

} // namespace torka::payments::febraban
