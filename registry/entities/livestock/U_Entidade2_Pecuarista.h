// TF_Entidade2_Pecuarista ("Entidade Pecuarista"): the rancher role editor of the entity that
// TF_Entidade2_Detalhe holds (CadastroPecuarista with its child lists FilhosPecuarista): the
// page "Dados" with the registration document, the extra CNPJ, the person type, the social
// security indicator, the FUNRURAL rule and the reserved slaughter lots; the signature cards,
// the documents and the suspending processes on their pages, each change written at once
// inside the entity editor's transaction. "&Grava" writes the row and the link row and closes
// with OK; closing with a pending change asks "Deseja gravar os dados?". An inactive entity
// opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/livestock/CadastroPecuarista.h"
#include "registry/entities/livestock/FilhosPecuarista.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Pecuarista : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Pecuarista(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Pecuarista() override;

    void Grava() override;
    // The FUNRURAL controls: the incidence typed only with FUNRURAL itemised, the rate only
    // with the incidence on the payroll.
    void habilitaFunrural(bool status);
    // The signature cards: attach a file (the current one stamped), remove, view.
    void btnIncluiCartaoClick(QObject* sender);
    void btnExcluiCartaoClick(QObject* sender);
    void btnVisualizaCartaoClick(QObject* sender);
    // The documents: include one in the document editor, change one not yet sent to the
    // traceability service (also a double click), remove (marked removed once sent), the
    // service's return file (also a click on its link).
    void btnInserirDocumentoClick(QObject* sender);
    void btnAlterarDocumentosClick(QObject* sender);
    void btnExcluiDocumentoClick(QObject* sender);
    void btnRetornoClick(QObject* sender);
    // The processes: link one chosen in the search, remove a link.
    void btnAdicionaProcessoClick(QObject* sender);
    void btnExcluiProcessoClick(QObject* sender);

    CadastroPecuarista pecuarista;
    FilhosPecuarista filhos{pecuarista};
    // The social-security indicators of the cattle purchase ("Previdência").
    db::Query Q_Previdencia;
    db::DataSource dsPrevidencia{&Q_Previdencia};
    ui::DBCheckBox* DBCheckBox1;
    ui::DBRadioGroup* cxDBRGpFunrural;
    ui::DBEdit* DBEFunrural;
    // The file chosen for a new signature card (an open dialog by default; empty: none).
    std::function<QString()> escolheArquivo;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen process's id, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    void aoMostrar();
    void aoFechar(bool& podeFechar);
    bool editando() const;
    // Opens the document editor on the list (new or current row), the rancher row written first.
    void editaDocumento(bool novo);
    // Runs a child list's action; a refusal is shown.
    void mostra(const std::optional<registry::Recusa>& r);
    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista = nullptr;

// Registers the rancher editor as the entity editor's rancher role.
void RegistraEditorPecuarista();

} // namespace torka::registry
