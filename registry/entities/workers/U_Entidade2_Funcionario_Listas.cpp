// The worker editor's list tabs: the companies the worker may work in, its subordinates and the
// cost objects it may use. Each change is written at once by the worker's lists (the worker row
// is saved first) in the entity editor's transaction, and the lists are read again.
#include "registry/entities/workers/U_Entidade2_Funcionario.h"

#include "registry/entities/workers/TelaFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Empresa.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Subordinado.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace torka::registry {

namespace {

ui::GridColumn Marca()
{
    ui::GridColumn c = ui::GridColumn::Of("PERMITIDO", "", 30);
    c.CheckBox = true;
    return c;
}

} // namespace

void TF_Entidade2_Funcionario::montaListas()
{
    findChild<ui::DBGrid*>(QStringLiteral("grdEmpresas"))
        ->SetColumns({ui::GridColumn::Of("CODIGO_EMPRESA", "Código", 70), ui::GridColumn::Of("RAZAO_SOCIAL", "Razão Social", 380),
                      ui::GridColumn::Of("CGC", "CNPJ", 160)});
    findChild<ui::DBGrid*>(QStringLiteral("grdSubordinados"))
        ->SetColumns({ui::GridColumn::Of("CODIGO_SUBORDINADO", "Código", 80), ui::GridColumn::Of("NOME", "Nome", 380),
                      ui::GridColumn::Of("USERNAME", "\"User name\"", 160)});
    auto* objetos = findChild<ui::DBGrid*>(QStringLiteral("grdObjCusto"));
    objetos->SetColumns({Marca(), ui::GridColumn::Of("CODIGO_OBJETO_CUSTO", "Código", 70),
                         ui::GridColumn::Of("CLASSIFICACAO", "Classificação", 120), ui::GridColumn::Of("DESCRICAO", "Descrição", 480)});
    // A double click ticks or unticks the row's cost object.
    objetos->OnDblClick = [this](QObject*) {
        db::Query& q = vinculos.qryFuncObjCusto;
        if (!q.Active() || q.IsEmpty() || funcionario.Demitido())
            return;
        const auto recusa = vinculos.MarcaObjetoCusto(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(),
                                                      q.FieldByName(QStringLiteral("PERMITIDO")).AsInteger() != 1);
        if (recusa)
            mostra(*recusa);
    };
    findChild<ui::SpeedButton*>(QStringLiteral("btnSelecionarTodos"))->OnClick = [this](QObject*) { vinculos.SelecionaTodos(); };
    findChild<ui::SpeedButton*>(QStringLiteral("btnDesmarcarTodos"))->OnClick = [this](QObject*) { vinculos.DesmarcaTodos(); };
    findChild<ui::SpeedButton*>(QStringLiteral("btnInverterSelecao"))->OnClick = [this](QObject*) { vinculos.InverteSelecao(); };

    findChild<ui::SpeedButton*>(QStringLiteral("B_IncluiEmpresa"))->OnClick = [this](QObject*) {
        db::Query& q = funcionario.qryFuncionario;
        if (funcionario.Tipo() == u"PR" && q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
            ui::MessageBox(QStringLiteral("Preencha o campo código da empresa."), QStringLiteral("Campo não preenchido!"),
                           ui::MB_OK | ui::MB_ICONWARNING);
            PageControl1->setCurrentIndex(0);
            findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->setFocus();
            return;
        }
        TF_Entidade2_Funcionario_Empresa editor(this, vinculos);
        editor.ShowModal();
        atualizaBotoesListas();
    };
    findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiEmpresa"))->OnClick = [this](QObject*) {
        db::Query& q = vinculos.qryFuncEmpresa;
        if (!q.Active() || q.IsEmpty())
            return;
        if (ui::MessageDlg(QStringLiteral("Deseja excluir esta linha (%1)?").arg(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString().trimmed()),
                           ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
            return;
        vinculos.ExcluiEmpresa(q.FieldByName(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA")).AsInteger());
        atualizaBotoesListas();
    };
    MenuDaGradeFuncionario(*this, "grdSubordinados", "B_IncluiSubordinado", nullptr, "B_ExcluiSubordinado");
    findChild<ui::SpeedButton*>(QStringLiteral("B_IncluiSubordinado"))->OnClick = [this](QObject*) {
        if (const auto recusa = funcionario.GravaSePendente()) {
            mostra(*recusa);
            return;
        }
        TF_Entidade2_Funcionario_Subordinado editor(this, vinculos);
        editor.ShowModal();
        atualizaBotoesListas();
    };
    findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiSubordinado"))->OnClick = [this](QObject*) {
        db::Query& q = vinculos.qryFuncSubordinado;
        if (!vinculos.PodeExcluirSubordinado())
            return;
        if (ui::MessageDlg(QStringLiteral("Deseja excluir esta linha (%1)?").arg(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed()),
                           ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
            return;
        vinculos.ExcluiSubordinado(q.FieldByName(QStringLiteral("CODIGO_SUBORDINADO")).AsInteger());
        atualizaBotoesListas();
    };
}

void TF_Entidade2_Funcionario::atualizaBotoesListas()
{
    const bool demitido = funcionario.Demitido();
    const bool empresas = vinculos.qryFuncEmpresa.Active() && !vinculos.qryFuncEmpresa.IsEmpty();
    findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiEmpresa"))->setEnabled(!demitido && empresas);
    findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiSubordinado"))->setEnabled(vinculos.PodeExcluirSubordinado());
}

} // namespace torka::registry
