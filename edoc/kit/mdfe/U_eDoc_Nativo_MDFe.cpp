// TF_eDoc_Nativo: the MDF-e page. Opening the screen on the manifests of key 16, the list and
// its selection, the mode list and its change on the MDF-e component, the status refresh, the
// send, resolve, closing, driver and observation buttons, and the manifests a load or trip
// shows. The rules are MDFeKit's (MDFeKit.h); this file hands it the screen.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/U_TORKA.h"
#include "edoc/frame/auxiliares/U_eDocObservacao.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/mdfe/TelaMDFe.h"
#include "platform/db/Database.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

namespace {

// Q_MDFe: the closed manifests under key 16, as the page lists them.
const char* const kListaMDFe =
    "SELECT 1 SEL, 'MDF' ESPECIE, M.ID_MDFE, M.CODIGO_EMPRESA, M.NUMERO_MDFE, M.SERIE, M.SITUACAO_MDFE, "
    "SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE, 'NF'), 1, 100) DESCRICAO_SITUACAO, "
    "SUBSTR(TORKA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(M.FORMA_EMISSAO, 1)), 1, 100) MODO, M.FORMA_EMISSAO, M.CHAVE_ACESSO, "
    "M.NUMERO_PROTOCOLO, M.SEQUENCIAL_ROMANEIO, M.TOTAL_VALOR_MERCADORIA_TRANSP, NVL(M.TOTAL_QUANTIDADE_CTE, 0) + "
    "NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC, "
    "'' LINHA_DIGITAVEL FROM TORKA.CLAUSULA_IN K, TORKA_FIS.MDFE M WHERE K.CHAVE = 16 AND M.ID_MDFE = K.NUMERO "
    "AND M.SITUACAO_ENCERRAMENTO = 'F' ORDER BY M.NUMERO_MDFE";

// Q_MDFeRomaneioViagem: the manifests of the load or trip (the managers' shared condition), none
// marked.
const char* const kMDFeRomaneioViagem =
    "SELECT 0 SEL, 'MDF' ESPECIE, M.ID_MDFE, M.CODIGO_EMPRESA, M.NUMERO_MDFE, M.SERIE, M.SITUACAO_MDFE, "
    "SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE, 'NF'), 1, 100) DESCRICAO_SITUACAO, "
    "SUBSTR(TORKA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(M.FORMA_EMISSAO, 1)), 1, 100) MODO, M.FORMA_EMISSAO, M.CHAVE_ACESSO, "
    "M.NUMERO_PROTOCOLO, M.SEQUENCIAL_ROMANEIO, M.TOTAL_VALOR_MERCADORIA_TRANSP, NVL(M.TOTAL_QUANTIDADE_CTE, 0) + "
    "NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC, "
    "'' LINHA_DIGITAVEL FROM TORKA_FIS.MDFE M WHERE " EDOC_MDFE_DA_VIAGEM "ORDER BY M.NUMERO_MDFE";

} // namespace

void TF_eDoc_Nativo::criaMDFe()
{
    Q_MDFeSelecionado.Name = QStringLiteral("Q_MDFeSelecionado");
    Q_MDFe.AfterOpen = [this](db::Dataset&) {
        if (db::Field* f = Q_MDFe.FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
        if (db::Field* f = Q_MDFe.FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
            f->SetDisplayFormat(QStringLiteral("#,0"));
    };
    TelaMDFeKit t;
    t.log = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); };
    t.limparLog = [this] { tela->RichProgresso->clear(); };
    t.aviso = [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); };
    t.erro = [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK); };
    t.confirma = [](const QString& texto) {
        return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
    };
    t.itemModo = [this] { return tela->comboModo->currentIndex(); };
    t.motivoContingencia = [this] { return lerMotivoContingencia(); };
    t.ordemGrade = [this] {
        QStringList numeros;
        if (Q_MDFe.Active())
            for (Q_MDFe.First(); !Q_MDFe.Eof(); Q_MDFe.Next())
                numeros << Q_MDFe.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString();
        return numeros;
    };
    t.selecionar = [this]() -> db::Query& { return *selecionarMDFe(); };
    t.reabrir = [this](db::Dataset& selecao) { reabrirSelecaoMDFe(selecao); };
    t.habilitarBotoes = [this](bool h) { tela->Panel1->setEnabled(h); };
    t.validaException = [this](const QString& retorno) { validaException(retorno); };
    t.dialogoCancelamento = [this](QString& justificativa) {
        if (!dialogoCancelamentoMDFe)
            return false;
        return dialogoCancelamentoMDFe(justificativa);
    };
    mdfe = std::make_unique<MDFeKit>(spdMDFe, cliente, std::move(t));
    pesquisarCondutor = [this] { return pesquisarCondutorMDFe(this); };
    tela->btnEncerra->OnClick = [this](QObject*) { btnEncerraClick(); };
    tela->btnInserirCondutor->OnClick = [this](QObject*) { btnInserirCondutorClick(); };
    tela->btnObservacaoMDFe->OnClick = [this](QObject*) { btnObservacaoMDFeClick(); };
}

