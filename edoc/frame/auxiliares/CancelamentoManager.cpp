#include "edoc/frame/auxiliares/CancelamentoManager.h"

#include "edoc/frame/auxiliares/U_eDocCancelamento.h"
#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/formulario/CancelamentoFormulario.h"
#include "edoc/server/cte/OperacoesCTe.h"
#include "edoc/server/cte/StatusCTe.h"
#include "edoc/server/nfe/OperacoesNFe.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>

#include <optional>

namespace torka::edoc {

namespace {

void AvisoCancelamento(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

int UtilizaNFe(TF_eDoc& t)
{
    db::Query& q = t.Q_ParametrosVendas;
    if (!q.Active() || q.IsEmpty() || !q.FindField(QStringLiteral("UTILIZA_NFE")))
        return 1;
    return static_cast<int>(q.FieldByName(QStringLiteral("UTILIZA_NFE")).AsFloat());
}

// The log cleared and the buttons off while a cancellation runs, on again however it ends.
struct CancelamentoEmCurso {
    TF_eDoc& t;
    explicit CancelamentoEmCurso(TF_eDoc& g) : t(g)
    {
        if (auto* progresso = t.findChild<QTextEdit*>(QStringLiteral("RichProgresso")))
            progresso->clear();
        t.habilitarBotoes(false);
    }
    ~CancelamentoEmCurso() { t.habilitarBotoes(true); }
};

// The NF-e branch of the cancel facade (also the NFS-e page's).
void cancelarNFeFacade(TF_eDoc& t)
{
    db::Query* selecao = t.selecionarNFe();
    if (!selecao)
        return;
    ComCancelamentoNFe(t, *selecao, [&t, selecao](CancelamentoNFe& cancelamento) {
        if (!cancelamento.verificaSelecaoCancelamento(*selecao))
            return;
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::MsgDlgType::Confirmation,
                           ui::mbYesNo) != ui::mrYes)
            return;
        const CancelamentoEmCurso emCurso(t);
        try {
            cancelamento.gerenciaCancelamento(*selecao);
            cancelarViagensAposCancelamentoNFe(t);
        } catch (const Exception& e) {
            t.reselecionarDocumentos(*selecao);
            t.exibirLog(e.Message(), Qt::red);
        }
    });
}

// The CT-e branch (the CT-e page, and the trip page, which works on CT-e).
void cancelarCTeFacade(TF_eDoc& t)
{
    db::Query* selecao = t.selecionarCTe();
    if (!selecao)
        return;
    auto log = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    CancelamentoCTe cancelamento(t.cliente, log, AvisoCancelamento);
    cancelamento.formaEmissao = t.formaEmissaoNFe().codigo;
    if (!cancelamento.verificaSelecaoCancelamentoCTe(*selecao))
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    TF_eDocCancelamento dialogo(&t, selecao, false, [&t] { return UtilizaNFe(t); },
                                [&cancelamento](const QString& j, const QString&, int, int, int, bool c) {
                                    cancelamento.dadosCancelamento(j, c);
                                });
    cancelamento.mostrarDialogo = [&dialogo, &cancelamento] {
        dialogo.MemoJustificativaCancelamento->clear();
        dialogo.validaReimpressao(cancelamento.estado.tipoReimpressao);
        dialogo.ShowModal();
    };
    cancelamento.reselecionarCTe = [&t](db::Dataset&) { t.selecionarCTe(); };
    cancelamento.consultarStatusCTe = [&t] { consultarStatusCTeTela(t); };
    const CancelamentoEmCurso emCurso(t);
    std::optional<QString> erro;
    try {
        cancelamento.gerenciaCancelamentoCTe(*selecao);
    } catch (const Exception& e) {
        erro = e.Message();
    }
    // The insurer is told of the cancellation whatever the run's end; the selection read
    // again, so that a cancelled CT-e has its registration cancelled.
    selecao->Close();
    selecao->Open();
    expedicao::AverbacaoSeguroKit averbacao;
    averbarSeguroCTe(t, averbacao, *selecao, true);
    if (erro) {
        t.selecionarCTe();
        t.exibirLog(*erro, Qt::red);
    }
}

} // namespace

void ComCancelamentoNFe(TF_eDoc& t, db::Query& selecao, const std::function<void(CancelamentoNFe&)>& executa)
{
    auto log = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    EnvioNFe consulta(t.cliente, log, AvisoCancelamento);
    consulta.pagina = t.abaNFSeAtiva() ? PaginaEdoc::NFSe : PaginaEdoc::NFe;
    CancelamentoNFe cancelamento(t.cliente, consulta, log, AvisoCancelamento);
    cancelamento.formaEmissao = t.formaEmissaoNFe().codigo;
    cancelamento.abateApurado = t.V_ValidaSigSifApuracaoFechamentoAbate;
    cancelamento.guiaRecolhimento = t.V_ExistGuiaRecolhimento;
    cancelamento.paginaNFSe = t.abaNFSeAtiva();
    cancelamento.cidade = t.parametros.cidade;
    // The reason dialog lives while it is shown.
    cancelamento.mostrarDialogo = [&t, &selecao, &cancelamento] {
        TF_eDocCancelamento dialogo(&t, &selecao, t.abaRomaneioVisivel(), [&t] { return UtilizaNFe(t); },
                                    [&cancelamento](const QString& j, const QString& m, int r, int rec, int dest, bool c) {
                                        cancelamento.dadosCancelamento(j, m, r, rec, dest, c);
                                    });
        dialogo.MemoJustificativaCancelamento->clear();
        dialogo.imprime = cancelamento.estado.tipoReimpressao == QLatin1String("1") ? 1 : 0;
        dialogo.validaReimpressao(cancelamento.estado.tipoReimpressao);
        dialogo.ShowModal();
        cancelamento.vVariosDocumentosComLeitor = dialogo.vVariosDocumentosComLeitor;
    };
    cancelamento.utilizaNFe = UtilizaNFe(t);
    cancelamento.reselecionarDocumentos = [&t](db::Dataset& s) { t.reselecionarDocumentos(s); };
    cancelamento.dataServidor = [&t] { return t.fDataServidor().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    // A company without NF-e: its printed invoices are cancelled by the database alone.
    cancelamento.cancelarNotaFormulario = [&cancelamento](double id) {
        cancelarNotaFormulario(cancelamento, id, AvisoCancelamento,
                               [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK); });
    };
    executa(cancelamento);
}

void consultarStatusCTeTela(TF_eDoc& t)
{
    auto* botao = t.findChild<QWidget*>(QStringLiteral("btnAtualizaStatus"));
    if (botao && !botao->isEnabled())
        return;
    if (botao)
        botao->setEnabled(false);
    t.exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
    try {
        mostrarStatusCTe(t, consultarStatusCTe(t.cliente));
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

void btnCancelaClick(TF_eDoc& t)
{
    t.validarDatasFaturamentoRomaneio();
    if (t.FSemControle) {
        AvisoCancelamento(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
        return;
    }
    // The MDF-e cancellation is its kind's own; the trip page counts as CT-e.
    if (t.abaMDFeAtiva())
        return;
    if (t.abaCTeAtiva()) {
        cancelarCTeFacade(t);
        return;
    }
    cancelarNFeFacade(t);
}

void LigaCancelamento(TF_eDoc& t)
{
    TF_eDoc* gerenciador = &t;
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnCancela")))
        b->OnClick = [gerenciador](QObject*) {
            try {
                btnCancelaClick(*gerenciador);
            } catch (const EAbort&) {
            }
        };
}

} // namespace torka::edoc
