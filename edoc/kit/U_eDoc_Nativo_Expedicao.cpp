// TF_eDoc_Nativo: the buttons and routines of the loads after invoicing (edoc/kit/expedicao).
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/frame/viagem/RomaneioDocumentos.h"
#include "edoc/kit/servicos/FaturamentoKit.h"

#include "edoc/kit/expedicao/DesfazerFaturamentoKit.h"
#include "edoc/kit/expedicao/EmailTransportadoraKit.h"
#include "edoc/kit/expedicao/ExpedicaoKit.h"
#include "edoc/kit/expedicao/RotinasRomaneioKit.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

// Creates the kit for loads and fills its hooks with the screen's log, dialogs, selections and
// queries, then gives the tab's buttons handlers that call into that kit. The handlers look the
// kit up through expedicaoKit at each click, so hooks set later still take effect. The other
// methods also lean on the kits the screen holds, so these must exist first. They mail the
// selected notes' documents, process the load's files and check the billing date of the open load.
void TF_eDoc_Nativo::ligaExpedicao()
{
    expedicaoKit = std::make_unique<expedicao::ExpedicaoKit>();
    expedicao::ExpedicaoKit& k = *expedicaoKit;
    const auto log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    const auto empresa = [this]() -> double {
        // The company comes from the current row of the list shown. With no list, no
        // CODIGO_EMPRESA column or a null value, vCodigoEmpresa is used instead.
        db::Query* q = queryDocumentoAtual();
        const db::Field* f = q ? q->FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
        return f && !f->IsNull() ? f->AsFloat() : vCodigoEmpresa;
    };
    k.averbacao.exibirLog = log;
    k.averbacao.limparLog = [this] { tela->RichProgresso->clear(); };
    k.averbacao.selecionarCTe = [this]() -> db::Dataset* { return selecionarCTe(); };
    k.monitoramento.exibirLog = log;
    k.monitoramento.codigoEmpresa = empresa;
    k.monitoramento.confirma = [](const QString& p) {
        return ui::MessageDlg(p, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
    };
    k.monitoramento.avisa = [](const QString& a) { ui::MessageDlg(a, ui::MsgDlgType::Warning, ui::mbOK); };
    k.exportacao.exibirLog = log;
    k.exportacao.numeroPedido = [this] {
        // A closed load query, or one without the column, gives an empty order number.
        const db::Field* f = Q_Romaneio.Active() ? Q_Romaneio.FindField(QStringLiteral("numero_pedido")) : nullptr;
        return f ? f->AsString() : QString();
    };
    const auto naoLigada = [this](const char* rotina) {
        exibirLog(QStringLiteral("A rotina %1 não está conectada nesta versão.").arg(QString::fromLatin1(rotina)), Qt::black);
    };
    k.validarDataFaturamento = [naoLigada](const QString&, const QString&, int) { naoLigada("validarDataFaturamento"); };
    k.habilitarBotoes = [naoLigada](bool, bool) { naoLigada("habilitarBotoes"); };

    tela->BtnMonitoramento->OnClick = [this](QObject*) {
        expedicaoKit->monitoramento.BtnMonitoramentoClick(tela->BtnMonitoramento->isEnabled());
    };
    tela->btnTermoCompromisso->OnClick = [this, empresa](QObject*) {
        btnTermoCompromissoClick(
            Q_Romaneio, Q_ParametrosVendas, [this, empresa] { parametrosVendas(static_cast<int>(empresa())); },
            expedicaoKit->monitoramento.avisa, expedicaoKit->monitoramento.imprimeModelo);
    };
    tela->btnDesfazer->OnClick = [this](QObject*) {
        // The links are built anew on each click, so the hooks copied from the kit are the ones
        // set by then, such as the webhook that ligaPartes connects later.
        expedicao::LigacoesDesfazerKit l;
        l.Q_Romaneio = &Q_Romaneio;
        l.selecionarNFe = [this]() -> db::Dataset* { return selecionarNFe(); };
        l.habilitarBotoes = [this](bool a, bool b) { expedicaoKit->habilitarBotoes(a, b); };
        l.avisa = [](const QString& a) { ui::MessageDlg(a, ui::MsgDlgType::Warning, ui::mbOK); };
        l.restaurarIcmsStRetido = expedicaoKit->restaurarIcmsStRetido;
        l.webhookFaturamento = expedicaoKit->webhookFaturamento;
        expedicao::desfazerFaturamentoKit(l).btnDesfazerClick();
    };
    tela->btnAverbarSeguro->OnClick = [this](QObject*) { expedicaoKit->averbacao.btnAverbarSeguroClick(); };
}

void TF_eDoc_Nativo::EnviarEmailTransportadora(db::Dataset& selecao)
{
    expedicao::EnviarEmailTransportadora(
        selecao,
        [this](const QString& xml, const QString& pdf) { spdNFe.ExportarDanfe(QStringLiteral("0"), xml, Caminho_RTM, 1, pdf, false); },
        [this](const QString& t, const QColor& c) { exibirLog(t, c); });
}

void TF_eDoc_Nativo::enviarEmailsRomaneio()
{
    // Nothing is mailed or processed unless the load tab is showing.
    if (!visivel(tela->TabSheetRomaneio))
        return;
    // Each step asks for the note selection itself. An exception while mailing leaves the files
    // unprocessed.
    EnviarEmailTransportadora(*selecionarNFe());
    faturamentoKit->processarArquivosExpedicao(*selecionarNFe());
}

void TF_eDoc_Nativo::verificarDataFaturamentoRomaneio()
{
    // With the load query closed there is no load to check. The hook is passed as it stands at the
    // call, so before ligaPartes it would only log.
    if (Q_Romaneio.Active())
        expedicao::verificarDataFaturamentoRomaneio(Q_Romaneio, vParametroDataFaturamento, vDataFaturamento, vCodigoEmpresa,
                                                    expedicaoKit->validarDataFaturamento);
}

} // namespace torka::edoc
