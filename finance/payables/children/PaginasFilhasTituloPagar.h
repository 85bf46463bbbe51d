// The payable editor's pages of the title's child records: "Distribuição Financeira" with its
// rate-table bar, "Ocorrências" and "Anexos", over DistribuicaoCusto, OcorrenciasTitulo and
// AnexosTitulo, with their entry dialogs, and the installment run. InstalaFilhosTituloPagar
// makes every editor built afterwards get them.
#pragma once

#include "finance/payables/children/AnexosTitulo.h"
#include "finance/payables/children/DistribuicaoCusto.h"
#include "finance/payables/children/OcorrenciasTitulo.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include <QKeySequence>
#include <initializer_list>

namespace torka::ui {
class DBGrid;
class SpeedButton;
class Label;
class Edit;
class Panel;
}

namespace torka::payables {

class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;

void InstalaFilhosTituloPagar();

class PaginasFilhasTituloPagar : public PaginasFilhasTitulo {
public:
    PaginasFilhasTituloPagar(TF_Titulo_Pagar_Detalhe& editor, TituloPagarDataset& titulos);
    ~PaginasFilhasTituloPagar() override;

    void Mostra() override;
    void Verifica_Rateio() override;
    void GeraCustoTituloPagar() override;
    void GeraCustoGravado(const Variant& valorGuardado) override;
    double GeraParcelas() override;
    void ListaParcelasGeradas() override;

    // The tabs' buttons.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton4Click();  // the rate-table search (F3 in the table field)
    void SpeedButton5Click();
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void MostraObservacao();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void AbreAnexoAtual();
    void tabAnexosShow();

    DistribuicaoCusto custos;
    OcorrenciasTitulo ocorrencias;
    AnexosTitulo anexos;
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

private:
    struct ItemDoBotao {
        const char* nome;
        const char* legenda;
        QKeySequence tecla;
        ui::SpeedButton* botao;
    };
    void MenuDosBotoes(ui::DBGrid& grade, std::initializer_list<ItemDoBotao> itens);
    db::Query& Titulo() const;
    bool EmEdicao() const;
    void Gravar();
    void EmEdicaoDeNovo();
    void AtualizaTotais();
    void RecarregaTitulo();

    TF_Titulo_Pagar_Detalhe& editor_;
    TituloPagarDataset& titulos_;
    bool tomandoValor_ = false;
};

} // namespace torka::payables