void TF_eDoc_Nativo::gerenciarMDFe()
{
    mostraSoPagina(tela->TabSheetMDFe, true);
    for (QWidget* w : {static_cast<QWidget*>(tela->btnEncerra), static_cast<QWidget*>(tela->btnPreview),
                       static_cast<QWidget*>(tela->btnExporta)})
        w->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(tela->btnInserirCondutor), static_cast<QWidget*>(tela->btnComprovante),
                       static_cast<QWidget*>(tela->btnInutiliza), static_cast<QWidget*>(tela->btnDocumentos),
                       static_cast<QWidget*>(tela->btnTermoCompromisso), static_cast<QWidget*>(tela->BtnCertificados)})
        w->setVisible(false);
    tela->LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    tela->LblDanfeDacte->move(350, tela->LblDanfeDacte->y());
    tela->btnPreview->move(350, tela->btnPreview->y());
    tela->btnImprime->move(tela->btnPreview->isVisibleTo(this) ? tela->btnPreview->x() + tela->btnPreview->width() + 5
                                                                : tela->btnPreview->x(),
                           tela->btnImprime->y());
    Q_MDFe.Close();
    Q_MDFe.SQL().SetText(QString::fromLatin1(kListaMDFe));
    Q_MDFe.Open();
    if (Q_MDFe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::MsgDlgType::Warning,
                       ui::mbOK);
        return;
    }
    tela->cxGridDBTVMDFe->SetColumns({[] {
                                          ui::GridColumn c = ui::GridColumn::Of("SEL", "", 24);
                                          c.CheckBox = true;
                                          return c;
                                      }(),
                                      ui::GridColumn::Of("SERIE", "Série", 50), ui::GridColumn::Of("NUMERO_MDFE", "MDF-e", 90),
                                      ui::GridColumn::Of("DESCRICAO_SITUACAO", "Situação", 160),
                                      ui::GridColumn::Of("MODO", "Modo", 110),
                                      ui::GridColumn::Of("TOTAL_QUANTIDADE_DOC", "Documentos", 80),
                                      ui::GridColumn::Of("TOTAL_VALOR_MERCADORIA_TRANSP", "Valor", 100),
                                      ui::GridColumn::Of("CHAVE_ACESSO", "Chave de Acesso", 300)});
    abrirParametros();
    servicosTela->VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    carregarMotivosContingencia(parametros.motivosContingencia);
    carregarModosMDFe();
    {
        const QSignalBlocker semMudanca(tela->comboModo);
        tela->comboModo->setCurrentIndex(0);
    }
    try {
        consultarStatusServicoMDFe();
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
    tela->GroupBoxMotivoContingencia->setVisible(spdMDFe.ModoOperacao != edoc_kit::moNormal);
    tela->lblAmbiente->setText(spdMDFe.Ambiente == edoc_kit::akProducao ? QStringLiteral("Produção")
                                                                        : QStringLiteral("Homologação"));
    ShowModal();
}

void TF_eDoc_Nativo::carregarModosMDFe()
{
    const QSignalBlocker semMudanca(tela->comboModo);
    tela->comboModo->clear();
    tela->comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("Contingência")});
}

