// The host's text printer as the pre-printed boleto and duplicata exports see it: page
// settings, a print job opened, text put at a line and column in the default font or in
// one of the component's font sets, new pages, the set-up dialog and the job closed. The
// pages go to the platform's text printer the host chose (spooler, file, preview or
// memory); the set-up dialog is the host's, answering whether the user confirmed it.
#pragma once

#include "platform/text_printer/TextPrinter.h"

#include <QString>
#include <functional>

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
    explicit TRDprint(text_printer::TextPrinter& saida) : saida_(saida) {}

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    EspacamentoLinhas TamanhoQteLPP = EspacamentoLinhas::Seis;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    // The printer's set-up dialog; without one the set-up counts as confirmed.
    std::function<bool()> AoConfigurar;

    void Abrir();
    // Text at line and column (from 1) in the default font.
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, FonteRD fonte);
    void Novapagina();
    bool Setup();
    // Hands the pages to the output.
    void Fechar();
    bool Aberto() const { return aberto_; }

private:
    text_printer::TextStyle estiloPadrao() const;
    text_printer::TextPrinter& saida_;
    bool aberto_ = false;
};

} // namespace torka::boletos::preimpresso
