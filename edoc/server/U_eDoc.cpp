#include "edoc/server/U_eDoc.h"

#include "edoc/server/OrdemCompraGado.h"
#include "edoc/server/nfe/ModosNFe.h"

#include "core/U_TORKA.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/cte/OperacoesCTe.h"
#include "edoc/server/mdfe/OperacoesMDFe.h"
#include "edoc/server/mdfe/TelaMDFe.h"
#include "edoc/server/nfe/OperacoesNFe.h"
#include "edoc/server/nfse/OperacoesNFSe.h"
#include "integrations/trip_monitoring/PainelEdoc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

TF_eDoc* F_eDoc = nullptr;

namespace {

const QString kSemDocumento = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");
const QString kIntroducaoConfiguracao =
    QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r");

// The columns of the list pages' grids: the mark first, then what identifies a document.
std::vector<ui::GridColumn> Colunas(std::initializer_list<ui::GridColumn> resto)
{
    ui::GridColumn marca = ui::GridColumn::Of("SEL", "", 24);
    marca.CheckBox = true;
    std::vector<ui::GridColumn> colunas{marca};
    colunas.insert(colunas.end(), resto);
    return colunas;
}

// The same columns on a grid-pack view (the CT-e and trip pages): the mark a check box named
// <view>Sel, the others read-only and named after the view and their field.
void CriaColunas(ui::CxGridDBTableView* view, std::initializer_list<ui::GridColumn> resto)
{
    const QString nome = view->objectName();
    ui::CxGridColumn* marca = view->CreateColumn(nome + QStringLiteral("Sel"), QStringLiteral("SEL"), QString());
    marca->SetCheckBox(true);
    marca->SetWidth(24);
    for (const ui::GridColumn& c : resto) {
        ui::CxGridColumn* coluna = view->CreateColumn(nome + c.FieldName, c.FieldName, c.Caption);
        coluna->SetWidth(c.Width);
        coluna->SetReadOnly(true);
    }
}

void Prepara(db::Query& q, const char* nome, const char* sql)
{
    q.Name = QString::fromLatin1(nome);
    q.SQL().SetText(QString::fromUtf8(sql));
    // The marks live on the client; nothing of a list is written back.
    q.SetLocalEdits(true);
}

void Reabre(db::Query& q)
{
    q.Close();
    q.Open();
}

// While the manager is shown, the trip-monitoring form writes its progress in the manager's
// log (coloured and bold as the manager writes, the country-5860 warning included).
class PainelViagens final : public integrations::PainelLogEdoc {
public:
    explicit PainelViagens(TF_eDoc& tela) : tela_(tela) {}
    bool Visivel() const override { return tela_.isVisible(); }
    void exibirLog(const QString& texto, const QColor& cor) override { tela_.exibirLog(texto, cor); }

private:
    TF_eDoc& tela_;
};

} // namespace