void TF_eDoc_Nativo::alterarModoMDFe(const QString& Modo)
{
    try {
        const QString modo = Modo.toUpper();
        if (modo == u"NORMAL") {
            spdMDFe.ModoOperacao = edoc_kit::moNormal;
            tela->ComboBoxMotivoContingencia->setCurrentIndex(-1);
        } else if (modo == u"CONTINGENCIA") {
            spdMDFe.ModoOperacao = edoc_kit::moContingencia;
        }
        tela->GroupBoxMotivoContingencia->setVisible(spdMDFe.ModoOperacao != edoc_kit::moNormal);
        ui::MessageDlg(spdMDFe.ModoOperacao != edoc_kit::moNormal
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + Modo +
                                 QStringLiteral("\rInforme o Motivo da Contingência.")
                           : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                       ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_eDoc_Nativo::atualizarStatusMDFe()
{
    if (!tela->btnAtualizaStatus->isEnabled())
        return;
    try {
        tela->btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        consultarStatusServicoMDFe();
        const QDateTime vencimento = spdMDFe.VencimentoCertificado();
        if (!vencimento.isValid() || dataServidor() <= vencimento)
            TimerAtualizaStatus.SetEnabled(true);
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

db::Query* TF_eDoc_Nativo::selecionarMDFe()
{
    if (Q_MDFe.Active())
        InsereSelecionados(Q_MDFe, QStringLiteral("ID_MDFE"), 1);
    else
        LimpaClausulaIn(1);
    abrirSelecaoMDFeKit(Q_MDFeSelecionado);
    return &Q_MDFeSelecionado;
}

void TF_eDoc_Nativo::reabrirSelecaoMDFe(db::Dataset& selecao)
{
    try {
        db::Query* lista = queryDocumentoAtual();
        if (!lista)
            lista = &Q_MDFe;
        lista->Close();
        lista->Open();
        try {
            for (selecao.First(); !selecao.Eof(); selecao.Next()) {
                if (!lista->Locate(QStringLiteral("ID_MDFE"), selecao.FieldByName(QStringLiteral("ID_MDFE")).Value()))
                    continue;
                lista->Edit();
                lista->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
                lista->Post();
            }
        } catch (const Exception&) {
            // A row that cannot be marked ends the marking; the list is read again all the same.
        }
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::black);
    }
}

void TF_eDoc_Nativo::marcarTodosMDFe(int Valor)
{
    Q_MDFe.Close();
    Q_MDFe.Open();
    MarcaLinhas(Q_MDFe, Valor == 1 ? Marcacao::Todos : Marcacao::Nenhum);
}

void TF_eDoc_Nativo::inverterSelecaoMDFe() { MarcaLinhas(Q_MDFe, Marcacao::Inverter); }

void TF_eDoc_Nativo::enviarMDFe() { mdfe->enviarMDFe(*selecionarMDFe()); }

void TF_eDoc_Nativo::resolverLoteMDFe() { mdfe->resolverLoteMDFe(*selecionarMDFe()); }

void TF_eDoc_Nativo::btnEncerraClick()
{
    if (abaMDFeAtiva())
        mdfe->encerrarFacade();
}

void TF_eDoc_Nativo::btnInserirCondutorClick()
{
    selecionarMDFe();
    const Variant codigo = pesquisarCondutor ? pesquisarCondutor() : Variant();
    if (codigo.isNull())
        return;
    try {
        mdfe->inserirCondutorMDFe(codigo);
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
}

void TF_eDoc_Nativo::btnObservacaoMDFeClick()
{
    db::Query* selecao = selecionarMDFe();
    if (!mdfe->verificaSelecaoObservacoesMDFe(*selecao))
        return;
    db::Query observacoes;
    abrirObservacaoMDFe(observacoes, selecao->FieldByName(QStringLiteral("ID_MDFE")).Value());
    EditaObservacoes(this, this, observacoes, selecao->FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString());
}

void TF_eDoc_Nativo::verificarMDFeViagem(int SequencialRomaneio, int IdCteViagem)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_MDFE FROM (") + QString::fromLatin1(kMDFeRomaneioViagem) + u')');
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(SequencialRomaneio);
    q.ParamByName(QStringLiteral("ID_CTE_VIAGEM")).SetAsInteger(IdCteViagem);
    q.Open();
    if (!q.Eof())
        habilitaEdocViagem(SequencialRomaneio, IdCteViagem);
}

void TF_eDoc_Nativo::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem)
{
    Q_MDFe.Close();
    Q_MDFe.SQL().SetText(QString::fromLatin1(kMDFeRomaneioViagem));
    Q_MDFe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(sequencial_romaneio);
    Q_MDFe.ParamByName(QStringLiteral("ID_CTE_VIAGEM")).SetAsInteger(id_cte_viagem);
    Q_MDFe.Open();
    if (!Q_MDFe.IsEmpty())
        tela->PageControl1->setTabVisible(tela->PageControl1->indexOf(tela->TabSheetMDFe), true);
}

void TF_eDoc_Nativo::Q_ViagemAfterScroll()
{
    if (visivel(tela->TabSheetRomaneio) || !Q_Viagem.Active() || Q_Viagem.IsEmpty())
        return;
    const db::Field* campo = Q_Viagem.FindField(QStringLiteral("ID_CTE_VIAGEM"));
    if (!campo)
        return;
    const int viagem = campo->AsInteger();
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    v_sequencial_viagem_selecionada = viagem;
    verificarMDFeViagem(0, viagem);
}

} // namespace torka::edoc
