// The boleto of an account that uses the collection component (UTILIZA_COBREBEMX = 1): the
// component configured for the title's account and one collection document for the title,
// printed without preview. No PDF is produced and nothing is stored.
#pragma once

#include "finance/boletos/cobrebemx/CobreBemX.h"
#include "finance/boletos/cobrebemx/ConfiguracaoCobreBemX.h"
#include "finance/boletos/generation/LinhaTitulo.h"

#include <QString>

namespace torka::boletos::cobrebemx {

// What the run hands over besides the title's row.
struct ContextoCobreBemX {
    geracao::LinhaTitulo Agencia;          // Q_AgenciaBoleto's row
    QString CaminhoImagens;                // CAMINHO_IMAGENS_COBREBEMX (empty: not set)
    int DescontoAbatimentoBoleto = 0;
    int ObservacaoValorAbatimento = 0;
    QString CalculoMora, CalculoMulta;
    QString NossoNumero;                   // NumeroBoletoTitulo
    QString Instrucoes;                    // the observation with its placeholders replaced
    QString HtmlBanco;                     // HTML_BOLETO_COBREBEMX of the title's bank
    QString EmailFinanceiro, NomeEmpresa;
    ConfiguracaoCobreBemX Email;           // the installation's SMTP user, password and addresses
    DateTime Hoje;
};

// Steps 2 and 3: the account set-up and the document. Raises torka::Exception with the
// system's message for a missing images folder or an empty or zero nosso número.
void PreparaBoletoCobreBemX(TCobreBemXContaCorrente& componente, const geracao::LinhaTitulo& titulo,
                            const ContextoCobreBemX& contexto);

} // namespace torka::boletos::cobrebemx
