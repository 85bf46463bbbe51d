// What the two record-editor bases (TF_DetailGrid5, TF_DetailGrid2) share: a modal dialog that
// edits one row of its caller's cached-update query (MainTable), saves and deletes it in one
// transaction with the hook OnCommit, applies the user's update right as a read-only mode and
// asks before discarding typed changes. The two bases differ only in their texts and in the few
// points their Regras set.
//
// Save (Grava), in this order: start a transaction when none is open; post MainTable, apply its
// cached updates, OnCommit(0), commit; on any error roll back, put MainTable back into edit state
// and raise the error again, so the user's typed values and the cached update stay for another
// try; only after the commit are the applied updates cleared. Delete: the same with OnCommit(1),
// and on error the cached updates are cancelled (the row comes back).
//
// A transaction already open when the editor was called belongs to its caller (a parent editor
// saving its details with it): the save then runs inside a savepoint of that transaction and
// commits nothing, so the caller's own save commits everything and its cancel undoes everything;
// an error undoes only this save. A transaction that the heir opened while the editor is shown
// is the editor's own: its save commits it and its Cancela rolls it back.
//
// Read-only mode (AlteraRegistro of a user with NO_UPDATE): on activation every control that can
// change data is switched off and recorded in the store (SavedObjects): buttons but B_Sair, menu
// items but Sair1, grids and every bound data-aware control, whatever class an heir uses; the next
// entry point gives the recorded states back. A save asked for in that mode is refused with a
// message. NovoRegistro under NO_INSERT and ExcluiRegistro under NO_DELETE are refused the same way.
//
// A save that finds the record changed by another workstation since it was read writes nothing
// (UpdateSQL.h); the user is told so and may reload the record as it is now (the typed changes
// go) or keep the typed values on the screen; the editor stays open either way.
#pragma once

#include "core/forms/ToolBarFrame.h"
#include "platform/ui/Controls.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace torka::db {
class Database;
class Query;
}

namespace torka::forms {

// The hook run inside the save (Operacao 0) and delete (1) transactions, after the cached
// updates are applied and before the commit; an error it raises undoes the operation.
using TOnCommit = std::function<void(std::uint8_t Operacao)>;

// One entry of the read-only store: the control, its VCL class name and the states it had.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    ui::NotifyEvent OnShow;  // entry 0: the form's own OnShow handler
};

// The texts of the operations refused by the user's rights.
QString MensagemSemDireitoInclusao();
QString MensagemSemDireitoAlteracao();
QString MensagemSemDireitoExclusao();
// The question of a save that found the record changed by another workstation.
QString MensagemRegistroAlteradoPorOutraEstacao();

class EditorDeRegistro : public ui::Form {
    Q_OBJECT
public:
    // What differs between the two bases.
    struct Regras {
        int larguraBotao;
        bool comSeparadores;                  // Template_Separator1/2 in the tool bar
        bool primeiroCampoDoControleAtivo;    // FormCreate takes FirstTabField from the active control
        bool consultaDevolveEstados;          // ConsultaRegistro gives back each state (else enables all)
    };

    // --- entry points: each takes the caller's query as MainTable and returns when the editor closes
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick(QObject* sender);
    void B_GravaClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void Novo1Click(QObject* sender) { B_Novo->Click(); (void)sender; }
    void Grava1Click(QObject* sender) { B_Grava->Click(); (void)sender; }
    void Sair1Click(QObject* sender) { B_Sair->Click(); (void)sender; }

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormActivate(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void FormKeyPress(QObject* sender, QChar& key);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolDivider* Template_Separator1 = nullptr;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolDivider* Template_Separator2 = nullptr;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    db::Query* MainTable = nullptr;
    int ButtonResult = ui::mrNone;
    QPointer<QWidget> FirstTabField;
    TOnCommit OnCommit;
    TOnCommit OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }

protected:
    EditorDeRegistro(QWidget* owner, const Regras& regras);

    // MainTable := MTable and the rights read; refused under NO_DELETE.
    void ConfereExclusao(db::Query& MTable);
    // Deletes the current row of MTable (no question asked here).
    void ExcluiSemPerguntar(db::Query& MTable);
    // The question of a changed record when the form closes.
    virtual QString PerguntaGravar() const = 0;

private:
    db::Query& Tabela() const;
    db::Database& Banco() const;
    void LeDireitos();
    void DevolveEstados();
    void AplicaSomenteLeitura();
    void MostraModal();
    void DepoisDoModal();
    void Recusa(const QString& mensagem);
    bool HaAlteracoes() const;
    // Saves; false when another workstation changed the record meanwhile (the user was told
    // and chose to reload it or to keep the typed values).
    bool GravaDigitacaoFinalizada();
    void Recarrega();

    Regras regras_;
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
    bool somenteLeitura_ = false;          // the read-only showing is on
    bool transacaoDoChamador_ = false;     // a transaction was open when the entry point was called
    bool digitacaoFinalizada_ = false;     // ExecutaOnExit ran for the save under way
};

} // namespace torka::forms
