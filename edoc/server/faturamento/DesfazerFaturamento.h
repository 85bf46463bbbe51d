// Taking back the invoicing of the marked orders of a load whose notes never reached the
// authority ("Desfazer Faturamento" of the romaneio page): per order, in one transaction, the
// sales package's undo, the retained ICMS-ST controls of the order's own note reversed and
// removed, and last, once per load in a run, the reclassification webhook told that the
// invoicing ("FAT") was undone; so a webhook refusal keeps that order invoiced and a database
// failure posts nothing. The first failure stops the run.
#pragma once

#include <QString>
#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::faturamento {

enum class PaginaDesfazer { NFe, CTe, MDFe };

// The selection may be undone: every note in typing ("D"), except a re-delivery, a note
// invoiced for another order and a CT-e imported from a third party. A warning otherwise.
bool verificaSelecaoFaturamento(db::Dataset& selecao, PaginaDesfazer pagina = PaginaDesfazer::NFe);
// Some order of the load has an item whose entry current account, batches, product, material
// and EFD item kind are all there: the load carries a stock reclassification.
bool romaneioPossuiReclassificacao(double romaneio);

// The retained ICMS-ST units of the entry items an outgoing note used, counted again
// (torka::edoc::recalcularIcmsStRetido of the pre-printed invoices).
void recalculaIcmsStRetidoDaNota(double notaSaida, db::Dataset& controle);

class DesfazerFaturamento {
public:
    // The romaneio list (sel, Sequencial_romaneio, sequencial_pedido, SEQUENCIAL_NOTA_SAIDA,
    // REENTREGA "Sim"/"Não", QTDE_REENTREGA) and the manager's routines.
    db::Dataset* Q_Romaneio = nullptr;
    std::function<db::Dataset*()> selecionarNFe;
    std::function<void(bool habilitado)> habilitarBotoes;
    std::function<void(db::Dataset& selecao)> reselecionarDocumentos;
    // Reverses one retained ICMS-ST control of an outgoing note (by default the pre-printed
    // invoices' recount of the note). Cleared, an order whose note has controls is refused, so
    // none is lost.
    std::function<void(double notaSaida, db::Dataset& controle)> recalcularIcmsStRetido = recalculaIcmsStRetidoDaNota;
    // The webhook post (TReclassificacao::Post_Reclassificacao unless a caller sets another):
    // "OK" or the failure's text.
    std::function<QString(const QString& id, const QString& operacao)> postReclassificacao;

    // Called at the named steps of a run (tests stop a run there to kill it).
    std::function<void(const char* ponto)> pontoDeTeste;

    // The kit manager's differences: an order it refuses (after its own warning) ends the run
    // as a failure does, before anything of that order is written; the buttons given back after
    // a failure; the invoicing webhook of the load (by default enviarReclassificacaoWebhook).
    std::function<bool(db::Dataset& linha)> recusaPedido;
    std::function<void()> habilitarBotoesAposFalha;
    std::function<void(const QString& romaneio, const QString& evento)> webhookFaturamento;

    void btnDesfazerClick();
    void enviarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao);
};

} // namespace torka::edoc::faturamento
