// The payable editor's show steps that depend on where the title comes from: the payable of a
// merchandise return.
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

} // namespace torka::payables
