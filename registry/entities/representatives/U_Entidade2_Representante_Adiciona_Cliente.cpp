/*
 * Runs the dialog that links clients to one agent in bulk, by region, sector, other agent, single
 * client or all. The four options with a code are kept as rows of one table, so the same handlers
 * serve each of them. A change of option goes through AtivaCampos, and a code, typed or searched,
 * through saiCodigo; both pass the choice to the AdicionaClientes object, which does the linking
 * when B_OKClick confirms. A refusal comes back as an optional value and is shown without closing
 * the dialog.
 */
#include "registry/entities/representatives/U_Entidade2_Representante_Adiciona_Cliente.h"

#include "ui_U_Entidade2_Representante_Adiciona_Cliente.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/representatives/CadastroRepresentante.h"

#include <QRadioButton>

namespace torka::registry {

TF_Entidade2_Representante_Adiciona_Cliente::TF_Entidade2_Representante_Adiciona_Cliente(QWidget* owner,
                                                                                         CadastroRepresentante& agente)
    : TDetail_Form(owner), adiciona(agente), agente_(agente)
{
    // This object only carries pointers: the widgets belong to the form, so they outlive it once
    // copied into linhas and rbTodos.
    Ui_TF_Entidade2_Representante_Adiciona_Cliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Representante_Adiciona_Cliente"));
    SetCaption(QStringLiteral("Adiciona Cliente"));
    linhas = {{{OpcaoAdicao::Regiao, tela.rbRegiao, tela.edRegiao, tela.sbRegiao, tela.lbRegiao},
               {OpcaoAdicao::Setor, tela.rbSetor, tela.edSetor, tela.sbSetor, tela.lbSetor},
               {OpcaoAdicao::Agente, tela.rbAgente, tela.edAgente, tela.sbAgente, tela.lbAgente},
               {OpcaoAdicao::Cliente, tela.rbCliente, tela.edCliente, tela.sbCliente, tela.lbCliente}}};
    rbTodos = tela.rbTodos;
    // The default search gives null when the global search form does not exist, which the search
    // buttons treat as no choice.
    pesquisa = [](const QString& sql) {
        return forms::F_PesquisaGlobal5 ? forms::F_PesquisaGlobal5->Open(forms::PedidoPesquisa{sql}) : Variant();
    };
    for (Linha& l : linhas) {
        l.codigo->SetDecimals(0);
        l.codigo->SetShowSeparator(false);
        ui::ConnectHandler(l.radio, &QRadioButton::toggled, this, [this](bool) { AtivaCampos(); });
        l.codigo->OnExit = [this, &l](QObject*) { saiCodigo(l); };
        l.pesquisa->OnClick = [this, &l](QObject*) {
            l.codigo->setFocus();
            QString sql = adiciona.Pesquisa();
            sql.replace(QStringLiteral(":CODIGO_REPRESENTANTE"), QString::number(agente_.Codigo(), 'f', 0));
            const Variant escolhido = pesquisa(sql);
            if (!escolhido.isNull()) {
                l.codigo->SetValue(escolhido.AsFloat());
                // Setting the value does not leave the edit, so its exit step is called here to
                // check the code and fill in the name.
                saiCodigo(l);
            }
        };
    }
    ui::ConnectHandler(rbTodos, &QRadioButton::toggled, this, [this](bool) { AtivaCampos(); });
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
    OnShow = [this](QObject*) { AtivaCampos(); };
}

void TF_Entidade2_Representante_Adiciona_Cliente::AtivaCampos()
{
    OpcaoAdicao escolhida = OpcaoAdicao::Todos;
    for (Linha& l : linhas) {
        l.codigo->SetValue(0);
        l.nome->setText(QStringLiteral("-"));
        l.codigo->setEnabled(l.radio->isChecked());
        l.pesquisa->setEnabled(l.radio->isChecked());
        if (l.radio->isChecked())
            escolhida = l.opcao;
    }
    adiciona.Seleciona(escolhida);
}

void TF_Entidade2_Representante_Adiciona_Cliente::saiCodigo(Linha& l)
{
    if (auto r = adiciona.Informa(l.codigo->Value())) {
        MostraRecusa(*r);
        l.codigo->setFocus();
        // The abort comes after the message and the focus change, and it keeps the name from being
        // updated for a refused code.
        throw EAbort();
    }
    l.nome->setText(adiciona.Nome());
}

void TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick()
{
    int vinculados = 0;
    if (auto r = adiciona.Confirma(vinculados)) {
        MostraRecusa(*r);
        // Returning before the modal result is set keeps the dialog open for a correction.
        return;
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Representante_Adiciona_Cliente.cpp"
