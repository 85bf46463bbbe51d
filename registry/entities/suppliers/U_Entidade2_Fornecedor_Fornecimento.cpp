// The supplier editor's page "Fornecimento": the families and groups the supplier delivers and
// the materials of the current one, their searches, buttons and editors. The rows are
// FornecimentoFornecedor's; each editor writes inside the entity's transaction.
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Material.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace torka::registry {

namespace {

// The columns the two searches offer, in the order of their combos' items.
constexpr const char* kPesquisaGrupo[] = {"CODIGO_FAMILIA", "DESCRICAO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO_GRUPO"};
// Index 0 is a code column in both arrays, so LigaPesquisa, which starts on item 0, opens both
// searches with digits only. A column added or moved here needs the same change in the combo's
// items.
constexpr const char* kPesquisaMaterial[] = {"CODIGO_MATERIAL", "NOME_MATERIAL"};

// A search box: the field chosen in the combo (the combo takes no typing), only digits for a
// code, and every change of the text moves to the first row that starts with it.
template <std::size_t N>
void LigaPesquisa(QComboBox* combo, QLineEdit* edicao, db::Query& lista, const char* const (&colunas)[N])
{
    // The box is the validator's parent and deletes it. The pattern also matches an empty text, so
    // the box can be emptied while the validator is on.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edicao);
    // The handlers keep references to colunas and lista after this function returns, so both must
    // live as long as the box. The two constant arrays above do, having static storage.
    const auto escolhe = [combo, edicao, digitos, &colunas](int) {
        const int i = combo->currentIndex();
        // With kPesquisaGrupo, items 0 and 2 start with CODIGO and take digits only, while items 1
        // and 3 take free text, because a null validator removes the restriction.
        const bool codigo = i >= 0 && QLatin1String(colunas[i]).startsWith(QLatin1String("CODIGO"));
        edicao->setValidator(codigo ? digitos : nullptr);
        // The old text was meant for the previous column. Clearing a box that held text also fires
        // textChanged, so the handler below then searches the new column with an empty text.
        edicao->clear();
        edicao->setFocus();
    };
    ui::ConnectHandler(combo, qOverload<int>(&QComboBox::activated), edicao, escolhe);
    ui::ConnectHandler(edicao, &QLineEdit::textChanged, edicao, [combo, &lista, &colunas](const QString& texto) {
        const int i = combo->currentIndex();
        // currentIndex() is -1 when no item is chosen, and the comparison with N keeps an extra
        // combo item from reading past the array. In both cases the list stays where it is.
        if (i >= 0 && static_cast<std::size_t>(i) < N)
            FornecimentoFornecedor::Pesquisa(lista, QLatin1String(colunas[i]), texto);
    });
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // escolhe is called by hand to install the first item's validator.
    combo->setCurrentIndex(0);
    escolhe(0);
}

} // namespace

// Sets up the page's widgets, found by object name, and ties them to the queries in fornecimento.
// It is meant to run once: a second call would connect the searches twice and wrap the group
// list's handler around itself.
void TF_Entidade2_Fornecedor::ligaFornecimento()
{
    auto* grupos = findChild<ui::DBGrid*>(QStringLiteral("dbgGrupoFornecedor"));
    grupos->SetReadOnly(true);
    grupos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grupos->SetColumns({ui::GridColumn::Of("CODIGO_FAMILIA", "Família", 70), ui::GridColumn::Of("DESCRICAO_FAMILIA", "Nome", 220),
                        ui::GridColumn::Of("CODIGO_GRUPO", "Grupo", 70), ui::GridColumn::Of("DESCRICAO_GRUPO", "Nome", 220)});
    auto* materiais = findChild<ui::DBGrid*>(QStringLiteral("DBGrid5"));
    materiais->SetReadOnly(true);
    // The deletion of materials works on the selected rows of this grid, so several can go at
    // once.
    materiais->SetMultiSelect(true);
    materiais->SetColumns({ui::GridColumn::Of("CODIGO_MATERIAL", "Material", 70),
                           ui::GridColumn::Of("NOME_MATERIAL", "Descrição Material", 180),
                           ui::GridColumn::Of("CODIGO_MATERIAL_FORNECEDOR", "Fabricante", 90),
                           ui::GridColumn::Of("DESCRICAO", "Descrição Material Fornecedor", 180),
                           ui::GridColumn::Of("CODIGO_UNIDADE_MEDIDA", "Und.", 50)});
    // Pairs a button's object name with the method it runs. A new button of the page goes in this
    // table, and in HabilitaBotoesFornecimento too if it depends on a current row.
    for (const auto& [nome, acao] : std::initializer_list<std::pair<const char*, void (TF_Entidade2_Fornecedor::*)(QObject*)>>{
             {"sbInsGrupoFornecedor", &TF_Entidade2_Fornecedor::sbInsGrupoFornecedorClick},
             {"sbEditGrupoFornecedor", &TF_Entidade2_Fornecedor::sbEditGrupoFornecedorClick},
             {"sbDelGrupoFornecedor", &TF_Entidade2_Fornecedor::sbDelGrupoFornecedorClick},
             {"sbAdicionaTodosGrupoFornecedor", &TF_Entidade2_Fornecedor::sbAdicionaTodosGrupoFornecedorClick},
             {"sbInsMaterialFornecedor", &TF_Entidade2_Fornecedor::sbInsMaterialFornecedorClick},
             {"sbEditMaterialFornecedor", &TF_Entidade2_Fornecedor::sbEditMaterialFornecedorClick},
             {"sbDelMaterialFornecedor", &TF_Entidade2_Fornecedor::sbDelMaterialFornecedorClick}}) {
        auto* botao = findChild<ui::SpeedButton*>(QLatin1String(nome));
        botao->OnClick = [this, acao, botao](QObject* s) {
            // The state is tested at the moment of the click, so OnClick called from code on a
            // disabled button does nothing.
            if (botao->isEnabled())
                (this->*acao)(s);
        };
    }
    // A double click calls the edit methods directly and does not pass through the button's
    // enabled test, which is why those methods check for an empty list themselves.
    grupos->OnDblClick = [this](QObject* s) { sbEditGrupoFornecedorClick(s); };
    materiais->OnDblClick = [this](QObject* s) { sbEditMaterialFornecedorClick(s); };
    // The group source already has a handler, and replacing it outright would lose its work. It is
    // copied and called first, so the buttons are judged on the state it leaves. It must be set
    // before this method runs, as it is called without a test.
    const auto seguiaGrupo = fornecimento.dsGrupoFornecedor.OnDataChange;
    fornecimento.dsGrupoFornecedor.OnDataChange = [this, seguiaGrupo](db::DataSource& ds, db::Field* campo) {
        seguiaGrupo(ds, campo);
        HabilitaBotoesFornecimento();
    };
    // Here the handler is replaced, not chained: one set earlier on the materials' source would no
    // longer run.
    fornecimento.dsFornecimento.OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaBotoesFornecimento(); };
    LigaPesquisa(findChild<QComboBox*>(QStringLiteral("cbPesqFornecimento")),
                 findChild<QLineEdit*>(QStringLiteral("edtPesqFornecimento")), fornecimento.qryGrupoFornecedor, kPesquisaGrupo);
    LigaPesquisa(findChild<QComboBox*>(QStringLiteral("cbPesqMatFornecimento")),
                 findChild<QLineEdit*>(QStringLiteral("edtPesqMatFornecimento")), fornecimento.qryFornecimento,
                 kPesquisaMaterial);
    // Gives the buttons their first state without waiting for a data change.
    HabilitaBotoesFornecimento();
}

