// TF_eDoc_Nativo: the "Envia" and "Resolve" buttons of the NF-e pages, through EnvioNFeKit.
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfe/EnvioNFeKit.h"

#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "edoc/server/nfse/RpsNFSe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTextEdit>

namespace torka::edoc {

namespace {

// The action buttons off while an action runs, on again whatever happened.
class BotoesDesligados {
public:
    explicit BotoesDesligados(QWidget* painel) : painel_(painel) { painel_->setEnabled(false); }
    ~BotoesDesligados() { painel_->setEnabled(true); }
    BotoesDesligados(const BotoesDesligados&) = delete;
    BotoesDesligados& operator=(const BotoesDesligados&) = delete;

private:
    QWidget* painel_;
};

} // namespace

std::unique_ptr<EnvioNFeKit> TF_eDoc_Nativo::envioNFeKit()
{
    auto envio = std::make_unique<EnvioNFeKit>(
        spdNFe, [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
        [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); });
    envio->modo = formaEmissaoNFe();
    envio->modo.MotivoContingencia = lerMotivoContingencia();
    envio->FIntervaloConsultaSefaz = FIntervaloConsultaSefaz;
    envio->FNumeroTentativas = FNumeroTentativas;
    envio->paginaRomaneio = visivel(tela->TabSheetRomaneio);
    envio->paginaOrdemCompra = visivel(tela->TabSheetOrdemCompra);
    envio->utilizaSistemaMonitoramento = utilizaSistemaMonitoramento;
    envio->utilizaIntegracaoSafeTrace = utilizaIntegracaoSafeTrace;
    envio->contextoTX2.log = [this](const QString& texto) { exibirLog(texto, Qt::black); };
    // The note's printer at the server: the user's e-document printer when the preferences use it.
    envio->contextoTX2.impressora = impressoraTX2(carregarPreferenciasUsuario(EntidadeDoUsuario()));
    envio->verificaSelecaoEnvio = [this](const QString& operacao) { return verificaSelecaoEnvio(operacao); };
    envio->limparLog = [this] { tela->RichProgresso->clear(); };
    envio->gradeDocumentos = [this]() -> db::Dataset* { return queryDocumentoAtual(); };
    // A note the authority reports cancelled is registered by this screen's cancellation
    // writer (the database side and the state in one transaction).
    envio->registrarCancelamento = [this](const RetornoKit& r) {
        setarSituacaoNFeCancelada(static_cast<double>(r.id_documento), r.protocoloCancelamento, r.dataCancelamento,
                                  r.xmlDestinatario);
    };
    envio->confirmar = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
    };
    envio->reselecionarNotas = [this](db::Dataset& notas) {
        try {
            db::Query* lista = queryDocumentoAtual();
            if (!lista)
                return;
            lista->Close();
            lista->Open();
            if (lista->FindField(QStringLiteral("SEL")))
                for (notas.First(); !notas.Eof(); notas.Next()) {
                    if (!lista->Locate(QStringLiteral("ID_NOTA_FISCAL"), notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value()))
                        continue;
                    lista->Edit();
                    lista->FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
                    lista->Post();
                }
            if (lista == &Q_NFe && !Q_NFe.IsEmpty())
                tela->GroupCancelamento->setVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"C");
        } catch (const Exception& e) {
            exibirLog(e.Message(), Qt::black);
        }
    };
    return envio;
}

void TF_eDoc_Nativo::ligaEnvioNFe()
{
    // "Envia" and "Resolve" go through the page's dispatch (enviarFacade, resolverFacade):
    // the NF-e road here, the MDF-e page's own.
    ganchos.enviarNFe = [this] { enviarNFeDaTela(); };
    ganchos.resolverNFe = [this] { resolverNFeDaTela(); };
    ganchos.enviarMDFe = [this] { enviarMDFe(); };
    ganchos.resolverMDFe = [this] { resolverLoteMDFe(); };
    tela->btnEnvia->OnClick = [this](QObject*) { btnEnviaClick(); };
    tela->btnResolve->OnClick = [this](QObject*) { btnResolveClick(); };
}

namespace {

// Send and resolve run on the kit's NF-e road with the payment steps of the server mode and the
// hooks the screen connects (configuraEnvioNFe).
void rodaNFe(TF_eDoc_Nativo& tela, const std::function<void(EnvioNFeKit&)>& passo)
{
    auto envio = tela.envioNFeKit();
    const EnvioNFe::Log log = [&tela](const QString& texto, const QColor& cor) { tela.exibirLog(texto, cor); };
    PagamentosNFe pagamentos(log, ServicosPagamentoPadrao(log));
    envio->pagamentos = &pagamentos;
    if (tela.configuraEnvioNFe)
        tela.configuraEnvioNFe(*envio);
    passo(*envio);
}

} // namespace

// The page's send or resolve: never for an NFC-e (the point of sale's own), the load's billing
// dates checked first, the action buttons off while it runs.
void TF_eDoc_Nativo::acaoDaPagina(const QString& recusaNFCe, const std::function<void()>& despacho)
{
    if (FIs_NFCe) {
        ui::MessageDlg(recusaNFCe, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (visivel(tela->TabSheetRomaneio))
        verificarDataFaturamentoRomaneio();
    BotoesDesligados botoes(tela->Panel1);
    despacho();
}

void TF_eDoc_Nativo::btnEnviaClick()
{
    acaoDaPagina(QStringLiteral("Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito pelo PDV!"),
                 [this] { enviarFacade(); });
}

void TF_eDoc_Nativo::btnResolveClick()
{
    acaoDaPagina(QStringLiteral("Atenção! Operação não permitida. Resolver documento NFC-e deve ser feito pelo PDV!"),
                 [this] { resolverFacade(); });
}

void TF_eDoc_Nativo::enviarNFeDaTela()
{
    rodaNFe(*this, [this](EnvioNFeKit& envio) { envio.enviarNFe(*selecionarNFe()); });
    enviarEmailsRomaneio();
}

void TF_eDoc_Nativo::resolverNFeDaTela()
{
    rodaNFe(*this, [this](EnvioNFeKit& envio) { envio.resolverNFeFacade(*selecionarNFe()); });
}

} // namespace torka::edoc
