// TF_NotasEntrada ("Notas Entrada"): the purchase-invoice list on the older list base. It owns
// the invoice dataset (NotaEntradaDataset: Q_Nota_Entrada, the editor's main table) and the
// editor, and shows the invoices of the permitted companies in a book-date period in its own
// grid query qryGrid, whose check column marks the notes to export. The approval screens use
// it without showing it: AbreParaVisualizar opens one invoice in the editor in view mode.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "purchasing/invoices/NotaEntradaDataset.h"

#include <memory>

namespace Ui {
class TF_NotasEntrada;
}

namespace torka::purchasing {

class TF_NotasEntradaDetalhe;

class TF_NotasEntrada : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_NotasEntrada(QWidget* owner = nullptr);
    ~TF_NotasEntrada() override;

    NotaEntradaDataset dados;
    db::Query& Q_Nota_Entrada() { return dados.Q_Nota_Entrada; }
    db::Query qryGrid;
    db::DataSource dsGrid{&qryGrid};
    db::Query Q_Empresa;
    db::Query Q_ConfigTorka;
    // The invoice is opened for viewing only, from an approval screen.
    bool v_AprovacaoTituloPagar = false;
    std::unique_ptr<TF_NotasEntradaDetalhe> F_NotasEntradaDetalhe;

    // The filter of the panel (company of the combo, the two dates, the boxes).
    FiltroNotas FiltroDaTela() const;
    void b_executaClick();
    void B_AlteraClickNota();
    void HistoricoClick();
    void EventosClick();
    void ExportarClick();
    // The DANFEs of the selected notes merged into one PDF and opened.
    void VisualizarClick();
    // The base filter dialog on Q_Nota_Entrada; the grid then shows the filtered statement.
    void FiltroClick(QObject* sender);
    // Opens the company's e-document manager on the invoice's NF-e, then reads the list again.
    void eDocClick();
    void CartaCorrecaoClick();
    // 0 selects every row, 1 clears every row, 2 inverts.
    void Selecao(int modo);
    // The approval screens' road: the invoice of that company, book date and key in the editor
    // in view mode, its header and pages read-only. False when the invoice is not listed.
    bool AbreParaVisualizar(int empresa, const Variant& livro, double nota);

    ui::SpeedButton* B_Historico = nullptr;
    ui::SpeedButton* B_Eventos = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_eDoc = nullptr;
    ui::SpeedButton* B_CartaCorrecao = nullptr;
    ui::SpeedButton* B_Visualizar = nullptr;
    ui::MenuItem* ExecutaConsulta1 = nullptr;
    std::unique_ptr<Ui::TF_NotasEntrada> tela;

private:
    // The notes ticked in the grid, each with its XML, listed under key 25 of TORKA.CLAUSULA_IN;
    // refused with its message when none is ticked or one has no XML.
    struct NotasSelecionadas {
        int quantidade = 0;
        int empresa = 0;
        QString arquivoRtm;
    };
    NotasSelecionadas ListaSelecionadas();
    void FormShowLista(QObject* sender);
    void LegendasSituacoes();
    void PreencheEmpresas();
    int EmpresaDoCombo() const;
    bool LocalizaNaGrade();
    void DepoisDeAbrir();
    void DepoisDeMover();
};

} // namespace torka::purchasing