// Enables the buttons that need a current row. The buttons that insert a group or add many groups
// are left alone, since they work on an empty list too.
void TF_Entidade2_Fornecedor::HabilitaBotoesFornecimento()
{
    // In read-only mode the buttons keep the state they have; going on would enable them again as
    // soon as a list had rows.
    if (somenteLeitura_)
        return;
    const bool grupos = fornecimento.qryGrupoFornecedor.Active() && !fornecimento.qryGrupoFornecedor.IsEmpty();
    // Materials count only under a current group. With 3 groups and no materials, editing and
    // deleting a group and inserting a material are enabled, while editing and deleting a material
    // are disabled.
    const bool materiais = grupos && fornecimento.qryFornecimento.Active() && !fornecimento.qryFornecimento.IsEmpty();
    for (const auto& [nome, sim] : {std::pair{"sbEditGrupoFornecedor", grupos}, std::pair{"sbDelGrupoFornecedor", grupos},
                                    std::pair{"sbInsMaterialFornecedor", grupos},
                                    std::pair{"sbEditMaterialFornecedor", materiais},
                                    std::pair{"sbDelMaterialFornecedor", materiais}})
        if (auto* b = findChild<ui::SpeedButton*>(QLatin1String(nome)))
            b->setEnabled(sim);
}