TF_eDoc::TF_eDoc(QWidget* owner, net::Transport transporte)
    : TF_Single_Form5(owner), GerenciadorEdoc(this, std::move(transporte)), tela(std::make_unique<Ui::TF_eDoc>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDoc"));
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    Prepara(Q_NFe, "Q_NFe", sql::kNFe);
    Prepara(Q_Romaneio, "Q_Romaneio", sql::kRomaneio);
    Prepara(Q_OrdemCompra, "Q_OrdemCompra", sql::kOrdemCompra);
    Prepara(Q_Cte, "Q_Cte", sql::kCte);
    Prepara(Q_Viagem, "Q_Viagem", sql::kViagem);
    Prepara(Q_MDFe, "Q_MDFe", sql::kMDFe);
    Prepara(Q_NFSe, "Q_NFSe", sql::kNFSe);
    Prepara(Q_NotasDestinadas, "Q_NotasDestinadas", sql::kNotasDestinadas);
    Prepara(Q_NFeSelecionada, "Q_NFeSelecionada", sql::kNFeSelecionada);
    Prepara(Q_CTeSelecionado, "Q_CTeSelecionado", sql::kCTeSelecionado);
    Prepara(Q_ParametrosVendas, "Q_ParametrosVendas", sql::kParametrosVendas);
    Prepara(Q_VerificaFat_NFe_CTe, "Q_VerificaFat_NFe_CTe", sql::kVerificaFatNFeCTe);
    for (db::Query* q : {&Q_NFe, &Q_OrdemCompra})
        q->AfterOpen = [q](db::Dataset&) {
            if (db::Field* f = q->FindField(QStringLiteral("VALOR_TOTAL")))
                f->SetDisplayFormat(QStringLiteral("#,0.00"));
        };
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_NFe"), &DS_NFe)
        .DataSource(QStringLiteral("DS_Romaneio"), &DS_Romaneio)
        .DataSource(QStringLiteral("DS_OrdemCompra"), &DS_OrdemCompra)
        .DataSource(QStringLiteral("DS_Cte"), &DS_Cte)
        .DataSource(QStringLiteral("DS_Viagem"), &DS_Viagem)
        .DataSource(QStringLiteral("DS_MDFe"), &DS_MDFe)
        .DataSource(QStringLiteral("DS_NFSe"), &DS_NFSe)
        .DataSource(QStringLiteral("DS_NotasDestinadas"), &DS_NotasDestinadas)
        .Apply();
    using C = ui::GridColumn;
    const auto documento = {C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                            C::Of("SITUACAO_NOTA", "Situação", 160)};
    tela->DBTVRomaneio->SetColumns(Colunas({C::Of("MODELO", "Modelo", 50), C::Of("SERIE", "Série", 50),
                                            C::Of("NUMERO_DOCUMENTO", "Documento", 90), C::Of("SITUACAO_NOTA", "Situação", 160),
                                            C::Of("MODO", "Modo", 120), C::Of("DESTINATARIO", "Destinatário", 260),
                                            C::Of("REENTREGA", "Reentrega", 70), C::Of("CHAVE_ACESSO", "Chave de Acesso", 300)}));
    tela->DBTVOrdemCompra->SetColumns(Colunas({C::Of("TIPO", "Tipo", 40), C::Of("ID_NOTA_FISCAL", "ID", 80),
                                               C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                               C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("VALOR_TOTAL", "Valor", 100)}));
    CriaColunas(tela->cxGridDBTCTeAvulso, {C::Of("ESPECIE", "Espécie", 60), C::Of("SERIE", "Série", 50),
                                           C::Of("NUMERO_DOCUMENTO", "Documento", 90), C::Of("SITUACAO_NOTA", "Situação", 160),
                                           C::Of("CHAVE_ACESSO", "Chave de Acesso", 300), C::Of("SITUACAO_AVERBACAO", "Seguro", 60),
                                           C::Of("NUMERO_AVERBACAO", "Averbação", 160)});
    CriaColunas(tela->cxGridDBTViagem, {C::Of("SEQUENCIAL_VIAGEM", "Viagem", 70), C::Of("ESPECIE", "Espécie", 60),
                                        C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                        C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("SITUACAO_AVERBACAO", "Seguro", 60),
                                        C::Of("NUMERO_AVERBACAO", "Averbação", 160)});
    tela->cxGridDBTVMDFe->SetColumns(Colunas({C::Of("SERIE", "Série", 50), C::Of("NUMERO_MDFE", "MDF-e", 90),
                                              C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("CHAVE_ACESSO", "Chave de Acesso", 300)}));
    tela->cxGridNFSeDBTb->SetColumns(Colunas(documento));
    tela->comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SCAN"), QStringLiteral("EPEC")});
    tela->lblValidadeCertificado->setVisible(false);

    tela->b_SelecionarTodos->OnClick = [this](QObject*) { b_SelecionarTodosClick(); };
    tela->b_DesmarcarTodos->OnClick = [this](QObject*) { b_DesmarcarTodosClick(); };
    tela->b_InverterSelecao->OnClick = [this](QObject*) { b_InverterSelecaoClick(); };
    tela->btnEnvia->OnClick = [this](QObject*) { btnEnviaClick(); };
    tela->btnResolve->OnClick = [this](QObject*) { btnResolveClick(); };
    tela->btnAtualizaStatus->OnClick = [this](QObject*) { btnAtualizaStatusClick(); };
    tela->btnReenvia->OnClick = [this](QObject*) {
        if (Operacoes.reenviaEmail)
            Operacoes.reenviaEmail(*this);
    };
    ui::ConnectHandler(tela->PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    ui::ConnectHandler(tela->CheckUtilizaImpressaoEdoc, &QCheckBox::clicked, this, [this](bool) { CheckUtilizaImpressaoEdocClick(); });
    ui::ConnectHandler(tela->ComboBoxImpressoras, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { ComboBoxImpressorasCloseUp(); });
    ui::ConnectHandler(tela->comboModo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                       [this](int i) { comboModoChange(i); });
    ui::ConnectHandler(tela->comboModo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { comboModoCloseUp(); });
    Q_Romaneio.AfterScroll = [this](db::Dataset&) {
        const int romaneio = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger();
        if (romaneio != v_sequencial_romaneio_selecionado) {
            v_sequencial_romaneio_selecionado = romaneio;
            verificarCTeRomaneio(romaneio);
        }
    };

    // The status button comes back once after each successful status query.
    TimerAtualizaStatus.SetInterval(180000);
    TimerAtualizaStatus.SetOnTimer([this](QObject*) {
        tela->btnAtualizaStatus->setEnabled(true);
        TimerAtualizaStatus.SetEnabled(false);
    });
    TimerAtualizaStatus.SetEnabled(true);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.SetEnabled(false);
    TimerStandBy.SetOnTimer([this](QObject*) { TrataIndicadoresContingencia(formaEmissaoNFe()); });

    const auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        mostra(s);
        FormShowEdoc();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { FormCloseQueryEdoc(podeFechar); };
    OnClose = [this](QObject*, ui::CloseAction& acao) {
        tela->RichProgresso->clear();
        acao = ui::CloseAction::Hide;
    };
    FormCreateEdoc();
    painelViagens_ = std::make_unique<PainelViagens>(*this);
    integrations::F_eDoc() = painelViagens_.get();
    InstalaOperacoesNFe(*this);
    InstalaOperacoesMDFe(*this);
    InstalaOperacoesNFSe(*this);
    InstalaOperacoesCTe(*this);
}

TF_eDoc::~TF_eDoc()
{
    if (F_eDoc == this)
        F_eDoc = nullptr;
    if (integrations::F_eDoc() == painelViagens_.get())
        integrations::F_eDoc() = nullptr;
}

void TF_eDoc::FormCreateEdoc()
{
    FSemControle = V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    tela->PageControl1->setTabVisible(tela->PageControl1->indexOf(tela->TabSheetDFe), false);
}

void TF_eDoc::FormShowEdoc()
{
    tela->pnlAlerta->setVisible(false);
    tela->pnlAlerta->setEnabled(false);
    carregarPreferencias();
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(parametros.codigoEmpresa);
    desabilitarItemModo(tela->comboModo, 1, !vPermiteContigenciaFSDA);
    carregarModoAtual();
    if (casoDFe()) {
        tela->GroupBoxEdoc->setVisible(false);
        return;
    }
    const bool paginaNFe = tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetNFe));
    const bool certificados = paginaNFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                              Q_NFe.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A") &&
                              Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("A");
    tela->BtnCertificados->setVisible(certificados);
    auto visivel = [this](QWidget* p) { return tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(p)); };
    tela->btnDocumentos->setVisible(visivel(tela->TabSheetNFe) || visivel(tela->TabSheetRomaneio) || visivel(tela->TabSheetViagem) ||
                                    visivel(tela->TabSheetCTe) || visivel(tela->TabSheetNFSe));
    tela->btnTermoCompromisso->setVisible(visivel(tela->TabSheetRomaneio));
    tela->btnDesfazer->setVisible(visivel(tela->TabSheetRomaneio));
    tela->btnDesfazerFaturamentoCTe->setVisible(tela->PageControl1->currentWidget() == tela->TabSheetViagem);
    tela->btnImprimeNota->setEnabled(true);
    tela->BtnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    try {
        HabilitarControleContingenciaEPEC(true);
    } catch (const EAbort&) {
        // Warned: the rest of the show does not run.
        return;
    }
    TrataIndicadoresContingencia(formaEmissaoNFe());
}

