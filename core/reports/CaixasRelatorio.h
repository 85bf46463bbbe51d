// A report layout as data: one row per box (band, kind, name, position, size, text, font size,
// alignment), read by one builder. The report bases list their boxes this way, and a listing
// that differs from its base is a list of edits to the boxes it names.
#pragma once

#include "platform/report/Report.h"

#include <initializer_list>

namespace torka::reports {

enum class TipoCaixa { Rotulo, Imagem, Linha, DataHora, NumeroPagina };

struct Caixa {
    const char* banda;
    TipoCaixa tipo;
    const char* nome;
    double left, top, width, height;
    const char* texto = "";
    double fonte = 10;                 // points
    report::Alignment alinhamento = report::Alignment::Left;
    bool alinhaNaBanda = false;
    bool opaco = false;
};

// Adds the boxes to their bands (found by name).
void ConstroiCaixas(report::Report& relatorio, std::initializer_list<Caixa> caixas);

} // namespace torka::reports
