#include "registry/entities/workers/U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include "ui_U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry {

namespace {

// A company code of none: the employee editor opened on it starts with an empty row.
constexpr int kEmpresaNenhuma = 543281;

} // namespace

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner,
                                                                                   TF_Entidade2_Detalhe& entidade)
    : TF_EntryGrid5(owner), entidade_(entidade)
{
    setObjectName(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Detalhe_Funcionario_Empresa tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 60);
    ui::SetAlign(conteudo, ui::Align::Client);
    grdRegistros = tela.grdRegistros;
    Grid = grdRegistros;
    MainTable.SQL().SetText(QStringLiteral(
        "SELECT /* PRG # 8650*/ F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME, MAX(F.CODIGO_FUNCIONARIO) CODIGO_FUNCIONARIO, "
        "MAX(F.CODIGO_RE) CODIGO_RE FROM TORKA_RH.FUNCIONARIO F JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
        "WHERE F.ID_ENTIDADE = :ID_ENTIDADE AND F.TIPO = 'PR' GROUP BY F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME "
        "ORDER BY F.CODIGO_EMPRESA"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &DS_MainTable).Apply();
    for (QWidget* oculto : {static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(B_Filtro), static_cast<QWidget*>(B_Print)})
        oculto->setVisible(false);
    for (ui::MenuItem* item : {Filtro1, Imprime1})
        item->SetVisible(false);
    const auto altera = [this](QObject*) {
        if (MainTable.Active() && !MainTable.IsEmpty())
            abreFuncionario(MainTable.FieldByName(QStringLiteral("CODIGO_RE")).AsInteger(),
                            MainTable.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    };
    B_Novo->OnClick = [this](QObject*) {
        Close();
        abreFuncionario(0, kEmpresaNenhuma);
    };
    B_Altera->OnClick = altera;
    grdRegistros->OnDblClick = altera;
    B_Exclui->OnClick = [this](QObject*) { exclui(); };
    const auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        MainTable.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.cadastro.IdEntidade());
        if (mostra)
            mostra(s);
        SetCaption(QStringLiteral("Funcionário: ") + entidade_.qryEntidade.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsString() +
                   QStringLiteral(" - ") + entidade_.qryEntidade.FieldByName(QStringLiteral("NOME")).AsString());
    };
    F_Entidade2_Detalhe_Funcionario_Empresa = this;
}

TF_Entidade2_Detalhe_Funcionario_Empresa::~TF_Entidade2_Detalhe_Funcionario_Empresa()
{
    if (F_Entidade2_Detalhe_Funcionario_Empresa == this)
        F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::Retranslate()
{
    TF_EntryGrid5::Retranslate();
    SetCaption(QStringLiteral("Funcionário"));
}

bool TF_Entidade2_Detalhe_Funcionario_Empresa::AbreLista()
{
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.cadastro.IdEntidade());
    MainTable.Open();
    Ativa_Desativa_Botoes();
    return !MainTable.IsEmpty();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::abreFuncionario(int codigoRe, int codigoEmpresa)
{
    if (abreEditor)
        abreEditor(codigoRe, codigoEmpresa);
    if (isVisible())
        AbreLista();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::exclui()
{
    if (!MainTable.Active() || MainTable.IsEmpty() ||
        ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    const int codigo = MainTable.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger();
    try {
        entidade_.cadastro.GaranteTransacao();
        db::EmUmaTransacao(entidade_.cadastro.Base(), [codigo] {
            db::Query exclui(QStringLiteral("Data_Base"));
            exclui.SQL().SetText(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"));
            exclui.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
            exclui.ExecSQL();
        });
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
    AbreLista();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Detalhe_Funcionario_Empresa.cpp"
