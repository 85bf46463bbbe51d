// The supplier editor's automatic analytic account (page "Contabilidade", panel "Criar Conta
// Analítica Automaticamente"): shown on changing to the page when the company's group asks for
// it; the account is created by ContaAnaliticaFornecedor inside the entity's transaction.
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "core/U_TORKA.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/ContaAnaliticaAutomatica.h"
#include "registry/entities/CoresEdicao.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

namespace torka::registry {

// Prepares the panel and adds its own step to the page control's OnChange. It must come after
// ligaAnotacoes, whose handler it keeps and calls.
void TF_Entidade2_Fornecedor::ligaContaAnalitica()
{
    auto* sintetica = findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"));
    auto* pesquisaSintetica = findChild<ui::SpeedButton*>(QStringLiteral("SpB_ContaSintetica"));
    sintetica->SetCharCase(ui::CharCase::Upper);
    // F3 in the edit acts as a click on the search button, and is ignored while that button is
    // disabled.
    sintetica->OnKeyDown = [pesquisaSintetica](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && pesquisaSintetica->isEnabled())
            pesquisaSintetica->Click();
    };
    sintetica->OnExit = [this](QObject*) { Edt_ContaSinteticaExit(); };
    pesquisaSintetica->OnClick = [this](QObject* s) { SpB_ContaSinteticaClick(s); };
    findChild<ui::SpeedButton*>(QStringLiteral("SpB_ConfirmaContaAnalitica"))->OnClick = [this](QObject* s) {
        SpB_ConfirmaContaAnaliticaClick(s);
    };
    auto* painel = findChild<QWidget*>(QStringLiteral("Pnl_ContaAnaliticaAutomatica"));
    // The panel stays hidden until the accounting page is opened and the company is found to use
    // automatic accounts.
    painel->setVisible(false);
    auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
    // A copy of the current handler, taken before the next statement replaces it. It may be empty,
    // hence the test before the call.
    const ui::NotifyEvent seguia = paginas->OnChange;
    paginas->OnChange = [this, seguia, paginas, painel](QObject* s) {
        if (paginas->ActivePage() && paginas->ActivePage()->objectName() == u"tsContabilidade") {
            painel->setVisible(contaAnalitica.UsaContaAnaliticaAutomatica(RetornaEmpresa()));
            // In Qt isVisible is true only when the parents are shown as well, so the fields are
            // prepared only for a panel that is really on the screen.
            if (painel->isVisible())
                PreparaContaAnalitica();
        }
        if (seguia)
            seguia(s);
    };
}

// Brings the panel back to its starting state: edit and label empty, and the controls enabled only
// if an account may still be created. It runs on each entry to the page and after an account was
// made, so a number typed but not confirmed is lost on leaving the page and coming back.
void TF_Entidade2_Fornecedor::PreparaContaAnalitica()
{
    auto* sintetica = findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"));
    sintetica->SetText({});
    findChild<ui::Label*>(QStringLiteral("Lbl_ContaAnalitica"))->SetCaption({});
    // In read-only mode the first test settles it and the account lookup is not made.
    const bool pode = !somenteLeitura_ &&
                      !contaAnalitica.ExisteContaContabilFornecedor(RetornaEmpresa(), Variant(codigoFornecedor()));
    for (const char* nome : {"Edt_ContaSintetica", "SpB_ContaSintetica", "SpB_ConfirmaContaAnalitica"})
        findChild<QWidget*>(QLatin1String(nome))->setEnabled(pode);
    sintetica->SetColor(pode ? kCorJanela : kCorBotao);
}

void TF_Entidade2_Fornecedor::SpB_ContaSinteticaClick(QObject*)
{
    auto* sintetica = findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"));
    sintetica->setFocus();
    // ResultField counts from 1, so the value returned is the second column of the search. A null
    // value means nothing was chosen, and the text already typed stays.
    const Variant escolhido = pesquisa({.SQL = PesquisaContaSintetica(RetornaEmpresa(), kContaAnaliticaFornecedor),
                                        .ResultField = 2});
    if (escolhido.isNull())
        return;
    sintetica->SetText(escolhido.AsString());
    // Setting the text does not move the focus out of the edit, so the check that belongs to
    // leaving it is called by hand.
    Edt_ContaSinteticaExit();
}

// Checks the typed synthetic account and shows the result in the label. ConfereContaSintetica
// gives back either a refusal, with its message and kind, or the text for the label. An empty edit
// is accepted and just clears the label, so the user can leave without choosing.
void TF_Entidade2_Fornecedor::Edt_ContaSinteticaExit()
{
    auto* sintetica = findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"));
    auto* rotulo = findChild<ui::Label*>(QStringLiteral("Lbl_ContaAnalitica"));
    if (sintetica->Text().isEmpty()) {
        rotulo->SetCaption({});
        return;
    }
    const auto conta = ConfereContaSintetica(qryFornecedor.DatabaseName(), sintetica->Text(), RetornaEmpresa(),
                                             kContaAnaliticaFornecedor);
    if (const auto* r = std::get_if<registry::Recusa>(&conta)) {
        ui::MessageDlg(r->mensagem, TipoDialogo(r->tipo), ui::mbOK);
        sintetica->setFocus();
        rotulo->SetCaption({});
        // Abort must leave the method here: with a refusal in the variant, the std::get below
        // would throw.
        Abort();
    }
    rotulo->SetCaption(std::get<QString>(conta));
}

// Creates the account in a fixed order: save the supplier, check the typed account, ask, insert,
// then reload what changed. The empty check and both questions come after the save, so answering
// no stops the account but does not undo the supplier's save.
void TF_Entidade2_Fornecedor::SpB_ConfirmaContaAnaliticaClick(QObject*)
{
    // The supplier is saved first, so that a new supplier has its code when the account is made.
    fornecedor.GaranteRegistro();
    if (!fornecedor.Pendente())
        qryFornecedor.Edit();
    if (!gravaComMensagem())
        return;
    const QString texto = findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"))->Text();
    if (texto.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."), ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    // Only an explicit yes counts; any other way out of the dialog is a no.
    const auto sim = [](const char* pergunta) {
        return ui::MessageDlg(QString::fromUtf8(pergunta), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    if (!sim("Deseja incluir Conta Contábil Automaticamente?"))
        return;
    const Variant empresa = RetornaEmpresa();
    const Variant codigo(codigoFornecedor());
    // The second question appears only when an account is already linked. This is a separate test
    // from the ExisteContaContabilFornecedor that PreparaContaAnalitica uses to disable the
    // controls.
    if (contaAnalitica.ExisteContaVinculada(empresa, codigo) &&
        !sim("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?"))
        Abort();
    try {
        contaAnalitica.InsereContaAnalitica(texto, empresa, codigo);
    } catch (const Exception& e) {
        // A failed insert shows its message and ends here, so neither the success message nor the
        // second save is reached.
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    ui::MessageDlg(QStringLiteral("Processo realizado com sucesso."), ui::MsgDlgType::Information, ui::mbOK);
    if (contaAnalitica.RecarregaContaFornecedor(codigo) && gravaComMensagem()) {
        // The row stays in editing, as it was before the account was made.
        qryFornecedor.Edit();
    }
    // The account list is opened again to include the new account, and the panel is reset, which
    // also repeats the test that disables it once the supplier has an account.
    contasContabeis.Abre(static_cast<int>(codigoFornecedor()));
    PreparaContaAnalitica();
}

} // namespace torka::registry
