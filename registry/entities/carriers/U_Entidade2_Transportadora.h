// TF_Entidade2_Transportadora ("Detalhes Transportadora"): the carrier role editor of the entity
// that TF_Entidade2_Detalhe holds. Its record is the entity's carrier row
// (CadastroTransportadora), written on the entity editor's connection inside its transaction;
// the entity editor commits after this editor returns. An inactive entity opens read-only.
// When the current company has no company row the editor is not shown: its opener says so.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/carriers/CadastroTransportadora.h"
#include "registry/entities/carriers/CartaoTransportadora.h"
#include "registry/entities/carriers/FilhosTransportadora.h"
#include "registry/entities/carriers/PesquisasTransportadora.h"

namespace torka::ui {
class CheckBox;
class PageControl;
class RadioGroup;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Transportadora : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Transportadora(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Transportadora() override;

    // False when the current company has no row: the editor must not be shown.
    bool Abriu() const { return abriu_; }
    // The save: true when done (a refusal showed its message and focused its control).
    void Grava() override;
    bool GravaTransportadora();

    // The unbound switches and the subcontracting type, as the user clicks them.
    void chkGerarConhecimentoTransporteClick();
    void ckbUtilizaSerieForaDoEstadoClick();
    void cbxGerarManifestoClick();
    void cbxSubcontratadoClick();
    void rdgTipoSubcontratoClick();
    void edtGerenteExit();
    void edtSituacaoTributariaPisCofinsExit();

    CadastroTransportadora transportadora;
    FilhosTransportadora filhos{transportadora};
    // The card page's look-ups: the card type, the bearer's mobile operator and home ownership.
    ListasCartao listasCartao;

    ui::PageControl* PageControl1;
    ui::CheckBox* chkGerarConhecimentoTransporte;
    ui::CheckBox* ckbUtilizaSerieForaDoEstado;
    ui::CheckBox* cbxGerarManifesto;
    ui::CheckBox* cbxSubcontratado;
    ui::RadioGroup* rdgTipoSubcontrato;

private:
    // U_Entidade2_Transportadora_Ligacoes.cpp: the code edits' searches (F3 or the button), the
    // child grids' pop-up menus, the freight grids' cells and the enabling rules of the CTRC,
    // monitoring-fee and e-mail boxes.
    void ligaPesquisas();
    void pesquisa(const PesquisaTransportadora& p);
    void ligaMenus();
    void ligaGradesFrete();
    void ligaRegrasHabilitacao();
    // The card page's look-ups: each shows the row's code, and a choice is copied into the row.
    void ligaListasCartao();
    void mostraListasCartao();
    void habilitaCtrc();
    void habilitaTaxaMonitoramento();
    void habilitaEmail();

    void aoMostrar();
    void aoFechar(bool& podeFechar);
    void perguntaAoFechar(bool& podeFechar);
    void mostraTipoSubcontratacao();
    void habilitaCte();
    void habilitaMdfe();
    // The MDF-e series delete: only with the MDF-e switch on and a row in its list.
    void habilitaExclusaoMdfe();
    void mostraAviso(const QString& aviso);
    void excluiFrete(db::Query& q);
    void releSeries();
    // Shows the refusal and focuses the control it names.
    void recusa(const registry::Recusa& r);

    TF_Entidade2_Detalhe& entidade_;
    bool abriu_ = false;
};

inline TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

// Registers the carrier editor as the entity editor's carrier role.
void RegistraEditorTransportadora();

} // namespace torka::registry
