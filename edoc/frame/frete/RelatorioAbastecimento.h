// The trip's fuelling orders (ppRViagemAbastecimento): on paper 210 mm wide and 148.5 mm high,
// two orders a sheet, each with the issuer's header and logo, the station, the vehicle and
// driver, the quantity and fuel, the manager who authorised it and a place to sign; a dotted
// line divides the first order of a sheet from the second.
#pragma once

#include <QImage>

#include <functional>
#include <memory>

namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::edoc::frete {

// The report over the orders' rows (the columns of SqlViagemAbastecimento); logotipo gives
// the company's logo (none or a null picture: the logo stays empty).
std::unique_ptr<report::Report> MontaRelatorioAbastecimento(report::DataPipeline& ordens,
                                                            std::function<std::unique_ptr<QImage>()> logotipo);

} // namespace torka::edoc::frete
