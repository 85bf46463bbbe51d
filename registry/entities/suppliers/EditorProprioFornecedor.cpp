#include "registry/entities/suppliers/EditorProprioFornecedor.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/GravacaoNaTransacao.h"

namespace torka::registry {

EditorProprioFornecedor::EditorProprioFornecedor(QWidget* owner, CadastroEntidade& entidade)
    : forms::TF_DetailGrid2(owner), entidade_(entidade)
{
    Linha.SetCachedUpdates(true);
    Linha.SetUpdateObject(&updLinha);
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    // The row is this editor's own: neither the base's creation nor its showing runs.
    OnCreate = nullptr;
    OnShow = nullptr;
    B_Grava->setEnabled(false);
    dsLinha.OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(emEdicao()); };
    B_Grava->OnClick = [this](QObject*) {
        if (GravaLinha())
            SetModalResult(ui::mrOk);
    };
    B_Novo->OnClick = [this](QObject*) {
        if (!emEdicao() || GravaLinha())
            Linha.Insert();
    };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        if (!emEdicao() || ModalResult() == ui::mrOk)
            return;
        switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                               ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::mrYes:
            podeFechar = GravaLinha();
            break;
        case ui::mrNo:
            Linha.Cancel();
            Linha.CancelUpdates();
            break;
        default:
            podeFechar = false;
        }
    };
}

bool EditorProprioFornecedor::emEdicao() const
{
    return Linha.State() == db::DataSetState::Edit || Linha.State() == db::DataSetState::Insert;
}

bool EditorProprioFornecedor::GravaLinha()
{
    ExecutaOnExit();
    try {
        GravaNaTransacao(entidade_, Linha);
    } catch (const EAbort&) {
        return false;
    } catch (const db::DatabaseError& e) {
        ui::MessageBox(mensagemErro(e), QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    depoisDeGravar();
    return true;
}

void EditorProprioFornecedor::ligaF3(ui::DBEdit* edicao, ui::SpeedButton* botao)
{
    edicao->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->Click();
    };
}

void EditorProprioFornecedor::escolhe(const forms::PedidoPesquisa& pedido, const char* coluna, ui::DBEdit* edicao)
{
    edicao->setFocus();
    const Variant escolhido = pesquisa(pedido);
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        Linha.Edit();
    Linha.FieldByName(QLatin1String(coluna)).SetValue(escolhido);
    if (edicao->OnExit)
        edicao->OnExit(edicao);
}

} // namespace torka::registry

#include "moc_EditorProprioFornecedor.cpp"