void TF_eDoc::FormCloseQueryEdoc(bool& podeFechar)
{
    podeFechar = true;
    gravarPreferencias();
}

// ---- Entries ---------------------------------------------------------------------------

void TF_eDoc::mostraSoPagina(QWidget* pagina, bool listas)
{
    ui::PageControl* pc = tela->PageControl1;
    // Only the user's change of page runs PageControl1Change, as in the VCL.
    const QSignalBlocker semMudanca(pc);
    for (int i = 0; i < pc->count(); ++i)
        pc->setTabVisible(i, pc->widget(i) == pagina);
    pc->setCurrentWidget(pagina);
    tela->btnExportaRomaneioExcel->setVisible(pagina == tela->TabSheetRomaneio);
    tela->btnComprovante->setVisible(pagina == tela->TabSheetNFe || pagina == tela->TabSheetRomaneio);
    tela->btnTermoCompromisso->setVisible(pagina == tela->TabSheetRomaneio);
    tela->btnDesfazer->setVisible(pagina == tela->TabSheetRomaneio);
    tela->btnDesfazerFaturamentoCTe->setVisible(pagina == tela->TabSheetViagem);
    tela->Panel4->setVisible(listas);
    pais5860_.reset();
}

void TF_eDoc::reabreParametros(int empresa)
{
    parametros = LeParametrosManager(empresa);
    Q_ParametrosVendas.Close();
    Q_ParametrosVendas.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    Q_ParametrosVendas.Open();
    utilizaSistemaMonitoramento = !Q_ParametrosVendas.Eof() &&
                                  Q_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM")).AsInteger() == 1;
    utilizaIntegracaoSafeTrace = !Q_ParametrosVendas.Eof() &&
                                 Q_ParametrosVendas.FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE")).AsInteger() == 1;
}

