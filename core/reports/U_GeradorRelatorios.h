// TF_GeradorRelatorios ("Gerador de Relatórios"): the modal designer of a stored report layout.
// The page, the bands and the boxes of the band chosen are edited as tables; every change is
// shown at once in the preview, laid out over the data the caller gives for the layout's
// pipelines (a pipeline the caller has no data for previews empty). Saving hands the layout
// to OnSave; closing a changed layout asks "Deseja salvar as alterações?" (Yes saves, No
// closes without saving, Cancel keeps the designer open), and a save that fails keeps it open.
#pragma once

#include "platform/report/DataPipeline.h"
#include "platform/report/StoredLayout.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <vector>

class QTableWidget;
class QLabel;

namespace Ui {
class TF_GeradorRelatorios;
}

namespace torka::report {
class Report;
class ReportViewer;
}

namespace torka::reports {

class TF_GeradorRelatorios : public ui::Form {
    Q_OBJECT
public:
    TF_GeradorRelatorios(report::StoredLayout layout, report::NamedPipelines dados, QWidget* owner = nullptr);
    ~TF_GeradorRelatorios() override;

    // Writes the layout where it is kept; a failure raises (the message is shown).
    std::function<void(const report::StoredLayout&)> OnSave;

    const report::StoredLayout& Layout() const { return layout_; }
    bool Modified() const { return modificado_; }

    void NovaBanda();
    void ExcluiBanda();
    void NovaCaixa();
    void ExcluiCaixa();
    // The band whose boxes the box table shows.
    void SelecionaBanda(int linha);
    // Saves through OnSave; false (with the message shown) when it failed.
    bool Salva();
    void DesignerClose(QObject* sender, bool& canClose);
    // Lays the preview out again; its errors are shown in the status line.
    void AtualizaVisualizacao();

    QTableWidget* gridBandas = nullptr;
    QTableWidget* gridCaixas = nullptr;
    QLabel* lblSituacao = nullptr;
    report::ReportViewer* Visualizacao = nullptr;

private:
    void mostraPagina();
    void mostraBandas();
    void mostraCaixas();
    void bandaEditada(int linha, int coluna);
    void caixaEditada(int linha, int coluna);
    void paginaEditada();
    void alterado();

    std::unique_ptr<Ui::TF_GeradorRelatorios> tela;
    report::StoredLayout layout_;
    report::NamedPipelines dados_;
    std::vector<std::unique_ptr<report::DataPipeline>> vazios_;
    std::unique_ptr<report::Report> visualizado_;
    int banda_ = -1;
    bool modificado_ = false;
    bool mostrando_ = false;
};

} // namespace torka::reports
