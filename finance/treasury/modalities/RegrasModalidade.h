// The checks a modality row passes before it is posted, in their order: the paying
// bank's rules (PIX for Bradesco and Itaú, the favoured party's CPF or CNPJ), the
// total against the title, the boleto value against the title, the Bradesco account
// digits, the paying bank, same or different banks, and the Santander, Bradesco CNAB
// 240 and Sicoob completions. They work on a copy of the row: the caller writes the
// copy back only when every rule passed, so a refusal leaves the row as it was.
#pragma once

#include "finance/treasury/modalities/LinhaModalidade.h"
#include "finance/treasury/modalities/Recusa.h"

#include <functional>

namespace torka::modalidades {

struct ContextoPostagem {
    bool validarCnpjCpf = false;   // CONFIG_TORKA.VALIDAR_CNPJ_CPF = 1
    QString leiautePagfor;         // the screen's paying-bank layout ("CNAB 240")
    bool inserindo = true;
    double valorAnterior = 0;      // VALOR as read, for an edited row
    // Q_Total_Modalidade of the title.
    double valorTotal = 0;         // all modalities less the rejected
    double valorBaixado = 0;       // modalities with a settlement
    // The title.
    double tituloValor = 0, tituloValorAberto = 0, tituloValorAtualizado = 0, tituloValorLiquido = 0;
    // The payable editor's rounding to cents (halves to even).
    std::function<double(double)> aCentavos;
};

// The favoured party's check: "CNPJ do Favorecido inválido !" / "CPF do Favorecido
// inválido !" when the configuration asks for it and a name or document is given.
Resultado ValidaCPFCNPJFavorecido(const LinhaModalidade& linha, bool validarCnpjCpf);

// Runs every rule on the row; the row holds the completions when nothing is refused.
Resultado RegrasPostagem(LinhaModalidade& linha, const ContextoPostagem& contexto);

// The paying banks whose favoured party is checked, and for which modality codes (or,
// for HSBC, which service type) the check is skipped.
struct RegraFavorecidoBanco {
    int banco;
    std::vector<int> modalidadesIsentas;
    int finalidadeIsenta = -1;
};
const std::vector<RegraFavorecidoBanco>& RegrasFavorecido();

} // namespace torka::modalidades
