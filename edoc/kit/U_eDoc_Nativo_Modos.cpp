// TF_eDoc_Nativo: the emission mode chosen on the screen, the contingency reason, the mode the
// NF-e component works in, the service-status labels and button, and the EPEC strip.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/U_TORKA.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

namespace {

// Keeps the emission mode picked in the combo in step with the mode the NF-e component works in,
// and shows the service status and pending EPEC documents. Filling the list resets the choice, a
// change is checked against disabled entries, and closing the list asks for confirmation before
// the active tab's mode is altered. The emission form is read from the combo's text, whereas the
// status queries use the component's mode. The EPEC methods load the company parameters when
// needed, then drive the standby timer and the alert strip.
constexpr int kDesabilitado = 1;  // item data of an entry that cannot be chosen

} // namespace

TFormaEmissao TF_eDoc_Nativo::formaEmissaoNFe() const { return FormaEmissaoNFe(tela->comboModo->currentText()); }

// Returns the last CT-e form recognised. With nothing selected, or a text that is no CT-e mode,
// formaCTe_ keeps its earlier value, which is why this method is not const like the NF-e one.
TFormaEmissao TF_eDoc_Nativo::formaEmissaoCTe()
{
    if (tela->comboModo->currentIndex() >= 0)
        if (const std::optional<TFormaEmissao> f = FormaEmissaoCTe(tela->comboModo->currentText()))
            formaCTe_ = *f;
    return formaCTe_;
}

QString TF_eDoc_Nativo::lerMotivoContingencia() const { return tela->ComboBoxMotivoContingencia->currentText(); }

void TF_eDoc_Nativo::carregarMotivosContingencia(const QString& Motivos)
{
    QComboBox* combo = tela->ComboBoxMotivoContingencia;
    combo->clear();
    combo->addItems(MotivosContingencia(Motivos));
    // Filling an emptied combo selects its first entry by itself; -1 undoes that, so no reason
    // counts as chosen until the user picks one.
    combo->setCurrentIndex(-1);
}

void TF_eDoc_Nativo::aplicaModos(const ListaModos& lista)
{
    QComboBox* combo = tela->comboModo;
    {
        // Clearing and refilling would otherwise report index changes for choices nobody made. As
        // none are reported, the remembered index is reset by hand below.
        const QSignalBlocker bloqueio(combo);
        combo->clear();
        combo->addItems(lista.modos);
        combo->setCurrentIndex(0);
    }
    indiceModoPermitido_ = 0;
    // An empty label text leaves Label22 as it was.
    if (!lista.rotuloScan.isEmpty())
        tela->Label22->setText(lista.rotuloScan);
    // Has to follow the refill, because it searches the new entries for FS-DA.
    marcaFSDADesabilitado();
}

void TF_eDoc_Nativo::carregarModosNFe() { aplicaModos(ModosNFe(spdNFe.UF)); }
void TF_eDoc_Nativo::carregarModosCTe() { aplicaModos(ModosCTe(spdCTe.UF)); }
void TF_eDoc_Nativo::carregarModosNFCe() { aplicaModos(ModosNFCe()); }

// Without FS-DA allowed its entry stays in the list, greyed and marked " (Desabilitado)".
void TF_eDoc_Nativo::marcaFSDADesabilitado()
{
    if (vPermiteContigenciaFSDA)
        return;
    // The match is on the whole text, so a list without a plain FS-DA entry gives -1 and nothing
    // is marked.
    const int i = tela->comboModo->findText(QStringLiteral("FS-DA"), Qt::MatchExactly);
    if (i >= 0)
        desabilitarItemModo(tela->comboModo, i, true);
}

void TF_eDoc_Nativo::comboModoChange(int indice)
{
    if (vPermiteContigenciaFSDA)
        return;
    QComboBox* combo = tela->comboModo;
    // An entry without item data reads as 0 and counts as allowed. Example: with index 2
    // remembered, picking a disabled entry at index 3 puts the combo back on 2, while picking an
    // allowed index 1 makes 1 the one to return to.
    if (indice >= 0 && combo->itemData(indice).toInt() == kDesabilitado) {
        const QSignalBlocker bloqueio(combo);
        // Signals are blocked so that stepping back does not come in as another change.
        combo->setCurrentIndex(indiceModoPermitido_);
        return;
    }
    indiceModoPermitido_ = indice;
}

