// The standard duplicata (the seller's trade bill for one installment of an invoice): the
// query of the invoices listed in TORKA.CLAUSULA_IN under key 8 and the band report that
// prints each duplicata on its own A4 page, twice (the upper "1ª Via" and the lower
// "2ª Via"), each copy in its frame with the company, the value table, the payer, the
// amount in words and the acceptance text.
//
// Every duplicata shows its own installment's value, also for a title tied to the
// invoice's order only: an installment is never printed as the invoice's total.
#pragma once

#include <QString>
#include <memory>

namespace torka::report {
class DataPipeline;
class Report;
}

namespace torka::boletos::duplicata {

// Q_Duplicata: one row per title of the invoices under key 8 of the permitted companies,
// ordered by payer, invoice and due date.
QString SqlDuplicata();

// ppRpDuplicata over the rows of Q_Duplicata (fields as SqlDuplicata names them).
std::unique_ptr<report::Report> RelatorioDuplicata(report::DataPipeline& duplicatas);

// The vertical distance of the lower copy from the upper one, in millimetres.
inline constexpr double DistanciaSegundaVia = 140.229;

} // namespace torka::boletos::duplicata
