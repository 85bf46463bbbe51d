// TF_Entidade2 ("Entidade"): the list of entities of TORKA_VEN.ENTIDADE. It filters by role
// (an entity without any role link is always listed) and by active state, searches one column
// of a fixed list with one operator of a fixed list and the typed value bound as a parameter
// (so typed text never becomes part of the statement), orders by a clicked column title, opens
// the entity editor for a new or the current entity, and deletes an entity that nothing else
// refers to. The purchase approval finds an entity through it: search column 19
// ("id_entidade"), operator 3 ("="), the id in Word_Search and B_Pesquisa. The hidden
// "Pes&quisa" shows the role-filter dialog (TF_Pesquisa_Entidade2), made with the list.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

#include <vector>

class QComboBox;

namespace torka::ui {
class CheckBox;
class DBGrid;
class Edit;
class RadioGroup;
}

namespace torka::registry {

class TF_Pesquisa_Entidade2;

class TF_Entidade2 : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Entidade2(QWidget* owner = nullptr);
    // Keeps the ticked role boxes for the user's next visit.
    ~TF_Entidade2() override;

    // Reads the role types (a role the installation does not use loses its box), ticks
    // "Todas", restores the boxes the user left ticked and lists the active entities.
    void FormShow(QObject* sender);
    // Lists again with the ticked roles and the active choice (no search condition).
    void Atualiza();
    void B_PesquisaClick(QObject* sender);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);
    // The pending customer pre-registrations (shown to users with PERMITE_EFETIVAR_PRE_CAD_ENTID).
    void B_PreCadastroClick(QObject* sender);
    // The vehicle register's road to the driver: operacao "INSERT" creates an outside worker,
    // any other edits the one whose employee code is table's CODIGO_FUNCIONARIO (not found:
    // "Motorista não Encontrado no Cadastro de Entidades!" and table is left as it was). The
    // editor offers only the outside-worker role; afterwards table's CODIGO_FUNCIONARIO holds
    // the driver's employee code, or is cleared. table must be editable.
    void entidadeTerceiroPeloCadastroVeiculo(const QString& operacao, db::Dataset& table);
    // Lists again with the roles given (their type ids in ids) and no other, keeping the active
    // choice, the search condition and the order; the list's role boxes are left as they are.
    void FiltraPapeis(const std::vector<Papel>& papeis, const IdsTipoPapel& ids);
    // Orders the list by the column's field, keeping the search condition.
    void Ordena(int coluna);

    // The role filter boxes, in the order of the parameters tipo1 to tipo9.
    ui::CheckBox* CaixaPapel(Papel papel) const;
    ui::CheckBox* ckTodas;
    ui::RadioGroup* cxRGAtivas;
    ui::RadioGroup* rgCaixa;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_PreCadastro;
    // "&Imprime": the grid's listing ("Listagem Entidade").
    ui::SpeedButton* B_Imprime;
    // "Pes&quisa" (hidden): shows the role-filter dialog without a modal loop.
    ui::SpeedButton* B_PesquisaPapeis;
    TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2;
    ui::DBGrid* ListaEntidades;
    db::Query qryEntidades;
    db::DataSource DS_Entidades{&qryEntidades};

private:
    void abre(const QString& condicao, const QString& ordem);
    void abreEditor(int id, bool novo);

    IdsTipoPapel idTipo_{};
    QString condicao_;
    // The operator of condicao_, by its position.
    int operador_ = 0;
};

inline TF_Entidade2* F_Entidade2 = nullptr;

} // namespace torka::registry
