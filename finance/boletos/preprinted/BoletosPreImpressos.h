// The boletos on pre-printed bank forms: one page per receivable title of the host's data
// set, each field at the line and column of the form (the tables in
// LayoutsBoletoPreImpresso.cpp), no bar code (the form carries the bank's own parts).
//
// The titles get their bank number (from numero_primeiro_boleto of the first row, one
// more per row) and the state "I" only after the user confirmed the set-up dialog and the
// pages were handed to the printer; a cancelled set-up leaves the pages unsent and the
// titles untouched. The marks are one transaction of their own, or a savepoint of the
// host's open transaction, so no other pending work of the host's is committed by them.
#pragma once

#include "platform/text_printer/TRDprint.h"

#include <QString>
#include <optional>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::boletos::preimpresso {

enum class FormularioBoleto { BancoDoBrasil, Bradesco, Credinosp, Real, Lerimbo };

// The page settings of a form; empty: as the host set them.
struct ConfiguracaoFormulario {
    std::optional<int> Linhas, Colunas;
    std::optional<TamanhoFonte> Fonte;
    std::optional<EspacamentoLinhas> Espacamento;
};
ConfiguracaoFormulario ConfiguracaoDe(FormularioBoleto formulario);

// What a field prints of the current row.
struct DadosPagina {
    const db::Dataset& Titulos;
    double NumeroBanco = 0;
    QString TextoNota;   // "Nota Fiscal: n/n/..." (Credinosp and Real), or empty
};

struct CampoFormulario {
    int Linha = 0;
    int Coluna = 0;           // the first column, or the last one when AlinhadoDireita
    bool AlinhadoDireita = false;
    std::optional<FonteRD> Fonte;
    QString (*Conteudo)(const DadosPagina&) = nullptr;
};
const std::vector<CampoFormulario>& CamposDe(FormularioBoleto formulario);

// The amounts as the forms print them (the library's number settings).
QString FormaNumero(double valor);           // 1.234,50
QString FormaMoeda(double valor);            // R$ 1.234,50
QString FormaNumeroSemDecimais(double valor); // 1.000

// The whole run for one form. Returns whether the pages were sent (false: set-up cancelled).
bool ImprimeBoletosPreImpressos(FormularioBoleto formulario, db::Dataset& Titulos, TRDprint& Impressora);

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Dataset& Titulos, TRDprint& Impressora);
void ImprimeBoletosNotaSaidaBradesco(db::Dataset& Titulos, TRDprint& Impressora);
void ImprimeBoletosNotaSaidaCredinosp(db::Dataset& Titulos, TRDprint& Impressora);
void ImprimeBoletosNotaSaidaReal(db::Dataset& Titulos, TRDprint& Impressora);
void ImpressaoBoletoLerimbo(db::Dataset& Titulos, TRDprint& Impressora);

} // namespace torka::boletos::preimpresso
