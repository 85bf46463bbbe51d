// ICMS relief (desoneração): the value that would have been due and is not
// charged, with its reason 7 (SUFRAMA), 8 (public body) or 9 (others), by the
// company's billing calculation method; and the split of the special regime.
#pragma once

#include "purchasing/invoices/taxes/Calculo.h"

#include <string>

namespace torka::purchasing::taxes {

// What the relief reads beside the item and header.
struct ContextoDesoneracao {
    std::string metodo;                     // calculo_faturamento: METODO_M, _E, _H, _O, _P
    bool possuiBeneficioIcms = false;       // PossuiBeneficioIcms(code, company)
    std::string codigoAjusteCategoria;      // RetornaCodigoAjusteDesoneracao(UF, category)
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
};

// ICMS due and relieved of base B, rate R and relief rate D, both rounded to the
// cent with ties to even: due = B x (1 - D/100) x R/100; relieved = B x R/100 less
// the unrounded due.
struct IcmsDesonerado {
    Currency devido;
    Currency desonerado;
};
IcmsDesonerado CalculaIcmsDesonerado(Currency base, double aliquotaIcms, double aliquotaDesoneracao);

// Recomputes VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS and
// COD_AJUSTE_ICMS_DESONERADO. A relief the user released by hand is kept as
// typed. The gross-up formulas refuse a relief rate of 100.
Recusa CalculaDesoneracao(Calculo& calculo, const ContextoDesoneracao& contexto);
ResultadoTributos CalculaDesoneracao(const EntradaTributos& entrada, const ContextoDesoneracao& contexto);

// The relief split of the special regime (`verifica_situacao` with its flag).
void DivideDesoneracaoRegimeEspecial(Calculo& calculo);

// Opens or closes the relief rate and value edits.
void HabilitaDesoneracao(Calculo& calculo, int regimeEspecial);

} // namespace torka::purchasing::taxes
