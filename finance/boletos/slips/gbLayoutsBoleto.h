// The four slip layouts as tables of the report engine: the standard slip (TBoleto) and the
// three that depart from it (TBoleto021, TBoleto104, TBoletoSemRegistro), each an edit list
// of the standard table. Positions in 1/96 inch from the band's top left corner.
#pragma once

#include "platform/report/ReportLayout.h"

namespace torka::boletos {

enum class TLayoutBoleto { TBoleto, TBoleto021, TBoleto104, TBoletoSemRegistro };

// The band names the layouts share.
inline constexpr auto BandaComprovanteEntrega = u"QRBandComprovanteEntrega";
inline constexpr auto BandaReciboPagador = u"QRSubDetail1";
inline constexpr auto BandaFichaRegistro = u"QRFichaRegistro";
inline constexpr auto BandaFichaCompensacao = u"bandDetalhe";

const report::LayoutTable& LayoutBoleto(TLayoutBoleto layout);

// The class-like name of a layout ("TBoleto021" ...).
QString NomeLayout(TLayoutBoleto layout);

// Edit lists of the variants (one file each).
std::span<const report::LayoutEdit> EdicoesBoleto021();
std::span<const report::LayoutEdit> EdicoesBoleto104();
std::span<const report::LayoutEdit> EdicoesBoletoSemRegistro();

} // namespace torka::boletos
