#include "edoc/server/formulario/FormularioManager.h"

#include "edoc/frame/auxiliares/CancelamentoManager.h"
#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"
#include "edoc/frame/layout/FormulariosImpressora.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/formulario/CancelamentoFormulario.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

namespace torka::edoc {

namespace {

void mensagem(const QString& texto, ui::MsgDlgType tipo) { ui::MessageDlg(texto, tipo, ui::mbOK); }

} // namespace

ImpressaoFormularioManager::ImpressaoFormularioManager(TF_eDoc& gerenciador) : QObject(&gerenciador), t_(gerenciador)
{
    setObjectName(QStringLiteral("ImpressaoFormulario"));
    imprime = [this](report::Report& relatorio) {
        ImprimeNoFormulario(relatorio, carregarPreferenciasUsuario(EntidadeDoUsuario()).impressora, t_.formularios, t_.spooler);
    };
}

void ImpressaoFormularioManager::btnImprimeNotaClick()
{
    db::Query* notas = t_.selecionarNFe();
    if (!notas)
        return;
    ImpressaoFormulario impressao;
    impressao.aviso = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Warning); };
    impressao.erro = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Error); };
    impressao.confirmaNumero = [this](const QString& numero) {
        TF_eDocValidaNumeroNota confirmacao(&t_);
        confirmacao.v_numero_nota = numero.toDouble();
        return confirmacao.ShowModal() == ui::mrOk;
    };
    impressao.criarPipelinesNotaFormulario = [this](double id) { return dados.criarPipelines(id); };
    impressao.removerPipelinesNotaFormulario = [this] { dados.removerPipelines(); };
    impressao.imprime = imprime;
    impressao.atribuiPropriedadesImpressora = [this] { t_.AtribuiPropriedadesImpressora(); };
    try {
        impressao.imprimirNotasFormulario(NotasDaSelecao(*notas));
    } catch (const Exception& e) {
        // Shown, not swallowed: the invoices printed so far stay printed.
        dados.removerPipelines();
        t_.exibirLog(e.Message(), Qt::red);
        mensagem(e.Message(), ui::MsgDlgType::Error);
    }
    t_.reselecionarDocumentos(*notas);
}

void ImpressaoFormularioManager::cancelarImpressao(int pImprime)
{
    db::Query* selecao = t_.selecionarNFe();
    if (!selecao)
        return;
    Ui::TF_eDoc& u = *t_.tela;
    const ControlesImpressao controles{u.BtnCancelaIntegral, u.BtnCancelaFormulario, u.btnDocumentosPy, u.btnComprovantePy,
                                       [&u] { return u.PageControl1->currentWidget() == u.TabSheetRomaneio; }};
    ComCancelamentoNFe(t_, *selecao, [&](CancelamentoNFe& cancelamento) {
        // The dialog opens with the button's reprint.
        const auto defineImprime = [&cancelamento](int p) { cancelamento.estado.tipoReimpressao = QString::number(p); };
        edoc::cancelarImpressao(cancelamento, *selecao, pImprime, controles, defineImprime,
                                [this](const QString& texto) { t_.exibirLog(texto, Qt::red); });
        if (cancelamento.estado.confirmado && u.PageControl1->currentWidget() == u.TabSheetNFe) {
            u.GroupCancelamento->setVisible(true);
            if (QWidget* protocolo = t_.findChild<QWidget*>(QStringLiteral("PnlProtocolo")))
                protocolo->setVisible(false);
            u.GroupCancelamento->resize(u.GroupCancelamento->width(), 50);
        }
    });
}

void LigaImpressaoFormulario(TF_eDoc& t)
{
    auto* impressao = new ImpressaoFormularioManager(t);
    Ui::TF_eDoc& u = *t.tela;
    u.btnImprimeNota->OnClick = [impressao](QObject*) { impressao->btnImprimeNotaClick(); };
    u.BtnCancelaIntegral->OnClick = [impressao](QObject*) { impressao->cancelarImpressao(0); };
    u.BtnCancelaFormulario->OnClick = [impressao](QObject*) { impressao->cancelarImpressao(1); };
}

} // namespace torka::edoc

#include "moc_FormularioManager.cpp"