// The group editor calls this after a save, with the codes just saved, to bring the list back on
// that row.
void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo)
{
    fornecimento.AtualizaGrupos(CFornec, CFamilia, CGrupo);
}

void TF_Entidade2_Fornecedor::AtualizaGridMaterial(int CFornec, int CMaterial) { fornecimento.AtualizaMateriais(CFornec, CMaterial); }

void TF_Entidade2_Fornecedor::sbInsGrupoFornecedorClick(QObject*)
{
    if (!GravaAntesDoFilho())
        return;
    // The list may still be open under another supplier code than the current one. It is then
    // reopened, so that the row saved by the dialog belongs to the list shown.
    if (fornecimento.qryGrupoFornecedor.Active() &&
        fornecimento.qryGrupoFornecedor.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat() != codigoFornecedor())
        fornecimento.Abre(codigoFornecedor());
    ui::CreateForm(F_Entidade2_Fornecedor_Grupo, this, entidade_.cadastro);
    // The codes -1, -1 are meant to match no row, and the last argument then starts a new one.
    F_Entidade2_Fornecedor_Grupo->PreparaDetalhe(static_cast<int>(codigoFornecedor()), -1, -1, true);
    // Frees the dialog when the method ends, also when ShowModal throws.
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Entidade2_Fornecedor_Grupo); }
    } libera;
    F_Entidade2_Fornecedor_Grupo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbEditGrupoFornecedorClick(QObject*)
{
    db::Query& q = fornecimento.qryGrupoFornecedor;
    if (q.IsEmpty())
        return;
    // Both codes are read before the dialog opens, because a save reads the list again and may
    // move it to another row.
    const int familia = fornecimento.Familia();
    const int grupo = fornecimento.Grupo();
    ui::CreateForm(F_Entidade2_Fornecedor_Grupo, this, entidade_.cadastro);
    F_Entidade2_Fornecedor_Grupo->PreparaDetalhe(q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(), familia, grupo,
                                                 false);
    // The list comes back on the row it had (a save puts it on the saved row), also after an
    // error.
    struct Volta {
        FornecimentoFornecedor& fornecimento;
        int f, familia, grupo;
        ~Volta()
        {
            // The result must be read before FreeAndNil, which deletes the dialog and clears the
            // pointer. After a save the list already stands on the new pair: if 10/3 became 10/5,
            // reading it again with 10/3 would look for a pair that is gone. After a cancel, 10/3
            // is the right row.
            const bool gravado = F_Entidade2_Fornecedor_Grupo && F_Entidade2_Fornecedor_Grupo->ModalResult() == ui::mrOk;
            ui::FreeAndNil(F_Entidade2_Fornecedor_Grupo);
            if (!gravado)
                fornecimento.AtualizaGrupos(f, familia, grupo);
        }
    } volta{fornecimento, static_cast<int>(codigoFornecedor()), familia, grupo};
    F_Entidade2_Fornecedor_Grupo->ShowModal();
}

void TF_Entidade2_Fornecedor::sbDelGrupoFornecedorClick(QObject*)
{
    if (fornecimento.qryGrupoFornecedor.IsEmpty())
        return;
    // A returned text is the reason for refusing. It is checked before the question, so the user
    // is not asked to confirm a deletion that cannot be made.
    if (const std::optional<QString> r = fornecimento.PodeExcluirGrupo()) {
        ui::MessageDlg(*r, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (ui::MessageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        fornecimento.ExcluiGrupo();
}

void TF_Entidade2_Fornecedor::sbAdicionaTodosGrupoFornecedorClick(QObject*)
{
    if (!GravaAntesDoFilho())
        return;
    // The supplier code goes in through the constructor, so no PreparaDetalhe call follows. The
    // dialog's OkClick reopens the group list itself, and nothing is read again here.
    ui::CreateForm(F_Entidade2_Fornecedor_Grupo_Adiciona, this, entidade_.cadastro, codigoFornecedor());
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Entidade2_Fornecedor_Grupo_Adiciona); }
    } libera;
    F_Entidade2_Fornecedor_Grupo_Adiciona->ShowModal();
}

