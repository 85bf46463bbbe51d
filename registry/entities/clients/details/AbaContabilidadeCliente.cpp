#include "registry/entities/clients/details/AbaContabilidadeCliente.h"

#include "ui_AbaContabilidadeCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

#include <QPalette>

namespace torka::registry {

namespace {

// Runs a handler; a refusal (EAbort) has shown its message already.
void ExecutaContabil(QWidget* dono, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        ui::Application::Instance().HandleException(dono);
    }
}

} // namespace

AbaContabilidadeCliente::AbaContabilidadeCliente(QWidget* parent, CadastroCliente& c)
    : QWidget(parent), cliente(c), analitica(c)
{
    Ui_AbaContabilidadeCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("tsContabilidade"));
    DBEdit2 = tela.DBEdit2;
    b_conta_contabil = tela.b_conta_contabil;
    Pnl_ContaAnaliticaAutomatica = tela.Pnl_ContaAnaliticaAutomatica;
    Edt_ContaSintetica = tela.Edt_ContaSintetica;
    SpB_ContaSintetica = tela.SpB_ContaSintetica;
    Lbl_ContaAnalitica = tela.Lbl_ContaAnalitica;
    SpB_ConfirmaContaAnalitica = tela.SpB_ConfirmaContaAnalitica;
    LigaAbaAoCliente(parent, this, cliente.dsCliente);
    DBEdit2->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_conta_contabil->isEnabled()) {
            tecla = 0;
            b_conta_contabil->Click();
        }
    };
    b_conta_contabil->OnClick = [this](QObject* s) { ExecutaContabil(this, [this, s] { b_conta_contabilClick(s); }); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    Edt_ContaSintetica->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpB_ContaSintetica->isEnabled()) {
            tecla = 0;
            SpB_ContaSintetica->Click();
        }
    };
    SpB_ContaSintetica->OnClick = [this](QObject* s) { ExecutaContabil(this, [this, s] { SpB_ContaSinteticaClick(s); }); };
    Edt_ContaSintetica->OnExit = [this](QObject* s) { Edt_ContaSinteticaExit(s); };
    SpB_ConfirmaContaAnalitica->OnClick = [this](QObject* s) {
        ExecutaContabil(this, [this, s] { SpB_ConfirmaContaAnaliticaClick(s); });
    };
    Pnl_ContaAnaliticaAutomatica->setVisible(false);
}

void AbaContabilidadeCliente::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Pnl_ContaAnaliticaAutomatica->setVisible(analitica.UsaContaAnaliticaAutomatica(RetornaEmpresa()));
    if (Pnl_ContaAnaliticaAutomatica->isVisibleTo(this))
        PreparaContaAnalitica();
}

void AbaContabilidadeCliente::b_conta_contabilClick(QObject*)
{
    // Without an account to offer the user is told why; the search opens all the same.
    if (auto aviso = VerificaContasCliente(Variant(0)))
        MostraRecusa(*aviso);
    if (DBEdit2->isEnabled())
        DBEdit2->setFocus();
    const Variant conta = Pesquisa(window(), {PesquisaContasCliente(Variant(0)), {}, 2, PesquisaCodigo::Dialogo::Global5});
    if (conta.isNull())
        return;
    if (!cliente.EmEdicao())
        cliente.qryCliente.Edit();
    cliente.qryCliente.FieldByName(QStringLiteral("CONTA")).SetValue(conta);
    DBEdit2Exit(DBEdit2);
}

void AbaContabilidadeCliente::DBEdit2Exit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    db::Field& conta = cliente.qryCliente.FieldByName(QStringLiteral("CONTA"));
    db::Field& descricao = cliente.qryCliente.FieldByName(QStringLiteral("DESCRICAO_CONTA"));
    if (conta.AsString().trimmed().isEmpty()) {
        descricao.Clear();
        return;
    }
    const std::optional<QString> encontrada = DescricaoContaCliente(conta.Value());
    if (!encontrada) {
        descricao.Clear();
        DBEdit2->setFocus();
        RecusaEAborta(Aviso(QStringLiteral("Conta não parametrizada, ou não existe no Valderon")));
    }
    descricao.SetAsString(*encontrada);
}

void AbaContabilidadeCliente::PreparaContaAnalitica()
{
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->clear();
    const bool livre = analitica.PodeCriar(RetornaEmpresa());
    Edt_ContaSintetica->setEnabled(livre);
    Edt_ContaSintetica->SetColor(livre ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    SpB_ContaSintetica->setEnabled(livre);
    SpB_ConfirmaContaAnalitica->setEnabled(livre);
}

void AbaContabilidadeCliente::SpB_ContaSinteticaClick(QObject*)
{
    Edt_ContaSintetica->setFocus();
    const Variant conta =
        Pesquisa(window(), {PesquisaContasSinteticas(RetornaEmpresa()), {}, 2, PesquisaCodigo::Dialogo::Global5});
    if (conta.isNull())
        return;
    Edt_ContaSintetica->SetText(conta.AsString());
    Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

void AbaContabilidadeCliente::Edt_ContaSinteticaExit(QObject*)
{
    const QString texto = Edt_ContaSintetica->Text();
    if (texto.trimmed().isEmpty()) {
        Lbl_ContaAnalitica->clear();
        return;
    }
    const auto resultado = analitica.ContaSintetica(texto);
    if (const auto* recusa = std::get_if<Recusa>(&resultado)) {
        Edt_ContaSintetica->setFocus();
        Lbl_ContaAnalitica->clear();
        RecusaEAborta(*recusa);
    }
    Lbl_ContaAnalitica->setText(std::get<QString>(resultado));
}

void AbaContabilidadeCliente::SpB_ConfirmaContaAnaliticaClick(QObject*)
{
    if (!analitica.Confirma(Edt_ContaSintetica->Text()))
        return;
    if (contasAlteradas)
        contasAlteradas();
    PreparaContaAnalitica();
}

} // namespace torka::registry
