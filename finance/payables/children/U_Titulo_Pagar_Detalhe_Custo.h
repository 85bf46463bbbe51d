// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): the editor of one cost line of the
// payable editor's distribution. It owns no dataset: its controls are bound to the lines and
// totals of DistribuicaoCusto. It decides which destination fields may be typed (the closed
// invoice, the line's origin, the unified chart's ledger account), checks the typed account
// and object on leaving them and shows their descriptions; the line's own checks run when it is
// posted (DistribuicaoCusto).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "finance/payables/children/RegrasCusto.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Detalhe_Custo;
}

namespace torka::payables {

class DistribuicaoCusto;

class TF_Titulo_Pagar_Detalhe_Custo : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(QWidget* owner, DistribuicaoCusto& custos);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    int plano_contas_unificado = 0;
    // The title's purchase invoice is closed: nothing may change.
    int v_nota_entrada_fechado = 0;
    int utiliza_devolucao = 0;
    // The ledger account of the line's account (Q_ContaContabil), as the last check read it.
    ContaContabilEmpenho Q_ContaContabil;

    void verifica_conta_contabil(const Variant& codigo_empenho);
    void FormShowCusto(QObject* sender);
    void DBEdit3Exit();
    void DBEdit2Exit();
    void DBEdit4Exit();
    // The search buttons (F3 in their fields while the button is enabled): a picked value is
    // written into the line and the field's exit runs.
    void b_empenhoClick();
    void b_objetoClick();
    void btn_historicoClick();
    // Runs a search dialog (TF_PesquisaGlobal2); tests put their own choice here.
    std::function<Variant(const forms::PedidoPesquisa&)> ExecutaPesquisa;
    void B_GravaClickCusto(QObject* sender);

    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Custo> tela;

private:
    db::Query& Linha() const;
    int Empresa() const;
    void MostraContaContabil();
    void TravaObjeto(bool trava);
    // The payable of a return: its close asks to keep a changed line; its save posts the line
    // and applies the lines' cached updates.
    void FechaNaDevolucao();
    void GravaNaDevolucao();
    void EscreveNaLinha(const char* coluna, const Variant& valor);

    DistribuicaoCusto& custos_;
};

} // namespace torka::payables
