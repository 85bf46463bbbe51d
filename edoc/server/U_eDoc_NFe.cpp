// TF_eDoc: the emission modes of the screen (the lists of the pages, the server's current mode,
// the NF-e mode chosen), the NF-e service status ("Atualiza"), the contingency reasons, the EPEC
// control and its count, the certificate's expiry, and the continuous-form paper.
#include "edoc/server/U_eDoc.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/cte/OperacoesCTe.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextEdit>

namespace torka::edoc {

namespace {

// The mode list's drawing while FS-DA is not offered (comboModoDrawItem): a disabled item in
// gray on white, also when the pointer is on it; the others white when selected, else black.
class DesenhoModos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        if (indice.data(Qt::UserRole).toInt() == 1) {
            pintor->fillRect(o.rect, Qt::white);
            pintor->setPen(QColor(Qt::gray));
            pintor->setFont(o.font);
            pintor->drawText(o.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, o.text);
            return;
        }
        o.palette.setColor(QPalette::HighlightedText, Qt::white);
        o.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(pintor, o, indice);
    }
};

} // namespace

TFormaEmissao TF_eDoc::formaEmissaoNFe() const
{
    return edoc::formaEmissaoNFe(tela->comboModo->currentIndex(), tela->comboModo->currentText(), motivoContingencia());
}

QString TF_eDoc::motivoContingencia() const { return tela->ComboBoxMotivoContingencia->currentText(); }

void TF_eDoc::carregarMotivosContingencia()
{
    QComboBox* combo = tela->ComboBoxMotivoContingencia;
    combo->clear();
    for (const QString& motivo : parametros.motivosContingencia.split(QLatin1Char(';')))
        if (!motivo.trimmed().isEmpty())
            combo->addItem(motivo.trimmed());
    combo->setCurrentIndex(-1);
}

// A page's list in place of the one shown; the item chosen stays where the new list has it.
void TF_eDoc::trocaModos(const QStringList& modos)
{
    QComboBox* combo = tela->comboModo;
    const QSignalBlocker bloqueio(combo);
    const int item = combo->currentIndex();
    combo->clear();
    combo->addItems(modos);
    combo->setCurrentIndex(item >= 0 && item < modos.size() ? item : 0);
    indiceModoPermitido = combo->currentIndex();
    if (!vPermiteContigenciaFSDA && modos.value(1) == QLatin1String("FS-DA"))
        desabilitarItemModo(combo, 1, true);
}

void TF_eDoc::desabilitarItemModo(QComboBox* combo, int indice, bool desabilitar)
{
    if (!desabilitar || indice < 0 || indice >= combo->count() || combo->itemData(indice).toInt() == 1)
        return;
    combo->setItemData(indice, 1);
    combo->setItemText(indice, combo->itemText(indice) + QStringLiteral(" (Desabilitado)"));
    combo->setItemData(indice, QColor(Qt::gray), Qt::ForegroundRole);
    if (!dynamic_cast<DesenhoModos*>(combo->itemDelegate()))
        combo->setItemDelegate(new DesenhoModos(combo));
    if (combo->currentIndex() == indice)
        indiceModoPermitido = -1;
}

void TF_eDoc::comboModoChange(int indice)
{
    QComboBox* combo = tela->comboModo;
    if (indice >= 0 && combo->itemData(indice).toInt() == 1) {
        if (indiceModoPermitido >= 0 && indiceModoPermitido < combo->count()) {
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(indiceModoPermitido);
        }
        return;
    }
    indiceModoPermitido = indice;
}

void TF_eDoc::comboModoCloseUp()
{
    QComboBox* combo = tela->comboModo;
    if (!vPermiteContigenciaFSDA && combo->currentIndex() == 1) {
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(0);
        indiceModoPermitido = 0;
        ui::MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), ui::MsgDlgType::Warning,
                       ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    alterarModo();
}

