/*
 * Turns a typed or searched family and group, where 0 stands for all of them, into one call of a
 * stored procedure. A change of the family decides whether the group box can be used, and the exit
 * handlers replace the placeholder labels with names. OkClick sorts the two codes into cases, asks
 * where needed and passes them to Incluir, which works under a savepoint of the entity's
 * transaction. The supplier editor's list is reopened afterwards, before the dialog closes.
 */
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"

#include "ui_U_Entidade2_Fornecedor_Grupo_Adiciona.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/CoresEdicao.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include <QLabel>

namespace torka::registry {

namespace {

// The name of a family, or of a group of a family; empty when there is none.
QString Nome(const QString& sql, int familia, int grupo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("FAMILIA")).SetAsInteger(familia);
    // The same function serves both statements below; the family's has no GRUPO parameter, so the
    // group passed with it is ignored.
    if (q.Params().FindParam(QStringLiteral("GRUPO")))
        q.ParamByName(QStringLiteral("GRUPO")).SetAsInteger(grupo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Nome binds by parameter name, so these statements must keep FAMILIA and GRUPO as they are.
const QString kNomeFamilia = QStringLiteral("SELECT DESCRICAO FROM TORKA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :FAMILIA");
const QString kNomeGrupo =
    QStringLiteral("SELECT NOME FROM TORKA_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO");

} // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner, CadastroEntidade& entidade,
                                                                               double codigoFornecedor)
    : forms::TFilter5(owner), entidade_(entidade), fornecedor_(codigoFornecedor)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"));
    SetCaption(QStringLiteral("Família / Grupo"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Fornecedor_Grupo_Adiciona tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    neditFamilia = tela.neditFamilia;
    neditGrupo = tela.neditGrupo;
    lbFamilia = tela.lbFamilia;
    lbGrupo = tela.lbGrupo;
    sbGrupo_ = tela.sbGrupo;
    // The zeros are set before OnChange is assigned, so neditFamiliaChange does not run while the
    // dialog is still being built.
    for (ui::NumberEdit* e : {neditFamilia, neditGrupo}) {
        e->SetDisplayFormat(QStringLiteral("0"));
        e->SetValue(Variant(0));
    }
    // Kept as a replaceable function. Without a global search dialog it returns a null Variant,
    // which the callers treat as nothing chosen.
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    neditFamilia->OnChange = [this](QObject*) { neditFamiliaChange(); };
    neditFamilia->OnExit = [this](QObject*) { neditFamiliaExit(); };
    neditGrupo->OnExit = [this](QObject*) { neditGrupoExit(); };
    tela.sbFamilia->OnClick = [this](QObject* s) { sbFamiliaClick(s); };
    tela.sbGrupo->OnClick = [this](QObject* s) { sbGrupoClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { OkClick(s); };
    OnShow = [this](QObject*) { habilitaGrupo(false); };
    habilitaGrupo(false);
}

TF_Entidade2_Fornecedor_Grupo_Adiciona::~TF_Entidade2_Fornecedor_Grupo_Adiciona()
{
    if (F_Entidade2_Fornecedor_Grupo_Adiciona == this)
        F_Entidade2_Fornecedor_Grupo_Adiciona = nullptr;
}

int TF_Entidade2_Fornecedor_Grupo_Adiciona::familia() const { return neditFamilia->Value().AsInteger(); }

int TF_Entidade2_Fornecedor_Grupo_Adiciona::grupo() const { return neditGrupo->Value().AsInteger(); }

// Switches the box, its colour and its search button together; the group's value is not touched.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::habilitaGrupo(bool sim)
{
    neditGrupo->setEnabled(sim);
    neditGrupo->SetColor(sim ? kCorJanela : kCorMenu);
    sbGrupo_->setEnabled(sim);
}

// Runs when the family changes. The label goes back to the placeholder and no query is made; the
// name is looked up later by neditFamiliaExit.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaChange()
{
    if (familia() != 0) {
        habilitaGrupo(true);
        lbFamilia->setText(QStringLiteral("<Todas>"));
        return;
    }
    // A family of 0 cannot keep a group, because OkClick has no case for a group without a family.
    // The group's label is set by hand since its box has no change handler here.
    neditGrupo->SetValue(Variant(0));
    lbGrupo->setText(QStringLiteral("<Todos>"));
    lbFamilia->setText(QStringLiteral("<Todas>"));
    habilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditFamiliaExit()
{
    if (familia() != 0) {
        // An unknown code leaves the label blank. The 0 is a filler for the group, which this
        // statement does not use.
        lbFamilia->setText(Nome(kNomeFamilia, familia(), 0));
        return;
    }
    lbFamilia->setText(QStringLiteral("<Todas>"));
    habilitaGrupo(false);
    neditFamilia->setFocus();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::neditGrupoExit()
{
    lbGrupo->setText(grupo() <= 0 ? QStringLiteral("<Todos>") : Nome(kNomeGrupo, familia(), grupo()));
}

// Offers the families with at least one active group not yet linked. The join gives a row per
// group, hence DISTINCT, and NVL counts a null ATIVO as active. A family with 3 active groups, 2
// of them linked, is listed; with all 3 linked it disappears.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbFamiliaClick(QObject*)
{
    // The supplier's code is a number of its row.
    const Variant escolhido = pesquisa(
        {.SQL = QStringLiteral("SELECT DISTINCT F.CODIGO_FAMILIA \"Código\", F.DESCRICAO \"Familia\" FROM TORKA_MAT.FAMILIA F "
                               "JOIN TORKA_MAT.GRUPO G ON G.CODIGO_FAMILIA = F.CODIGO_FAMILIA WHERE NVL(G.ATIVO, 1) = 1 AND "
                               "NOT EXISTS (SELECT 1 FROM TORKA_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = %1 AND "
                               "GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO) ORDER BY 1")
                    .arg(static_cast<qint64>(fornecedor_)),
         .ResultField = 1,
         .Style = forms::pgSingle});
    if (escolhido.isNull())
        return;
    neditFamilia->SetValue(escolhido);
    // The order matters: the change handler enables the group and writes the placeholder, then the
    // exit handler puts the name over it. Reversed, the placeholder would stay.
    neditFamiliaChange();
    neditFamiliaExit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbGrupoClick(QObject*)
{
    if (familia() <= 0) {
        ui::MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        neditFamilia->setFocus();
        return;
    }
    // The first arg() fills %1 with the family and the second fills %2 with the supplier, so the
    // two calls must keep this order. ResultField 1 is the code, the first column here.
    const Variant escolhido = pesquisa(
        {.SQL = QStringLiteral("SELECT G.CODIGO_GRUPO \"Código\", G.NOME \"Grupo\" FROM TORKA_MAT.GRUPO G WHERE "
                               "G.CODIGO_FAMILIA = %1 AND NVL(G.ATIVO, 1) = 1 AND NOT EXISTS (SELECT 1 FROM "
                               "TORKA_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = %2 AND GF.CODIGO_FAMILIA = "
                               "G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO) ORDER BY G.CODIGO_GRUPO, G.CODIGO_FAMILIA")
                    .arg(familia())
                    .arg(static_cast<qint64>(fornecedor_)),
         .ResultField = 1,
         .Style = forms::pgSingle});
    if (escolhido.isNull())
        return;
    neditGrupo->SetValue(escolhido);
    neditGrupoExit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::Incluir(double codigo_familia, double codigo_fornecedor, double codigo_grupo)
{
    // The transaction has to exist before the savepoint is set in it.
    entidade_.GaranteTransacao();
    db::Savepoint ponto(entidade_.Base());
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("BEGIN TORKA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR(:P_CODIGO_FAMILIA, :P_CODIGO_FORNECEDOR, "
                                       ":P_CODIGO_GRUPO); END;"));
        q.ParamByName(QStringLiteral("P_CODIGO_FAMILIA")).SetAsFloat(codigo_familia);
        q.ParamByName(QStringLiteral("P_CODIGO_FORNECEDOR")).SetAsFloat(codigo_fornecedor);
        q.ParamByName(QStringLiteral("P_CODIGO_GRUPO")).SetAsFloat(codigo_grupo);
        q.ExecSQL();
        ponto.Release();
    } catch (...) {
        // Undoes this call's work alone; what the entity's transaction held before the savepoint
        // remains. The error is then thrown on, so OkClick ends before it reopens the list or sets
        // its result.
        ponto.RollbackTo();
        throw;
    }
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::OkClick(QObject*)
{
    TiraFoco();
    // Both codes are copied once, so the case chosen, the question and the write use the same
    // values.
    const int f = familia();
    const int g = grupo();
    const auto pergunta = [](const QString& texto) {
        return ui::MessageBox(texto, QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::mrYes;
    };
    // 12 and 5 link one pair without asking; 12 and 0 ask with the family's name; 0 and 0 ask
    // about everything. Other combinations write nothing.
    if (f > 0 && g > 0)
        Incluir(f, fornecedor_, g);
    else if (f > 0 && g == 0) {
        if (pergunta(QStringLiteral("Deseja incluir todos os registros da familia \"%1\" ?").arg(Nome(kNomeFamilia, f, 0))))
            Incluir(f, fornecedor_, 0);
    } else if (f == 0 && g == 0) {
        if (pergunta(QStringLiteral("Deseja incluir todas as familias e grupos ?")))
            Incluir(0, fornecedor_, 0);
    }
    if (F_Entidade2_Fornecedor)
        F_Entidade2_Fornecedor->fornecimento.Abre(fornecedor_);
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_Grupo_Adiciona.cpp"
