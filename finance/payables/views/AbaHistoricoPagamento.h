// The payable editor's "Histórico Pagamento" tab (TabSheet3): the history grid DBGrid1 over
// Q_Baixa (a reversal in red), the legend "Liquidação" / "Estorno", the liquidated totals per
// currency (pMoedaNacional with the original, updated, liquidated and open values,
// pMoedaEstrangeira with its rows shown as the currencies paid ask, pCotacao with the title's
// quotation and today's, the last two only for a title in a foreign currency) and "Im&prime" (b_imprimir, also the grid's Ctrl+P while it is enabled). Read only; opened
// each time the editor shows its title. The library's start-up installs it in the editor.
#pragma once

#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/views/AbasConsultaTitulo.h"
#include "finance/payables/views/HistoricoPagamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::ui {
class DBGrid;
class Label;
class Panel;
class SpeedButton;
class TabSheet;
}

class Ui_AbaHistoricoPagamento;

namespace torka::payables::views {

class AbaHistoricoPagamento : public AbaHistoricoTitulo {
public:
    AbaHistoricoPagamento(TF_Titulo_Pagar_Detalhe& editor, ui::TabSheet* aba);
    ~AbaHistoricoPagamento() override;

    void Mostra() override;
    bool TemPagamentos() const override { return Q_Baixa.Active() && !Q_Baixa.IsEmpty(); }
    double ValorPagoSemModalidade() override;
    void ReabreTotais(double titulo) override;
    void b_imprimirClick();

    db::Query Q_Baixa;
    db::DataSource DS_Baixa{&Q_Baixa};
    TotaisHistorico Totais;
    QString sql_baixa;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_imprimir = nullptr;
    ui::Panel* pMoedaNacional = nullptr;
    ui::Panel* pMoedaEstrangeira = nullptr;
    ui::Label* lbMoedaNacional = nullptr;
    ui::Label* lbMoedaEstrangeira = nullptr;
    ui::Label* lbLiquidadoNacional = nullptr;
    ui::Label* lbLiquidado1 = nullptr;
    ui::Label* lbLiquidado2 = nullptr;
    ui::Label* lbOriginal = nullptr;
    ui::Label* lbAtualizado = nullptr;
    ui::Label* lbEmAberto = nullptr;
    ui::Label* lbValorTotal = nullptr;
    ui::Label* lbAtualizadoEstrangeira = nullptr;
    ui::Label* lbLiquidoEstrangeira = nullptr;
    ui::Panel* pCotacao = nullptr;
    ui::Label* lbValorCambio = nullptr;
    ui::Label* lbCotacaoHoje = nullptr;
    bool ExibePaineisMoeda = false;
    // The tabs after the attachments, opened with this one.
    std::unique_ptr<AbasConsultaTitulo> relacionadas;

private:
    std::unique_ptr<Ui_AbaHistoricoPagamento> tela_;
    TF_Titulo_Pagar_Detalhe& editor_;
    double titulo_ = 0;
    void MostraValores();
};

// Installs the tab in every payable editor created from now on.
void InstalaAbaHistoricoPagamento();

} // namespace torka::payables::views
