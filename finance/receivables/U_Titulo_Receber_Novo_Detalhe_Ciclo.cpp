// The receivable title editor's last opening steps and its closing: what the list shows
// after installments or an integral rebate, and the return assistant's title, which is
// entered inside the assistant's transaction and closes without questions.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"

namespace torka::receivables {

void TF_Titulo_Receber_Novo_Detalhe::concluiAbertura()
{
    // A title integrated from the invoicing of method C keeps its number editable.
    if (RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() == QLatin1String("METODO_C") && chave() != 0) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("/*PRG #4050*/ SELECT NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM "
                                       "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave());
        q.Open();
        if (!q.IsEmpty() && (!q.FieldValues(QStringLiteral("NUMERO_RECNO_DATAFLEX")).isNull() ||
                             (!q.FieldValues(QStringLiteral("DATA_INTEGRACAO")).isNull() &&
                              q.FieldValues(QStringLiteral("ORIGEM")).AsString() == QLatin1String("F")))) {
            DBEdit1->setEnabled(true);
            travaEdicao(DBEdit1, true);
        }
    }
    // Receipts were valued in the title's currency: it no longer changes.
    if (b_indice->isEnabled()) {
        Historico.Abre(chave());
        const bool recebido = Historico.PossuiHistorico();
        DBEdit13->setEnabled(!recebido);
        b_indice->setEnabled(!recebido);
    }
    Pnl_ComissaoConversao->setVisible(false);
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(QObject* sender)
{
    EditorDeRegistro::B_NovoClick(sender);
    Label32->clear();
    b_parcela->setEnabled(true);
    mora = multa = 0;
    DBEdit30->setEnabled(true);
    travaEdicao(DBEdit30, true);
    b_empresa->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBDateTimeEdit2Exit(QObject*)
{
    // The due date follows the first one on a new title and on the installments just made.
    if (!inserindo() && gerou_parcela != 1)
        return;
    const Variant primeiro = campo("DATA_VENCIMENTO_ORIGINAL");
    poe("DATA_VENCIMENTO", primeiro);
    AdrockDBDateTimeEdit3->setEnabled(false);
    if (DBEdit13->isEnabled() && DBEdit13->isVisible() && !DBEdit13->isReadOnly())
        DBEdit13->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(QObject*)
{
    travaEdicao(DBDateEdit4, true);
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(QObject*)
{
    pnNotaEntrada->setVisible(!campo("NOTA_ENTRADA").isNull());
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(QObject* sender)
{
    if (titulo_devolucao)
        Close();
    else
        EditorDeRegistro::B_SairClick(sender);
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(QObject* sender, ui::CloseAction& action)
{
    if (!titulo_devolucao)
        EditorDeRegistro::FormClose(sender, action);
    if (action == ui::CloseAction::None)
        return;
    if (gerou_abatimento_integral == 1 && PesquisaLista)
        PesquisaLista();
    if (gerou_parcela == 1 && MostraParcelasNaLista)
        MostraParcelasNaLista(numero);
    for (ui::Label* l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
}

} // namespace torka::receivables
