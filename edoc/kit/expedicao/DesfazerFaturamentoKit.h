// "Desfazer Faturamento" of the kit manager's romaneio page: the server-mode undo (per marked
// order, in one transaction, the sales package's undo, the retained ICMS-ST controls of the
// order's own note restored and removed unless it is a re-delivery, and last, once per load in a
// run, the invoicing webhook told of the undo "D"), with the kit's own refusal of a load whose
// "Conta e Ordem" remittance is closed and its buttons after a failure.
#pragma once

#include "edoc/server/faturamento/DesfazerFaturamento.h"

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::expedicao {

// The romaneio row's order needs its "Conta e Ordem" remittance reopened first: the category
// asks for the acquirer's key (exigir_chave_adiquirente_roman 1), the remittance is closed
// (data_fechamento_remessa) and its note is referenced (nota_remessa_referenciada above 0).
bool remessaContaOrdemFechada(const db::Dataset& linha);
QString avisoRemessaContaOrdemFechada();

struct LigacoesDesfazerKit {
    db::Dataset* Q_Romaneio = nullptr;
    std::function<db::Dataset*()> selecionarNFe;
    // habilitarBotoes(habilitar, habilitarDocumentos).
    std::function<void(bool, bool)> habilitarBotoes;
    std::function<void(const QString& aviso)> avisa;
    // The ICMS-ST restore of a note's control row and the invoicing webhook; unset, the
    // server-mode routines.
    std::function<void(double notaSaida, db::Dataset& controle)> restaurarIcmsStRetido;
    std::function<void(const QString& romaneio, const QString& evento)> webhookFaturamento;
};

// The undo set up for the kit screen.
faturamento::DesfazerFaturamento desfazerFaturamentoKit(const LigacoesDesfazerKit& l);

} // namespace torka::edoc::expedicao
