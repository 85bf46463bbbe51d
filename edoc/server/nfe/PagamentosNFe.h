// The payment steps around an NF-e send and resolve: the Supplier Pay pre-authorisation and
// the card check of the notes being sent (before the batch); Supplier Pay invoicing and boleto
// request and the card capture of the authorised notes (after it); the boletos of the invoiced
// titles (product boletos or the registration service); the Supplier Pay cancellation after
// a resolve.
//
// A step that moves money (capture, invoicing, boleto request, cancellation) takes its row of
// TORKA_NFE.NOTA_FISCAL_PASSO_PAGAMENTO before the call and marks it done with the answer:
// two workstations, or a send and a later resolve, run it once a note; a call cut off before
// its answer leaves the row taken, and the step is reported, never repeated on a guess. A call
// that answered with a refusal gives the row back, and the note goes to "P" for Resolve.
#pragma once

#include "edoc/server/nfe/EnvioNFe.h"

#include <QColor>
#include <QString>

#include <functional>

namespace torka::edoc {

// How the product's boleto screen is run over the notes of keys 7 and 9.
enum class OperacaoBoletoNFe { Enviar, Reenviar, Visualizar };

// The outside services the steps call; the defaults (ServicosPagamentoPadrao) reach the card
// checkout, the boleto screen and the registration service; tests give their own.
struct ServicosPagamentoNFe {
    // The card checkout, by order number: "OK" or the error's text.
    std::function<QString(const QString& pedido)> consultarPagamentoCartao;
    std::function<QString(const QString& pedido)> capturarTransacaoCartao;
    // The product's boletos of the notes under keys 7 and 9 (company, return note 0/1,
    // operation); false: the run failed.
    std::function<bool(double empresa, int notaDevolucao, OperacaoBoletoNFe operacao)> gerarBoletos;
    // The account is homologated for the collection kind (account as number-digit, account id, kind).
    std::function<bool(const QString& conta, double contaCorrente, double especie)> contaHomologada;
    // The registration service: the titles' boletos registered (titles, observation), their
    // PDFs asked for (titles of key 12), the first title's stored boleto shown.
    std::function<void(db::Dataset& titulos, db::Dataset& observacao)> incluirBoletosPlugBoleto;
    std::function<void(db::Dataset& titulos)> solicitarPdfPlugBoleto;
    std::function<void(double titulo)> mostrarBoleto;
};

ServicosPagamentoNFe ServicosPagamentoPadrao(EnvioNFe::Log log);

// The nosso número of a receivable title, drawn in a transaction of its own (the caller's
// when one is open); a failure is rolled back and the title keeps what it had.
void GerarNossoNumeroTitulo(double titulo);

// The step names of TORKA_NFE.NOTA_FISCAL_PASSO_PAGAMENTO.
inline constexpr const char* kPassoCaptura = "CARTAO_CAPTURA";
inline constexpr const char* kPassoFaturamentoSupplier = "SUPPLIER_FATURAMENTO";
inline constexpr const char* kPassoBoletosSupplier = "SUPPLIER_BOLETOS";
inline constexpr const char* kPassoCancelamentoSupplier = "SUPPLIER_CANCELAMENTO";

class PagamentosNFe : public PassosPagamentoNFe {
public:
    PagamentosNFe(EnvioNFe::Log log, ServicosPagamentoNFe servicos);

    void antesDoEnvio(db::Dataset& selecao) override;
    void depoisDoEnvio(db::Dataset& selecao) override;
    void boletosAposFaturamento(db::Dataset& selecao) override;
    void cancelamentoSupplierPay(db::Dataset& selecao) override;

    // The steps, each over the notes under TORKA.CLAUSULA_IN key 1.
    void revalidarPreAutorizacoesSupplier();
    void consultarPagamentosCartao();
    void capturarVendasCartao();
    void enviarFaturamentoSupplier();
    void solicitarBoletosSupplier();
    void cancelarFaturamentoSupplier(double nota);
    // The boletos of the selection's notes (its current row tells whether a boleto existed).
    void gerarBoletosAposEnvio(db::Dataset& selecao);
    void gerarBoletosFaturamento(db::Dataset& selecao, OperacaoBoletoNFe operacao);
    // "SM" product boletos, "PM"/"PA"/"PG" the registration service, other: no boleto step.
    QString tipoRemessaBoleto();
    void incluirBoletosPlugBoleto();
    bool contasBoletoHomologadas();
    static bool devolucaoEntradaBoleto(double empresa);

    // Called with a step's name where a run may be stopped in tests ("passo-reservado"
    // after a step's row is taken, before its call).
    std::function<void(const char* ponto)> pontoDeTeste;

private:
    // A money step over the rows of a query: its start text, call, success text and whether
    // a refusal puts the note in "P".
    void passoPorNota(db::Dataset& notas, const char* passo, const QString& inicio, const std::function<void(db::Dataset&)>& chamada,
                      const QString& sucesso, bool processamentoNaFalha);

    EnvioNFe::Log log_;
    ServicosPagamentoNFe servicos_;
};

} // namespace torka::edoc
