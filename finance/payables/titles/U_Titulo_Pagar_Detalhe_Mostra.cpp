// The payable editor's show steps that depend on where the title comes from or what it holds:
// a title integrated from the former system, the payable of a merchandise return, the
// currency of a title with payments, the sales order of a compensated title.
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "core/U_TORKA.h"
#include "finance/payables/titles/ConsultaValor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

namespace torka::payables {

void TF_Titulo_Pagar_Detalhe::RegrasDeIntegracao()
{
    auto* t = tela.get();
    const QString recno = Q().FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).AsString().trimmed();
    if (!Q().FieldByName(QStringLiteral("DATA_INTEGRACAO")).IsNull() && !recno.isEmpty() && recno != QLatin1String("0"))
        t->RG_Origem->setEnabled(true);
    // A title only shown stays as its opener left it.
    if (consulta || RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() == QLatin1String("METODO_C"))
        return;
    // What the stored row says, not what is being typed.
    const Variant chave = Q().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    const bool integrado =
        !PrimeiroValor(QStringLiteral("SELECT NUMERO_RECNO_DATAFLEX FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                       {{"T", chave}})
             .AsString()
             .trimmed()
             .isEmpty();
    if (integrado)
        TravaCampos({t->DBEdit13, t->B_Local, t->DBEdit2, t->b_Fornecedor}, true);
    const bool edicao = Q().State() == db::DataSetState::Edit;
    if (!EmEdicao())
        return;
    bool local = t->DBEdit13->isEnabled();
    if (integrado) {
        local = true;
    } else if (edicao) {
        // A title may still move to another collection place while its due date is ahead.
        const QDate vencimento = Q().FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDateTime().toQDate();
        const QDate hoje = PrimeiroValor(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).AsDateTime().toQDate();
        local = vencimento.isValid() && hoje.daysTo(vencimento) > 1;
    }
    if (edicao && (titulo || PrimeiroValor(QStringLiteral("SELECT NVL(SITUACAO_APROVACAO, 'N') FROM TORKA_FIN.TITULO_PAGAR "
                                                          "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                                           {{"T", chave}})
                                     .AsString() == QLatin1String("N")))
        local = true;
    TravaCampos({t->DBEdit13, t->B_Local}, local);
}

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

void TF_Titulo_Pagar_Detalhe::ExibeOrdemVenda()
{
    // A payment transaction of the title that is also a receipt and a liquidation of a
    // compensation type, the creditor being a client too.
    const Variant compensado = PrimeiroValor(
        QStringLiteral("SELECT 1 FROM TORKA_FIN.TRANSACAO_TITULO_PAGAR TTP\n"
                       "  JOIN TORKA_FIN.TRANSACAO_RECEBER_PAGAR TRP ON TRP.ID_TRANSACAO_TITULO_PAGAR = TTP.ID_TRANSACAO_TITULO_PAGAR\n"
                       "  JOIN TORKA_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_RECEBIMENTO_FATURA = TRP.SEQUENCIAL_RECEBIMENTO_FATURA\n"
                       "  JOIN TORKA_FIN.TRANSACAO_LIQUIDACAO TL ON TL.ID_TRANSACAO_LIQUIDACAO = TRP.ID_TRANSACAO_LIQUIDACAO\n"
                       "  JOIN TORKA_FIN.TRANSACAO_TIPO_BAIXA TTB ON TTB.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO\n"
                       "  JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA\n"
                       "WHERE TTP.SEQUENCIAL_TITULO_PAGAR = :T AND TB.TIPO = 'CD'\n"
                       "  AND EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CREDOR)"),
        {{"T", Q().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))},
         {"CREDOR", Q().FieldValues(QStringLiteral("CODIGO_FORNECEDOR"))}});
    tela->pnlOrdemVenda->setVisible(!compensado.isNull());
}

void TF_Titulo_Pagar_Detalhe::MostraOrdemVenda()
{
    const Variant ordem = Q().Active() ? Q().FieldValues(QStringLiteral("ID_ORDEM_VENDA")) : Variant();
    tela->lblOrdemVenda->setText(
        ordem.isNull() ? QString()
                       : PrimeiroValor(QStringLiteral("SELECT DESCRICAO FROM TORKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :O"),
                                       {{"O", ordem}})
                             .AsString());
}

double TF_Titulo_Pagar_Detalhe::ValorPagoSemModalidade() { return historico ? historico->ValorPagoSemModalidade() : 0; }

} // namespace torka::payables
