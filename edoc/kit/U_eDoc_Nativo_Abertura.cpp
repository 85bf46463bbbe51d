// TF_eDoc_Nativo: the entries that open the screen on its lists (one NF-e, the loads, a
// livestock purchase order; the CT-e, trip, MDF-e and NFS-e pages), with the common set-up of
// the NF-e lists: the company's parameters, the mode list, the service status, the
// environment and the contingency reasons.
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/server/OrdemCompraGado.h"

#include "edoc/kit/facades/AcoesNativo.h"

#include "core/U_TORKA.h"
#include "edoc/kit/nfce/CuponsKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "edoc/server/U_eDoc.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QSignalBlocker>

namespace torka::edoc {

namespace {

const QString kSemDocumento = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");
const QString kNaoEncontrado = QStringLiteral("Não foi encontrado nenhum documento eletrônico a ser gerenciado");

void Reabre(db::Query& q)
{
    q.Close();
    q.Open();
}

// Empties a key of TORKA.CLAUSULA_IN when the entry ends, however it ends.
struct EsvaziaChave {
    int chave;
    ~EsvaziaChave()
    {
        try {
            LimpaClausulaIn(chave);
        } catch (const Exception&) {
            // The next entry that fills the key empties it first.
        }
    }
};

} // namespace

void TF_eDoc_Nativo::mostraSoPagina(QWidget* pagina, bool listas)
{
    ui::PageControl* pc = tela->PageControl1;
    const QSignalBlocker semMudanca(pc);
    for (int i = 0; i < pc->count(); ++i)
        pc->setTabVisible(i, pc->widget(i) == pagina);
    pc->setCurrentWidget(pagina);
    tela->btnExportaRomaneioExcel->setVisible(pagina == tela->TabSheetRomaneio);
    tela->Panel4->setVisible(listas);
    pais5860_.reset();
}

void TF_eDoc_Nativo::parametrosVendas(int empresa)
{
    Q_ParametrosVendas.Close();
    Q_ParametrosVendas.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    Q_ParametrosVendas.Open();
    auto um = [this](const char* campo) {
        return !Q_ParametrosVendas.Eof() && Q_ParametrosVendas.FieldByName(QString::fromLatin1(campo)).AsInteger() == 1;
    };
    utilizaSistemaMonitoramento = um("UTILIZA_MONITORAMENTO_VIAGEM");
    utilizaIntegracaoSafeTrace = um("INTEGRA_SAFE_TRACE");
}

bool TF_eDoc_Nativo::utilizaNFe()
{
    return Q_ParametrosVendas.Active() && !Q_ParametrosVendas.Eof() &&
           Q_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_NFE")).AsInteger() == 1;
}

// The company prints its invoices on forms: only the printing panel.
void TF_eDoc_Nativo::layoutSoImpressao()
{
    tela->Panel1->setVisible(false);
    tela->pnlVerificaCertificado->setVisible(false);
    tela->Pnl_Impressao->setVisible(true);
    resize(width(), 607 - tela->Panel1->height());
    tela->BtnCancelaFormulario->setEnabled(false);
}

void TF_eDoc_Nativo::preparaTela()
{
    abrirParametros();
    carregarModosNFe();
    tela->comboModo->setCurrentIndex(0);
    consultarStatusServicoNFe();
    linhasModoStatus();
    carregarMotivosContingencia(parametros.motivosContingencia);
    servicosTela->VerificaVencimentoCertificado(QStringLiteral("nfe"));
}

// The contingency box and the environment of the component of the list (the NFC-e's for a coupon).
void TF_eDoc_Nativo::linhasModoStatus()
{
    const edoc_kit::ComponenteKit* componente = &spdNFe;
    bool contingencia = spdNFe.ModoOperacao != edoc_kit::moNormal;
    if (FIs_NFCe && spdNFCe) {
        carregarModosNFCe();
        tela->lblSefaz->setText(ConsultaStatusNFCe(statusKit.nfce));
        componente = spdNFCe.get();
        contingencia = false;
    }
    tela->GroupBoxMotivoContingencia->setVisible(contingencia);
    tela->lblAmbiente->setText(componente->Ambiente == edoc_kit::akProducao ? QStringLiteral("Produção")
                                                                            : QStringLiteral("Homologação"));
    cupons->lblAmbiente = tela->lblAmbiente->text();
}

bool TF_eDoc_Nativo::casoDFe()
{
    return vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
           Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA")).AsInteger() == 1;
}

void TF_eDoc_Nativo::mostraDFe()
{
    ui::PageControl* pc = tela->PageControl1;
    {
        const QSignalBlocker semMudanca(pc);
        pc->setTabVisible(pc->indexOf(tela->TabSheetNFe), false);
        pc->setTabVisible(pc->indexOf(tela->TabSheetDFe), true);
        pc->setCurrentWidget(tela->TabSheetDFe);
    }
    tela->comboModo->setEnabled(false);
    tela->Panel1->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(tela->pnlVerificaCertificado), static_cast<QWidget*>(tela->Pnl_Impressao),
                       static_cast<QWidget*>(tela->GroupCancelamento), static_cast<QWidget*>(tela->GroupBoxEdoc),
                       static_cast<QWidget*>(tela->lblOperacoes), static_cast<QWidget*>(tela->lblExtras)})
        w->setVisible(false);
    for (ui::SpeedButton* b : tela->Panel1->findChildren<ui::SpeedButton*>())
        b->setVisible(b == tela->btnPreview || b == tela->btnImprime || b == tela->btnExporta);
    const QString especie = Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE")).AsString().toUpper();
    if (especie == QLatin1String("NFE")) {
        tela->LblDanfeDacte->setText(QStringLiteral("DANFE"));
        pc->setTabText(pc->indexOf(tela->TabSheetDFe), QStringLiteral(" NFe "));
    } else if (especie == QLatin1String("CTE")) {
        tela->LblDanfeDacte->setText(QStringLiteral("DACTE"));
        pc->setTabText(pc->indexOf(tela->TabSheetDFe), QStringLiteral(" CTe "));
    }
    tela->LblDanfeDacte->move(14, tela->LblDanfeDacte->y());
    tela->btnImprime->move(11, tela->btnImprime->y());
    tela->btnPreview->move(90, tela->btnPreview->y());
    tela->btnExporta->setGeometry(169, tela->btnExporta->y(), 75, tela->btnExporta->height());
    if (utilizaNFe()) {
        abrirParametros();
        tela->pnlVerificaCertificado->setVisible(true);
        tela->Pnl_Impressao->setVisible(false);
        resize(width(), 531);
    }
}

TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal)
{
    TNFe resultado;
    mostraSoPagina(tela->TabSheetNFe, false);
    tela->btnComprovante->setVisible(true);
    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    Q_NotasDestinadas.Close();
    if (vIdentificador == kIdentificadorNotaEntrada) {
        Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
    if (Q_NFe.IsEmpty() && !casoDFe()) {
        ui::MessageDlg(kNaoEncontrado, ui::MsgDlgType::Warning, ui::mbOK);
        Close();
        return resultado;
    }
    FIs_NFCe = !Q_NFe.IsEmpty() && Q_NFe.FieldByName(QStringLiteral("MODELO")).AsString() == QLatin1String("65");
    spdNFCe.reset();
    if (FIs_NFCe && criaComponenteNFCe)
        spdNFCe = criaComponenteNFCe(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    abrirParametros();
    parametrosVendas(parametros.codigoEmpresa);
    // A settlement's entry note whose order still has ICMS collection guides is not cancelled.
    V_ExistGuiaRecolhimento =
        !Q_NFe.IsEmpty() && notaComGuiaRecolhimento(Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
    if (casoDFe()) {
        mostraDFe();
        carregarModosNFe();
        consultarStatusServicoNFe();
        linhasModoStatus();
        ShowModal();
    } else {
        tela->GroupCancelamento->setVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C"));
        if (!utilizaNFe()) {
            layoutSoImpressao();
        } else {
            preparaTela();
            tela->pnlVerificaCertificado->setVisible(true);
            tela->Panel1->setVisible(true);
            tela->Pnl_Impressao->setVisible(false);
            resize(width(), 605);
        }
        ShowModal();
    }
    // The note as it is now: an action may have changed it without refreshing the list's row.
    if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        db::Query nota;
        nota.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO, SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(SITUACAO, "
                                          "'NF'), 1, 100) FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"));
        nota.ParamByName(QStringLiteral("id")).SetValue(Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
        nota.Open();
        if (!nota.Eof()) {
            resultado.id_nota = nota.Fields(0).AsInteger();
            resultado.situacao = nota.Fields(1).AsString();
            resultado.descricao_situacao = nota.Fields(2).AsString();
        }
    }
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

void TF_eDoc_Nativo::gerenciarRomaneio()
{
    const EsvaziaChave chave14{14};
    mostraSoPagina(tela->TabSheetRomaneio, true);
    tela->btnExportaRomaneioExcel->setVisible(true);
    tela->btnComprovante->setVisible(true);
    Reabre(Q_Romaneio);
    if (Q_Romaneio.IsEmpty())
        return;
    abrirParametros();
    parametrosVendas(parametros.codigoEmpresa);
    if (!utilizaNFe()) {
        layoutSoImpressao();
    } else {
        tela->pnlVerificaCertificado->setVisible(true);
        preparaTela();
        tela->Panel1->setVisible(true);
        tela->Pnl_Impressao->setVisible(false);
        resize(width(), 600);
    }
    ShowModal();
    if (!Q_Romaneio.IsEmpty())
        Q_Romaneio.Edit();
    carregarModosNFe();
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra)
{
    mostraSoPagina(tela->TabSheetOrdemCompra, true);
    tela->btnComprovante->setVisible(false);
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsInteger(id_ordem_compra);
    Q_OrdemCompra.Open();
    if (Q_OrdemCompra.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
    } else {
        preparaTela();
        // The order's notes are not cancelled while its slaughter is in a closed SIGSIF report
        // or ICMS collection guides are linked to it.
        V_ValidaSigSifApuracaoFechamentoAbate = possuiAbateApurado(id_ordem_compra);
        V_ExistGuiaRecolhimento =
            verificaGuiaRecolhimento(id_ordem_compra, Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
        ShowModal();
        Q_OrdemCompra.Edit();
        carregarModosNFe();
    }
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
}

void TF_eDoc_Nativo::gerenciarCTe()
{
    mostraSoPagina(tela->TabSheetCTe, true);
    Reabre(Q_Cte);
    if (Q_Cte.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    preparaPaginaCTe();
    ShowModal();
}

void TF_eDoc_Nativo::gerenciarViagem()
{
    const EsvaziaChave chave14{14};
    mostraSoPagina(tela->TabSheetViagem, true);
    Reabre(Q_Viagem);
    if (Q_Viagem.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico a ser gerenciado"), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    preparaPaginaCTe();
    // The trip's e-documents when it has invoiced documents.
    ganchos.habilitaEdocViagem(Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger());
    ShowModal();
}

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal)
{
    mostraSoPagina(tela->TabSheetNFSe, true);
    tela->btnComprovante->setVisible(false);
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    if (Q_NFSe.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    abrirParametros();
    servicosTela->VerificaVencimentoCertificado(QStringLiteral("nfse"));
    aplicaModos(ModosNFCe());
    parametrosVendas(parametros.codigoEmpresa);
    if (!utilizaNFe()) {
        layoutSoImpressao();
    } else {
        tela->Panel1->setVisible(true);
        tela->Pnl_Impressao->setVisible(false);
        resize(width(), 600);
    }
    acoes->prepararNFSe();
    ShowModal();
}

} // namespace torka::edoc
