// The payable editor's show steps that depend on where the title comes from or what it holds:
// the payable of a merchandise return, the currency of a title with payments.
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "finance/payables/titles/ConsultaValor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

namespace torka::payables {

void TF_Titulo_Pagar_Detalhe::PreencheDevolucao()
{
    db::Query& q = Q();
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(v_EmpresaDevolucao);
    q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(v_ClienteDevolucao);
    q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
        .SetValue(PrimeiroValor(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
                                {{"F", v_ClienteDevolucao}}));
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(v_ValorDevolucao);
    q.FieldByName(QStringLiteral("DATA_EMISSAO")).SetValue(PrimeiroValor(QStringLiteral("SELECT SYSDATE FROM DUAL")));
    // One return makes one payable.
    B_Novo->setEnabled(false);
    Novo1->SetEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::TravaMoedaComPagamentos()
{
    // Once the title has payments their currency is the title's: it no longer changes.
    if (!historico || !tela->DBEdit4->isEnabled())
        return;
    const bool pago = historico->TemPagamentos();
    tela->DBEdit4->setEnabled(!pago);
    tela->b_indice->setEnabled(!pago);
}

double TF_Titulo_Pagar_Detalhe::ValorPagoSemModalidade() { return historico ? historico->ValorPagoSemModalidade() : 0; }

} // namespace torka::payables
