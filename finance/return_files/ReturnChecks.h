// The checks every return reader makes of the file beyond its single fields:
// that the file comes from the reader's bank, that each record is one the
// layout has, and that the trailers' counts and totals agree with the records
// read. A file of another bank or a record that cannot be read is refused
// naming the line (a payment would otherwise be dropped or misread without a
// word); a trailer that disagrees is a notice naming the trailer's line, since
// the records themselves were read and the clerk decides. So is a payment
// whose amount paid differs from the amount sent.
#pragma once

#include "finance/return_files/ReturnRun.h"

#include <span>

namespace torka::returns {

// Raises ReturnFileError naming the header's line when the bank code at
// [pos, pos+width) is not one of `banks` (an empty list takes any bank).
void requireBank(const RecordLine& header, int pos, int width, std::span<const int> banks, const QString& layoutName);

// Raises ReturnFileError naming the line: a record the layout does not have
// (a damaged record type or segment code), which would lose its payment.
[[noreturn]] void refuseUnreadable(const RecordLine& line, const QString& what);

// What a reader counted between a header and its trailer: the lines (the
// header and the trailer included) and two totals of the payments, of the
// amounts the company sent and of the amounts the bank paid, since banks state
// either in the trailer of a return.
struct Tally {
    std::int64_t records = 0;
    Currency sent, paid;
    void add(Currency sentAmount, Currency paidAmount)
    {
        sent += sentAmount;
        paid += paidAmount;
    }
};

// Compares a trailer's count at [pos, pos+width) with `counted`: a notice
// naming the trailer's line when they differ or the field is no number.
void checkTrailerCount(ReturnRun& run, const RecordLine& trailer, int pos, int width, std::int64_t counted,
                       const QString& what);
// The same for a total in digits with two implied decimals, which agrees when
// it is either total of the tally; a trailer that states no total (zeros or
// blanks) is not compared.
void checkTrailerTotal(ReturnRun& run, const RecordLine& trailer, int pos, int width, const Tally& counted,
                       const QString& what);

// A notice naming the line and both fields when the bank paid an amount other
// than the one the company sent (a payment not made, zero, is no such case):
// the payment is read as the bank gives it, and the clerk decides.
void checkPaidAmount(ReturnRun& run, const RecordLine& line, const layouts::Field& sentField, Currency sent,
                     const layouts::Field& paidField, Currency paid);

} // namespace torka::returns
