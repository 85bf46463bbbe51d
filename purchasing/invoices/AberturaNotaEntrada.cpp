#include "purchasing/invoices/AberturaNotaEntrada.h"

#include "purchasing/invoices/distribution/PkgDistribuicao.h"
#include "purchasing/invoices/items/PkgItensNota.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoices/U_NotasEntrada.h"

#include <memory>

namespace torka::purchasing {

bool AbreNotaEntradaConsulta(QWidget* dono, int empresa, const Variant& livro, double nota)
{
    // Created with its create handler, as the approval screens create it, and released when the
    // editor has closed.
    std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>(dono));
    if (lista->AbreParaVisualizar(empresa, livro, nota))
        return true;
    ui::MessageDlg(QStringLiteral("Nota de entrada não encontrada ou não permitida para este usuário."), ui::MsgDlgType::Warning,
                   ui::mbOK);
    return false;
}

void InstalaNotasEntrada()
{
    payables::views::AbreNotaEntrada() = [](QWidget* dono, int empresa, const Variant& livro, double nota) {
        AbreNotaEntradaConsulta(dono, empresa, livro, nota);
    };
    items::DefinePkgItensNota();
    distribution::DefinePkgDistribuicao();
}

void RemoveNotasEntrada()
{
    payables::views::AbreNotaEntrada() = nullptr;
    items::RemovePkgItensNota();
    distribution::RemovePkgDistribuicao();
}

} // namespace torka::purchasing
