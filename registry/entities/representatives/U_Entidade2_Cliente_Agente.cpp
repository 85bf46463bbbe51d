#include "registry/entities/representatives/U_Entidade2_Cliente_Agente.h"

#include "ui_U_Entidade2_Cliente_Agente.h"

#include <QCoreApplication>

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/representatives/RegrasAgente.h"

namespace torka::registry {

TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(QWidget* owner, AgentesCliente& a) : TF_DetailGrid2(owner), agentes(a)
{
    Ui_TF_Entidade2_Cliente_Agente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Agente"));
    SetCaption(QStringLiteral("Detalhes Agente"));
    DBEdit1 = tela.DBEdit1;
    SpeedButton1 = tela.SpeedButton1;
    rgPeriodicidade = tela.rgPeriodicidade;
    cbDiaVisita = tela.cbDiaVisita;
    cbDiaVisita2 = tela.cbDiaVisita2;
    cbDiaMes = tela.cbDiaMes;
    lbDiaSemana = tela.lbDiaSemana;
    lbDiaMes = tela.lbDiaMes;
    // The captions in the active language; the values stored are the periodicity's letter and the
    // day's Portuguese name, as the list reads them.
    const auto texto = [](const char* t) { return QCoreApplication::translate("TF_Entidade2_Cliente_Agente", t); };
    QStringList periodos, valores, dias, nomes, diasMes;
    for (const char* v : {"S", "B", "Q", "M", "D"}) {
        valores << QLatin1String(v);
        periodos << texto(PeriodicidadeDe(QLatin1String(v))->descricao);
    }
    rgPeriodicidade->SetItems(periodos);
    rgPeriodicidade->Values = valores;
    for (int d = 1; d <= 7; ++d) {
        nomes << NomeDoDia(d);
        dias << texto(NomeDoDia(d).toUtf8().constData());
    }
    for (int d = 1; d <= 31; ++d)
        diasMes << QString::number(d);
    cbDiaVisita->SetItems(dias, nomes);
    cbDiaVisita2->SetItems(dias, nomes);
    cbDiaMes->SetItems(diasMes);
    rgPeriodicidade->Bind(&agentes.dsAgentes, QStringLiteral("PERIODICIDADE_VISITA"));
    cbDiaVisita->Bind(&agentes.dsAgentes, QStringLiteral("DESC_DIA_VISITA"));
    cbDiaVisita2->Bind(&agentes.dsAgentes, QStringLiteral("DESC_DIA_VISITA2"));
    cbDiaMes->Bind(&agentes.dsAgentes, QStringLiteral("DIA_MES_VISITA"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsAgentes"), &agentes.dsAgentes).Apply();
    FirstTabField = DBEdit1;
    for (ui::DBEdit* e : {tela.DBEdit1, tela.DBEdit2, tela.DBEdit3, tela.DBEdit4, tela.DBEdit5})
        e->OnExit = [this](QObject*) { verifica(); };
    SpeedButton1->OnClick = [this](QObject*) {
        QString sql;
        if (auto r = agentes.Pesquisa(sql)) {
            MostraRecusa(*r);
            return;
        }
        const Variant escolhido = pesquisa(sql);
        if (escolhido.isNull())
            return;
        agentes.qryAgentes.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(escolhido);
        verifica();
    };
    pesquisa = [this](QString sql) {
        // The region is a number of the client's row, written into the statement for the dialog.
        sql.replace(QStringLiteral(":REGIAO"), QString::number(agentes.Regiao().AsFloat(), 'f', 0));
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(forms::PedidoPesquisa{sql}) : Variant();
    };
    rgPeriodicidade->OnClick = [this](QObject*) { Periodicidade(); };
    // "&Novo": the link is saved (or an earlier removed link of the agent brought back) and a
    // new one starts in the same editor.
    B_Novo->OnClick = [this](QObject*) {
        ExecutaOnExit();
        if (!agentes.Grava())
            return;
        agentes.Novo();
        aoMostrar();
    };
    const ui::NotifyEvent mostraBase = OnShow;
    OnShow = [this, mostraBase](QObject* s) {
        if (mostraBase)
            mostraBase(s);
        aoMostrar();
    };
}

void TF_Entidade2_Cliente_Agente::verifica()
{
    if (auto r = agentes.VerificaAgente()) {
        if (!r->mensagem.isEmpty())
            MostraRecusa(*r);
        DBEdit1->setFocus();
    }
}

void TF_Entidade2_Cliente_Agente::Periodicidade()
{
    const registry::Periodicidade* p = agentes.AplicaPeriodicidade();
    cbDiaVisita->setVisible(p && p->diaSemana);
    lbDiaSemana->setVisible(p && (p->diaSemana || p->diaSemana2));
    cbDiaVisita2->setVisible(p && p->diaSemana2);
    cbDiaMes->setVisible(p && p->diaMes);
    lbDiaMes->setVisible(p && p->diaMes);
    if (p && p->diaMes)
        cbDiaMes->move(cbDiaVisita->pos());
}

void TF_Entidade2_Cliente_Agente::aoMostrar()
{
    const bool novo = agentes.qryAgentes.State() == db::DataSetState::Insert;
    DBEdit1->setEnabled(novo);
    SpeedButton1->setEnabled(novo);
    if (agentes.entidade.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0) {
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
    }
    Periodicidade();
}

void TF_Entidade2_Cliente_Agente::Grava()
{
    ExecutaOnExit();
    if (agentes.Grava())
        SetModalResult(ui::mrOk);
}

void RegistraEditorAgenteCliente()
{
    EditoresAgentes.permissao = [] {
        if (auto r = SemPermissaoManutencaoAgente()) {
            MostraRecusa(*r);
            return false;
        }
        return true;
    };
    EditoresAgentes.editaLigacao = [](ListaAgentesCliente& lista, bool novo) {
        AgentesCliente agentes(lista);
        TF_Entidade2_Cliente_Agente tela(nullptr, agentes);
        if (novo)
            tela.NovoRegistro(lista.lista.q);
        else
            tela.AlteraRegistro(lista.lista.q);
    };
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Agente.cpp"
