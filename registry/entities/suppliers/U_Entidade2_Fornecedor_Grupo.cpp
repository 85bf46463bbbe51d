/*
 * Edits one supplier, family and group link as a single-row query with its own insert, update and
 * delete statements. The constructor prepares the statements and the controls but leaves the query
 * closed, so PreparaDetalhe must run before the dialog is shown. Changes in the row, and leaving a
 * field, refresh the two names through dbeFamiliaExit and dbeGrupoExit. The row, its data source
 * and the search helper come from the base class, for which mensagemErro and depoisDeGravar supply
 * the error text and the refresh of the supplier editor.
 */
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo.h"

#include "ui_U_Entidade2_Fornecedor_Grupo.h"

#include "core/U_TORKA.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include <QLabel>

namespace torka::registry {

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(QWidget* owner, CadastroEntidade& entidade)
    : EditorProprioFornecedor(owner, entidade)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo"));
    SetCaption(QStringLiteral("Família/Grupo"));
    auto* conteudo = new QWidget(this);
    // This local object only hands out pointers. The widgets belong to conteudo, so the pointers
    // copied below stay valid after it is gone.
    Ui_TF_Entidade2_Fornecedor_Grupo tela;
    tela.setupUi(conteudo);
    // The designed size is read before the alignment, after which conteudo follows the size of the
    // form.
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    Linha.Name = QStringLiteral("qryGrupoFornecedor");
    // The row uses the entity's own connection, and dbeGrupoExit takes the same name for its
    // lookup.
    Linha.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    Linha.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4373*/ CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO FROM TORKA_MAT.GRUPO_FORNECEDOR WHERE "
        "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    updLinha.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES "
        "(:CODIGO_FORNECEDOR, :CODIGO_FAMILIA, :CODIGO_GRUPO)"));
    // The key itself can be edited, so the WHERE clause needs the values as they were read.
    // Changing 10/3 to 10/5 sets group 5 where the group is still 3; with the new values in the
    // WHERE clause no row would match.
    updLinha.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.GRUPO_FORNECEDOR SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO WHERE "
        "CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = "
        ":OLD_CODIGO_GRUPO"));
    updLinha.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND CODIGO_FAMILIA = "
        ":OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    // Fills in the supplier when Insert() starts a row, since the dialog has boxes for the family
    // and the group only. It reads fornecedor_, which must be set by then.
    Linha.OnNewRecord = [this](db::Dataset&) {
        Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(fornecedor_);
    };
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLinha"), &dsLinha).Apply();
    dbeFamilia = tela.dbeFamilia;
    dbeGrupo = tela.dbeGrupo;
    lbFamilia = tela.lbFamilia;
    lbGrupo = tela.lbGrupo;
    dbeFamilia->OnExit = [this](QObject*) { dbeFamiliaExit(); };
    dbeGrupo->OnExit = [this](QObject*) { dbeGrupoExit(); };
    ligaF3(dbeFamilia, tela.sbPesquisaFamilia);
    ligaF3(dbeGrupo, tela.sbPesquisaGrupo);
    tela.sbPesquisaFamilia->OnClick = [this](QObject* s) { sbPesquisaFamiliaClick(s); };
    tela.sbPesquisaGrupo->OnClick = [this](QObject* s) { sbPesquisaGrupoClick(s); };
    // Both names are looked up on a change, because a new family also changes what the group code
    // means. This also covers a code put in the row without leaving its box.
    dsLinha.OnDataChange = [this](db::DataSource&, db::Field*) {
        dbeFamiliaExit();
        dbeGrupoExit();
    };
}

TF_Entidade2_Fornecedor_Grupo::~TF_Entidade2_Fornecedor_Grupo()
{
    // The global pointer is cleared only if it still points here, so destroying one dialog does
    // not drop another that has taken its place.
    if (F_Entidade2_Fornecedor_Grupo == this)
        F_Entidade2_Fornecedor_Grupo = nullptr;
}

void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere)
{
    // Must come before Insert(), whose OnNewRecord handler copies it into the new row.
    fornecedor_ = CFornec;
    // The query is closed so that the new parameters take effect at the next Open().
    Linha.Close();
    Linha.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(CFornec);
    Linha.ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(CFamilia);
    Linha.ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(CGrupo);
    // Opened for a new row too, since the insertion needs an open query.
    Linha.Open();
    if (Insere)
        Linha.Insert();
}

void TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit()
{
    // This can be called while the row is closed, when there is no value to read.
    if (!Linha.Active())
        return;
    const db::Field& familia = Linha.FieldByName(QStringLiteral("CODIGO_FAMILIA"));
    // The test is on the text, not the number, so a code 0 is still looked up.
    if (familia.AsString().isEmpty()) {
        lbFamilia->clear();
        return;
    }
    lbFamilia->setText(RetornaCampo(QStringLiteral("TORKA_MAT.FAMILIA"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_FAMILIA"), {}, familia.Value())
                           .AsString());
}

void TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit()
{
    if (!Linha.Active())
        return;
    const db::Field& grupo = Linha.FieldByName(QStringLiteral("CODIGO_GRUPO"));
    const db::Field& familia = Linha.FieldByName(QStringLiteral("CODIGO_FAMILIA"));
    // A group code is looked up within its family, so the name needs both codes.
    if (grupo.AsString().isEmpty() || familia.AsString().isEmpty()) {
        lbGrupo->clear();
        return;
    }
    db::Query q(Linha.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM TORKA_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO"));
    q.ParamByName(QStringLiteral("FAMILIA")).SetValue(familia.Value());
    q.ParamByName(QStringLiteral("GRUPO")).SetValue(grupo.Value());
    q.Open();
    // An unknown pair shows a blank name; the typed code itself is not refused here.
    lbGrupo->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString());
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaFamiliaClick(QObject*)
{
    // ResultField counts the columns from 1: the description is 1 and the code, which goes into
    // the row, is 2. Reordering the SELECT means changing the number.
    escolhe({.SQL = QStringLiteral("SELECT DESCRICAO \"Familia\", CODIGO_FAMILIA \"Código\" FROM TORKA_MAT.FAMILIA"),
             .ResultField = 2,
             .Style = forms::pgSingle},
            "CODIGO_FAMILIA", dbeFamilia);
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaGrupoClick(QObject*)
{
    const db::Field& familia = Linha.FieldByName(QStringLiteral("CODIGO_FAMILIA"));
    // The search lists the groups of one family, so without a family it stops and sends the user
    // to that box.
    if (familia.AsString().isEmpty()) {
        ui::MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        dbeFamilia->setFocus();
        return;
    }
    // The family is a number read from the row.
    escolhe({.SQL = QStringLiteral("SELECT NOME \"Grupo\", CODIGO_GRUPO \"Código\" FROM TORKA_MAT.GRUPO WHERE CODIGO_FAMILIA = %1")
                        .arg(familia.AsInteger()),
             .ResultField = 2,
             .Style = forms::pgSingle},
            "CODIGO_GRUPO", dbeGrupo);
}

// Recognizes a duplicate in two ways: by the MAT0148_0005 mark, or by Oracle's unique constraint
// error ORA-00001 when the text also names grupo_fornecedor. The name is compared without regard
// to case. An ORA-00001 about something else keeps its own message.
QString TF_Entidade2_Fornecedor_Grupo::mensagemErro(const db::DatabaseError& e) const
{
    // The database keeps a family and group once per supplier.
    const bool repetido = e.Message().contains(QLatin1String("MAT0148_0005"), Qt::CaseInsensitive) ||
                          (e.Message().startsWith(QLatin1String("ORA-00001")) &&
                           e.Message().contains(QLatin1String("grupo_fornecedor"), Qt::CaseInsensitive));
    return repetido ? QStringLiteral("Esta família e este grupo de materiais já estão cadastrados.") : e.Message();
}

void TF_Entidade2_Fornecedor_Grupo::depoisDeGravar()
{
    // The codes come from the row as saved, so after an edit the list goes to the new pair.
    // Without a supplier editor there is no list to refresh.
    if (F_Entidade2_Fornecedor)
        F_Entidade2_Fornecedor->AtualizaGridFamiliaGrupo(Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(),
                                                         Linha.FieldByName(QStringLiteral("CODIGO_FAMILIA")).AsInteger(),
                                                         Linha.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsInteger());
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_Grupo.cpp"
