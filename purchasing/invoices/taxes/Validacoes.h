// The tax checks the purchase-invoice item screens and the save checks share:
// the situation codes against their registers, positive rates and amounts where
// a code is taxed, the CFOP, the credit base and type for the CFOP, individuals'
// PIS/COFINS; and the enabled, read-only and highlighted state they give the tax
// edits and their release boxes.
//
// `valida` is true for a save check and false for a refresh of the screen; the
// rate and amount messages come only with it. A refusal carries the system's own
// message (shown as an error box, individuals' as a warning) and ok false.
#pragma once

#include "purchasing/invoices/taxes/CaixasLiberacao.h"

#include <QString>
#include <optional>
#include <string_view>

namespace torka::purchasing::taxes {

struct Validacao {
    bool ok = true;
    QString mensagem;  // empty when the refusal is silent
};

// The row of the invoice category a check is given (TORKA_MAT.CATEGORIA_NOTA_ENTRADA).
struct CategoriaNotaEntrada {
    int RESSARCIMENTO_ST = 0;
};

// The number of a category text: 0 when empty or not a number.
int NumeroCategoria(std::string_view texto);

// The ICMS code of the item (entrada.situacoes.icms): rate ICMS, amount
// VALOR_ICMS_NFE, box ValorIcms when comCaixa. `categoria` is the row of the
// category given (none: no reimbursement of ST).
Validacao ValidaSituacaoIcms(Calculo& calculo, bool valida, int notaTransferenciaIcms, int possuiRegimeEspecial,
                             bool comCaixa, const CategoriaNotaEntrada* categoria);
// The IPI code: rate IPI, amount VALOR_IPI_NFE, box ValorIpi.
Validacao ValidaSituacaoIpi(Calculo& calculo, bool valida, bool comCaixa);
// The PIS/COFINS code: rates and amounts of both, boxes ValorPis and ValorCofins.
// A code of a kind other than 1, 2 or 3 (difference, substitution) is refused
// with a message.
Validacao ValidaSituacaoPisCofins(Calculo& calculo, bool valida, bool comCaixas);

// The CFOP's row of TORKA_MAT.NATUREZA_OPERACAO (its OPERACAO), none when missing.
Validacao ValidaCfopEntrada(std::optional<char> operacao);
// The description of the credit base (or type) for the CFOP, none when the code
// is not allowed for it; `descricao` takes it, or is emptied.
Validacao ValidaBaseCreditoCfop(const std::optional<QString>& encontrada, int cfop, QString& descricao);
Validacao ValidaTipoCreditoCfop(const std::optional<QString>& encontrada, int cfop, QString& descricao);
// An individual supplier ("F") may use the code only when PERMITE_PESSOA_FISICA is 1.
Validacao ValidaPisCofinsPessoaFisica(std::string_view cst, std::string_view tipoEntidade,
                                      std::optional<int> permitePessoaFisica);
// The caption of the individuals' warning.
inline constexpr const char* TituloAvisoPessoaFisica = "..:: Atenção ::..";

} // namespace torka::purchasing::taxes