void TF_eDoc_Nativo::comboModoCloseUp()
{
    QComboBox* combo = tela->comboModo;
    // Both spellings are tested, the marked one and the plain one. Unlike comboModoChange, this
    // goes back to the first entry and tells the user why.
    if (!vPermiteContigenciaFSDA &&
        (combo->currentText() == ModoDesabilitado(QStringLiteral("FS-DA")) ||
         combo->currentText() == QLatin1String("FS-DA"))) {
        {
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(0);
        }
        indiceModoPermitido_ = 0;
        ui::MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), ui::MsgDlgType::Warning,
                       ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    alterarModoFacade();
}

void TF_eDoc_Nativo::alterarModoFacade()
{
    // MDF-e and CT-e are tested first; whatever other tab is active is handled as NF-e, the only
    // branch that also sets up the EPEC control.
    if (abaMDFeAtiva()) {
        alterarModoMDFe(mdfe->formaEmissaoMDFe().descricao);
        return;
    }
    if (abaCTeAtiva()) {
        alterarModoCTe(formaEmissaoCTe().descricao);
        return;
    }
    alterarModoNFe(formaEmissaoNFe().descricao);
    try {
        // Invalid EPEC settings end in Abort after their warning has been shown, so EAbort is
        // swallowed here and the mode change stands. Other exceptions go on to the caller.
        HabilitarControleContingenciaEPEC(true);
    } catch (const EAbort&) {
    }
}

