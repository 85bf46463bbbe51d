#include "finance/boletos/preprinted/TRDprint.h"

namespace torka::boletos::preimpresso {

using text_printer::Pitch;
using text_printer::TextStyle;

TextStyle TRDprint::estiloPadrao() const
{
    switch (FonteTamanhoPadrao) {
    case TamanhoFonte::S10cpp: return {Pitch::Cpi10, false, false};
    case TamanhoFonte::S12cpp: return {Pitch::Cpi12, false, false};
    // 17 cpi is condensed 10 cpi, 20 cpi condensed 12 cpi (ESC/P).
    case TamanhoFonte::S17cpp: return {Pitch::Cpi10, false, true};
    case TamanhoFonte::S20cpp: return {Pitch::Cpi12, false, true};
    }
    return {};
}

void TRDprint::Abrir()
{
    saida_.Open(TamanhoQteLinhas, TamanhoQteColunas);
    aberto_ = true;
}

void TRDprint::Imp(int linha, int coluna, const QString& texto) { saida_.Print(linha, coluna, texto, estiloPadrao()); }

void TRDprint::ImpF(int linha, int coluna, const QString& texto, FonteRD fonte)
{
    TextStyle estilo = estiloPadrao();
    estilo.Bold = fonte.negrito;
    if (fonte.comp12)
        estilo = {Pitch::Cpi12, fonte.negrito, false};
    if (fonte.comp17)
        estilo = {Pitch::Cpi10, fonte.negrito, true};
    if (fonte.comp20)
        estilo = {Pitch::Cpi12, fonte.negrito, true};
    saida_.Print(linha, coluna, texto, estilo);
}

void TRDprint::Novapagina() { saida_.NewPage(); }

bool TRDprint::Setup() { return AoConfigurar ? AoConfigurar() : true; }

void TRDprint::Fechar()
{
    aberto_ = false;
    saida_.Close();
}

} // namespace torka::boletos::preimpresso