void TF_eDoc::alterarModo()
{
    // The CT-e and MDF-e pages change their modes through their own kinds.
    if (abaCTeAtiva()) {
        alterarModoCTeTela(*this);
        return;
    }
    if (abaMDFeAtiva()) {
        if (Operacoes.alteraModo)
            Operacoes.alteraModo(*this);
        return;
    }
    alterarModoNFe(formaEmissaoNFe().descricao);
    try {
        HabilitarControleContingenciaEPEC(true);
    } catch (const EAbort&) {
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString& modo)
{
    if (modo.isEmpty())
        return;
    try {
        const QString palavra = modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
        validaException(cliente.Get(MontaCaminho("modo", kTipoNFe, {{QStringLiteral("modo"), palavra}})), cliente.delimitador());
        ui::MessageDlg(modo.toUpper() != QLatin1String("NORMAL")
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + QLatin1Char('\r')
                           : QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo,
                       ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_eDoc::alterarModoNFe(const QString& modo)
{
    tela->RichProgresso->clear();
    try {
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), Qt::black);
        const QString texto = alterarModoNFeServidor(cliente, modo);
        exibirLog(QStringLiteral("recuperando retorno ..."), Qt::black);
        exibirLog(texto, Qt::black);
        tela->GroupBoxMotivoContingencia->setVisible(modo.toUpper() != QLatin1String("NORMAL"));
        ui::MessageDlg(AvisoModoAlterado(modo), ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
        atualizarStatusNFe();
    }
}

void TF_eDoc::listarModosNFe() { trocaModos(edoc::listarModosNFe(parametros.svc)); }
void TF_eDoc::listarModosCTe() { trocaModos(edoc::listarModosCTe()); }
void TF_eDoc::listarModoNormal() { trocaModos(edoc::listarModoNormal()); }

void TF_eDoc::carregarModoAtual()
{
    try {
        // The CT-e and trip pages read their mode through the CT-e's own query.
        if (abaCTeAtiva()) {
            carregarModoAtualCTe(*this);
        } else {
            const int item = edoc::carregarModoAtual(cliente, abaMDFeAtiva() ? QStringLiteral("mdfe") : kTipoNFe);
            if (item >= 0 && item < tela->comboModo->count()) {
                const QSignalBlocker bloqueio(tela->comboModo);
                tela->comboModo->setCurrentIndex(item);
                indiceModoPermitido = item;
            }
            tela->GroupBoxMotivoContingencia->setVisible(tela->comboModo->currentIndex() != 0);
        }
        exibirFalhaComunicacao(false, QString());
    } catch (const Exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está "
                                                    "ativo. [") +
                                         e.Message() + QLatin1Char(']'));
    }
}

void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo)
{
    tela->lblInfoCertificado->clear();
    tela->lblInfoDataCertificado->clear();
    tela->lblInfoDataCertificado->setStyleSheet(QString());
    tela->lblValidadeCertificado->setVisible(false);
    try {
        const QList<QPair<QString, QString>> valores{
            {QStringLiteral("grupo"), parametros.grupo.AsString()},
            {QStringLiteral("cnpj"), parametros.cnpj},
            {QStringLiteral("cidade"), parametros.cidade}};
        const char* caminho = tipo == QLatin1String("nfse") ? "vencimentoCertificadoCidade" : "vencimentoCertificado";
        const QString retorno = cliente.Get(MontaCaminho(caminho, tipo, valores)).trimmed();
        validaException(retorno, cliente.delimitador());
        if (retorno.isEmpty()) {
            tela->lblInfoCertificado->setText(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        tela->lblInfoDataCertificado->setText(retorno);
        tela->lblValidadeCertificado->setVisible(true);
        const QString aviso = AvisoVencimentoCertificado(DiasParaVencimento(retorno), parametros.qtdDiasNotificacao);
        tela->lblInfoCertificado->setText(aviso);
        if (!aviso.isEmpty())
            tela->lblInfoDataCertificado->setStyleSheet(QStringLiteral("color: red;"));
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
                                      "eDoc!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

// Q_Parametros of the current document's company when it is not open yet.
void TF_eDoc::abreParametros()
{
    if (db::Query* atual = documentoAtual(); atual && !parametros.encontrado)
        parametros = LeParametrosManager(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
}

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar)
{
    abreParametros();
    std::optional<int> intervalo;
    try {
        intervalo = IntervaloControleEpec(parametros.ativaControleEpec, parametros.controleEpecIntervalo);
    } catch (const Exception& e) {
        TimerStandBy.SetEnabled(false);
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    if (intervalo)
        TimerStandBy.SetInterval(*intervalo);
    else
        Habilitar = false;
    TimerStandBy.SetEnabled(Habilitar);
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& modo)
{
    abreParametros();
    if (modo.codigo != 1 || parametros.ativaControleEpec != 1)
        return;
    const int pendentes = ContagemEpecPendentes(parametros.codigoEmpresa);
    tela->lblTextoDocumentosPendentes->setText(
        QStringLiteral("Documentos em Contingência não Autorizados: %s (Transmitir)").replace(QLatin1String("%s"), QString::number(pendentes)));
    tela->pnlAlerta->setVisible(pendentes > 0);
    tela->pnlAlerta->setEnabled(pendentes > 0);
}

void TF_eDoc::AtribuiPropriedadesImpressora()
{
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, formularios, spooler,
                                  carregarPreferenciasUsuario(EntidadeDoUsuario()).impressora);
}

void TF_eDoc::atualizarStatusNFe()
{
    const TFormaEmissao modo = formaEmissaoNFe();
    if (pais5860() || !tela->btnAtualizaStatus->isEnabled() || modo.codigo == 5 || modo.codigo == 4)
        return;
    tela->btnAtualizaStatus->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
    try {
        const QString retorno = cliente.Get(MontaCaminho("status", kTipoNFe));
        if (verificarCertificadoVencido(retorno))
            return;
        // The failure panel's reset enables every button again; this one waits for the timer.
        tela->btnAtualizaStatus->setEnabled(false);
        const StatusTela status = validarStatus(retorno);
        listarModosNFe();
        if (status.itemModo >= 0) {
            const QSignalBlocker bloqueio(tela->comboModo);
            tela->comboModo->setCurrentIndex(status.itemModo);
        }
        tela->GroupBoxMotivoContingencia->setVisible(tela->comboModo->currentIndex() != 0);
        tela->lblAmbiente->setText(status.ambiente);
        tela->lblScan->setText(status.scan);
        tela->lblSefaz->setText(status.sefaz);
        const bool epec = status.itemModo == 3;
        if (!epec)
            validaException(retorno, cliente.delimitador());
        TimerAtualizaStatus.SetEnabled(!epec);
        tela->RichProgresso->clear();
    } catch (const Exception& e) {
        // The timer gives the button back only after a query that worked: after a failure
        // the user may ask again at once.
        tela->btnAtualizaStatus->setEnabled(true);
        throw Exception(e.Message());
    }
}

void TF_eDoc::btnAtualizaStatusClick()
{
    try {
        if (abaCTeAtiva())
            atualizarStatusCTe(*this);
        else if (!abaMDFeAtiva() && !abaNFSeAtiva())
            atualizarStatusNFe();
        else if (Operacoes.status)
            Operacoes.status(*this);
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
}

} // namespace torka::edoc