void TF_eDoc_Nativo::alterarModoNFe(const QString& Modo)
{
    try {
        // A text with no matching component mode leaves ModoOperacao untouched. The reason box and
        // the notice below then follow the mode still in force.
        if (const std::optional<edoc_kit::TModoOperacao> modo = ModoComponenteNFe(Modo)) {
            spdNFe.ModoOperacao = *modo;
            // Normal emission needs no contingency reason, so the old one is cleared before its
            // box is hidden.
            if (*modo == edoc_kit::moNormal)
                tela->ComboBoxMotivoContingencia->setCurrentIndex(-1);
        }
        tela->GroupBoxMotivoContingencia->setVisible(spdNFe.ModoOperacao != edoc_kit::moNormal);
        ui::MessageDlg(AvisoModoKit(spdNFe.ModoOperacao, Modo), ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_eDoc_Nativo::gravarFormaEmissao(int IdNota, int Codigo) { GravaFormaEmissao(IdNota, Codigo, lerMotivoContingencia()); }

void TF_eDoc_Nativo::aplicarFormaEmissao(TNFe& Nota)
{
    // Read once, so the description put on the note and the code recorded for it come from the
    // same choice.
    const TFormaEmissao forma = formaEmissaoNFe();
    Nota.descricaoFormaEmissao = forma.descricao;
    gravarFormaEmissao(Nota.id_nota, forma.codigo);
}

void TF_eDoc_Nativo::btnAtualizaStatusClick()
{
    try {
        // The tab decides first; FIs_NFCe only matters when neither the CT-e nor the MDF-e tab is
        // active.
        if (abaCTeAtiva())
            atualizarStatusCTe();
        else if (abaMDFeAtiva())
            atualizarStatusMDFe();
        else if (FIs_NFCe)
            consultarStatusServicoNFCe();
        else
            atualizarStatusNFe();
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
}

void TF_eDoc_Nativo::atualizarStatusNFe()
{
    const QString descricao = formaEmissaoNFe().descricao;
    // The button's state doubles as a guard: once disabled below, further calls return here until
    // it is enabled again.
    if (pais5860() || !tela->btnAtualizaStatus->isEnabled() || descricao == QLatin1String("FS-DA") ||
        descricao == QLatin1String("EPEC"))
        return;
    try {
        tela->btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        consultarStatusServicoNFe();
        const QDateTime vencimento = spdNFe.VencimentoCertificado();
        // Only a valid expiry date not yet passed on the server's clock sets the refresh timer and
        // clears the progress text. Otherwise both stay as they are.
        if (vencimento.isValid() && dataServidor() <= vencimento) {
            TimerAtualizaStatus.SetEnabled(spdNFe.ModoOperacao != edoc_kit::moEPEC);
            tela->RichProgresso->clear();
        }
    } catch (const Exception& e) {
        throw Exception(e.Message());
    } catch (const std::exception& e) {
        // btnAtualizaStatusClick catches Exception, so a standard exception is turned into one,
        // its text read as UTF-8, to reach the log.
        throw Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::consultarStatusServicoNFe()
{
    // Asks with the component's mode, not the combo's text, so a choice not yet applied does not
    // affect the query.
    const StatusServico s = ConsultaStatusNFe(spdNFe.ModoOperacao, spdNFe.UF, statusKit.nfe);
    tela->lblSefaz->setText(s.sefaz);
    tela->lblScan->setText(s.scan);
}

void TF_eDoc_Nativo::consultarStatusServicoCTe()
{
    const StatusServico s = ConsultaStatusCTe(spdCTe.ModoOperacao, spdCTe.UF, statusKit.cte);
    tela->lblSefaz->setText(s.sefaz);
    tela->lblScan->setText(s.scan);
}

void TF_eDoc_Nativo::consultarStatusServicoMDFe()
{
    const StatusServico s = ConsultaStatusMDFe(spdMDFe.ModoOperacao, statusKit.mdfe);
    tela->lblSefaz->setText(s.sefaz);
    tela->lblScan->setText(s.scan);
}

// NFC-e has a single status text; lblScan keeps what it last showed.
void TF_eDoc_Nativo::consultarStatusServicoNFCe() { tela->lblSefaz->setText(ConsultaStatusNFCe(statusKit.nfce)); }

void TF_eDoc_Nativo::HabilitarControleContingenciaEPEC(bool Habilitar)
{
    if (!queryDocumentoAtual())
        return;
    // Company code 0 is taken as parameters not loaded yet; they must be open before the interval
    // is worked out.
    if (parametros.codigoEmpresa == 0)
        abrirParametros();
    std::optional<int> intervalo;
    try {
        intervalo = IntervaloControleEpec(parametros.ativaControleEpec, parametros.controleEpecIntervalo);
    } catch (const Exception& e) {
        // The timer is stopped before the warning, so it does not keep running on an earlier
        // interval. Abort then leaves the method by EAbort, which alterarModoFacade absorbs.
        TimerStandBy.SetEnabled(false);
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    if (intervalo)
        TimerStandBy.SetInterval(*intervalo);
    // Without an interval the timer is switched off even when Habilitar is true.
    TimerStandBy.SetEnabled(Habilitar && intervalo.has_value());
}

void TF_eDoc_Nativo::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao)
{
    if (parametros.codigoEmpresa == 0 && queryDocumentoAtual())
        abrirParametros();
    // For other emission forms, or with the EPEC control off, the strip is left as it stands,
    // neither refreshed nor hidden.
    if (Forma_Emissao.codigo != 1 || parametros.ativaControleEpec != 1)
        return;
    int pendentes = 0;
    std::optional<Exception> falha;
    try {
        pendentes = ContagemEpecPendentes(parametros.codigoEmpresa);
    } catch (const Exception& e) {
        // The failure is held back so the strip is still updated: the count stays 0 and the alert
        // is hidden before the error goes on. With 3 pending, the alert is shown and enabled.
        falha = e;
    }
    tela->lblTextoDocumentosPendentes->setText(TextoPendentesEpec(pendentes));
    tela->pnlAlerta->setVisible(pendentes > 0);
    tela->pnlAlerta->setEnabled(pendentes > 0);
    if (falha)
        throw *falha;
}

} // namespace torka::edoc
