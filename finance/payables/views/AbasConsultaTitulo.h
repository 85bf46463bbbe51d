// The payable editor's read-only tabs after the attachments: "Nota Entrada" / "Compensação"
// (TabSheet6, the invoices, or an advance's totals and the settlements it paid), "Histórico
// Cancelamento PagFor" (TabSheet7), "Conversão" (tbs_Conversao), "Títulos de Adiantamento"
// (tabTitulosAdiantamento), "Hist. Cancelamento Baixa" (tbHistoricoCancelamentoBaixa) and
// "Histórico Aprovação" (tbsHistoricoAprovacao). They open with the editor's title at each show,
// show or hide their tabs by what they hold, and never write.
#pragma once

#include "finance/payables/views/ConsultasTituloPagar.h"

namespace torka::payables {
class TF_Titulo_Pagar_Detalhe;
}

namespace torka::payables::views {

class AbasConsultaTitulo {
public:
    explicit AbasConsultaTitulo(TF_Titulo_Pagar_Detalhe& editor);
    ~AbasConsultaTitulo();

    void Mostra();
    // "&Vencimentos": the due dates of the selected invoice, when it has a key.
    void SpeedButton6Click();
    // What the opening of the due dates shows; tests put their own here.
    std::function<void(int notaEntrada)> MostraVencimentos;
    // " &Anexos": the attachments of the selected invoice and of its titles.
    void B_AnexosNotaEntradaClick();

    ConsultasTituloPagar consultas;

private:
    void ArrumaAbaNotas(bool adiantamento);
    void MostraCabecalhoConversao();
    TF_Titulo_Pagar_Detalhe& editor_;
    double titulo_ = 0;
};

} // namespace torka::payables::views