// The company does not issue NF-e: only the pre-printed printing panel. Otherwise the server
// settings, the certificate of the kind and the contingency reasons.
void TF_eDoc::aplicaUtilizaNFe(int alturaComNFe, const QString& tipoCertificado)
{
    const bool utilizaNFe =
        !Q_ParametrosVendas.Eof() && Q_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_NFE")).AsInteger() == 1;
    if (!utilizaNFe) {
        tela->Panel1->setVisible(false);
        tela->pnlVerificaCertificado->setVisible(false);
        tela->Pnl_Impressao->setVisible(true);
        resize(width(), 607 - tela->Panel1->height());
        tela->BtnCancelaFormulario->setEnabled(false);
        return;
    }
    configurarParametrosEdoc();
    VerificaVencimentoCertificado(tipoCertificado);
    carregarMotivosContingencia();
    tela->pnlVerificaCertificado->setVisible(true);
    tela->Panel1->setVisible(true);
    tela->Pnl_Impressao->setVisible(false);
    resize(width(), alturaComNFe);
}

bool TF_eDoc::casoDFe()
{
    return vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
           Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA")).AsInteger() == 1;
}

void TF_eDoc::mostraDFe()
{
    ui::PageControl* pc = tela->PageControl1;
    const QSignalBlocker semMudanca(pc);
    pc->setTabVisible(pc->indexOf(tela->TabSheetNFe), false);
    pc->setTabVisible(pc->indexOf(tela->TabSheetDFe), true);
    pc->setCurrentWidget(tela->TabSheetDFe);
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
    if (!Q_ParametrosVendas.Eof() && Q_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_NFE")).AsInteger() == 1) {
        configurarParametrosEdoc();
        tela->Pnl_Impressao->setVisible(false);
        resize(width(), 531);
    }
    tela->GroupBoxEdoc->setVisible(false);
}

TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal)
{
    TNFe resultado;
    mostraSoPagina(tela->TabSheetNFe, false);
    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    Q_NotasDestinadas.Close();
    if (vIdentificador == kIdentificadorNotaEntrada) {
        Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
    if (db::Query* atual = documentoAtual())
        reabreParametros(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    // A settlement's entry note whose order still has ICMS collection guides is not cancelled.
    V_ExistGuiaRecolhimento = notaComGuiaRecolhimento(id_nota_fiscal);
    auto resultadoDaNota = [this, &resultado] {
        if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
            resultado.id_nota = Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger();
            resultado.situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString();
            resultado.descricao_situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO_NOTA")).AsString();
        }
    };
    if (casoDFe()) {
        mostraDFe();
        ShowModal();
        resultadoDaNota();
    } else if (!Q_NFe.IsEmpty()) {
        tela->GroupCancelamento->setVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C"));
        aplicaUtilizaNFe(605, kTipoNFe);
        // The page's modes before the screen shows (the server's current one is chosen at show).
        listarModosNFe();
        ShowModal();
        resultadoDaNota();
    } else {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
    }
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

void TF_eDoc::gerenciarRomaneio()
{
    struct Limpeza {
        TF_eDoc* tela;
        ~Limpeza()
        {
            try {
                LimpaClausulaIn(14);
            } catch (const Exception&) {
                // The key is emptied again by the next entry that fills it.
            }
            tela->FechaConsultas();
        }
    } limpeza{this};
    mostraSoPagina(tela->TabSheetRomaneio, true);
    tela->btnExportaRomaneioExcel->setVisible(true);
    tela->btnComprovante->setVisible(true);
    v_sequencial_romaneio_selecionado = 0;
    Reabre(Q_Romaneio);
    if (Q_Romaneio.IsEmpty())
        return;
    reabreParametros(Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    aplicaUtilizaNFe(600, kTipoNFe);
    Q_Romaneio.First();
    verificarCTeRomaneio(Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger());
    listarModosNFe();
    ShowModal();
}

void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra)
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
        const int empresa = Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        reabreParametros(empresa);
        configurarParametrosEdoc();
        VerificaVencimentoCertificado(kTipoNFe);
        carregarMotivosContingencia();
        // The order's notes are not cancelled while its slaughter is in a closed SIGSIF report
        // or ICMS collection guides are linked to it.
        V_ValidaSigSifApuracaoFechamentoAbate = possuiAbateApurado(id_ordem_compra);
        V_ExistGuiaRecolhimento = verificaGuiaRecolhimento(id_ordem_compra, empresa);
        listarModosNFe();
        ShowModal();
    }
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
}

