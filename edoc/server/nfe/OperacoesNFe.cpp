/*
 * Connects the manager screen to the NF-e sending code. InstalaOperacoesNFe stores the send and
 * resolve operations; when one runs on an NF-e page, ComPagamentos takes the selection, builds the
 * sender with EnvioNFeDaTela, attaches the payment steps and calls the chosen facade. The sender
 * gets callbacks into the screen for log, numbering and reselection, and one that runs the trip
 * monitoring after a send. These callbacks hold the screen by reference, so the screen must
 * outlive them.
 */
#include "edoc/server/nfe/OperacoesNFe.h"

#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

namespace {

bool paginaDeNFe(GerenciadorEdoc& t)
{
    // Decided by exclusion: a page that is none of these three kinds counts as NF-e, which is how
    // the romaneio and purchase-order pages get in. A new document kind with its own tab has to be
    // added here.
    return !t.abaCTeAtiva() && !t.abaMDFeAtiva() && !t.abaNFSeAtiva();
}

// The send or resolve of the selected notes with the payment steps of the screen's services.
void ComPagamentos(GerenciadorEdoc& tela, void (EnvioNFe::*operacao)(db::Dataset&))
{
    // The selection is made before the sender is built and is the dataset the facade works on.
    db::Query* selecao = tela.selecionarNFe();
    const EnvioNFe::Log log = [&tela](const QString& texto, const QColor& cor) { tela.exibirLog(texto, cor); };
    // Lives on the stack while the sender keeps only a pointer to it. Being declared before envio,
    // it is destroyed after it, so the pointer stays valid for the sender's whole life.
    PagamentosNFe pagamentos(log, ServicosPagamentoPadrao(log));
    auto envio = EnvioNFeDaTela(tela);
    envio->pagamentos = &pagamentos;
    ((*envio).*operacao)(*selecao);
}

} // namespace

void cancelarViagensAposCancelamentoNFe(GerenciadorEdoc& t)
{
    if (!t.utilizaSistemaMonitoramento)
        return;
    db::Query* atual = t.documentoAtual();
    // Falls back to company 0 when there is no current document, its query is closed or it has no
    // rows, so the field is read only from a real row.
    const double empresa = atual && atual->Active() && !atual->IsEmpty() ? atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() : 0;
    expedicao::MonitoramentoKit monitoramento;
    monitoramento.exibirLog = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    monitoramento.codigoEmpresa = [empresa] { return empresa; };
    // Runs after the log and company callbacks are set and before the work starts, so the screen's
    // hook can supply the kit's services or replace those callbacks.
    if (t.servicosMonitoramento)
        t.servicosMonitoramento(monitoramento);
    monitoramento.cancelarViagensMonitoramento();
}

void viagensAposEnvioNFe(GerenciadorEdoc& t, expedicao::MonitoramentoKit& monitoramento)
{
    db::Query* atual = t.documentoAtual();
    const double empresa = atual ? atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() : 0;
    monitoramento.exibirLog = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    // The company is captured by value, so the kit keeps the one read at the start even if the
    // current document moves during the run.
    monitoramento.codigoEmpresa = [empresa] { return empresa; };
    if (t.servicosMonitoramento)
        t.servicosMonitoramento(monitoramento);
    // The three integrations are decided independently: two by flags of the screen, the third by
    // the company's parameters. One being off does not skip the next.
    if (t.utilizaSistemaMonitoramento)
        monitoramento.enviarViagensMonitoramento();
    if (t.utilizaIntegracaoSafeTrace)
        monitoramento.enviarRomaneiosSafeTrace();
    // The company's trip-monitoring integration (layouts "T" and "A") takes the loads of key 14.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa "
                                   "AND UTILIZA_MONITORAMENTO_VIAGEM = 1 AND LAYOUT_INTEGRACAO IN ('T', 'A')"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
        monitoramento.enviarMonitoramentoViagens();
}

std::unique_ptr<EnvioNFe> EnvioNFeDaTela(GerenciadorEdoc& t)
{
    auto envio = std::make_unique<EnvioNFe>(
        t.cliente, [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); },
        [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); });
    // Mode and page flags are copied at this moment. A later change on the screen does not reach
    // this sender, so a new one is built for each operation.
    envio->modo = t.formaEmissaoNFe();
    envio->paginaRomaneio = t.abaRomaneioVisivel();
    envio->paginaOrdemCompra = t.abaOrdemCompraVisivel();
    envio->validarRegraTransportadora = validarRegraTransportadora;
    // Binds the screen's printer and a black log line to the generator, leaving the sender to pass
    // just the note and the batch list it fills.
    envio->gerarTX2NFe = [&t](double nota, QStringList& lote) {
        gerarTX2NFe(nota, lote, t.impressoraEdoc(), [&t](const QString& texto) { t.exibirLog(texto, QColor(Qt::black)); });
    };
    envio->atualizarNumeroDocumento = [&t](db::Dataset& linha) { t.atualizarNumeroDocumento(linha); };
    envio->reselecionarDocumentos = [&t](db::Dataset& selecao) { t.reselecionarDocumentos(selecao); };
    envio->valePallet = t.Operacoes.valePallet;
    // A fresh kit is made for each call, so no callbacks or services carry over from an earlier
    // send.
    envio->viagensAposEnvio = [&t] {
        expedicao::MonitoramentoKit monitoramento;
        viagensAposEnvioNFe(t, monitoramento);
    };
    // The payment steps are not attached here; a caller that wants them sets pagamentos itself, as
    // ComPagamentos does.
    return envio;
}

void InstalaOperacoesNFe(GerenciadorEdoc& t)
{
    // The lambda works on the screen it is given and captures nothing. The page is tested when the
    // operation runs, not at installation, so switching tabs takes effect at once.
    t.Operacoes.envia = [](GerenciadorEdoc& tela) {
        if (!paginaDeNFe(tela))
            return;
        ComPagamentos(tela, &EnvioNFe::enviarNFeFacade);
    };
    t.Operacoes.resolve = [](GerenciadorEdoc& tela) {
        if (!paginaDeNFe(tela))
            return;
        ComPagamentos(tela, &EnvioNFe::resolverNFeFacade);
    };
}

} // namespace torka::edoc
