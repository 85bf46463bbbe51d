#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Material.h"

#include "ui_U_Entidade2_Fornecedor_Material.h"

#include "core/U_TORKA.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include <QLabel>

namespace torka::registry {

namespace {

const QString kRepetido = QStringLiteral("Este material já está cadastrado.");

} // namespace

TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(QWidget* owner, CadastroEntidade& entidade)
    : EditorProprioFornecedor(owner, entidade)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Material"));
    SetCaption(QStringLiteral("Material"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Fornecedor_Material tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    const QString base = entidade.qryEntidade.DatabaseName();
    Linha.Name = QStringLiteral("qryFornecimento");
    Linha.SetDatabaseName(base);
    Linha.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_MAT.V_MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                                       ":CODIGO_FORNECEDOR AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    updLinha.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO, CATEGORIA, SUBCATEGORIA, GRUPO, SUBGRUPO) VALUES "
        "(:SEQUENCIAL_MATERIAL_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, "
        ":CODIGO_MATERIAL_FORNECEDOR, :DESCRICAO, :CATEGORIA, :SUBCATEGORIA, :GRUPO, :SUBGRUPO)"));
    updLinha.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR, DESCRICAO = :DESCRICAO, "
        "CATEGORIA = :CATEGORIA, SUBCATEGORIA = :SUBCATEGORIA, GRUPO = :GRUPO, SUBGRUPO = :SUBGRUPO WHERE "
        "SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR"));
    updLinha.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_MAT.MATERIAL_FORNECEDOR WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR"));
    Linha.OnNewRecord = [this](db::Dataset&) {
        Linha.FieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_MATERIAL_FORNECEDOR")));
        Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(fornecedor_);
    };
    Linha.BeforePost = [this](db::Dataset&) { antesGravar(); };
    qryUnidade.Name = QStringLiteral("qryUnidade");
    qryUnidade.SetDatabaseName(base);
    qryUnidade.SQL().SetText(
        QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM TORKA_MAT.UNIDADE_MEDIDA ORDER BY DESCRICAO"));
    tela.cbUnidade->SetList(&dsUnidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLinha"), &dsLinha).Apply();
    tela.dbeDescricao->SetMaxLength(40);
    dbeMaterial = tela.dbeMaterial;
    lbDescricao = tela.lbDescricao;
    sbPesquisaMaterial_ = tela.sbPesquisaMaterial;
    dbeCtrlInterno_ = tela.dbeCtrlInterno;
    // The exit and F3 of the six edits are the material's.
    for (ui::DBEdit* e : {tela.dbeMaterial, tela.dbeCtrlInterno, tela.dbeCategoria, tela.dbeSubcategoria,
                          tela.dbeGrupoFornecedor, tela.dbeSubgrupo}) {
        e->OnExit = [this](QObject*) { dbeMaterialExit(); };
        ligaF3(e, tela.sbPesquisaMaterial);
    }
    tela.sbPesquisaMaterial->OnClick = [this](QObject* s) { sbPesquisaMaterialClick(s); };
    dsLinha.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo)
            dbeMaterialExit();
    };
    OnShow = [this](QObject*) { aoMostrar(); };
}

TF_Entidade2_Fornecedor_Material::~TF_Entidade2_Fornecedor_Material()
{
    if (F_Entidade2_Fornecedor_Material == this)
        F_Entidade2_Fornecedor_Material = nullptr;
}

void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere)
{
    fornecedor_ = CFornec;
    familia_ = CFamilia;
    grupo_ = CGrupo;
    Linha.Close();
    Linha.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(CFornec);
    Linha.ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetAsFloat(CMaterial);
    Linha.Open();
    if (Insere)
        Linha.Insert();
}

void TF_Entidade2_Fornecedor_Material::aoMostrar()
{
    qryUnidade.Close();
    qryUnidade.Open();
    const bool modifica = F_Entidade2_Fornecedor && F_Entidade2_Fornecedor->modifica;
    dbeMaterial->setReadOnly(modifica);
    dbeMaterial->setEnabled(!modifica);
    sbPesquisaMaterial_->setEnabled(!modifica);
    (modifica ? static_cast<QWidget*>(dbeCtrlInterno_) : dbeMaterial)->setFocus();
}

void TF_Entidade2_Fornecedor_Material::dbeMaterialExit()
{
    if (!Linha.Active())
        return;
    const db::Field& material = Linha.FieldByName(QStringLiteral("CODIGO_MATERIAL"));
    if (material.AsString().isEmpty()) {
        lbDescricao->clear();
        return;
    }
    lbDescricao->setText(RetornaCampo(QStringLiteral("TORKA_MAT.MATERIAL"), QStringLiteral("NOME_MATERIAL"),
                                      QStringLiteral("CODIGO_MATERIAL"), {}, material.Value())
                             .AsString());
    db::Field& codigo = Linha.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"));
    if (codigo.AsString().isEmpty() && (Linha.State() == db::DataSetState::Edit || Linha.State() == db::DataSetState::Insert))
        codigo.SetAsString(material.AsString());
}

void TF_Entidade2_Fornecedor_Material::sbPesquisaMaterialClick(QObject*)
{
    if (!sbPesquisaMaterial_->isEnabled())
        return;
    // The family and group are numbers given by the supplier editor.
    escolhe({.SQL = QStringLiteral("SELECT NOME_MATERIAL \"Nome\", CODIGO_MATERIAL \"Código\" FROM TORKA_MAT.MATERIAL WHERE "
                                   "CODIGO_FAMILIA = %1 AND CODIGO_GRUPO = %2")
                        .arg(familia_)
                        .arg(grupo_),
             .ResultField = 2},
            "CODIGO_MATERIAL", dbeMaterial);
}

void TF_Entidade2_Fornecedor_Material::antesGravar()
{
    db::Query q(Linha.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM TORKA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR AND CODIGO_MATERIAL = :MATERIAL "
        "AND SEQUENCIAL_MATERIAL_FORNECEDOR <> :SEQUENCIAL"));
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetValue(Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    q.ParamByName(QStringLiteral("MATERIAL")).SetValue(Linha.FieldByName(QStringLiteral("CODIGO_MATERIAL")).Value());
    q.ParamByName(QStringLiteral("SEQUENCIAL"))
        .SetValue(Linha.FieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR")).Value());
    q.Open();
    if (q.IsEmpty())
        return;
    ui::MessageBox(kRepetido, QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
    Abort();
}

QString TF_Entidade2_Fornecedor_Material::mensagemErro(const db::DatabaseError& e) const
{
    return e.Message().contains(QLatin1String("MAT0166_0001"), Qt::CaseInsensitive) ? kRepetido
                                                                                     : QStringLiteral("Erro durante a gravação dos dados.");
}

void TF_Entidade2_Fornecedor_Material::depoisDeGravar()
{
    if (F_Entidade2_Fornecedor)
        F_Entidade2_Fornecedor->AtualizaGridMaterial(Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(),
                                                     Linha.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsInteger());
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_Material.cpp"
