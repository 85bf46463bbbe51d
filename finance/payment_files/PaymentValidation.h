// Checks that every payment-file writer's validation shares: the company's
// fields of the file header, and the account of a credit.
#pragma once

#include "finance/file_layouts/FieldTable.h"

#include <QString>

namespace torka::payments {

class PaymentItem;
class PaymentRun;

// The company's CNPJ and name as the file header will carry them, checked once
// a run (on its first item) against the header's fields of those names that
// the layout has: an alphanumeric CNPJ in a header that takes digits only, or
// a name with a character no file can carry, is logged naming the field, so
// the run is refused before a file is begun.
void refuseUnfitCompany(PaymentRun& run, const PaymentItem& item, const layouts::RecordLayout& header);

// Whether a CNAB 240 modality credits the payee's account (credit in current
// or savings account, DOC, TED), so that the bank, agency and account are due.
bool creditsAnAccount(const QString& modality);

// A credit to an account must name the payee's bank, agency and account: a
// missing one is logged ("Pagamento 7: o crédito em conta não tem o banco e a
// conta do favorecido!"), never written as zeros. withAgency false: the layout takes
// no agency for this credit (a Citibank account).
void refuseIncompleteCredit(PaymentRun& run, const PaymentItem& item, bool withAgency = true);

} // namespace torka::payments
