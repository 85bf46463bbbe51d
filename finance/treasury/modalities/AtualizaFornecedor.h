// "&Atualizar Fornecedor": copies the modality's bank account, or for a PIX modality of
// the PIX banks its key, into the supplier registry (TORKA_MAT.FORNECEDOR). The user
// needs the right ATUALIZA_BANCO_FORNECEDOR of TORKA_RH.FUNCIONARIO; the update and an
// audit row in TORKA.LOG_TORKA with the old and the new values are one transaction.
#pragma once

#include "finance/treasury/modalities/LinhaModalidade.h"

#include "platform/ui/Dialogs.h"

namespace torka::modalidades {

// The paying banks whose PIX modalities copy the key rather than the account.
bool BancoPix(int banco);

// Whether the database user holds the right.
bool PodeAtualizarFornecedor();

struct ResultadoAtualizacao {
    bool atualizado = false;
    QString mensagem;                 // shown as it stands; empty: nothing to show
    ui::MsgDlgType tipo = ui::MsgDlgType::Warning;
};

// After the user confirmed. form names the screen in the audit row.
ResultadoAtualizacao AtualizaCadastroFornecedor(const LinhaModalidade& linha, double codigoFornecedor,
                                                const QString& form);

} // namespace torka::modalidades
