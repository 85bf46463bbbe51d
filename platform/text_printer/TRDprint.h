// The host's text printer as the pre-printed boleto and duplicata exports see it: page
// settings, a print job opened, text put at a line and column in the default font or in
// one of the component's font sets, new pages, the set-up dialog and the job closed. The
// pages go to the platform's text printer the host chose (spooler, file, preview or
// memory); the set-up dialog is the host's, answering whether the user confirmed it.
// The host, which links only the platform, makes the objects the library's exports receive:
// the class is the platform's (its virtual members defined once, in TRDprint.cpp), so host and
// library share one definition of it.
#pragma once

#include "platform/text_printer/TextPrinter.h"

#include <QString>

namespace torka::boletos::preimpresso {

enum class TamanhoFonte { S10cpp, S12cpp, S17cpp, S20cpp };
enum class EspacamentoLinhas { Seis, Oito };

// The font sets of the component: bold, 12, 17 and 20 characters per inch.
struct FonteRD {
    bool negrito = false, comp12 = false, comp17 = false, comp20 = false;
};
inline constexpr FonteRD Negrito12{true, true, false, false};
inline constexpr FonteRD Comp12{false, true, false, false};
inline constexpr FonteRD Comp17{false, false, true, false};
inline constexpr FonteRD Comp20{false, false, false, true};

class TRDprint {
public:
    explicit TRDprint(text_printer::TextPrinter& saida);
    virtual ~TRDprint();
    TRDprint(const TRDprint&) = delete;
    TRDprint& operator=(const TRDprint&) = delete;

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    EspacamentoLinhas TamanhoQteLPP = EspacamentoLinhas::Seis;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;

    void Abrir()
    {
        saida_.Open(TamanhoQteLinhas, TamanhoQteColunas);
        saida_.SetLinesPerInch(TamanhoQteLPP == EspacamentoLinhas::Oito ? 8 : 6);
        aberto_ = true;
    }
    // Text at line and column (from 1) in the default font.
    void Imp(int linha, int coluna, const QString& texto) { saida_.Print(linha, coluna, texto, estiloPadrao()); }
    void ImpF(int linha, int coluna, const QString& texto, FonteRD fonte)
    {
        using text_printer::Pitch;
        text_printer::TextStyle estilo = estiloPadrao();
        estilo.Bold = fonte.negrito;
        if (fonte.comp12)
            estilo = {Pitch::Cpi12, fonte.negrito, false};
        if (fonte.comp17)
            estilo = {Pitch::Cpi10, fonte.negrito, true};
        if (fonte.comp20)
            estilo = {Pitch::Cpi12, fonte.negrito, true};
        saida_.Print(linha, coluna, texto, estilo);
    }
    void Novapagina() { saida_.NewPage(); }
    // The printer's set-up dialog: whether the user confirmed it. The host's printer shows
    // its dialog; this one has none and counts as confirmed.
    virtual bool Setup();
    // Hands the pages to the output.
    void Fechar()
    {
        aberto_ = false;
        saida_.Close();
    }
    bool Aberto() const { return aberto_; }

private:
    text_printer::TextStyle estiloPadrao() const
    {
        using text_printer::Pitch;
        switch (FonteTamanhoPadrao) {
        case TamanhoFonte::S10cpp: return {Pitch::Cpi10, false, false};
        case TamanhoFonte::S12cpp: return {Pitch::Cpi12, false, false};
        // 17 cpi is condensed 10 cpi, 20 cpi condensed 12 cpi (ESC/P).
        case TamanhoFonte::S17cpp: return {Pitch::Cpi10, false, true};
        case TamanhoFonte::S20cpp: return {Pitch::Cpi12, false, true};
        }
        return {};
    }
    text_printer::TextPrinter& saida_;
    bool aberto_ = false;
};

} // namespace torka::boletos::preimpresso