// Offers first to add the materials of the current family and group together. Yes does that and
// ends; No opens the editor for a single new material.
void TF_Entidade2_Fornecedor::sbInsMaterialFornecedorClick(QObject*)
{
    if (fornecimento.qryGrupoFornecedor.IsEmpty())
        return;
    const int f = static_cast<int>(codigoFornecedor());
    const AdicaoMateriais adicao = fornecimento.PreparaAdicaoTodos(f, fornecimento.Familia(), fornecimento.Grupo());
    if (adicao.erro) {
        ui::MessageDlg(*adicao.erro, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (ui::MessageBox(adicao.pergunta, QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::mrYes) {
        fornecimento.AdicionaTodos(f, fornecimento.Familia(), fornecimento.Grupo());
        db::Query& lista = fornecimento.qryFornecimento;
        // An empty list has no row to read a code from, so -1 is passed instead of a material.
        fornecimento.AtualizaMateriais(f, lista.IsEmpty() ? -1 : lista.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsInteger());
        return;
    }
    ui::CreateForm(F_Entidade2_Fornecedor_Material, this, entidade_.cadastro);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Entidade2_Fornecedor_Material); }
    } libera;
    F_Entidade2_Fornecedor_Material->PreparaDetalhe(f, fornecimento.Familia(), fornecimento.Grupo(), -1, true);
    // Set before ShowModal, which returns only when the dialog closes. The value is false for a
    // new material and true in sbEditMaterialFornecedorClick.
    modifica = false;
    F_Entidade2_Fornecedor_Material->ShowModal();
}

void TF_Entidade2_Fornecedor::sbEditMaterialFornecedorClick(QObject*)
{
    db::Query& lista = fornecimento.qryFornecimento;
    if (fornecimento.qryGrupoFornecedor.IsEmpty() || lista.IsEmpty())
        return;
    const int f = static_cast<int>(codigoFornecedor());
    // Kept in a local because the cursor of the list can move before the guard below needs the
    // code.
    const int material = lista.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsInteger();
    ui::CreateForm(F_Entidade2_Fornecedor_Material, this, entidade_.cadastro);
    // The list comes back on the material it had, also after an error.
    struct Volta {
        FornecimentoFornecedor& fornecimento;
        int f, material;
        ~Volta()
        {
            ui::FreeAndNil(F_Entidade2_Fornecedor_Material);
            // Unlike the group's edit, the list is read again after a save and after a cancel
            // alike, on the same material code.
            fornecimento.AtualizaMateriais(f, material);
        }
    } volta{fornecimento, f, material};
    F_Entidade2_Fornecedor_Material->PreparaDetalhe(f, fornecimento.Familia(), fornecimento.Grupo(), material, false);
    modifica = true;
    F_Entidade2_Fornecedor_Material->ShowModal();
}

void TF_Entidade2_Fornecedor::sbDelMaterialFornecedorClick(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o(s) registro(s)?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) !=
        ui::mrYes)
        return;
    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid5"));
    const QList<int> linhas = grade->SelectedRows();
    if (linhas.isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"), ui::MsgDlgType::Information,
                       ui::mbOK);
        grade->setFocus();
        return;
    }
    db::Query& lista = fornecimento.qryFornecimento;
    // Rows are turned into codes before anything is deleted, because positions shift: with rows 2
    // and 3 selected, deleting row 2 would make the old row 3 the new row 2.
    QList<int> materiais;
    for (const int linha : linhas) {
        // This moves the cursor of the query that the grid shows; First() after the loop leaves it
        // on a defined row.
        lista.SetRecNo(linha);
        materiais << lista.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsInteger();
    }
    lista.First();
    fornecimento.ExcluiMateriais(materiais);
}

} // namespace torka::registry
