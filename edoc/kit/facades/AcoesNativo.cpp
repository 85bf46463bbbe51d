#include "edoc/kit/facades/AcoesNativo.h"

#include "core/U_TORKA.h"
#include "edoc/frame/auxiliares/U_Inutilizacao_eDoc.h"
#include "edoc/frame/auxiliares/U_eDocNFeCancelamento.h"
#include "edoc/frame/auxiliares/U_eDocSetaChaveNFSe.h"
#include "edoc/kit/cancelamento/PassosCancelamentoKit.h"
#include "edoc/server/ClienteManager.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTextEdit>

#include <utility>

namespace torka::edoc {

AcoesNativo::AcoesNativo(TelaAcoesNativo dados)
    : tela_(std::move(dados)),
      nfse(*tela_.cliente, [this](const QString& t, const QColor& c) { tela_.exibirLog(t, c); },
           [](const QString& t) { ui::MessageDlg(t, ui::MsgDlgType::Warning, ui::mbOK); }),
      impressao([this](const QString& t, const QColor& c) { tela_.exibirLog(t, c); },
                [](const MensagemFinal& m) { ui::MessageDlg(m.texto, m.tipo, ui::mbOK); }),
      gerenciadores([this](const QString& t, const QColor& c) { tela_.exibirLog(t, c); }),
      recebido([this](const QString& t, const QColor& c) { tela_.exibirLog(t, c); })
{
    TelaAcoesNativo& tela = tela_;
    auto habilita = [this](bool h) { habilitarBotoes(h); };
    nfse.habilitarBotoes = impressao.habilitarBotoes = gerenciadores.habilitarBotoes = habilita;
    nfse.confirma = [](const QString& p) {
        return ui::MessageDlg(p, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    // The verification key the municipality did not return, typed for the note of the reply line.
    nfse.informarChaveNFSe = [&tela](const QString& numero) {
        InformarChaveNFSe(tela.janela, numero, tela.parametros->codigoEmpresa);
    };
    nfse.reselecionarDocumentos = [this](db::Dataset&) {
        tela_.Q_NFSe->Close();
        tela_.Q_NFSe->Open();
    };
    impressao.nfe = tela.spdNFe;
    impressao.cte = tela.spdCTe;
    impressao.mdfe = tela.spdMDFe;
    impressao.nfse = &nfse;
    gerenciadores.nfe = tela.spdNFe;
    gerenciadores.cte = tela.spdCTe;
    gerenciadores.nfse = &nfse;
    gerenciadores.validaException = [&tela](const QString& t) { tela.validaException(t); };
    gerenciadores.dialogoCancelamento = [this, &tela](const QString& tipoNota) {
        auto* pagina = tela.u->TabSheetRomaneio;
        const bool romaneio = tela.u->PageControl1->currentWidget() == pagina;
        tela.cancelamento->cancelamento_nota = false;  // only this dialog's OK cancels
        EstadoCancelamentoKit resposta;
        {
            TF_eDocNFeCancelamento dialogo(tela.janela, tela.Q_NFeSelecionada, tela.Q_ParametrosVendas, romaneio,
                                           [&tela](TF_eDocNFeCancelamento& d) {
                                               tela.dadosCancelamento(d.MemoJustificativaCancelamento->toPlainText(),
                                                                      d.vMotivoCancelamento, d.vReimprime,
                                                                      d.vRecepcaoFisica, d.vPedidoDestino, d.vCancelar);
                                           });
            dialogo.MemoJustificativaCancelamento->clear();
            dialogo.validaReimpressao(tipoNota);
            dialogo.imprime = tela.cancelamento->reimprime;  // a printed invoice's: 0 "Integral", 1 "Formulário"
            dialogo.ShowModal();
            resposta = *tela.cancelamento;
        }
        // The dialog reports again when it is released, never as confirmed: the documents are
        // cancelled after it is gone, on the answer its OK gave.
        *tela.cancelamento = resposta;
        cancelamentoConfirmado_ = resposta.cancelamento_nota;
        return cancelamentoConfirmado_;
    };

    TelaFacades t;
    t.tipoAba = [this] { return tipoAba(); };
    t.modoRecebido = [&tela] { return ModoDocumentoRecebido(*tela.Q_NotasDestinadas, *tela.vIdentificador); };
    t.selecionarNFe = [&tela] { return static_cast<db::Dataset*>(tela.selecionarNFe()); };
    t.selecionarNFSe = [this] { return static_cast<db::Dataset*>(selecionarNFSe()); };
    t.selecionarCTe = [&tela] { return static_cast<db::Dataset*>(tela.selecionarCTe()); };
    t.selecionarMDFe = [&tela] { return static_cast<db::Dataset*>(tela.selecionarMDFe()); };
    t.log = [&tela](const QString& x, const QColor& c) { tela.exibirLog(x, c); };
    t.limparLog = [&tela] { tela.u->RichProgresso->clear(); };
    t.habilitarBotoes = habilita;
    t.confirma = nfse.confirma;
    t.aviso = tela.avisoSelecao();
    t.mensagem = [](const QString& x, ui::MsgDlgType tipo) { ui::MessageDlg(x, tipo, ui::mbOK); };
    t.escolherPasta = [] {
        QString pasta;
        return ui::SelectFolder(QStringLiteral("Selecione a pasta"), pasta) ? pasta : QString();
    };
    t.verificaCancelamento = [&tela](db::Dataset& s, QString& tipoNota) {
        const bool ok = tela.verificaSelecaoCancelamento(s);
        tipoNota = tela.cancelamento->tipoNota;
        return ok;
    };
    t.verificaCancelamentoCTe = [&tela](db::Dataset& s, QString& tipoNota) {
        const bool ok = tela.verificaSelecaoCancelamentoCTe(s);
        tipoNota = tela.cancelamento->tipoNota;
        return ok;
    };
    t.utilizaNFe = [&tela] {
        return !tela.Q_ParametrosVendas->Active() || tela.Q_ParametrosVendas->IsEmpty() ||
               tela.Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE")).AsInteger() != 0;
    };
    t.enviarEmailBoleto = [&tela] { return tela.parametros->enviarEmailBoleto == 1; };
    t.utilizaMonitoramento = [&tela] { return *tela.utilizaSistemaMonitoramento; };
    // The cancellation group of the NF-e tab, once the dialog confirmed a cancellation there.
    t.mostrarGrupoCancelamento = [this, &tela] {
        if (cancelamentoConfirmado_ && tela.u->PageControl1->currentWidget() == tela.u->TabSheetNFe)
            tela.u->GroupCancelamento->setVisible(true);
    };
    t.reselecionar = [this](TipoAba) {
        if (db::Query* q = listaAtiva()) {
            q->Close();
            q->Open();
        }
    };
    t.abrirInutilizacao = [&tela](bool notaServico, InutilizacaoKit kit) {
        TF_Inutilizacao_eDoc inutilizacao(tela.janela);
        inutilizacao.setarTipoInutilizacao(notaServico ? 1 : 0);
        inutilizacao.Roteiro.kit = std::move(kit);
        inutilizacao.ShowModal();
    };
    facades = std::make_unique<FacadesKit>(std::move(t), impressao, gerenciadores, nfse, *tela.spdNFe);
    ligarDocumentoRecebido();

    Ui::TF_eDoc_Nativo* u = tela.u;
    u->b_SelecionarTodos->OnClick = [this](QObject*) { marcar(Marcacao::Todos); };
    u->b_DesmarcarTodos->OnClick = [this](QObject*) { marcar(Marcacao::Nenhum); };
    u->b_InverterSelecao->OnClick = [this](QObject*) { marcar(Marcacao::Inverter); };
    u->btnImprime->OnClick = [this](QObject*) { prepararNFSe(), facades->imprimeFacade(); };
    u->btnPreview->OnClick = [this](QObject*) { prepararNFSe(), facades->previewFacade(); };
    u->btnExporta->OnClick = [this](QObject*) { prepararNFSe(), facades->exportarXmlFacade(); };
    u->btnCancela->OnClick = [this](QObject*) { prepararNFSe(), facades->cancelarFacade(); };
    u->btnReenvia->OnClick = [this](QObject*) { prepararNFSe(), btnReenviaClick(); };
    u->btnInutiliza->OnClick = [this](QObject*) { btnInutilizaClick(); };
}

void AcoesNativo::ligarDocumentoRecebido()
{
    TelaAcoesNativo& tela = tela_;
    recebido.limparLog = [&tela] { tela.u->RichProgresso->clear(); };
    recebido.salvarComo = [&tela](const QString& filtro, const QString& proposto) {
        ui::SaveDialog salvar(tela.janela, QStringLiteral("SalvarXMLDFe"));
        salvar.Filter = filtro;
        salvar.FileName = proposto;
        return salvar.Execute() ? salvar.FileName : QString();
    };
    recebido.mensagem = [](const QString& texto, bool aviso) {
        ui::MessageDlg(texto, aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Information, ui::mbOK);
    };
    recebido.roteiro.pdfDoXml = true;
    recebido.roteiro.abaNFSeAtiva = [this] { return tipoAba() == TipoAba::NFSe; };
    recebido.roteiro.pdf = [this, &tela](const DocumentoRecebido& d, const XmlRecebido* xml) {
        // A document the company received carries its issuer's name, not the company's logo.
        if (d.especie != u"CTE") {
            tela.spdNFe->DanfeSettings.LogotipoEmitente.clear();
            return impressao.exportarDanfe(d.chave, xml->xml);
        }
        tela.spdCTe->DacteSettings.LogotipoEmitente.clear();
        const QString arquivo = ClienteManager::GetNomeDiretorioTemp() + DigitosDaChave(d.chave) + QStringLiteral(".pdf");
        tela.spdCTe->ExportarDACTEParaPDF(xml->xml, QString(), arquivo, true);
        return arquivo;
    };
    facades->gerenciaNotaDestinada = [this, &tela](OperacaoRecebido operacao) {
        recebido.gerenciaNotaDestinada(LeDocumentoRecebido(*tela.Q_NotasDestinadas), operacao);
    };
}

void AcoesNativo::enviarNFSe(bool envio)
{
    prepararNFSe();
    if (!tela_.verificaSelecaoEnvio(envio ? QStringLiteral("E") : QStringLiteral("R")))
        return;
    db::Query* selecao = selecionarNFSe();
    envio ? nfse.enviarNFSe(*selecao) : nfse.resolverNFSe(*selecao);
}

TipoAba AcoesNativo::tipoAba() const
{
    if (tela_.abaMDFeAtiva())
        return TipoAba::MDFe;
    if (tela_.abaCTeAtiva())
        return TipoAba::CTe;
    const ui::PageControl* pc = tela_.u->PageControl1;
    if (pc->isTabVisible(pc->indexOf(tela_.u->TabSheetNFSe)) && pc->currentWidget() == tela_.u->TabSheetNFSe)
        return TipoAba::NFSe;
    return TipoAba::NFe;
}

db::Query* AcoesNativo::listaAtiva()
{
    const ui::PageControl* pc = tela_.u->PageControl1;
    auto visivel = [pc](QWidget* p) { return pc->isTabVisible(pc->indexOf(p)); };
    if (visivel(tela_.u->TabSheetOrdemCompra))
        return tela_.Q_OrdemCompra;
    if (visivel(tela_.u->TabSheetRomaneio))
        return tela_.Q_Romaneio;
    if (visivel(tela_.u->TabSheetViagem))
        return tela_.Q_Viagem;
    if (visivel(tela_.u->TabSheetCTe))
        return tela_.Q_Cte;
    if (visivel(tela_.u->TabSheetMDFe))
        return tela_.Q_MDFe;
    if (visivel(tela_.u->TabSheetNFSe))
        return tela_.Q_NFSe;
    return nullptr;
}

void AcoesNativo::marcar(Marcacao marcacao)
{
    db::Query* q = listaAtiva();
    if (!q || !q->Active())
        return;
    if (marcacao != Marcacao::Inverter) {
        q->Close();
        q->Open();
    }
    int limite = -1;
    if (marcacao == Marcacao::Todos && q == tela_.Q_Romaneio && q->RecordCount() > kLimiteNotasRomaneio &&
        ui::MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        limite = kLimiteNotasRomaneio;
    MarcaLinhas(*q, marcacao, limite);
}

db::Query* AcoesNativo::selecionarNFSe()
{
    InsereSelecionados(*tela_.Q_NFSe, QStringLiteral("ID_NOTA_FISCAL"), 1);
    tela_.Q_NFeSelecionada->Close();
    tela_.Q_NFeSelecionada->Open();
    return tela_.Q_NFeSelecionada;
}

void AcoesNativo::prepararNFSe()
{
    nfse.cidade = tela_.parametros->cidade;
    nfse.cnpj = tela_.cliente->cnpj();
    nfse.configuracao = LeConfiguracaoNFSe(tela_.parametros->codigoEmpresa);
    nfse.impressora = impressoraTX2(carregarPreferenciasUsuario(EntidadeDoUsuario()));
    impressao.impressora = *tela_.FNomeImpressora;
    impressao.nfce = *tela_.FIs_NFCe ? tela_.spdNFCe->get() : nullptr;
    impressao.caminhoRtm = gerenciadores.caminhoRtm = *tela_.Caminho_RTM;
}

void AcoesNativo::habilitarBotoes(bool habilitar, bool manterDocumentos)
{
    // One list of the action and document buttons: the screen services'.
    if (tela_.habilitarBotoes)
        tela_.habilitarBotoes(habilitar, manterDocumentos);
}

void AcoesNativo::btnReenviaClick()
{
    facades->reenviarEmailFacade();
    tela_.enviarEmailsRomaneio();
}

void AcoesNativo::btnInutilizaClick()
{
    tela_.u->RichProgresso->clear();
    facades->inutilizarFacade();
}

} // namespace torka::edoc
