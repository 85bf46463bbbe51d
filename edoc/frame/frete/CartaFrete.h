// The printed papers of a subcontracted CT-e trip, one set of routines for both e-document
// managers: the freight letters ("carta frete") of the selected CT-e with their print register
// and reprint control, the purchase invoices the letters give rise to, and the trip's fuelling
// orders. The manager hands in what is its own (the CT-e selection, its buttons, where reports
// go, the questions and warnings) through TelaCartaFrete.
//
// A letter counts as printed once it has a row in TORKA_FIS.CTE_CARTA_FRETE_EMISSAO. Its first
// print is claimed: the row is written only while the letter has none, so two users printing
// the same new letter at once print one original; the other gets the reprint control. On the
// printer the claim and the print are one transaction (a print that fails leaves the letter
// unprinted); before a preview the claim is committed, so no write is held while the user looks.
#pragma once

#include "platform/db/Query.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace torka::report {
class Report;
}

namespace torka::edoc::frete {

struct TelaCartaFrete {
    // The screen's CT-e selection (selecionarCTe): its rows' ID_CTE under TORKA.CLAUSULA_IN key 1.
    std::function<db::Dataset*()> selecionarCTe;
    // The screen's action buttons off (false) and on again (true); none: nothing.
    std::function<void(bool habilitar)> habilitarBotoes;
    // A report to the printer without the print dialog (true) or into TF_Preview (false).
    std::function<void(report::Report& relatorio, bool imprimir)> saida;
    // The reprint question of a user allowed to reprint: true on "Sim", rascunho as the box was left.
    std::function<bool(const QString& numeros, bool& rascunho)> perguntaReimpressao;
    // A warning dialog.
    std::function<void(const QString& texto)> aviso;
    // The company's logo (RetornaLogotipoEmpresa).
    std::function<std::unique_ptr<QImage>()> logotipo;
};
// The defaults of everything but the selection and the buttons: the printer or TF_Preview,
// TF_ReimpressaoCartaFrete, a warning dialog, the company's logo.
TelaCartaFrete TelaPadrao();

class CartaFrete {
public:
    explicit CartaFrete(TelaCartaFrete tela);

    // Prints (true) or previews (false) the letters of the selected CT-e: those never printed
    // are registered and printed, then those printed before go through the reprint control.
    void imprimeCartaFrete(bool imprimir);
    // The letters of Q_CartaFreteImpressa: a user of TORKA_FIS.PARAMETROS_USUARIO_2VIA is asked
    // (a draft marked "Sem Valor" and not registered, or a clean copy registered); any other user
    // gets them marked "Sem Valor" at once.
    void controlarReimpressaoCartaFrete(bool imprimir);
    // One print register row of the letter.
    void registrarEmissaoCartaFrete(double sequencialCartaFrete);
    // Whether the carrier (the CT-e issuer's entity) prints its letters without the issuer's
    // header unless they carry a CIOT (torka_ven.parametros.retirar_cabecalho_carta_frete = 1).
    bool verificarRetiradaCabecalhoCartaFrete(double emitenteIdEntidade);
    // The purchase invoices of the letters the last print listed (pkg_cte.gerar_nota_entrada_
    // carta_frete), a letter printed before only while it has none; database errors raise.
    void geraNotaEntradaCartaFrete();
    // Prints (true) or previews (false) the open fuelling orders of the trips of the selected CT-e.
    void previewAbastecimentoViagem(bool imprimir);

    // The letters of the last print: never printed (key 6) and printed before (key 5).
    db::Query Q_CartaFrete, Q_CartaFreteImpressa;
    db::Query Q_CTE_Viagem_Abastecimento;

private:
    bool registrarPrimeiraEmissao(double sequencialCartaFrete);
    void primeiraImpressao(bool imprimir);
    // The letters of the query printed, registra run first in the same transaction.
    void imprimeCartas(db::Query& cartas, bool semValor, bool imprimir, const std::function<void()>& registra);
    TelaCartaFrete tela_;
};

} // namespace torka::edoc::frete
