// The fillers of the slip layouts: they write a title's data into the boxes of a freshly
// built layout (found by the layout's own box names), by the slip's content rules, and set
// the report's title. A refused nosso número stops the fill before any box is written.
#pragma once

#include "finance/boletos/slips/gbLayoutsBoleto.h"

#include <QImage>
#include <QStringList>

namespace torka::report {
class Report;
}

namespace torka::boletos {

class TgbTitulo;
class TgbCobCodBar;

void PreencherBoleto(TgbTitulo& Titulo, report::Report& Boleto);
void PreencherBoleto021(TgbTitulo& Titulo, report::Report& Boleto);
void PreencherBoleto104(TgbTitulo& Titulo, report::Report& Boleto);
void PreencherBoletoSemRegistro(TgbTitulo& Titulo, report::Report& Boleto);
// The filler of the layout.
void PreencherLayout(TLayoutBoleto Layout, TgbTitulo& Titulo, report::Report& Boleto);

// The slip's bar code picture at one bit a pixel: the code's drawing converted to black
// and white, as QImage::convertToFormat(Format_Mono, MonoOnly | ThresholdDither) gives it.
QImage BarrasUmBit(const TgbCobCodBar& Codigo);

} // namespace torka::boletos
