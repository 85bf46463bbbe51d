// What the kit-mode manager runs around invoicing: the card-sale checks before a send and the
// capture after it, the Supplier Pay steps, the boletos of the authorised notes (the product's
// boleto screen, or registration with the boleto-registration service and their PDFs), the
// clients' shipment files by e-mail and their notification, and the reclassification webhook
// of an undone invoicing. The payment steps are the server-mode manager's (PagamentosNFe),
// whose rules these screens share; what differs here is chosen by the tab shown.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/EmailsFaturamento.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "platform/db/Query.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TF_eDoc_Nativo;
}

namespace torka::edoc {

// What the services read of the kit screen: its widgets (the tab shown, the log pane), its
// lists, its company's settings, the first list with rows and its log.
struct TelaFaturamentoKit {
    Ui::TF_eDoc_Nativo* u = nullptr;
    db::Query *Q_Romaneio = nullptr, *Q_NFe = nullptr, *Q_NFeSelecionada = nullptr;
    const ParametrosManager* parametros = nullptr;
    std::function<db::Query*()> queryDocumentoAtual;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
};

class FaturamentoKit {
public:
    explicit FaturamentoKit(TelaFaturamentoKit tela);

    // The outside services (card checkout, boleto screen, registration service); tests give
    // their own before the first call.
    ServicosPagamentoNFe servicos;
    // The stored boleto PDFs of the titles printed or shown (the boleto screen's
    // carregarBoleto and ImprimeBoletosGerados for the company); false on a failure.
    std::function<bool(double empresa, const QList<double>& titulos)> imprimirBoletos;
    // Waits, the screen kept painted, until the condition holds or the time is up; the
    // screen's event loop by default.
    std::function<void(int ms, const std::function<bool()>& pronto)> aguardar;

    // ---- Card sales and Supplier Pay (over the notes under key 1) ----
    // Covers the notes being sent: a card whose pre-authorisation expired, is not paid or
    // authorised, or falls short keeps its note out of the batch ("P").
    void verificarVendasCartao();
    void capturarVendasCartao();
    void supplierPayRevalidarPreAutorizacoes();
    void supplierPayEnviarFaturamento();
    void supplierPaySolicitarBoletos();
    void supplierPayCancelarFaturamento(double IdNota);

    // ---- Boletos ----
    void processarDocumentosFaturamento(db::Dataset& Notas);
    void gerarBoletosFaturamento(db::Dataset& Notas, int Operacao);
    // Every title group of the notes under key 7 may get a boleto; true without titles.
    bool verificaHomologacaoBoletos();
    void tipoRemessaContaPadrao(QString& Tipo);
    void registrarBoletosPlugBoleto();
    void imprimirBoletosPlugBoleto();
    // The title's nosso número in a transaction of its own; a failure is rolled back and
    // ignored (the title is then left out of the registration).
    static void gerarNossoNumeroTitulo(int SequencialTitulo);
    void reabrirNotasPlugBoleto();
    void reabrirParametrosPlugBoleto();
    void fecharConsultasPlugBoleto();

    // ---- Shipment files, webhook ----
    void processarArquivosExpedicao(db::Dataset& Notas);
    // Queues the layout file as an e-mail of notification process 7 with the file attached,
    // both rows in one transaction.
    void gerarNotificacaoArquivoExpedicao(const QString& Arquivo, const QString& Destinatario, double CodigoEmpresa,
                                          const QString& Chave);
    void enviarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao);
    // The webhook's post ("OK" or the failure's text); the webhook sender by default.
    std::function<QString(const QString& id, const QString& operacao)> postReclassificacao;

    bool vExisteAutoTexto = false;
    int FcontrolaExibicaoMSGExpedicao = 0;

    db::Query Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_ParametrosPlugBoleto, Q_SolicitaPlugBoleto, Q_Obs_Bancos;

private:
    enum class AbaBoleto { Outra, Romaneio, NFe };
    AbaBoleto abaBoleto() const;
    PagamentosNFe& pagamentos();
    void log(const QString& texto, const QColor& cor);

    TelaFaturamentoKit t_;
    std::unique_ptr<PagamentosNFe> pagamentos_;
};

} // namespace torka::edoc
