// The kit screen's parts reach one another through their hooks: the page dispatch's send and
// resolve per kind, the cancellation facade and its per-document runs, the insurance and trip
// monitoring after a CT-e send or cancellation, and the steps after the NF-e send. Each part
// sets defaults that log they are not connected; this runs last in the constructor and connects
// those the screen has.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "edoc/frame/documentos/RelatoriosDocumentos.h"
#include "edoc/kit/DocumentosKit.h"
#include "edoc/kit/cte/EstadosCTeKit.h"
#include "edoc/kit/expedicao/ExpedicaoKit.h"
#include "edoc/kit/expedicao/RotinasRomaneioKit.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "edoc/kit/nfe/EnvioNFeKit.h"
#include "edoc/kit/papel/ImpressaoLayoutKit.h"
#include "edoc/kit/servicos/FaturamentoKit.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc_Nativo.h"

#include <QAction>

namespace torka::edoc {

void TF_eDoc_Nativo::ligaPartes()
{
    // Send and resolve of the page shown.
    ganchos.enviarNFSe = [this] { acoes->enviarNFSe(true); };
    ganchos.resolverNFSe = [this] { acoes->enviarNFSe(false); };

    // "Cancela": the active tab's facade, whose runs cancel each document by its event.
    passosCancelamento.cancelarFacade = [this] {
        acoes->prepararNFSe();
        acoes->facades->cancelarFacade();
    };
    // The database side of each cancelled note, once per note, with the screen's cancellation
    // data (a CT-e keeps the cancellation's own registration, which takes the date as it is).
    passosCancelamento.cancelarNFeBanco = [this](int id, const Variant& data) {
        cancelarNFeBanco(*this, id, data.isNull() ? DateTime() : data.AsDateTime());
    };
    // The load tab's billing-date pass before "Cancela"; after an accepted cancellation the
    // Supplier Pay billing cancelled, and the CT-e recorded as cancelled from this screen.
    passosCancelamento.faturamentoRomaneio = [this] {
        if (visivel(tela->TabSheetRomaneio))
            verificarDataFaturamentoRomaneio();
    };
    passosCancelamento.cancelarFaturamentoSupplier = [this](double id) { faturamentoKit->supplierPayCancelarFaturamento(id); };
    passosCancelamento.setarSituacaoCTeCancelado = [](double id, const QString& chave, const QString& tipo, const QString& xml,
                                                      const QString& data) {
        kit::setarSituacaoCTeCancelado(id, chave, tipo, xml, data);
    };
    passosCancelamento.ctePossuiTitulosRecebidos = [](double id) { return edoc::ctePossuiTitulosRecebidos(id); };
    acoes->gerenciadores.cancelarNFe = [this](double id) { cancelarNFe(id); };
    acoes->gerenciadores.cancelarCTe = [this](double id) { cancelarCTe(id); };
    // A company without NF-e cancels its printed invoices in the database alone.
    acoes->gerenciadores.cancelarNFeBanco = [this](double id) { impressaoLayout->cancelarNotaImpressa(id); };
    acoes->gerenciadores.exportarXmlMDFe = [this](const QString& chave, const QString& pasta, const QString& xml) {
        mdfe->exportarXmlMDFe(chave, pasta, xml);
        return pasta;
    };

    // The MDF-e page's checks, mail, cancellation and preview behind the cross-kind buttons. The
    // cancellation dialog is the notes' one, over the sales parameters of the listed company.
    acoes->facades->verificaExportacaoMDFe = [this](db::Dataset& s) { return mdfe->verificaSelecaoExportaXMLMDFe(s); };
    acoes->facades->verificaEmailMDFe = [this](db::Dataset& s) { return mdfe->verificaSelecaoReenviarEmailMDFe(s, false); };
    acoes->facades->verificaCancelamentoMDFe = [this](db::Dataset& s) {
        cancelamento.tipoNota = QStringLiteral("0");
        return mdfe->verificaSelecaoCancelamentoMDFe(s);
    };
    acoes->facades->reenviarEmailMDFe = [this](db::Dataset& s) { mdfe->gerenciaReenvioEmailsMDFe(s, false); };
    acoes->facades->cancelarMDFe = [this](db::Dataset& s) { mdfe->gerenciaCancelamentoMDFe(s); };
    acoes->facades->previewMDFe = [this] { servicosTela->previewMDFe(); };
    // "Reenvia Email" of the NF-e: the boletos of the selected notes again (operation 1, resend).
    acoes->facades->reenviarEmailBoletos = [this](db::Dataset& s) { faturamentoKit->gerarBoletosFaturamento(s, 1); };
    if (!dialogoCancelamentoMDFe)
        dialogoCancelamentoMDFe = [this](QString& justificativa) {
            if (db::Query* lista = queryDocumentoAtual())
                if (const db::Field* empresa = lista->FindField(QStringLiteral("CODIGO_EMPRESA")))
                    parametrosVendas(empresa->AsInteger());
            cancelamento.justificativa.clear();
            cancelamento.cancelamento_nota = false;
            const bool confirmado = acoes->gerenciadores.dialogoCancelamento(cancelamento.tipoNota);
            justificativa = cancelamento.justificativa;
            return confirmado;
        };

    // The CT-e's cargo insurance after a send and after a cancellation; the trips leave the
    // monitoring when their CT-e is cancelled.
    ganchos.seguroCTe = [this](db::Dataset& selecao) { expedicaoKit->averbacao.averbarSeguroCTe(selecao); };
    acoes->facades->seguroCancelamentoCTe = [this](db::Dataset& selecao) {
        expedicaoKit->averbacao.averbarSeguroCTe(selecao);
    };
    acoes->facades->cancelarMonitoramentoViagem = [this](db::Dataset&) {
        expedicaoKit->monitoramento.cancelarViagensMonitoramento();
    };

    // The loads' undo and checks use the screen's buttons, billing-date control and webhook.
    expedicaoKit->habilitarBotoes = [this](bool habilitar, bool manter) { servicosTela->habilitarBotoes(habilitar, manter); };
    expedicaoKit->validarDataFaturamento = [this](const QString& data, const QString& dataSaida, int empresa) {
        servicosTela->validarDataFaturamento(data, dataSaida, empresa);
    };
    expedicaoKit->webhookFaturamento = [this](const QString& romaneio, const QString& evento) {
        faturamentoKit->enviarReclassificacaoWebhook(romaneio, evento);
    };
    // The tabs' observation buttons, the key-copy menu of the key texts, and the trip grid's
    // manifests as the trip row changes.
    tela->btnObservacoesRomaneio->OnClick = [this](QObject*) { servicosTela->observacoes(); };
    tela->btnObservacoesCompraGado->OnClick = [this](QObject*) { servicosTela->observacoes(); };
    tela->btnObservacoesViagem->OnClick = [this](QObject*) { servicosTela->btnObservacoesViagemClick(); };
    ui::ConnectHandler(tela->CopiarChaveAcesso1, &QAction::triggered, this, [this] { servicosTela->CopiarChaveAcesso1Click(); });
    Q_Viagem.AfterScroll = [this](db::Dataset&) { Q_ViagemAfterScroll(); };
    // The manifests of a load without a trip, and those of the trip a trip page opens on.
    servicosTela->procurarMDFeSemViagem = [this](int romaneio) { verificarMDFeViagem(romaneio, 0); };
    ganchos.habilitaEdocViagem = [this](int id_cte_viagem) { verificarMDFeViagem(0, id_cte_viagem); };
    // The freight letters and fuelling orders with the screen's CT-e selection and buttons.
    frete::TelaCartaFrete papeis = frete::TelaPadrao();
    papeis.selecionarCTe = [this] { return selecionarCTe(); };
    papeis.habilitarBotoes = [this](bool habilitar) { servicosTela->habilitarBotoes(habilitar, false); };
    cartaFrete = std::make_unique<frete::CartaFrete>(std::move(papeis));
    // The takers' e-mails of the CT-e authorised by a send.
    ganchos.emailsTomadoresCTe = [this](db::Dataset& selecao) { acoes->gerenciadores.gerenciaReenvioEmailsCte(selecao, true); };

    // After the NF-e send: the buyer's key of the load, the trips to monitoring and the
    // traceability, the e-mails of the authorised notes.
    configuraEnvioNFe = [this](EnvioNFeKit& envio) {
        envio.romaneioPendenteChaveAdquirente = [this](db::Dataset&) -> bool {
            if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
                return false;
            return expedicao::romaneioPendenteChaveAdquirente(
                Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger(),
                [this](const QString& t, const QColor& c) { exibirLog(t, c); });
        };
        envio.monitoramentoAposEnvio = [this](db::Dataset&) {
            expedicaoKit->monitoramento.enviarViagensMonitoramento();
            expedicaoKit->monitoramento.enviarRomaneiosSafeTrace();
            expedicaoKit->monitoramento.enviarMonitoramentoViagens();
        };
        envio.emailsAposAutorizacao = [this](db::Dataset& selecao) { acoes->gerenciadores.gerenciaReenvioemails(selecao, true); };
        // After the boletos, the pallet voucher of the first selected note.
        envio.valePallet = [this](double nota) { VisualizaValePallet(nota, SaidasDocumentosKit(*this).visualiza); };
    };
    LigaDocumentosKit(*this);
}

namespace {

DadosCancelamentoBanco DadosDaTela(const TF_eDoc_Nativo& tela, bool varios)
{
    DadosCancelamentoBanco d;
    d.justificativa = tela.cancelamento.justificativa;
    d.motivo = tela.cancelamento.motivo;
    d.reimprime = tela.cancelamento.reimprime;
    d.id_recepcao_produto = tela.cancelamento.id_recepcao_produto;
    d.sequencial_pedido_destino = tela.cancelamento.sequencial_pedido_destino;
    d.vVariosDocumentosComLeitor = varios;
    return d;
}

} // namespace

void cancelarNFeBanco(TF_eDoc_Nativo& tela, int IdNotaFiscal, const DateTime& DataCancelamento, bool vVariosDocumentosComLeitor)
{
    DadosCancelamentoBanco dados = DadosDaTela(tela, vVariosDocumentosComLeitor);
    db::Dataset* linha = tela.Q_NFeSelecionada.Active() && !tela.Q_NFeSelecionada.IsEmpty() ? &tela.Q_NFeSelecionada : nullptr;
    struct Devolve {
        TF_eDoc_Nativo& t;
        DadosCancelamentoBanco& d;
        ~Devolve() { t.cancelamento.justificativa = d.justificativa; }
    } devolve{tela, dados};
    cancelarNFeBanco(dados, IdNotaFiscal, DataCancelamento, linha);
}

void cancelarCTeBanco(TF_eDoc_Nativo& tela, int IdCTe, const QString& DataCancelamento)
{
    DadosCancelamentoBanco dados = DadosDaTela(tela, false);
    struct Devolve {
        TF_eDoc_Nativo& t;
        DadosCancelamentoBanco& d;
        ~Devolve() { t.cancelamento.justificativa = d.justificativa; }
    } devolve{tela, dados};
    cancelarCTeBanco(dados, IdCTe, DataCancelamento);
}

} // namespace torka::edoc