void TF_eDoc::gerenciarCTe()
{
    mostraSoPagina(tela->TabSheetCTe, true);
    Reabre(Q_Cte);
    if (Q_Cte.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    tela->LblDanfeDacte->setText(QStringLiteral("DACTE"));
    reabreParametros(Q_Cte.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    configurarParametrosEdoc(Q_Cte.FieldByName(QStringLiteral("CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia();
    listarModosCTe();
    ShowModal();
}

void TF_eDoc::gerenciarMDFe()
{
    mostraSoPagina(tela->TabSheetMDFe, true);
    // The page's closing button, as the change to the page shows it: the entry has no other page.
    tela->btnEncerra->setVisible(true);
    tela->LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    tela->LblDanfeDacte->move(350, tela->LblDanfeDacte->y());
    tela->btnPreview->move(351, tela->btnPreview->y());
    tela->btnImprime->move(429, tela->btnImprime->y());
    Reabre(Q_MDFe);
    if (Q_MDFe.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    reabreParametros(Q_MDFe.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    configurarParametrosEdoc(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    carregarMotivosContingencia();
    listarModosMDFe(*this);
    ShowModal();
}

void TF_eDoc::gerenciarViagem()
{
    mostraSoPagina(tela->TabSheetViagem, true);
    Q_Viagem.SQL().SetText(QString::fromUtf8(sql::kViagem));
    // The open looks up the first trip's manifests.
    v_sequencial_viagem_selecionada = 0;
    Reabre(Q_Viagem);
    if (Q_Viagem.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico a ser gerenciado"), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    tela->LblDanfeDacte->setText(QStringLiteral("DACTE"));
    reabreParametros(Q_Viagem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    configurarParametrosEdoc(Q_Viagem.FieldByName(QStringLiteral("CNPJ")).Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia();
    listarModosCTe();
    ShowModal();
}

void TF_eDoc::gerenciarNFSe(int id_nota_fiscal)
{
    mostraSoPagina(tela->TabSheetNFSe, true);
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    if (Q_NFSe.IsEmpty()) {
        ui::MessageDlg(kSemDocumento, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    reabreParametros(Q_NFSe.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    aplicaUtilizaNFe(600, QStringLiteral("nfse"));
    listarModoNormal();
    ShowModal();
}

void TF_eDoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                               int pCodigoEmpresa)
{
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

void TF_eDoc::verificarCTeRomaneio(int romaneio)
{
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger();
    v_sequencial_romaneio_viagem = romaneio;
    habilitaEdoc_Nfe_Cte(romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int romaneio)
{
    Q_Viagem.Close();
    Q_Viagem.SQL().SetText(QString::fromUtf8(sql::kViagemCteNfe));
    Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(romaneio);
    Q_Viagem.Open();
    ui::PageControl* pc = tela->PageControl1;
    const QSignalBlocker semMudanca(pc);
    if (!Q_Viagem.IsEmpty())
        pc->setTabVisible(pc->indexOf(tela->TabSheetViagem), true);
}

void TF_eDoc::PageControl1Change()
{
    QWidget* ativa = tela->PageControl1->currentWidget();
    // The undo of the invoicing is the romaneio page's.
    tela->btnDesfazer->setVisible(ativa == tela->TabSheetRomaneio);
    tela->btnDesfazerFaturamentoCTe->setVisible(ativa == tela->TabSheetViagem);
    if (ativa == tela->TabSheetViagem && v_sequencial_romaneio_viagem != 0) {
        habilitaEdoc_Nfe_Cte(v_sequencial_romaneio_viagem);
        if (Q_Viagem.IsEmpty())
            return;
        tela->btnComprovante->setVisible(false);
        tela->btnDocumentos->setVisible(true);
        tela->btnTermoCompromisso->setVisible(false);
        tela->btnEncerra->setVisible(false);
        tela->LblDanfeDacte->setText(QStringLiteral("DACTE"));
        tela->LblDanfeDacte->move(273, tela->LblDanfeDacte->y());
        tela->btnImprime->move(274, tela->btnImprime->y());
        configurarParametrosEdoc(Q_Viagem.FieldByName(QStringLiteral("CNPJ")).Value());
        listarModosCTe();
    } else if (ativa == tela->TabSheetRomaneio) {
        for (QWidget* b : {tela->btnComprovante, tela->btnDocumentos, tela->btnTermoCompromisso, tela->btnPreview, tela->btnExporta,
                           tela->btnInutiliza})
            b->setVisible(true);
        tela->btnEncerra->setVisible(false);
        tela->BtnCertificados->setVisible(false);
        tela->LblDanfeDacte->setText(QStringLiteral("DANFE"));
        tela->LblDanfeDacte->move(273, tela->LblDanfeDacte->y());
        tela->btnImprime->move(274, tela->btnImprime->y());
        configurarParametrosEdoc();
        listarModosNFe();
    } else if (ativa == tela->TabSheetMDFe) {
        Reabre(Q_MDFe);
        for (ui::SpeedButton* b : {tela->btnComprovante, tela->btnDocumentos, tela->btnTermoCompromisso, tela->btnPreview,
                                   tela->btnInutiliza, tela->BtnCertificados})
            b->setVisible(false);
        tela->btnEncerra->setVisible(true);
        tela->btnExporta->setVisible(true);
        tela->LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        tela->LblDanfeDacte->move(350, tela->LblDanfeDacte->y());
        tela->btnImprime->move(351, tela->btnImprime->y());
        if (!Q_MDFe.IsEmpty()) {
            configurarParametrosEdoc(Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ")).Value());
            carregarMotivosContingencia();
        }
    }
}

// ---- Shared routines --------------------------------------------------------------------

void TF_eDoc::FechaConsultas()
{
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_MDFe, &Q_NFSe, &Q_NotasDestinadas,
                         &Q_NFeSelecionada, &Q_CTeSelecionado, &Q_ParametrosVendas, &Q_VerificaFat_NFe_CTe})
        q->Close();
}

db::Query* TF_eDoc::documentoAtual()
{
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe})
        if (q->Active() && !q->IsEmpty())
            return q;
    if (vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

bool TF_eDoc::abaCTeAtiva() const
{
    const ui::PageControl* pc = tela->PageControl1;
    return pc->isTabVisible(pc->indexOf(tela->TabSheetCTe)) ||
           (pc->isTabVisible(pc->indexOf(tela->TabSheetViagem)) && pc->currentWidget() == tela->TabSheetViagem);
}

bool TF_eDoc::abaRomaneioVisivel() const
{
    return tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetRomaneio));
}

bool TF_eDoc::abaOrdemCompraVisivel() const
{
    return tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetOrdemCompra));
}

bool TF_eDoc::abaMDFeAtiva() const
{
    return tela->PageControl1->currentWidget() == tela->TabSheetMDFe &&
           tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetMDFe));
}

bool TF_eDoc::abaNFSeAtiva() const
{
    return tela->PageControl1->currentWidget() == tela->TabSheetNFSe &&
           tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetNFSe));
}

void TF_eDoc::configurarParametrosEdoc(const Variant& CNPJ)
{
    std::optional<QString> falha;
    try {
        if (db::Query* atual = documentoAtual())
            parametros = LeParametrosManager(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        else
            parametros = ParametrosManager();
        falha = cliente.configurar(parametros, CNPJ);
    } catch (const Exception& e) {
        cliente.configurar(ParametrosManager());
        falha = e.Message();
    }
    if (falha)
        ui::MessageBox(kIntroducaoConfiguracao + *falha, Caption(), ui::MB_OK | ui::MB_ICONERROR);
}

bool TF_eDoc::pais5860()
{
    if (!pais5860_)
        pais5860_ = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsString() == QLatin1String("5860");
    return *pais5860_;
}

void TF_eDoc::exibirLog(const QString& Texto, const QColor& Cor)
{
    QTextEdit* log = tela->RichProgresso;
    QTextCharFormat formato;
    formato.setForeground(Cor);
    formato.setFontWeight(Cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    if (!log->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(Texto, formato);
    log->setTextCursor(cursor);
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
    if (!Texto.isEmpty() && pais5860())
        ui::MessageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r") +
                           Texto,
                       ui::MsgDlgType::Warning, ui::mbOK);
    // The line shows at once, also in the middle of a long operation.
    ui::Application::Instance().ProcessMessages();
}

void TF_eDoc::habilitarBotoes(bool habilitado, bool manterExtras)
{
    for (QWidget* b : {tela->btnEnvia, tela->btnResolve, tela->btnCancela, tela->btnImprime, tela->btnPreview, tela->btnReenvia,
                       tela->btnExporta, tela->btnInutiliza, tela->btnEncerra, tela->btnAtualizaStatus, tela->btnDocumentos,
                       tela->btnTermoCompromisso, tela->btnComprovante})
        b->setEnabled(habilitado);
    if (manterExtras)
        for (QWidget* b : {tela->btnDocumentos, tela->btnTermoCompromisso, tela->btnComprovante})
            b->setEnabled(true);
}

void TF_eDoc::exibirFalhaComunicacao(bool Visible, const QString& Texto)
{
    const TextoFalhaComunicacao f = FormataFalhaComunicacao(Texto);
    QTextEdit* memo = tela->MemoMensagemFalhaComunicacao;
    QFont fonte = memo->font();
    fonte.setPointSize(f.tamanho);
    fonte.setBold(f.negrito);
    memo->setFont(fonte);
    memo->setPlainText(f.texto);
    memo->setAlignment(f.centralizado ? Qt::AlignHCenter : Qt::AlignLeft);
    tela->pnlStatusComunicacaoManager->setVisible(Visible);
    habilitarBotoes(!Visible, Visible);
    tela->GroupBoxProgresso->setVisible(!Visible);
    tela->GroupBoxEdoc->setVisible(!Visible);
}

bool TF_eDoc::verificarCertificadoVencido(const QString& Retorno)
{
    const std::optional<QString> vencido = CertificadoVencido(Retorno);
    exibirFalhaComunicacao(vencido.has_value(), vencido.value_or(QString()));
    return vencido.has_value();
}

std::optional<QString> TF_eDoc::consultarStatusServico(const QString& tipo)
{
    QWidget* botao = tela->btnAtualizaStatus;
    if (!botao->isEnabled())
        return std::nullopt;
    botao->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
    const QString retorno = cliente.Get(MontaCaminho("status", tipo));
    if (verificarCertificadoVencido(retorno))
        return std::nullopt;
    // The failure panel's reset enables every button again; this one waits for the timer.
    botao->setEnabled(false);
    validaException(retorno, cliente.delimitador());
    return retorno;
}

void TF_eDoc::validarModo(const QString& Retorno)
{
    const qsizetype pos = cliente.delimitador().isEmpty() ? -1 : Retorno.indexOf(cliente.delimitador());
    exibirLog((pos < 0 ? QString() : Retorno.mid(pos + cliente.delimitador().size())).trimmed(), Qt::black);
}

void TF_eDoc::ConsultarStatusNFeParametros(QString& Retorno)
{
    try {
        Retorno = cliente.Get(MontaCaminho("status", QStringLiteral("nfe")));
        if (!CertificadoVencido(Retorno))
            validaException(Retorno, cliente.delimitador());
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

DateTime TF_eDoc::ServerDate()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.Fields(0).AsDateTime();
}

DateTime TF_eDoc::fDataServidor()
{
    try {
        return ServerDate();
    } catch (const Exception&) {
        throw Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

} // namespace torka::edoc

#include "moc_U_eDoc.cpp"
